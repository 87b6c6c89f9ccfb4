/*
 * Checks the curve and sound rules behind a wrecked car's flight, then throws a real wreck in a
 * test race. Build has to come first in each fixture test, since it creates the race, the cars and
 * the recording audio device that the other members point to. A test then calls rollAwayFrom with
 * the x to flee from, lets Fly step the engine until rollFlag drops, and reads the speed, position
 * and recorded sounds.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/store/Store.h"
#include "game/actors/Opponent.h"
#include "game/actors/Player.h"
#include "game/actors/RollOn.h"
#include "game/content/cars/OpponentTemplates.h"
#include "game/race/GamePlay.h"
#include "game/state/PrefKeys.h"
#include "tests/support/RaceTestScene.h"

using namespace engine;
using namespace game;

namespace {

TEST(RollOnRules, ParabolaPassesThroughItsThreePoints) {
  struct Case {
    float x1, y1, x2, y2, x3, y3;
  } cases[] = {
      {2.0f, 0.0f, 4.5f, 3.75f, 7.0f, 0.0f},      // a flight to the right from x 2
      {-1.0f, 0.0f, -6.0f, 3.75f, -11.0f, 0.0f},  // to the left, twice as wide
      {0.0f, -0.2f, 2.0f, 2.6f, 4.0f, -0.2f},     // a bounce that starts below the road
      {1.0f, 2.0f, 3.0f, 1.0f, 4.0f, 5.0f},       // any three points with distinct x
  };
  for (const Case& c : cases) {
    const Parabola p = ParabolaThrough(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3);
    // For the first case, zero at x 2 and 7 and 3.75 at x 4.5, this is A = -0.6, B = 5.4, C =
    // -8.4.
    const auto y = [&p](float x) { return p.A * x * x + p.B * x + p.C; };
    EXPECT_NEAR(y(c.x1), c.y1, 1e-4f) << "from x " << c.x1;
    EXPECT_NEAR(y(c.x2), c.y2, 1e-4f) << "from x " << c.x1;
    EXPECT_NEAR(y(c.x3), c.y3, 1e-4f) << "from x " << c.x1;
  }
}

TEST(RollOnRules, OnlyAFastLandingIsHeard) {
  // The inputs are the two take-off speeds after a landing has kept 0.8 of them: 0.08 stays silent
  // and 0.16 is heard, whatever the sign.
  EXPECT_FALSE(LandingBlasts(0.1f * 0.8f));
  EXPECT_FALSE(LandingBlasts(-0.1f * 0.8f));
  EXPECT_TRUE(LandingBlasts(0.2f * 0.8f));
  EXPECT_TRUE(LandingBlasts(-0.2f * 0.8f));
}

// A wrecked opponent car flung off the road in a race of the given type.
class RollOnTest : public ::testing::Test, protected test_support::RaceTestScene {
 protected:
  void Build(int gameType, int option4 = 0) {
    // A test may build twice, so the previous world goes first; pointers taken from an earlier
    // Build must not be used afterwards.
    engine.world.DestroyAll();
    SetRace(gameType);
    PlayerPrefs::SetInt(kOption4, option4);
    device = &static_cast<RecordingAudioDevice&>(
        UseAudioDevice(engine, std::make_shared<RecordingAudioDevice>()));
    {
      World::BuildScope scope(engine.world);
      race = AddRace();
    }
    AddPlayerCar(1, gameType == kGameTypeCopPursuit);
    car = engine.world.Instantiate(OpponentPrefabs()[0], {2, 0, 30}, glm::quat(1, 0, 0, 0))
              ->GetComponent<Opponent>();
    engine.StepFixed();
    roll = car->gameObject().GetComponent<RollOn>();
    ASSERT_NE(roll, nullptr);
  }
  // Frames until the flight ends, at most 400.
  int Fly() {
    int frames = 0;
    // The cap keeps a flight that never ends from hanging the run: Fly then returns 400 and
    // rollFlag is still set.
    while (roll->rollFlag && frames < 400) {
      engine.StepFixed();
      ++frames;
    }
    engine.StepFixed();  // the sound reaches the device a frame later
    return frames;
  }
  RecordingAudioDevice* device = nullptr;
  GamePlay* race = nullptr;
  Opponent* car = nullptr;
  RollOn* roll = nullptr;
};

TEST_F(RollOnTest, APursuitWreckFliesRightAndExplodesSilentlyAtItsFirstLanding) {
  Build(kGameTypeCopPursuit);
  roll->rollAwayFrom(0.0f);  // the player's car, left of the wreck at x = 2
  EXPECT_TRUE(roll->rollFlag);
  EXPECT_FLOAT_EQ(roll->speedX, 0.1f);
  EXPECT_FLOAT_EQ(roll->x3 - roll->x1, 5.0f);
  const int frames = Fly();
  EXPECT_GT(frames, 40);
  EXPECT_LT(frames, 80);
  EXPECT_FALSE(roll->rollFlag);
  EXPECT_TRUE(roll->exp) << "exploded";
  // One landing has scaled the take-off speed once: 0.1 * 0.8 = 0.08.
  EXPECT_NEAR(roll->speedX, 0.08f, 1e-6f);
  EXPECT_GT(car->transform().position().x, 6.0f);
  EXPECT_EQ(device->CountPlays("blast"), 0) << "0.08 sideways is too slow to be heard";
}

TEST_F(RollOnTest, ASmashAndCrashWreckFliesTwiceAsWideIsHeardAndIsHidden) {
  Build(kGameTypeSmashAndCrash);
  roll->rollAwayFrom(4.0f);  // the player's car, right of the wreck
  // The player at x 4 is right of the wreck at x 2, so speed and span both point left, and x3 lies
  // below x1.
  EXPECT_FLOAT_EQ(roll->speedX, -0.2f);
  EXPECT_FLOAT_EQ(roll->x1 - roll->x3, 10.0f);
  Fly();
  EXPECT_TRUE(roll->exp);
  EXPECT_EQ(device->CountPlays("blast"), 1);
  EXPECT_FALSE(car->center->gameObject().activeSelf()) << "hidden until it is recycled";
}

TEST_F(RollOnTest, TheFourthSoundOptionSilencesTheCar) {
  Build(kGameTypeSmashAndCrash, kOption4Silent);
  EXPECT_EQ(roll->audioSource()->volume, 0.0f);
  Build(kGameTypeSmashAndCrash, 0);
  EXPECT_EQ(roll->audioSource()->volume, 1.0f);
}

}  // namespace
