/*
 * Drives the player's car through frames of a small race and checks speed, fuel, nitro, health,
 * crashes and the codes that end a race. Input goes in through fields of the race, the car answers
 * in StepFixed, and results are read from both: fuel, nitro and health live in the race, speed,
 * crash flags and materials in the car. Two table tests call the rule functions directly. Fixture
 * tests with several cases call Build again for each one, which empties the world, so pointers
 * from the case before must not be used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/actors/CrashedAlert.h"
#include "game/actors/Opponent.h"
#include "game/actors/Player.h"
#include "game/actors/RollOn.h"
#include "game/content/ui/HudTemplates.h"
#include "game/content/ui/UiPieces.h"
#include "game/garage/OppTextureManager.h"
#include "game/race/GamePlay.h"
#include "game/state/PrefKeys.h"
#include "tests/support/RaceTestScene.h"
#include "tests/support/RecordingAds.h"

using namespace engine;
using namespace game;

namespace {

// A race controller with its lap arch and pop-up label, and the player's car 1 (the police
// variant in Cop Pursuit), after the first frame. The race reads the touch buttons' values,
// so the tests set the accelerator and steering values on the controller directly.
class PlayerTest : public ::testing::Test, protected test_support::RaceTestScene {
 protected:
  void Build(int gameType, int car = 1) {
    // A test may build several races in a row, so the old world goes first. Upgrades are read
    // while the car is set up, so a test has to store them before calling Build.
    engine.world.DestroyAll();
    SetRace(gameType);
    PlayerPrefs::SetInt(kControlsType, kControlsTouch);
    engine.input().isMobilePlatform = true;
    {
      World::BuildScope scope(engine.world);
      GameObject* canvas = MakeCanvas("Canvas", 0);
      label = MakeText("PopUpLabel", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {400, 60}, "", 30,
                       glm::vec4(1.0f), TextAnchor::MiddleCenter);
      race = AddRace();
      race->popUpLabel = label;
      arch = &race->lapArch->gameObject();
    }
    player = AddPlayerCar(car, gameType == kGameTypeCopPursuit);
    // The first frame runs before the fields below are set, so nothing it does at start-up can
    // overwrite the values a test begins with: racing, no input, standing still.
    engine.StepFixed();
    race->raceStatus = GamePlay::kRacing;
    race->inputFlag = 1;  // the accelerator has been used: no drive-off
    race->inputVertical = 0.0f;
    player->speed.z = 0.0f;
    label->gameObject().SetActive(false);
  }

  // The race's crash pop-up, with its own polling of the crash flags switched off: it opens
  // (and asks for its interstitial, counted by CrashPopUps) only when the car reports a crash.
  void AddCrashPopUp() {
    GameObject::Create("CrashedAlert")->AddComponent<CrashedAlert>()->setEnabled(false);
    // A newly installed recorder starts its count again, which lets looped cases expect exactly 1.
    ads = &test_support::InstallRecordingAds(engine);
  }
  // Tests that never add the pop-up have no recorder, and for them the count is 0.
  int CrashPopUps() const { return ads ? ads->interstitialShows() : 0; }

  // Frames until the condition holds, at most `limit`.
  int FramesUntil(const std::function<bool()>& done, int limit) {
    // The condition is tested before a step, so 0 means that it held already. A result equal to
    // the limit can mean that it never held, so callers check the state afterwards.
    int frames = 0;
    while (!done() && frames < limit) {
      engine.StepFixed();
      ++frames;
    }
    return frames;
  }

  MaterialPtr BodyMaterial() const {
    return player->body->gameObject().GetComponent<MeshRenderer>()->material;
  }

  GameObject* Box(const std::string& name, const std::string& tag, glm::vec3 at,
                  bool trigger = false) {
    GameObject* o = GameObject::Create(name);
    o->setTag(tag);
    o->transform().setPosition(at);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = {1.0f, 1.0f, 1.0f};
    box->isTrigger = trigger;
    return o;
  }

  Opponent* AddOpponent(glm::vec3 at) {
    GameObject* o = GameObject::Create("Opponent");
    o->transform().setPosition(at);
    // The box stands on the ground, since its centre is at half its height. Being 4 long, at z 3
    // it reaches from 1 to 5 and touches the player's car, while at z 30 it is well clear.
    auto* box = o->AddComponent<BoxCollider>();
    box->size = {2.0f, 1.5f, 4.0f};
    box->center = {0.0f, 0.75f, 0.0f};
    box->isTrigger = true;
    return o->AddComponent<Opponent>();
  }

  GamePlay* race = nullptr;
  Player* player = nullptr;
  GameObject* arch = nullptr;
  Text* label = nullptr;
  RecordingAdNetwork* ads = nullptr;
};

// A boundary belongs to the band above it: 0.3 M already gives 1 and no longer 6. Multiplying by
// an M of 2 is exact in floating point, so the boundary rows really hit the boundary. At M the lap
// races still return 0.3, so holding the top speed is left to the caller, while Smash & Crash
// returns 0.
TEST(PlayerRules, SpeedBandsOfEachGameType) {
  const float M = 2.0f;
  struct Case {
    float s;
    float lapRaces;  // game types 1, 2 and 3
    float smash;     // game type 4
  } cases[] = {
      {0.0f, 6, 6},
      {0.29f * M, 6, 6},
      {0.3f * M, 1, 1},
      {0.59f * M, 1, 1},
      {0.6f * M, 0.75f, 1},
      {0.69f * M, 0.75f, 1},
      {0.7f * M, 0.75f, 0.05f},
      {0.89f * M, 0.75f, 0.05f},
      {0.9f * M, 0.3f, 0.05f},
      {0.99f * M, 0.3f, 0.05f},
      {M, 0.3f, 0},
  };
  for (const Case& c : cases) {
    for (int type : {kGameTypeRally, kGameTypeKnockOut, kGameTypeCopPursuit})
      EXPECT_FLOAT_EQ(SpeedBandStep(type, c.s, M), c.lapRaces) << "type " << type << " s " << c.s;
    EXPECT_FLOAT_EQ(SpeedBandStep(kGameTypeSmashAndCrash, c.s, M), c.smash) << "s " << c.s;
  }
}

// A code is given to a stopped car, so the rows with a speed above 0 stay at kRacing. In the timed
// types the clock separates two endings: knocked out with gameTime 0 is time up, with 12 left it
// is busted. A code that is already set is kept, even on an empty tank.
TEST(PlayerRules, EndCodes) {
  struct Case {
    const char* what;
    int reached, type;
    float s, fuel;
    int knockedOut;
    float gameTime;
    int code;
  } cases[] = {
      {"out of fuel and stopped", 0, kGameTypeRally, 0, 0, 0, 0, Vehicle::kOutOfFuel},
      {"out of fuel, still rolling", 0, kGameTypeRally, 0.1f, 0, 0, 0, Vehicle::kRacing},
      {"knocked out and stopped", 0, kGameTypeKnockOut, 0, 50, 1, 0, Vehicle::kKnockedOut},
      {"knocked out, still rolling", 0, kGameTypeKnockOut, 0.5f, 50, 1, 0, Vehicle::kRacing},
      {"pursuit time up", 0, kGameTypeCopPursuit, 0, 105, 1, 0, Vehicle::kTimeUp},
      {"smash time up", 0, kGameTypeSmashAndCrash, 0, 105, 1, 0, Vehicle::kTimeUp},
      {"busted with time left", 0, kGameTypeSmashAndCrash, 0, 105, 1, 12, Vehicle::kBusted},
      {"a finished race keeps its code", Vehicle::kAllLapsDriven, kGameTypeRally, 0, 0, 0, 0,
       Vehicle::kAllLapsDriven},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlayerEndCode(c.reached, c.type, c.s, c.fuel, c.knockedOut, c.gameTime), c.code)
        << c.what;
}

TEST_F(PlayerTest, SetUpFromTheStoredUpgrades) {
  // A stored speed of 70 gives a top speed of 4.0, just as 35 gives 2.0 in the nitro test, and
  // acceleration follows from it as 4.0 x 0.0013 = 0.0052. Handling is not stored here and falls
  // back to 35, a multiplier of 1.75.
  PlayerPrefs::SetInt(Key(kSpeedPercentPrefix, 2), 70);
  PlayerPrefs::SetInt(Key(kBrakePercentPrefix, 2), 40);
  Build(kGameTypeRally, 2);
  EXPECT_FLOAT_EQ(player->maxSpeed, 4.0f);
  EXPECT_FLOAT_EQ(player->acceleration, 4.0f * 0.0013f);
  EXPECT_FLOAT_EQ(race->handlingMultiplier, 35 / 20.0f) << "the default handling";
  EXPECT_FLOAT_EQ(race->brakeMultiplier, 40 / 13.33f);
  EXPECT_EQ(GamePlay::player, player);
  EXPECT_FLOAT_EQ(arch->transform().position().z, 45.0f);
  EXPECT_FLOAT_EQ(player->distance, -45.0f + player->speed.z) << "45 units before the line";
  EXPECT_EQ(player->blades, nullptr) << "blades only in Smash & Crash";
  EXPECT_EQ(player->sirenSound, nullptr);
  ASSERT_NE(player->carSound, nullptr);
  EXPECT_TRUE(player->carSound->loop);
}

// A full tank lasts 5250 frames at a steady 2.0; the car then coasts to a stop and is out of
// fuel.
TEST_F(PlayerTest, FuelBurnsOnlyWhileAcceleratingAndAnEmptyTankEndsTheRace) {
  Build(kGameTypeRally);
  player->speed.z = 2.0f;
  race->inputVertical = 1.0f;
  // 105 units over 5250 frames is 0.02 a frame at this speed. One frame either way allows for
  // rounding in the running sum, and the limit of 6000 leaves room for a tank that drains too
  // slowly to show up as a wrong count.
  const int frames = FramesUntil([&] { return race->fuel <= 0.0f; }, 6000);
  EXPECT_NEAR(frames, 5250, 1);
  EXPECT_FLOAT_EQ(player->speed.z, 2.0f);
  EXPECT_EQ(player->fuelLowFlag, 1);
  EXPECT_EQ(label->text, "FUEL LOW!");
  FramesUntil([&] { return player->speed.z <= 0.0f; }, 1000);
  EXPECT_FLOAT_EQ(player->speed.z, 0.0f) << "holding the accelerator on an empty tank coasts";
  // The end code needs a stopped car, so one more frame lets the check see the speed that has just
  // reached zero.
  engine.StepFixed();
  EXPECT_EQ(player->reached, Vehicle::kOutOfFuel);

  for (int type : {kGameTypeCopPursuit, kGameTypeSmashAndCrash}) {
    Build(type);
    race->inputVertical = 1.0f;
    // At 0.02 a frame, 300 frames at full speed would cost 6 units, so an unchanged 105 shows that
    // the timed types burn nothing.
    engine.RunFrames(300);
    EXPECT_FLOAT_EQ(race->fuel, 105.0f) << "no fuel in game type " << type;
  }
}

TEST_F(PlayerTest, NitroBurnsPerAcceleratingFrameWithoutFuel) {
  struct Case {
    int type;
    float charge;
    int frames;
  } cases[] = {
      {kGameTypeRally, 100, 334}, {kGameTypeKnockOut, 100, 334}, {kGameTypeCopPursuit, 25, 84}};
  for (const Case& c : cases) {
    Build(c.type);
    race->nitro = c.charge;
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(race->nitro, c.charge) << "no burn with the accelerator released";
    race->inputVertical = 1.0f;
    // The counts fit a burn of 0.3 a frame: 100 lasts 333.3 frames, so the 334th empties it, and
    // 25 lasts 83.3, so the 84th does.
    EXPECT_EQ(FramesUntil([&] { return race->nitro <= 0.0f; }, 1000), c.frames) << c.type;
    EXPECT_FLOAT_EQ(race->fuel, 105.0f) << "nitro uses no fuel";
  }
}

// Nitro pushes to one and a half top speeds, never beyond 5.5; afterwards the car sheds 10
// accelerations a frame, burning no fuel, until it is back at its top speed.
TEST_F(PlayerTest, NitroTopSpeedAndTheSlowDownAfterIt) {
  struct Case {
    int speedPercent;
    float top;
    float peakFrom, peakTo;
  } cases[] = {{35, 2.0f, 3.0f, 3.0f + 6 * 2.0f * 0.0013f}, {70, 4.0f, 5.5f, 5.5f}};
  for (const Case& c : cases) {
    PlayerPrefs::SetInt(Key(kSpeedPercentPrefix, 1), c.speedPercent);
    Build(kGameTypeRally);
    race->inputVertical = 1.0f;
    race->nitro = 100.0f;
    float peak = 0.0f;
    // The condition doubles as a probe: it runs before each step and once more after the last one,
    // so no frame's speed is missed.
    FramesUntil(
        [&] {
          peak = std::max(peak, player->speed.z);
          return race->nitro <= 0.0f;
        },
        1000);
    EXPECT_GE(peak, c.peakFrom) << c.speedPercent;
    EXPECT_LE(peak, c.peakTo) << c.speedPercent;
    const float fuel = race->fuel;
    const float before = player->speed.z;
    engine.StepFixed();
    EXPECT_NEAR(before - player->speed.z, 10 * player->acceleration, 1e-5f);
    FramesUntil([&] { return player->speed.z <= c.top; }, 1000);
    EXPECT_FLOAT_EQ(race->fuel, fuel) << "the slow-down burns no fuel";
    // Shedding 10 accelerations a frame can end just below the top speed. The accelerator is still
    // held, so the car climbs back; at 0.3 accelerations a frame that takes at most about 34
    // frames, well within 200.
    FramesUntil([&] { return player->speed.z >= c.top; }, 200);
    EXPECT_FLOAT_EQ(player->speed.z, c.top);
  }
  // The stored value outlives the world, and other tests build car 1 expecting its default top
  // speed of 2.0.
  PlayerPrefs::DeleteKey(Key(kSpeedPercentPrefix, 1));
}

TEST_F(PlayerTest, ReleasingTheAcceleratorStopsTheCarExceptInSmashAndCrash) {
  struct Case {
    int type;
    float rest;  // in top speeds
  } cases[] = {{kGameTypeRally, 0}, {kGameTypeCopPursuit, 0}, {kGameTypeSmashAndCrash, 0.5f}};
  for (const Case& c : cases) {
    Build(c.type);
    player->speed.z = player->maxSpeed;
    // Build leaves the accelerator released, so nothing is set here. 900 frames are enough to
    // settle: at rest, or in Smash & Crash at half the top speed, which is 1.0.
    engine.RunFrames(900);
    EXPECT_FLOAT_EQ(player->speed.z, c.rest * player->maxSpeed) << c.type;
  }
  Build(kGameTypeSmashAndCrash);
  player->speed.z = player->maxSpeed;
  race->fuel = 0.0f;
  engine.RunFrames(900);
  EXPECT_FLOAT_EQ(player->speed.z, 0.0f) << "with an empty tank the floor is gone";
}

TEST_F(PlayerTest, EndCodesOnceTheCarHasStopped) {
  struct Case {
    const char* what;
    int type;
    float gameTime;  // set at the start (types 3 and 4 count down)
    bool knockOut;   // knocked out by the race (otherwise by the clock)
    int code;
  } cases[] = {
      {"knocked out in Knock-Out", kGameTypeKnockOut, 0, true, Vehicle::kKnockedOut},
      {"pursuit time up", kGameTypeCopPursuit, 0.02f, false, Vehicle::kTimeUp},
      {"smash time up", kGameTypeSmashAndCrash, 0.02f, false, Vehicle::kTimeUp},
      {"busted with time left", kGameTypeSmashAndCrash, 50, true, Vehicle::kBusted},
  };
  for (const Case& c : cases) {
    Build(c.type);
    player->speed.z = 1.0f;
    // A clock of 0.02 runs out within the two frames below and knocks the car out by itself. At a
    // speed of 1.0 the car is still rolling then, so no end code may appear yet.
    race->gameTime = c.gameTime;
    if (c.knockOut) player->isKnockedOut = 1;
    engine.RunFrames(2);
    EXPECT_EQ(player->isKnockedOut, 1) << c.what;
    EXPECT_EQ(player->reached, Vehicle::kRacing) << c.what << ": not while rolling";
    race->inputVertical = 1.0f;  // a knocked-out car does not accelerate
    FramesUntil([&] { return player->reached != Vehicle::kRacing; }, 2000);
    EXPECT_EQ(player->reached, c.code) << c.what;
    EXPECT_FLOAT_EQ(player->speed.z, 0.0f) << c.what;
  }
}

TEST_F(PlayerTest, LastPlaceAtAKnockOutIsOut) {
  Build(kGameTypeKnockOut);
  Transform* hud = label->transform().parent();
  // The knock-out label is made from koLabelPrefab under a canvas listed here, so both must be set
  // before the knock-out.
  race->gamePlayCanvases = {hud};
  race->koLabelPrefab = KOLabelTemplate();
  Opponent* rival = AddOpponent({0, 0, 100});
  rival->transform().SetParent(&race->opponentsParent->transform());
  race->totalOpponents = 1;
  // This frame lets the race rank the player: with one rival ahead at z 100 the rank is 2, the
  // last place. knockOutLastOne then calls for a knock-out, which takes effect in the frame after
  // it.
  engine.StepFixed();
  ASSERT_EQ(player->rank, 2);
  race->knockOutLastOne();
  engine.StepFixed();
  EXPECT_EQ(player->isKnockedOut, 1);
  EXPECT_EQ(race->totalOpponents, 0);
  EXPECT_EQ(race->knockOutFlag, 0);
  Transform* ko = hud->Find("KOLabel");
  ASSERT_NE(ko, nullptr) << "the knock-out label pops up";
  EXPECT_EQ(ko->gameObject().GetComponentInChildren<Text>(true)->text, "knocked-out");
}

TEST_F(PlayerTest, SteeringMovesTheCarByHandlingAndSpeedAndLeavingTheRoadSlowsIt) {
  Build(kGameTypeRally);
  player->speed.z = player->maxSpeed;
  race->inputVertical = 1.0f;
  race->inputRLButtons = 1.0f;  // right button held
  engine.RunFrames(30);
  EXPECT_GT(player->transform().position().x, 0.5f);
  EXPECT_FLOAT_EQ(player->rotY, 10.0f) << "full lock at top speed";
  EXPECT_TRUE(player->dustRight->gameObject().activeSelf());

  // The car is set down 3 units past the edge with its steering cleared, so the loss in the next
  // frame comes from the ground alone. The accelerator is still held, yet the car loses 3
  // accelerations, 0.0078 at a top speed of 2.0.
  player->transform().setPosition({race->maxX + 3.0f, 0, 0});
  race->inputRLButtons = 0.0f;
  race->inputHorizontal = 0.0f;
  const float s = player->speed.z;
  engine.StepFixed();
  EXPECT_NEAR(player->speed.z, s - 3 * player->acceleration, 1e-5f) << "off the road";
  EXPECT_TRUE(player->leavesRight->gameObject().activeSelf());
  EXPECT_TRUE(player->leavesLeft->gameObject().activeSelf());
}

TEST_F(PlayerTest, RoadsideCrashSetsTheSideFlagAndRecoveryPutsTheCarOnTheEdge) {
  struct Case {
    float x;
    int flag;
    float edge;
  } cases[] = {{3.0f, Player::kHitRight, 7.0f}, {-3.0f, Player::kHitLeft, -7.0f}};
  for (const Case& c : cases) {
    Build(kGameTypeRally);
    AddCrashPopUp();
    player->transform().setPosition({c.x, 0, 0});
    player->speed.z = 1.0f;
    race->inputVertical = 1.0f;
    race->inputRLButtons = 1.0f;
    // The rock is straight ahead of the car, so the side flag comes from the half of the road they
    // are on. Right is held in both cases, and x must still not change after the crash.
    GameObject* rock = Box("Rock", "RoadObject", {c.x, 1, 1});
    engine.StepFixed();
    EXPECT_EQ(player->sideHitFlag, c.flag);
    EXPECT_EQ(CrashPopUps(), 1);
    EXPECT_EQ(race->isPaused, 1) << "the pop-up freezes the race";
    EXPECT_TRUE(player->isCrashed);
    EXPECT_EQ(rock->name, "RoadObjectDead");
    EXPECT_EQ(BodyMaterial(), player->blackMaterial);
    // The tolerance leaves room for one frame's acceleration on top of the halving.
    EXPECT_NEAR(player->speed.z, 0.5f, 0.01f) << "halved";
    EXPECT_NE(engine.world.Find("CrashEffect"), nullptr);

    // While the pop-up is open and after, the car neither steers nor accelerates until the
    // recovery is over.
    engine.RunFrames(10);
    // The pop-up's component is disabled, so the test does the work of resuming itself: it ends
    // the pause here and later doubles the flag, which keeps the side readable.
    race->isPaused = 0;
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(player->transform().position().x, c.x);
    EXPECT_FLOAT_EQ(race->inputVertical, 0.0f);

    player->sideHitFlag = c.flag * 2;  // the pop-up was closed
    engine.StepFixed();
    EXPECT_EQ(player->sideHitFlag, Player::kRecovering);
    EXPECT_EQ(BodyMaterial(), player->actualMaterials);
    engine.RunFrames(35);
    EXPECT_FLOAT_EQ(player->transform().position().x, c.edge);
    // A quaternion's w is the cosine of half the angle, so a full turn gives -1 and no turn gives
    // 1, both the same pose. A car stopped halfway through its spin would give 0.
    EXPECT_NEAR(std::abs(player->innerCar->localRotation.w), 1.0f, 1e-4f) << "a whole turn";
    EXPECT_EQ(CrashPopUps(), 1);
  }
}

TEST_F(PlayerTest, PickUpsThroughTheirTriggers) {
  struct Case {
    const char* tag;
    const char* effect;
    std::function<void(GamePlay&)> check;
  } cases[] = {
      {"Coin", "CoinEffect", [](GamePlay& r) { EXPECT_EQ(r.coinsCollected, 1); }},
      {"Fuel", "FuelEffect", [](GamePlay& r) { EXPECT_FLOAT_EQ(r.fuel, 60.0f); }},
      {"Nitro", "NitroEffect", [](GamePlay& r) { EXPECT_EQ(r.nitroCount, 1); }},
  };
  for (const Case& c : cases) {
    Build(kGameTypeRally);
    race->fuel = 50.0f;
    race->nitroCount = 0;
    // The pick-up may be destroyed on contact. The Ref can still be tested afterwards, where a
    // plain pointer would dangle.
    Ref<GameObject> item = Box(c.tag, c.tag, {0, 0.5f, 1.0f});
    engine.StepFixed();
    SCOPED_TRACE(c.tag);
    c.check(*race);
    EXPECT_TRUE(!item || !item->activeSelf()) << "collected";
    Transform* effect = player->transform().Find(c.effect);
    ASSERT_NE(effect, nullptr) << "the effect rides on the car";
  }
}

TEST_F(PlayerTest, CarContactsCostHealthByGameType) {
  struct Case {
    const char* what;
    int type;
    int oppType;
    int oppColour;  // the colour number the paint reports
    float health;   // left after one hit
    int hitFlag;
  } cases[] = {
      {"rally", kGameTypeRally, Opponent::kRacer, 0, 1, Player::kNoOpponentHit},
      {"smash, another colour", kGameTypeSmashAndCrash, Opponent::kRacer, 2, 2,
       Player::kNoOpponentHit},
      {"smash, the called-out colour", kGameTypeSmashAndCrash, Opponent::kRacer, 1, 3,
       Player::kNoOpponentHit},
      {"pursuit target", kGameTypeCopPursuit, Opponent::kRacer, 0, 2, Player::kNoOpponentHit},
      {"pursuit traffic", kGameTypeCopPursuit, Opponent::kTraffic, 0, 0, Player::kHealthGone},
  };
  // One hit costs a rally car one of its 2 health, and in Smash & Crash a wrong colour leaves one
  // less than the called-out colour does. Pursuit traffic takes the whole health at once, which
  // sets kHealthGone and opens the pop-up. A pursuit target is damaged as well and keeps 80.
  for (const Case& c : cases) {
    Build(c.type);
    race->targetColor = 1;
    AddCrashPopUp();
    // The paint is chosen at the car's start: it starts out of reach and drives in painted.
    Opponent* opp = AddOpponent({0, 0, 30});
    opp->type = c.oppType;
    auto* look = opp->gameObject().AddComponent<OppTextureManager>();
    engine.StepFixed();
    look->number = c.oppColour;
    opp->transform().setPosition({0, 0, 3});
    engine.StepFixed();
    EXPECT_FLOAT_EQ(race->health, c.health) << c.what;
    EXPECT_EQ(player->opponentHitFlag, c.hitFlag) << c.what;
    EXPECT_EQ(CrashPopUps(), c.hitFlag == Player::kHealthGone ? 1 : 0) << c.what;
    if (c.type == kGameTypeCopPursuit && c.oppType == Opponent::kRacer) {
      EXPECT_FLOAT_EQ(opp->health, 80.0f) << c.what;
    }
  }
}

TEST_F(PlayerTest, ASecondHitWithinASecondIsFreeAndTheLastOneCrashes) {
  Build(kGameTypeRally);
  Opponent* opp = AddOpponent({0, 0, 3});
  // A hit counts when the contact begins, so a new one needs a frame apart: z 30 ends the old
  // contact, and coming back to z 3 starts another.
  const auto hitAgain = [&] {
    opp->transform().setPosition({0, 0, 30});
    engine.StepFixed();
    opp->transform().setPosition({0, 0, 3});
    engine.StepFixed();
  };
  engine.StepFixed();
  EXPECT_FLOAT_EQ(race->health, 1.0f);
  EXPECT_TRUE(player->reduceHealth);
  hitAgain();
  EXPECT_FLOAT_EQ(race->health, 1.0f) << "within a second";
  // reduceHealth marks the free second after a hit. Two frames of it have passed in hitAgain, so
  // 60 more take it past its end.
  engine.RunFrames(60);
  EXPECT_FALSE(player->reduceHealth);
  hitAgain();
  EXPECT_FLOAT_EQ(race->health, 0.0f);
  EXPECT_EQ(player->opponentHitFlag, Player::kHealthGone);
  EXPECT_TRUE(player->isCrashed);
  EXPECT_EQ(BodyMaterial(), player->blackMaterial);
  engine.RunFrames(90);
  EXPECT_TRUE(player->isCrashed) << "only resuming from the crash pop-up resets it";

  // Resuming: the pop-up restores the health and starts the reset.
  player->opponentHitFlag = Player::kHealthResumed;
  race->health = race->actualHealth;
  player->restartResetReduceHealth();
  engine.StepFixed();
  EXPECT_EQ(BodyMaterial(), player->actualMaterials);
  engine.RunFrames(60);
  EXPECT_FALSE(player->isCrashed);
  EXPECT_FALSE(player->reduceHealth);
}

TEST_F(PlayerTest, WreckingAPursuitTargetRollsItAwayAndFocusesTheCamera) {
  Build(kGameTypeCopPursuit);
  Opponent* target = AddOpponent({1.5f, 0, 3});
  auto* roll = target->gameObject().AddComponent<RollOn>();
  // One contact is enough to take the last 20, so the first frame wrecks the target. It stands at
  // x 1.5, to the right of the player, so rolling away means a positive speedX.
  target->health = 20.0f;
  engine.StepFixed();
  EXPECT_FLOAT_EQ(target->health, 0.0f);
  EXPECT_FALSE(target->GetComponent<BoxCollider>()->enabled()) << "a wreck takes no contacts";
  EXPECT_EQ(race->speedFlag, 3) << "the camera's takedown sequence runs";
  EXPECT_EQ(race->opponentsTakenDown, 1);
  EXPECT_TRUE(roll->rollFlag);
  EXPECT_GT(roll->speedX, 0.0f) << "away from the player on its left";
}

}  // namespace
