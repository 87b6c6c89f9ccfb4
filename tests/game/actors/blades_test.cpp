/*
 * Checks what happens when blades touch an opponent's car, by building a small race scene and
 * calling the trigger handler directly instead of moving cars into contact. Build sets the scene
 * up and marks the race as running; the tests then read the opponent's health, the race's count,
 * the roll and the recorded sounds. In Smash & Crash a hit wrecks the car, while in a rally it is
 * only heard, and after the finish not even that.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/actors/Blades.h"
#include "game/actors/Opponent.h"
#include "game/actors/Player.h"
#include "game/actors/RollOn.h"
#include "game/content/SoundClips.h"
#include "game/garage/OppTextureManager.h"
#include "game/race/GamePlay.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundBase.h"
#include "tests/support/RaceTestScene.h"

using namespace engine;
using namespace game;

namespace {

class BladesTest : public ::testing::Test, protected test_support::RaceTestScene {
 protected:
  void Build(int gameType) {
    SetRace(gameType);
    device = &static_cast<RecordingAudioDevice&>(
        UseAudioDevice(engine, std::make_shared<RecordingAudioDevice>()));
    {
      World::BuildScope scope(engine.world);
      SoundBankTemplate();
      race = AddRace();
      race->colors = {{1, 0, 0, 1}, {0, 0, 1, 1}};
      race->colorNames = {"Red", "Blue"};
    }
    player = AddPlayerCar();
    GameObject* car = GameObject::Create("Opponent");
    car->transform().localPosition = {2, 0, 3};
    opponent = car->AddComponent<Opponent>();
    box = car->AddComponent<BoxCollider>();
    look = car->AddComponent<OppTextureManager>();
    roll = car->AddComponent<RollOn>();
    engine.StepFixed();
    // Set last, once the scene has been stepped, because a hit is ignored when the race is
    // finished.
    race->raceStatus = GamePlay::kRacing;
  }
  RecordingAudioDevice* device = nullptr;
  GamePlay* race = nullptr;
  Player* player = nullptr;
  Opponent* opponent = nullptr;
  BoxCollider* box = nullptr;
  OppTextureManager* look = nullptr;
  RollOn* roll = nullptr;
};

TEST_F(BladesTest, SmashAndCrashWrecksTheCarAndCountsTheCalledOutColour) {
  Build(kGameTypeSmashAndCrash);
  // The called-out colour and the car's own number agree, so this wreck adds to the count.
  race->targetColor = 2;
  look->number = 2;
  // Looked up below the player's car, where this game type leaves a set in place.
  Blades* blades = player->gameObject().GetComponentInChildren<Blades>();
  ASSERT_NE(blades, nullptr);
  blades->OnTriggerEnter(*box);
  EXPECT_EQ(opponent->health, 0.0f);
  EXPECT_EQ(race->totalDestroyed, 1);
  EXPECT_TRUE(roll->rollFlag);
  EXPECT_GT(roll->speedX, 0.0f) << "the player is left of the car, so it rolls to the right";
  // The recorded plays are read after a step in these tests.
  engine.StepFixed();
  EXPECT_EQ(device->CountPlays("playerHitsOpponent"), 1);
  EXPECT_EQ(race->lapPopUpLabel, nullptr);  // no label in this fixture: the pop-up is skipped
}

TEST_F(BladesTest, OtherGameTypesOnlyPlayTheHit) {
  Build(kGameTypeRally);
  // Outside Smash & Crash the car keeps no blades; a stray set still does no damage.
  Blades* blades = GameObject::Create("StrayBlades")->AddComponent<Blades>();
  blades->OnTriggerEnter(*box);
  EXPECT_EQ(opponent->health, 100.0f);
  engine.StepFixed();
  EXPECT_EQ(device->CountPlays("playerHitsOpponent"), 1);

  // The play count is cumulative, so staying at 1 means that the second hit added nothing.
  race->raceStatus = GamePlay::kFinished;
  blades->OnTriggerEnter(*box);
  engine.StepFixed();
  EXPECT_EQ(device->CountPlays("playerHitsOpponent"), 1) << "ignored after the finish";
}

}  // namespace
