// The game in a window against the local promotion service when it is down, failing, slow,
// sending garbage or huge bodies, with an ad network that fills no ad: the run ends cleanly,
// no frame waits for the network, and the store holds only the game's own progress (and the
// registration a slow but correct service still completes).
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/GameRun.h"

extern char** environ;

namespace {

using support::GameRunResult;
using support::GameRunTest;
using support::GameTrace;

struct Fault {
  const char* name;
  std::vector<std::string> serviceArgs;  // empty with `down`: no service at all
  bool down;
  bool registers;  // a correct reply, late, still registers the install
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

class OutsideServicesTest : public GameRunTest, public ::testing::WithParamInterface<Fault> {
 protected:
  void TearDown() override {
    if (service_ > 0) {
      kill(service_, SIGTERM);
      waitpid(service_, nullptr, 0);
    }
    GameRunTest::TearDown();
  }

  // Starts the service on a free port; returns its address ("http://127.0.0.1:N/").
  std::string StartService(const std::vector<std::string>& faults) {
    std::vector<std::string> args = {SKIDWAVE_PROMO_SERVICE, "--port", "0"};
    args.insert(args.end(), faults.begin(), faults.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&files, fds[0]);
    EXPECT_EQ(posix_spawn(&service_, argv[0], &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    close(fds[1]);
    FILE* out = fdopen(fds[0], "r");
    char line[256] = {};
    const bool read = fgets(line, sizeof line, out) != nullptr;
    fclose(out);
    const std::string text = read ? line : "";
    const std::size_t at = text.find("http://127.0.0.1:");
    if (at == std::string::npos) return "";
    return text.substr(at, text.find('/', at + 7) + 1 - at);
  }

  pid_t service_ = -1;
};

TEST_P(OutsideServicesTest, NoFrameWaitsAndTheStoreKeepsOnlyTheGame) {
  const Fault& fault = GetParam();
  // Port 9 (discard) has no listener: connections are refused.
  const std::string base = fault.down ? "http://127.0.0.1:9/" : StartService(fault.serviceArgs);
  ASSERT_FALSE(base.empty()) << "the service did not start";
  Write("outside.json", "{\"promo.baseUrlAndroid\": \"" + base + "prod_Android/\", " +
                            "\"promo.baseUrlOther\": \"" + base + "prod/\", " +
                            "\"probe.url\": \"" + base + "probe\", \"ads.fillRate\": 0}");
  // The main menu's tiles, the menus, a race, and its pause screen's tiles.
  Write("path.txt",
        "2 tap-object PlayRally\n4 tap-object LevelButton_1\n6 tap-object btn_VehiclePlay\n"
        "15 tap-object PauseButton\n17 tap-object ResumeButton\n");
  const GameRunResult r =
      Run("--frames 1200 --autopilot --script " + Path("path.txt") + " --config " +
          Path("outside.json") + " --data-dir " + Path("data") + " --log " + Path("log") +
          " --trace " + Path("trace") + " --print-prefs");
  ASSERT_EQ(r.exitCode, 0) << r.err.substr(0, 4000);
  const std::string log = Read(Path("log"));
  if (log.find("no window") != std::string::npos) GTEST_SKIP() << "no display for a window";
  EXPECT_EQ(log.find("skipped"), std::string::npos) << "a button was covered or missing";

  const GameTrace trace = ReadTrace(Path("trace"));
  ASSERT_TRUE(trace.figures.is_object()) << "the run did not finish its trace";
  ASSERT_EQ(trace.LoadsOf("GamePlay"), 1);
  // A frame that waited on the network would take as long as a request's timeout or the slow
  // service's delay (seconds). Frames of tens of milliseconds come and go with the machine's
  // load in this build and are measured, not judged, here (docs/quality.md); a scene's first
  // second also uploads its pictures and sounds to the renderer.
  constexpr double kWaitedMs = 1000.0;
  for (const auto& slow : trace.figures["slow"]) {
    const long long frame = slow[0].get<long long>();
    long long sinceLoad = frame;
    for (const GameTrace::Load& l : trace.loads)
      if (l.frame <= frame) sinceLoad = frame - l.frame;
    if (sinceLoad >= 60)
      EXPECT_LT(slow[1].get<double>(), kWaitedMs) << "frame " << frame << " waited";
  }
  // A probe or request waited for would hold a scene's first frame for its whole timeout.
  EXPECT_LT(trace.figures["slowestLoadMs"].get<double>(), 2500.0);

  const nlohmann::json stored = Prefs(r);
  for (const auto& [key, value] : std::vector<std::pair<std::string, int>>{{"gameType", 1},
                                                                           {"selectedLevel", 1},
                                                                           {"selectedCar", 1},
                                                                           {"LevelRank1", -1},
                                                                           {"totalCoins", 0}})
    EXPECT_EQ(stored.value(key, -99), value) << key;
  for (const char* key : {"IsDeviceRegistered", "IsNewAppIDRegistered", "AppIDPlayerPrefs"})
    EXPECT_EQ(stored.contains(key), fault.registers) << key;
  if (!fault.registers) {
    EXPECT_FALSE(stored.contains("SavedPromoStoreURL"));
  }
}

INSTANTIATE_TEST_SUITE_P(PromoFaults, OutsideServicesTest,
                         ::testing::Values(Fault{"down", {}, true, false},
                                           Fault{"failing", {"--fail", "all"}, false, false},
                                           Fault{"slow", {"--delay", "5"}, false, true},
                                           Fault{"garbage", {"--garbage", "all"}, false, false},
                                           Fault{"huge", {"--huge", "all"}, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
