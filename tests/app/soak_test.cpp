// Long runs of the built game: seeded autopilot races chosen at random through the menus and
// the showroom, the same race restarted again and again, and random input through every
// scene. In the sanitizer build a report ends the run with a failure; memory is read from
// the run's trace. CI runs them short; scripts/quality.sh runs them long through
// SKIDWAVE_SOAK_RACES and SKIDWAVE_RANDOM_FRAMES.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/support/GameRun.h"

namespace {

using support::GameRunResult;
using support::GameRunTest;
using support::EnvNumber;
using support::GameTrace;

struct Choice {
  std::string name;
  double weight;
};

// Script lines tapping objects drawn at random by weight, one every `every` seconds.
std::string RandomTaps(const std::vector<Choice>& choices, double seconds, double every,
                       std::mt19937& random) {
  std::vector<double> weights;
  for (const Choice& c : choices) weights.push_back(c.weight);
  std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
  std::string out;
  for (double t = 0.5; t < seconds; t += every)
    out += std::to_string(t) + " tap-object " + choices[pick(random)].name + "\n";
  return out;
}

// Every level of every game type open and every car owned, so random picks can race them.
std::string EverythingOpen() {
  std::string sets;
  for (const char* prefix : {"LevelRank", "CheckpointLevelRank", "HPLevelRank", "SCLevelRank"})
    for (int n = 1; n <= 30; ++n)
      sets += " --set " + std::string(prefix) + std::to_string(n) + "=-1";
  for (int n = 1; n <= 8; ++n) sets += " --set vehicleStatus" + std::to_string(n) + "=1";
  return sets;
}

// The allocator's bytes at each return to the level screen after a race.
std::vector<long long> HeapAfterRaces(const GameTrace& trace) {
  std::vector<long long> heap;
  bool raced = false;
  for (const GameTrace::Load& l : trace.loads) {
    if (l.scene == "GamePlay") raced = true;
    if (l.scene == "LevelSelection" && raced) {
      heap.push_back(l.heapKiB);
      raced = false;
    }
  }
  return heap;
}

long long Median(std::vector<long long> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

class SoakTest : public GameRunTest {
 protected:
  // Runs to its end; the sanitizers' reports fail the run.
  GameRunResult RunClean(const std::string& args) {
    GameRunResult r = Run(args);
    EXPECT_EQ(r.exitCode, 0) << r.err.substr(0, 4000);
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err.substr(0, 4000);
    EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err.substr(0, 4000);
    return r;
  }
};

// Seeded races over random game types, levels and cars, each entered from the menus and the
// showroom on autopilot, in one process. Once every level has been seen the level screen's
// memory stays level from race to race.
TEST_F(SoakTest, RandomRacesThroughTheMenusRunCleanWithoutGrowth) {
  const long long races = EnvNumber("SKIDWAVE_SOAK_RACES", 3);
  std::mt19937 random(static_cast<unsigned>(EnvNumber("SKIDWAVE_SOAK_SEED", 1)));
  std::vector<Choice> choices = {
      {"PlayRally", 1},         {"PlayKnockOut", 1},    {"PlayHP", 1},
      {"PlaySmashAndCrash", 1}, {"btn_VehicleNext", 1}, {"btn_VehiclePrev", 1},
      {"btn_VehiclePlay", 1},   {"MenuButton_1", 2},    {"MenuButton_2", 0.2},
      {"AdClose", 1},           {"CrashResume", 1}};
  for (int n = 1; n <= 30; ++n) choices.push_back({"LevelButton_" + std::to_string(n), 0.1});
  // Random picks wander the menus: a race takes about four and a half minutes of game time
  // there, the wandering included (58 races in 16,170 s with seed 1).
  const double seconds = 300.0 * static_cast<double>(races) + 60.0;
  // A tap every 0.75 s keeps the script of a long soak under the 4 MiB scripts may hold.
  Write("soak.txt", RandomTaps(choices, seconds, 0.75, random));
  RunClean("--headless --autopilot --seconds " + std::to_string(seconds) + " --script " +
           Path("soak.txt") + " --data-dir " + Path("data") + " --log " + Path("log") +
           " --trace " + Path("trace") + EverythingOpen());
  const GameTrace trace = ReadTrace(Path("trace"));
  ASSERT_GE(trace.LoadsOf("GamePlay"), races) << "fewer races than asked for";
  const std::vector<long long> heap = HeapAfterRaces(trace);
  std::string figures;
  for (long long kib : heap) figures += std::to_string(kib) + " ";
  std::printf("soak: %d races, heap KiB after each: %s\n", trace.LoadsOf("GamePlay"),
              figures.c_str());
  // Levels and themes seen for the first time add their pictures; a long soak has seen them
  // all by its second half, which must then hold what the first half held, or less.
  if (heap.size() >= 20) {
    const std::vector<long long> first(heap.begin() + heap.size() / 4,
                                       heap.begin() + heap.size() / 2);
    const std::vector<long long> last(heap.begin() + 3 * heap.size() / 4, heap.end());
    EXPECT_LT(Median(last) - Median(first), 4096) << figures;
  }
}

// The same race restarted from its results: after the first start nothing is added from one
// race to the next.
TEST_F(SoakTest, TheSameRaceRestartedHoldsItsMemory) {
  std::string script =
      "1 tap-object PlayRally\n2.5 tap-object LevelButton_1\n"
      "4 tap-object btn_VehiclePlay\n";
  for (int t = 20; t < 200; ++t)
    script += std::to_string(t) + " tap-object MenuButton_1\n" + std::to_string(t) +
              ".5 tap-object MenuButton_3\n";
  Write("again.txt", script);
  RunClean("--headless --autopilot --seconds 200 --script " + Path("again.txt") + " --data-dir " +
           Path("data") + " --trace " + Path("trace"));
  std::vector<long long> heap;
  for (const GameTrace::Load& l : ReadTrace(Path("trace")).loads)
    if (l.scene == "GamePlay") heap.push_back(l.heapKiB);
  ASSERT_GE(heap.size(), 4u) << "the results did not restart the race";
  // From the second start on: a scene's worth of objects is megabytes; allow a little slack
  // for containers that grow in steps.
  EXPECT_LT(heap.back() - heap[1], 512) << "KiB added over " << heap.size() - 2 << " races";
}

// Random touches, taps on every named object, keys, tilts, pad events and focus changes
// through every scene. The run never crashes, reaches every scene, and never stays a minute
// on a screen where no named object can be tapped and no scene follows.
TEST_F(SoakTest, RandomInputThroughEveryScene) {
  const long long frames = EnvNumber("SKIDWAVE_RANDOM_FRAMES", 10000);
  std::mt19937 random(static_cast<unsigned>(EnvNumber("SKIDWAVE_RANDOM_SEED", 1)));
  std::vector<std::string> names = {"PlayRally",
                                    "PlayKnockOut",
                                    "PlayHP",
                                    "PlaySmashAndCrash",
                                    "RateUs",
                                    "Share",
                                    "MoreApps",
                                    "OptionsButton",
                                    "WatchVideo",
                                    "btn_VS_Back",
                                    "btn_Option",
                                    "btn_VehiclePrev",
                                    "btn_VehicleNext",
                                    "btn_VehiclePlay",
                                    "btn_VehicleBuyAlert",
                                    "btn_VehicleBuyConfirm",
                                    "btn_VehicleBuyCancel",
                                    "WatchVideoButton",
                                    "PauseButton",
                                    "ResumeButton",
                                    "CrashResume",
                                    "CrashRestart",
                                    "CrashLevelSelection",
                                    "AdClose",
                                    "AdRewardClose",
                                    "LandScapeButton",
                                    "PortraitButton"};
  for (int n = 1; n <= 30; ++n) names.push_back("LevelButton_" + std::to_string(n));
  for (int n = 1; n <= 5; ++n) names.push_back("MenuButton_" + std::to_string(n));
  for (int n = 1; n <= 4; ++n) names.push_back("Control_" + std::to_string(n));
  for (int n = 2; n <= 4; ++n) names.push_back("Tab_" + std::to_string(n));
  for (int n = 1; n <= 8; ++n) names.push_back("Paint_" + std::to_string(n));
  for (int n = 1; n <= 8; ++n) names.push_back("Tyre_" + std::to_string(n));
  for (int n = 1; n <= 3; ++n) names.push_back("Upgrade_" + std::to_string(n));
  for (int n = 0; n <= 2; ++n) names.push_back("PromoTile_" + std::to_string(n));
  for (const char* n : {"MusicVolume", "EffectsVolume", "TiltSensitivity", "Calibrate", "FrameCap",
                        "FullScreen", "ControlsChoice", "ColourSymbols", "OptionsClose"})
    names.push_back(n);
  const std::vector<std::string> keys = {"left",   "right", "up", "down", "space", "escape",
                                         "return", "w",     "a",  "s",    "d",     "f9",
                                         "p"};
  const std::vector<std::string> padButtons = {"a",    "b",    "x",      "y",      "start",
                                               "back", "dpup", "dpdown", "dpleft", "dpright"};
  const std::vector<std::string> padAxes = {"leftx", "lefty", "righttrigger", "lefttrigger"};
  std::uniform_int_distribution<int> kind(0, 13), x(0, 1279), y(0, 719), finger(0, 3);
  // The way forward (a mode, an open level, play) is drawn more often, so that 10,000 frames
  // reach the race whatever the seed.
  std::vector<double> weights;
  for (const std::string& n : names)
    weights.push_back(n.rfind("Play", 0) == 0 || n == "btn_VehiclePlay" || n == "LevelButton_1"
                          ? 4.0
                          : 1.0);
  std::discrete_distribution<std::size_t> name(weights.begin(), weights.end());
  std::uniform_int_distribution<std::size_t> key(0, keys.size() - 1);
  std::uniform_real_distribution<double> tilt(-1.0, 1.0);
  std::string script;
  // One event every five frames on average; taps on named objects are three in seven of them.
  std::vector<std::pair<double, std::string>> taps;
  for (long long f = 30; f < frames; f += 1 + static_cast<long long>(random() % 9)) {
    const double t = static_cast<double>(f) / 60.0;
    const std::string at = std::to_string(t) + " ";
    switch (kind(random)) {
      case 0:
        script += at + "tap " + std::to_string(x(random)) + " " + std::to_string(y(random)) + "\n";
        break;
      case 1:
        script += at + "touch-down " + std::to_string(finger(random)) + " " +
                  std::to_string(x(random)) + " " + std::to_string(y(random)) + "\n";
        break;
      case 2:
        script += at + "touch-move " + std::to_string(finger(random)) + " " +
                  std::to_string(x(random)) + " " + std::to_string(y(random)) + "\n";
        break;
      case 3:
        script += at + "touch-up " + std::to_string(finger(random)) + " " +
                  std::to_string(x(random)) + " " + std::to_string(y(random)) + "\n";
        break;
      case 4:
        script += at + (random() % 2 ? "key-down " : "key-up ") + keys[key(random)] + "\n";
        break;
      case 5:
        script += at + "tilt " + std::to_string(tilt(random)) + "\n";
        break;
      case 6:
        script += at + "pad-button " + padButtons[random() % padButtons.size()] +
                  (random() % 2 ? " down\n" : " up\n");
        break;
      case 7:
        // Now and then the game loses the player for a moment.
        if (random() % 8 == 0)
          script += at + (random() % 2 ? "focus-lost\n" : "focus-gained\n");
        else {
          const std::string& axis = padAxes[random() % padAxes.size()];
          const double value = tilt(random);  // triggers rest at 0 and go to 1
          script += at + "pad-axis " + axis + " " +
                    std::to_string(axis.find("trigger") != std::string::npos ? std::abs(value)
                                                                             : value) +
                    "\n";
        }
        break;
      default: {
        const std::string& n = names[name(random)];
        script += at + "tap-object " + n + "\n";
        taps.emplace_back(t, n);
      }
    }
  }
  Write("random.txt", script);
  RunClean("--headless --frames " + std::to_string(frames) + " --script " + Path("random.txt") +
           " --data-dir " + Path("data") + " --log " + Path("log") + " --trace " + Path("trace") +
           " --set totalCoins=20000");
  const GameTrace trace = ReadTrace(Path("trace"));
  for (const char* scene : {"MainMenu", "LevelSelection", "VehicleSelection", "GamePlay"})
    EXPECT_GT(trace.LoadsOf(scene), 0) << scene << " was never reached";

  // Which named taps found their object: the log names each one skipped, in order.
  std::vector<std::string> skipped;
  const std::string log = Read(Path("log"));
  const std::string mark = "script: object ";
  for (std::size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
    const std::size_t from = at + mark.size();
    skipped.push_back(log.substr(from, log.find(' ', from) - from));
  }
  std::vector<double> leadsOn;  // times something could be tapped or a scene loaded
  std::size_t next = 0;
  for (const auto& [t, n] : taps) {
    if (next < skipped.size() && skipped[next] == n)
      ++next;
    else
      leadsOn.push_back(t);
  }
  for (const GameTrace::Load& l : trace.loads)
    leadsOn.push_back(static_cast<double>(l.frame) / 60.0);
  leadsOn.push_back(static_cast<double>(frames) / 60.0);
  std::sort(leadsOn.begin(), leadsOn.end());
  double longest = 0.0, when = 0.0;
  for (std::size_t i = 1; i < leadsOn.size(); ++i)
    if (leadsOn[i] - leadsOn[i - 1] > longest) {
      longest = leadsOn[i] - leadsOn[i - 1];
      when = leadsOn[i - 1];
    }
  std::string scene = "?", tried;
  for (const GameTrace::Load& l : trace.loads)
    if (static_cast<double>(l.frame) / 60.0 <= when) scene = l.scene;
  for (const auto& [t, n] : taps)
    if (t > when && t < when + longest) tried += " " + n;
  // Sixty seconds: a race in tilt mode shows only two named objects (accelerate and pause)
  // among the hundred drawn from; a minute of draws misses both once in thousands of runs.
  EXPECT_LT(longest, 60.0) << "from " << when << " s in " << scene
                           << " nothing could be tapped and no scene came; tried:" << tried;
}

}  // namespace
