// Runs the built skidwave program as a user would and checks its output and exit code.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("skidwave_run_test_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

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

  // Arguments are joined unquoted: tests use only paths without spaces. The user's data
  // directory points into the test folder, so no run writes into the real one.
  RunResult Run(const std::string& args) const {
    std::string cmd = "XDG_DATA_HOME=" + Path("xdg") + " " + std::string(SKIDWAVE_BINARY) + " " +
                      args + " >" + Path("out") + " 2>" + Path("err") + " </dev/null";
    int status = std::system(cmd.c_str());
    RunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Read(Path("out"));
    r.err = Read(Path("err"));
    return r;
  }

  fs::path dir_;
};

TEST_F(RunTest, HeadlessRunWritesSetValuesAndPrintsTheStore) {
  std::string prefs = Path("prefs.sqlite");
  RunResult r =
      Run("--headless --frames 10 --prefs " + prefs + " --set selectedLevel=3 --print-prefs");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "{\"selectedLevel\":3}\n");
  // The value stays in the store for the next run.
  r = Run("--headless --frames 1 --prefs " + prefs + " --set b=-2 --print-prefs");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "{\"b\":-2,\"selectedLevel\":3}\n");
  EXPECT_TRUE(fs::exists(dir_ / "xdg" / "skidwave" / "device-id"));
}

TEST_F(RunTest, ScriptQuitEndsTheRunAndDataDirHoldsTheStore) {
  Write("walk.txt", "# ends itself\n0.1 tap 10 10\n0.2 quit\n");
  RunResult r = Run("--headless --script " + Path("walk.txt") + " --data-dir " + Path("data") +
                    " --log " + Path("log") + " --set selectedLevel=1 --print-prefs");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "{\"selectedLevel\":1}\n");
  EXPECT_TRUE(fs::exists(dir_ / "data" / "prefs.sqlite"));
  EXPECT_TRUE(fs::exists(dir_ / "data" / "device-id"));
  EXPECT_FALSE(fs::exists(dir_ / "xdg"));
  EXPECT_NE(Read(Path("log")).find("control_type"), std::string::npos) << "the race started";
}

TEST_F(RunTest, BadInputFailsWithOneLineAndWritesNothing) {
  Write("bad.txt", "0.5 tap 1 2\n1 tapp 3 4\n");
  Write("bad.json", "{\"dev.unlockAllCarz\": true}");
  const std::string prefs = " --prefs " + Path("prefs.sqlite");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"--headless --frames 1 --script " + Path("bad.txt"),
       "skidwave: " + Path("bad.txt") + ":2: unknown event 'tapp'\n"},
      {"--headless --frames 1 --config " + Path("bad.json") + " --set a=1",
       "skidwave: " + Path("bad.json") + ": unknown key 'dev.unlockAllCarz'\n"},
      {"--headless --frames 1 --scene Nowhere --set a=1", "skidwave: unknown scene 'Nowhere'\n"},
      {"--frames x", "skidwave: --frames: 'x' is not a whole number >= 0 (see --help)\n"},
  };
  for (const auto& [args, err] : cases) {
    RunResult r = Run(args + prefs + " --print-prefs");
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_EQ(r.err, err) << args;
  }
  // Neither the failing config nor the failing script wrote the store.
  RunResult r = Run("--headless --frames 1" + prefs + " --print-prefs");
  EXPECT_EQ(r.out, "{}\n");
}

TEST_F(RunTest, RaceOfALevelOutsideTheTableStopsWithOneLine) {
  for (const char* level : {"0", "31", "-4"}) {
    RunResult r = Run(std::string("--headless --frames 5 --scene GamePlay --prefs ") +
                      Path("prefs.sqlite") + " --set selectedLevel=" + level);
    EXPECT_EQ(r.exitCode, 2) << level;
    EXPECT_EQ(r.err, std::string("skidwave: race: level ") + level + " is outside 1..30\n");
  }
}

// The autopilot drives a solo Rally race of level 1 to its end, with the keys on a desktop and
// with the on-screen controls in touch mode.
TEST_F(RunTest, AutopilotDrivesASoloRallyToItsEnd) {
  for (const char* platform : {"desktop", "mobile"}) {
    const std::string log = Path(std::string("race-") + platform + ".log");
    RunResult r = Run(std::string("--headless --scene GamePlay --seconds 60 --autopilot") +
                      " --platform " + platform + " --prefs " + Path("prefs.sqlite") +
                      " --set gameType=1 --set selectedLevel=1 --set selectedCar=1 --log " + log);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string text = Read(log);
    EXPECT_NE(text.find("gameOverCanvasgameOverCanvasgameOverCanvas"), std::string::npos)
        << platform << ": the race did not end";
  }
}

TEST_F(RunTest, HelpPrintsUsageAndExitsZero) {
  RunResult r = Run("--help");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out.rfind("usage: skidwave", 0), 0u);
  EXPECT_NE(r.out.find("--print-prefs"), std::string::npos);
  EXPECT_EQ(r.err, "");
}

}  // namespace
