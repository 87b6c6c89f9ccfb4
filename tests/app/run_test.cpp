// Runs the built skidwave program as a user would and checks its output and exit code.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/web/WebRequest.h"
#include "tests/support/GameRun.h"

using namespace engine;

namespace fs = std::filesystem;

namespace {

using RunResult = support::GameRunResult;

class RunTest : public support::GameRunTest {
 protected:
  // A screenshot the run saved, decoded; null (with the reason logged) when it is no PNG.
  static engine::TexturePtr Picture(const std::string& png) {
    engine::WebReply file;
    file.text = Read(png);
    std::string why;
    engine::TexturePtr picture = file.texture(&why);
    if (!picture) ADD_FAILURE() << png << ": " << why;
    return picture;
  }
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
  // The second run sets only b, so selectedLevel=3 must have come from the file. The expected text
  // lists b first although it was stored last.
  EXPECT_EQ(r.out, "{\"b\":-2,\"selectedLevel\":3}\n");
  EXPECT_TRUE(fs::exists(dir_ / "xdg" / "skidwave" / "device-id"));
}

TEST_F(RunTest, ScriptQuitEndsTheRunAndDataDirHoldsTheStore) {
  Write("walk.txt", "# ends itself\n0.1 tap 10 10\n0.2 quit\n");
  RunResult r =
      Run("--headless --scene GamePlay --script " + Path("walk.txt") + " --data-dir " +
          Path("data") + " --log " + Path("log") + " --set selectedLevel=1 --print-prefs");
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
  // Two of the failing cases carry --set a=1. Had either stored its value before the bad input was
  // found, this run would print {"a":1} instead of an empty store.
  EXPECT_EQ(r.out, "{}\n");
}

// A store that cannot be used leaves the run on memory; another program's database given
// with --prefs is refused and left as it is.
TEST_F(RunTest, AStoreThatCannotBeUsedNeverStopsTheRun) {
  fs::create_directories(dir_ / "data" / "prefs.sqlite");
  RunResult r = Run("--headless --frames 5 --data-dir " + Path("data") +
                    " --set selectedLevel=3 --print-prefs");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "{\"selectedLevel\":3}\n");
  EXPECT_NE(r.err.find("progress is kept in memory"), std::string::npos) << r.err;

  const std::string foreign = Path("scores.db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(foreign.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE scores (name TEXT)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  const std::string before = Read(foreign);
  r = Run("--headless --frames 1 --prefs " + foreign + " --set a=1");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "skidwave: --prefs " + foreign +
                       " is not a store of this game: it is another program's database (tables "
                       "scores); left as it is\n");
  EXPECT_TRUE(Read(foreign) == before);
}

TEST_F(RunTest, RaceOfALevelOutsideTheTableStopsWithOneLine) {
  // 0 and 31 lie just outside the two ends of 1..30, and -4 covers a negative number. The message
  // must repeat the level as it was given.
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
    // Both platforms use the same store, so the second run starts from whatever the first left
    // there. The game type, level and car are therefore set again each time, and each platform has
    // its own log.
    RunResult r = Run(std::string("--headless --scene GamePlay --seconds 60 --autopilot") +
                      " --platform " + platform + " --prefs " + Path("prefs.sqlite") +
                      " --set gameType=1 --set selectedLevel=1 --set selectedCar=1 --log " + log);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string text = Read(log);
    // The name has to appear three times in a row without a break, so a single mention of it in
    // the log does not count as the end of the race.
    EXPECT_NE(text.find("gameOverCanvasgameOverCanvasgameOverCanvas"), std::string::npos)
        << platform << ": the race did not end";
  }
}

// The garage on the way to a race: with coins won earlier (stored before the start, as the
// results screen leaves them), buy car 2, give it paint 2 and race with it.
TEST_F(RunTest, ShowroomBuysCarTwoAndRacesItInItsPaint) {
  Write("garage.txt",
        "0.5 tap-object btn_VehicleNext\n"
        "1.0 tap-object btn_VehicleBuyAlert\n"
        "1.5 tap-object btn_VehicleBuyConfirm\n"
        "2.0 tap-object Paint_2\n"
        "2.5 tap-object btn_VehiclePlay\n");
  const std::string log = Path("garage.log");
  RunResult r = Run(
      "--headless --scene VehicleSelection --seconds 5 --script " + Path("garage.txt") +
      " --prefs " + Path("prefs.sqlite") +
      " --set gameType=1 --set selectedLevel=1 --set totalCoins=400 --print-prefs --log " + log);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const char* stored :
       {"\"totalCoins\":50", "\"vehicleStatus2\":1", "\"selectedCar\":2", "\"selectedColour2\":2"})
    EXPECT_NE(r.out.find(stored), std::string::npos) << stored;
  const std::string text = Read(log);
  EXPECT_EQ(text.find("skipped"), std::string::npos) << text;
  // Car 2's values reach the race's car.
  EXPECT_NE(text.find("speedPercent 45 handlingPercent 25 brakePercent 25"), std::string::npos)
      << text;
}

// A locked car unlocked by a rewarded video played to its end on the local ad network; a car
// whose video is closed early stays locked.
TEST_F(RunTest, ShowroomUnlocksACarWithAWatchedVideoOnly) {
  struct Case {
    const char* what;
    const char* closeAt;  // a tap on the video's close button, or nothing
    int owned;
  } cases[] = {{"watched to its end", "", 1}, {"closed early", "6 tap-object AdRewardClose\n", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string data = Path("video_" + std::to_string(c.owned));
    Write("video.txt", std::string("1 tap-object btn_VehicleNext\n"
                                   "3 tap-object WatchVideoButton\n") +
                           c.closeAt);
    RunResult r = Run("--headless --scene VehicleSelection --seconds 16 --script " +
                      Path("video.txt") + " --data-dir " + data + " --print-prefs");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"vehicleStatus2\":" + std::to_string(c.owned)), std::string::npos)
        << r.out;
  }
}

// A screenshot of a race in progress: the head-up display is drawn over the road.
TEST_F(RunTest, RaceScreenshotShowsTheHudOverTheRoad) {
  const std::string png = Path("race.png");
  RunResult r = Run("--headless --scene GamePlay --frames 360 --autopilot --prefs " +
                    Path("prefs.sqlite") + " --set gameType=1 --set selectedLevel=1" +
                    " --set selectedCar=1 --screenshot 360:" + png);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  if (!fs::exists(png)) GTEST_SKIP() << "no display to render the screenshot";
  const engine::TexturePtr picture = Picture(png);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width(), 1280);
  ASSERT_EQ(picture->height(), 720);
  // Share of pixels in a region (fractions of the picture, y from the top) that pass a test.
  const auto share = [&](float x0, float y0, float x1, float y1, auto test) {
    int hits = 0, all = 0;
    for (int y = static_cast<int>(y0 * 720); y < static_cast<int>(y1 * 720); y += 2)
      for (int x = static_cast<int>(x0 * 1280); x < static_cast<int>(x1 * 1280); x += 2) {
        const glm::u8vec4 p = picture->GetPixel(x, y);
        hits += test(p) ? 1 : 0;
        ++all;
      }
    return static_cast<float>(hits) / static_cast<float>(all);
  };
  const auto grey = [](glm::u8vec4 p) {
    return std::abs(p.r - p.g) < 18 && std::abs(p.g - p.b) < 18 && p.r > 50 && p.r < 190;
  };
  const auto green = [](glm::u8vec4 p) { return p.g > 120 && p.g > p.r + 50 && p.g > p.b + 50; };
  const auto blue = [](glm::u8vec4 p) { return p.b > 150 && p.b > p.r + 60 && p.b > p.g + 30; };
  EXPECT_GT(share(0.35f, 0.45f, 0.65f, 0.60f, grey), 0.3f) << "the road ahead";
  EXPECT_GT(share(0.80f, 0.65f, 0.98f, 0.95f, green), 0.2f) << "the accelerate button";
  EXPECT_GT(share(0.02f, 0.68f, 0.35f, 0.95f, blue), 0.2f) << "the steering buttons";
}

// On the narrowest screen (4:3) the crash pop-up's three buttons lie wholly inside the
// picture: a pursuit car steered off the road crashes into the roadside.
TEST_F(RunTest, CrashPopUpButtonsFitA1024By768Screen) {
  const std::string png = Path("crash.png");
  Write("steer.txt", "0.0 key-down right\n");
  // No ads: the crash's interstitial would cover the pop-up.
  Write("no-ads.json", R"({"ads.fillRate": 0})");
  RunResult r = Run("--headless --scene GamePlay --frames 400 --size 1024x768 --prefs " +
                    Path("prefs.sqlite") + " --config " + Path("no-ads.json") +
                    " --set gameType=3 --set selectedLevel=1" + " --set selectedCar=1 --script " +
                    Path("steer.txt") + " --screenshot 400:" + png);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  if (!fs::exists(png)) GTEST_SKIP() << "no display to render the screenshot";
  const engine::TexturePtr picture = Picture(png);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width(), 1024);
  // Across the middle of the buttons' row: where the green RESUME button begins and the blue
  // LEVELS button ends.
  const int y = picture->height() * 61 / 100;
  int firstGreen = -1, lastBlue = -1;
  for (int x = 0; x < picture->width(); ++x) {
    const glm::u8vec4 p = picture->GetPixel(x, y);
    if (p.g > 140 && p.g > p.r + 60 && p.g > p.b + 60 && firstGreen < 0) firstGreen = x;
    if (p.b > 180 && p.b > p.r + 80 && p.b > p.g + 50) lastBlue = x;
  }
  ASSERT_GE(firstGreen, 0) << "no resume button: the pop-up did not open";
  ASSERT_GE(lastBlue, 0) << "no level selection button";
  EXPECT_GT(firstGreen, 8) << "the resume button is cut off at the left";
  EXPECT_LT(lastBlue, picture->width() - 8) << "the level selection button is cut off";
}

// The stored window settings reach the window: a run opened at 1280 x 720 draws at the
// screen's size once it switches to full screen, and it paces frames at the stored cap.
TEST_F(RunTest, StoredFullScreenAndFrameCapReachTheWindow) {
  const struct {
    int fullScreen, frameCap;
    bool fills;
  } cases[] = {{1, 30, true}, {0, 60, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fullScreen);
    const std::string png = Path("window.png");
    fs::remove(png);
    RunResult r = Run("--scene MainMenu --frames 40 --size 1280x720 --prefs " +
                      Path("prefs.sqlite") + " --set FullScreen=" + std::to_string(c.fullScreen) +
                      " --set FrameCap=" + std::to_string(c.frameCap) + " --screenshot 35:" + png);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    if (!fs::exists(png) || r.err.find("window: 1280x720 on x11") == std::string::npos)
      GTEST_SKIP() << "no X display to open a window on";
    const engine::TexturePtr picture = Picture(png);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width() > 1280 || picture->height() > 720, c.fills)
        << picture->width() << "x" << picture->height();
    EXPECT_NE(r.err.find("frame cap " + std::to_string(c.frameCap) + " fps"), std::string::npos)
        << r.err;
  }
}

TEST_F(RunTest, HelpPrintsUsageAndExitsZero) {
  RunResult r = Run("--help");
  EXPECT_EQ(r.exitCode, 0);
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // output begins with the usage line.
  EXPECT_EQ(r.out.rfind("usage: skidwave", 0), 0u);
  EXPECT_NE(r.out.find("--print-prefs"), std::string::npos);
  EXPECT_EQ(r.err, "");
}

// A player's whole path in each game type: main menu, mode, level 1, showroom, a race on
// autopilot, its results and back to the level screen, which opens level 2.
TEST_F(RunTest, ScriptedPathFromTheMainMenuUnlocksLevelTwoInEveryGameType) {
  struct Case {
    const char* mode;
    const char* rankPrefix;
  };
  const Case cases[] = {{"PlayRally", "LevelRank"},
                        {"PlayKnockOut", "CheckpointLevelRank"},
                        {"PlayHP", "HPLevelRank"},
                        {"PlaySmashAndCrash", "SCLevelRank"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    std::string script = std::string("1 tap-object ") + c.mode +
                         "\n2.5 tap-object LevelButton_1\n4 tap-object btn_VehiclePlay\n";
    // The results' next button shows at a time the script cannot know: tap it until it does.
    for (int t = 20; t <= 330; t += 2) script += std::to_string(t) + " tap-object MenuButton_1\n";
    script += "340 quit\n";
    Write("path.txt", script);
    const std::string data = Path(std::string("data_") + c.mode);
    RunResult r = Run("--headless --autopilot --script " + Path("path.txt") + " --data-dir " +
                      data + " --log " + Path("log") + " --print-prefs");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string prefix = std::string("\"") + c.rankPrefix;
    EXPECT_NE(r.out.find(prefix + "1\":1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(prefix + "2\":-1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"freshLevelUnlocked\":0"), std::string::npos) << r.out;
    const std::string log = Read(Path("log"));
    EXPECT_NE(log.find("UnlockFresh"), std::string::npos) << "level 2 was unlocked on screen";
  }
}

// The quick-race map pickers show only with their development switch; a picker starts its
// level's race at once.
TEST_F(RunTest, QuickRaceMapPickerStartsItsLevel) {
  Write("quick.json", "{\"dev.quickRaceMaps\": true}");
  Write("pick.txt", "1 tap-object MapButton_3\n3 quit\n");
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    const std::string log = Path(on ? "on.log" : "off.log");
    RunResult r = Run("--headless --script " + Path("pick.txt") + " --prefs " +
                      Path(on ? "on.sqlite" : "off.sqlite") + " --set gameType=1 --log " + log +
                      (on ? " --config " + Path("quick.json") : std::string()) + " --print-prefs");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string text = Read(log);
    EXPECT_EQ(r.out.find("\"selectedLevel\":3") != std::string::npos, on) << r.out;
    EXPECT_EQ(text.find("control_type") != std::string::npos, on) << "the race started";
  }
}

}  // namespace
