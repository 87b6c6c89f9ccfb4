// Runs the built skidwave program as a player's machine would, in a folder of the test's own,
// and reads back what a run leaves: its output, its log, its trace (--trace) and its
// screenshots. The user's data directory points into the folder, so no run touches the real one.
#pragma once

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace support {

// A whole number from the environment, for runs that CI keeps short and scripts make long.
inline long long EnvNumber(const char* name, long long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoll(text) : fallback;
}

struct GameRunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// What a run's trace holds: the scenes it loaded, each change the store saved, the figures.
struct GameTrace {
  struct Load {
    long long frame = 0;
    std::string scene;
    long long heapKiB = 0;
    long long residentKiB = 0;
  };
  struct Saved {
    long long frame = 0;
    nlohmann::json store;
  };
  std::vector<Load> loads;
  std::vector<Saved> saved;
  nlohmann::json figures;  // null when the run did not reach its end

  int LoadsOf(const std::string& scene) const {
    int n = 0;
    for (const Load& l : loads) n += l.scene == scene ? 1 : 0;
    return n;
  }
};

class GameRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = std::filesystem::temp_directory_path() /
           ("skidwave_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  // SKIDWAVE_KEEP_RUNS=1 keeps the folder (logs, traces, scripts) for a look after a failure.
  void TearDown() override {
    if (EnvNumber("SKIDWAVE_KEEP_RUNS", 0) == 0) std::filesystem::remove_all(dir_);
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name)) << text;
  }

  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // The shell line that runs the game with these arguments (joined unquoted: tests use only
  // paths without spaces), its output into files named after `tag`.
  std::string Command(const std::string& args, const std::string& tag = "run") const {
    return "XDG_DATA_HOME=" + Path("xdg") + " exec " + std::string(SKIDWAVE_BINARY) + " " + args +
           " >" + Path(tag + ".out") + " 2>" + Path(tag + ".err") + " </dev/null";
  }

  GameRunResult Run(const std::string& args, const std::string& tag = "run") const {
    return Finished(std::system(Command(args, tag).c_str()), tag);
  }

  // Starts the game without waiting for it; returns its process id (the shell of Command
  // replaces itself with the game).
  pid_t Start(const std::string& args, const std::string& tag = "run") const {
    const std::string line = Command(args, tag);
    const char* argv[] = {"/bin/sh", "-c", line.c_str(), nullptr};
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    return pid;
  }

  // Waits for a started run to end and reads what it left.
  GameRunResult Wait(pid_t pid, const std::string& tag = "run") const {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return Finished(status, tag);
  }

  GameRunResult Finished(int status, const std::string& tag) const {
    GameRunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Read(Path(tag + ".out"));
    r.err = Read(Path(tag + ".err"));
    return r;
  }

  // A trace file read back; a line cut short by a killed run ends the reading.
  static GameTrace ReadTrace(const std::string& path) {
    GameTrace trace;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
      const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
      if (j.is_discarded()) break;
      if (j.contains("scene"))
        trace.loads.push_back({j["frame"].get<long long>(), j["scene"].get<std::string>(),
                               j["heapKiB"].get<long long>(), j["residentKiB"].get<long long>()});
      else if (j.contains("saved"))
        trace.saved.push_back({j["frame"].get<long long>(), j["saved"]});
      else
        trace.figures = j;
    }
    return trace;
  }

  // The store printed by --print-prefs.
  static nlohmann::json Prefs(const GameRunResult& r) {
    return nlohmann::json::parse(r.out, nullptr, false);
  }

  std::filesystem::path dir_;
};

// Script lines that tap a named object every `every` seconds from `from` to `to`: for buttons
// that show at a moment the script cannot know (a tap on a hidden object is skipped).
inline std::string TapEvery(const std::string& name, double from, double to, double every) {
  std::string out;
  for (double t = from; t <= to + 1e-9; t += every)
    out += std::to_string(t) + " tap-object " + name + "\n";
  return out;
}

}  // namespace support
