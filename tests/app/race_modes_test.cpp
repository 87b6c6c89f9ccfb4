// The autopilot drives a race of every game type on level 1 with car 1 to its end: Rally and
// Knock-Out to the finish (or a knock-out), Cop Pursuit and Smash & Crash to the goal or to
// the end of the clock.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class RaceModesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("skidwave_race_modes_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Arguments are joined unquoted: only paths without spaces. The user's data directory
  // points into the test folder, so no run writes into the real one.
  int Run(const std::string& args) const {
    const std::string cmd = "XDG_DATA_HOME=" + Path("xdg") + " " + std::string(SKIDWAVE_BINARY) +
                            " " + args + " >" + Path("out") + " 2>" + Path("err") + " </dev/null";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
};

TEST_F(RaceModesTest, AutopilotDrivesEveryGameTypeToItsEnd) {
  struct Case {
    int gameType;
    int seconds;  // the pursuit clock is 300 s, the smash clock 100 s on level 1
  } cases[] = {{1, 120}, {2, 120}, {3, 330}, {4, 330}};
  // No ads: an interstitial at a crash would wait for a player to close it.
  std::ofstream(Path("no-ads.json")) << R"({"ads.fillRate": 0})";
  for (const Case& c : cases) {
    const std::string type = std::to_string(c.gameType);
    const std::string log = Path("race" + type + ".log");
    const int code =
        Run("--headless --scene GamePlay --seconds " + std::to_string(c.seconds) +
            " --autopilot --prefs " + Path("prefs" + type + ".sqlite") + " --set gameType=" + type +
            " --set selectedLevel=1 --set selectedCar=1 --config " + Path("no-ads.json") +
            " --log " + log);
    EXPECT_EQ(code, 0) << "game type " << type << ": " << Read(Path("err"));
    const std::string text = Read(log);
    EXPECT_NE(text.find("gameOverCanvasgameOverCanvasgameOverCanvas"), std::string::npos)
        << "game type " << type << ": the race did not end";
    if (c.gameType == 2) {
      // The countdown's end logs the race status; nobody is knocked out on the grid.
      const auto start = text.find("raceStatus");
      const auto firstKnockOut = text.find("knockOutLastOne");
      ASSERT_NE(start, std::string::npos);
      EXPECT_GT(firstKnockOut, start) << "a car was knocked out before the start";
    }
  }
}

}  // namespace
