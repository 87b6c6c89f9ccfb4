/*
 * Runs the crash pop-up against a live race with a player car and an ad network that records its
 * shows. A test raises a crash flag on the player, lets frames pass, then reads the pop-up, the
 * pause flag and the player's flags. The pop-up opens after a delay, and ResumeGame leaves a
 * resumed value that a second delay clears, so the waits are chosen to fall before or after those
 * moments.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/actors/CrashedAlert.h"
#include "game/actors/Player.h"
#include "game/content/ui/UiPieces.h"
#include "game/race/GamePlay.h"
#include "game/scenes/CrashAlertScene.h"
#include "game/state/PrefKeys.h"
#include "tests/support/RaceTestScene.h"
#include "tests/support/RecordingAds.h"

using namespace engine;
using namespace game;

namespace {

// A race on the main camera with its listener, the player's car and the crash pop-up, after
// the first frame.
class CrashedAlertTest : public ::testing::Test, protected test_support::RaceTestScene {
 protected:
  void SetUp() override {
    SetRace(kGameTypeRally);
    ads = &test_support::InstallRecordingAds(engine);
    {
      World::BuildScope scope(engine.world);
      GameObject* arch = GameObject::Create("LapArch");
      GameObject* camera = GameObject::Create("RaceCamera");
      camera->setTag("MainCamera");
      camera->AddComponent<Camera>();
      ears = camera->AddComponent<AudioListener>();
      race = camera->AddComponent<GamePlay>();
      race->lapArch = &arch->transform();
      GameObject* canvas = MakeCanvas("GamePlayCanvas", 0);
      alert = BuildCrashedAlert(canvas->transform());
    }
    player = AddPlayerCar();
    // The first frame runs before the status becomes kRacing, so start-up is over by the time a
    // test raises a flag.
    engine.StepFixed();
    race->raceStatus = GamePlay::kRacing;
  }
  bool Shown() const { return alert->crashAlert->gameObject().activeSelf(); }

  AudioListener* ears = nullptr;
  GamePlay* race = nullptr;
  CrashedAlert* alert = nullptr;
  Player* player = nullptr;
  RecordingAdNetwork* ads = nullptr;
};

TEST_F(CrashedAlertTest, IsBuiltHiddenWithItsThreeButtons) {
  EXPECT_FALSE(Shown());
  for (const char* name : {"CrashResume", "CrashRestart", "CrashLevelSelection"}) {
    Transform* found = alert->crashAlert->Find(name);
    ASSERT_NE(found, nullptr) << name;
    GameObject* button = &found->gameObject();
    EXPECT_NE(button->GetComponent<ButtonResponderCrash>(), nullptr) << name;
    EXPECT_TRUE(button->transform().IsChildOf(alert->crashAlert)) << name;
  }
}

TEST_F(CrashedAlertTest, AHealthCrashPausesThenResumingRestoresHealthAndTheFlags) {
  race->actualHealth = 2.0f;
  race->health = 0.0f;
  player->opponentHitFlag = Player::kHealthGone;
  engine.StepFixed();
  EXPECT_EQ(race->isPaused, 1) << "paused at once";
  // The pause comes first and the panel later, so the opening delay has to keep running while
  // isPaused is 1.
  EXPECT_FALSE(Shown());
  RunSeconds(0.3);
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(ears->enabled()) << "all sound off";
  EXPECT_EQ(ads->interstitialShows(), 1);

  alert->ResumeGame();
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(ears->enabled());
  EXPECT_EQ(race->isPaused, 0);
  EXPECT_EQ(race->health, 2.0f);
  EXPECT_EQ(player->opponentHitFlag, Player::kHealthResumed);
  // The resumed value must last 0.5 s and be gone by 0.7 s, which brackets the 0.6 s delay without
  // relying on an exact frame.
  RunSeconds(0.5);
  EXPECT_EQ(player->opponentHitFlag, Player::kHealthResumed);
  RunSeconds(0.2);
  EXPECT_EQ(player->opponentHitFlag, Player::kNoOpponentHit) << "0.6 s after resuming";
  EXPECT_FALSE(Shown()) << "opened once per crash";
}

TEST_F(CrashedAlertTest, ASideCrashResumesToTheSpinBackOfItsSide) {
  for (int side : {Player::kHitRight, Player::kHitLeft}) {
    player->sideHitFlag = side;
    RunSeconds(0.35);
    ASSERT_TRUE(Shown());
    alert->ResumeGame();
    EXPECT_EQ(player->sideHitFlag, side * 2);
    // 0.7 s outlasts the delay that clears the flag, so the second side starts from kNoSideHit and
    // counts as a new crash.
    RunSeconds(0.7);
    EXPECT_EQ(player->sideHitFlag, Player::kNoSideHit);
  }
}

TEST_F(CrashedAlertTest, ACrashDuringAPauseWaitsForTheEndOfThePause) {
  race->isPaused = 1;
  player->sideHitFlag = Player::kHitRight;
  // A full second is far beyond the opening delay, yet the pop-up must stay shut. The side flag
  // has to survive the pause, because it opens the pop-up afterwards.
  RunSeconds(1.0);
  EXPECT_FALSE(Shown());
  race->isPaused = 0;
  RunSeconds(0.35);
  EXPECT_TRUE(Shown());
}

}  // namespace
