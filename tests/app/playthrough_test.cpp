// Whole play-throughs of the built game from the main menu, driven by input scripts alone,
// each checked by what the store holds at the end.
#include <string>

#include "tests/support/GameRun.h"

namespace {

using support::GameRunResult;
using support::GameRunTest;
using support::TapEvery;

class PlaythroughTest : public GameRunTest {};

// The main menu's path to the showroom for level 1 of the game type, and on to its race with
// the stock car.
std::string ToTheShowroom(const std::string& modeButton) {
  return "1 tap-object " + modeButton + "\n2.5 tap-object LevelButton_1\n";
}
std::string ToTheRace(const std::string& modeButton) {
  return ToTheShowroom(modeButton) + "4 tap-object btn_VehiclePlay\n";
}

// Coins won in a race pay for car 2 (350) in the next session: the store carries them over,
// the showroom takes the price and the race is driven in the new car.
TEST_F(PlaythroughTest, CoinsWonInARaceBuyCarTwoWhichTheNextRaceDrives) {
  const int coinsBefore = 320;  // short of the price until the race pays out
  Write("race.txt", ToTheRace("PlayRally") + TapEvery("MenuButton_1", 20, 90, 2) + "95 quit\n");
  const std::string data = " --data-dir " + Path("data");
  GameRunResult r = Run("--headless --autopilot --script " + Path("race.txt") + data +
                        " --set totalCoins=" + std::to_string(coinsBefore) + " --print-prefs");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json afterRace = Prefs(r);
  const int won = afterRace.value("finalScore1", 0);
  ASSERT_GT(won, 350 - coinsBefore) << "the race did not pay enough to test the purchase";
  EXPECT_EQ(afterRace.value("totalCoins", 0), coinsBefore + won);

  Write("buy.txt", ToTheShowroom("PlayRally") +
                       "4 tap-object btn_VehicleNext\n"
                       "4.5 tap-object btn_VehicleBuyAlert\n"
                       "5 tap-object btn_VehicleBuyConfirm\n"
                       "5.5 tap-object btn_VehiclePlay\n"
                       "15 quit\n");
  r = Run("--headless --autopilot --script " + Path("buy.txt") + data + " --log " +
          Path("buy.log") + " --trace " + Path("buy.trace") + " --print-prefs");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json afterBuy = Prefs(r);
  EXPECT_EQ(afterBuy.value("vehicleStatus2", 0), 1);
  EXPECT_EQ(afterBuy.value("selectedCar", 0), 2);
  EXPECT_EQ(afterBuy.value("totalCoins", -1), coinsBefore + won - 350);
  EXPECT_EQ(afterBuy.value("LevelRank1", 0), 1) << "the first session's progress is kept";
  const std::string log = Read(Path("buy.log"));
  EXPECT_EQ(log.find("skipped"), std::string::npos) << log;
  EXPECT_NE(log.find("speedPercent 45 handlingPercent 25 brakePercent 25"), std::string::npos)
      << "the race drives car 2";
  EXPECT_EQ(ReadTrace(Path("buy.trace")).LoadsOf("GamePlay"), 1);
}

// A Cop Pursuit race, steered by the keys into the roadside: pause and resume, crash and
// resume from the pop-up, crash again and restart from it. Every tap finds its button (none is
// skipped), the restart loads the race again, and the unfinished race stores no progress.
TEST_F(PlaythroughTest, PauseResumeCrashResumeAndRestartInOneRace) {
  Write("crash.txt", ToTheRace("PlayHP") +
                         "9 tap-object PauseButton\n"
                         "11 tap-object ResumeButton\n"
                         "12 key-down right\n"
                         "16 tap-object CrashResume\n"
                         "22 tap-object CrashRestart\n"
                         "27 quit\n");
  // No ads: the interstitials of the pause and the crash would cover their buttons.
  Write("no-ads.json", R"({"ads.fillRate": 0})");
  GameRunResult r = Run("--headless --script " + Path("crash.txt") + " --data-dir " + Path("data") +
                        " --config " + Path("no-ads.json") + " --log " + Path("log") + " --trace " +
                        Path("trace") + " --print-prefs");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string log = Read(Path("log"));
  EXPECT_EQ(log.find("skipped"), std::string::npos) << log;
  // The first crash, and the second after the resume, both before the restart.
  const std::size_t restart = log.rfind("control_type");
  ASSERT_NE(restart, std::string::npos);
  const std::string beforeRestart = log.substr(0, restart);
  const std::size_t firstCrash = beforeRestart.find("CrashedAlert");
  ASSERT_NE(firstCrash, std::string::npos) << log;
  EXPECT_NE(beforeRestart.find("CrashedAlert", firstCrash + 1), std::string::npos) << log;
  EXPECT_EQ(ReadTrace(Path("trace")).LoadsOf("GamePlay"), 2) << "the restart reloads the race";

  const nlohmann::json stored = Prefs(r);
  EXPECT_EQ(stored.value("gameType", 0), 3);
  EXPECT_EQ(stored.value("selectedLevel", 0), 1);
  EXPECT_EQ(stored.value("HPLevelRank1", 0), -1) << "open, not completed";
  EXPECT_FALSE(stored.contains("HPLevelRank2"));
  EXPECT_EQ(stored.value("totalCoins", -1), 0);
}

}  // namespace
