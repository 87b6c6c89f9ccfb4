/*
 * Checks how opponent cars choose their pace and lane, dodge, get knocked out, pass gates and come
 * back ahead of the player. Two rule functions are tested by table, and the rest run on cars
 * instantiated under the race's opponentsParent. Apart from the one test that steps a frame with
 * its car present, the fixture tests set a car's fields and call its methods directly, so a result
 * comes from that call alone. Random results are checked as ranges.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/actors/Opponent.h"
#include "game/actors/Player.h"
#include "game/content/cars/OpponentTemplates.h"
#include "game/race/GamePlay.h"
#include "game/state/PrefKeys.h"
#include "tests/support/RaceTestScene.h"

using namespace engine;
using namespace game;

namespace {

// Targets are multiplied by M, so the 1.1 rows expect 2.2 and the row at -500 expects 1.5. At
// -2000 the floor holds the target at 1.0, but a knocked-out car goes below that floor to 0.
TEST(OpponentRules, RubberBandTargets) {
  const float M = 2.0f;
  struct Case {
    int gameType;
    float distanceFromPlayer;
    int knockedOut;
    float target;  // in units of M
  } cases[] = {
      // 20 units ahead of the player: top speed.
      {kGameTypeRally, 0, 0, 1.0f},
      {kGameTypeCopPursuit, 0, 0, 1.0f},
      // 180 behind the player.
      {kGameTypeRally, 200, 0, 1.1f},
      {kGameTypeKnockOut, 200, 0, 1.1f},
      {kGameTypeCopPursuit, 200, 0, 1.2f},
      {kGameTypeSmashAndCrash, 200, 0, 1.0f},
      // Far ahead: never below half the top speed.
      {kGameTypeRally, -500, 0, 0.75f},
      {kGameTypeRally, -2000, 0, 0.5f},
      {kGameTypeCopPursuit, -1000, 0, 0.5f},
      // Knocked out: stop.
      {kGameTypeKnockOut, 200, 1, 0.0f},
      {kGameTypeKnockOut, -2000, 1, 0.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(RubberBandTarget(c.gameType, M, c.distanceFromPlayer, c.knockedOut),
                    c.target * M)
        << "type " << c.gameType << " d " << c.distanceFromPlayer << " ko " << c.knockedOut;
}

// The result is cut off at T from both sides: 0.995 + 0.01 would be 1.005 and 1.02 - 0.03 would be
// 0.99, and both land on 1.0.
TEST(OpponentRules, RubberBandStep) {
  const float a = 0.01f, T = 1.0f;
  struct Case {
    float s, health, next;
  } cases[] = {
      {0.0f, 100, 0.03f},   // pulling away: 3 a
      {0.29f, 100, 0.32f},  // still below 0.3 T
      {0.5f, 100, 0.51f},   // a
      {0.995f, 100, 1.0f},  // not beyond T
      {1.5f, 100, 1.47f},   // slowing: 3 a
      {1.02f, 100, 1.0f},   // not below T
      {0.5f, 0, 0.5f},      // no health: no speeding up
      {1.5f, 0, 1.47f},     // but it still slows
  };
  for (const Case& c : cases)
    EXPECT_NEAR(RubberBandStep(c.s, T, a, c.health), c.next, 1e-6f) << "s " << c.s;
}

// A race controller, the player's car and opponents made from the race's templates, woken
// but not yet stepped, so each test drives the frame steps it needs.
class OpponentTest : public ::testing::Test, protected test_support::RaceTestScene {
 protected:
  void Build(int gameType) {
    SetRace(gameType);
    {
      World::BuildScope scope(engine.world);
      race = AddRace();
    }
    player = AddPlayerCar();
    engine.StepFixed();
    race->raceStatus = GamePlay::kRacing;
  }
  Opponent* Car(glm::vec3 at, int templateIndex = 0) {
    // glm::quat takes w first, so this is the identity rotation. The parent matters, because the
    // race's ranking covers the cars under opponentsParent.
    GameObject* o =
        engine.world.Instantiate(OpponentPrefabs()[templateIndex], at, glm::quat(1, 0, 0, 0),
                                 &race->opponentsParent->transform());
    return o->GetComponent<Opponent>();
  }
  GamePlay* race = nullptr;
  Player* player = nullptr;
};

TEST_F(OpponentTest, LaneChangeTimersFireAfterTheirFrameCounts) {
  Build(kGameTypeRally);
  Opponent* car = Car({2, 0, 30});
  car->distance = 200.0f;
  const LaneChangeRule& lapRaces = Opponent::kLapRaceLanes;
  // The counter has to pass everyFrames, so the call after the loop is the one that fires and sets
  // timerDelay back to 0. From x 2 the random target lies between minX and the car's own x, so the
  // drift is to the left; from x -2 below, it is mirrored.
  for (int i = 0; i < lapRaces.everyFrames; ++i) car->manageTimer(lapRaces);
  EXPECT_EQ(car->targetX, 0.0f) << "200 frames: no lane change yet";
  car->manageTimer(lapRaces);
  EXPECT_EQ(car->timerDelay, 0);
  EXPECT_GE(car->targetX, race->minX);
  EXPECT_LE(car->targetX, 2.0f);
  EXPECT_GE(car->speed.x, -0.03f);
  EXPECT_LE(car->speed.x, -0.01f);

  Opponent* fast = Car({-2, 0, 30});
  fast->distance = 200.0f;
  const LaneChangeRule& pursuit = Opponent::kPursuitAndSmashLanes;
  for (int i = 0; i < pursuit.everyFrames; ++i) fast->manageTimer(pursuit);
  EXPECT_EQ(fast->targetX, 0.0f);
  fast->manageTimer(pursuit);
  EXPECT_GE(fast->targetX, -2.0f);
  EXPECT_LE(fast->targetX, race->maxX);
  EXPECT_GE(fast->speed.x, 0.05f);
  EXPECT_LE(fast->speed.x, 0.08f);
}

TEST_F(OpponentTest, RandomLaneChangesOnlyStartFromIdleOnScreenAndUnderWay) {
  Build(kGameTypeRally);
  struct Case {
    glm::vec3 at;
    float distance, targetX;
  } cases[] = {
      {{2, 0, 90}, 200, 0},  // too far ahead
      {{2, 0, 4}, 200, 0},   // beside the player
      {{2, 0, 30}, 100, 0},  // not under way yet
      {{2, 0, 30}, 200, 1},  // a lane change is in progress
      {{0, 0, 30}, 200, 0},  // in the middle: stays
  };
  for (const Case& c : cases) {
    Opponent* car = Car(c.at);
    car->distance = c.distance;
    car->targetX = c.targetX;
    // Calling timerFunction skips the frame counter. A row differs in one value from a car that
    // could move (x 2, z 30, distance 200, targetX 0), so that value alone must hold it in its
    // lane.
    car->timerFunction(Opponent::kLapRaceLanes);
    EXPECT_EQ(car->targetX, c.targetX) << "at " << c.at.x << ", " << c.at.z;
    EXPECT_EQ(car->speed.x, 0.0f);
  }
}

TEST_F(OpponentTest, DodgesAnOpponentCarFoundByTheRays) {
  Build(kGameTypeCopPursuit);
  Car({0, 0, 20});
  struct Case {
    float x, z;
    float targetX, speedX;
  } cases[] = {
      {-1, 10, -3, -0.1f},     // left of it: further left
      {1, 10, 3, 0.1f},        // right of it: further right
      {-2.5f, 10, -3, -0.1f},  // only the right-hand ray reaches it
      {-1, -25, 0, 0},         // more than 30 units behind it
  };
  for (const Case& c : cases) {
    Opponent* car = Car({c.x, 0, c.z});
    // The blocker stands at z 20: a car at z 10 is 10 units short of it, one at z -25 is 45 short.
    // The dodge aims at lane -3 or 3 and not at a fixed shift, as x -1 and x -2.5 both end at -3.
    car->manageTrafficCollision();
    EXPECT_FLOAT_EQ(car->targetX, c.targetX) << "x " << c.x << " z " << c.z;
    EXPECT_FLOAT_EQ(car->speed.x, c.speedX) << "x " << c.x << " z " << c.z;
    car->gameObject().SetActive(false);  // not a car ahead for the next case
  }
}

TEST_F(OpponentTest, TheLastCarKnocksItselfOutOfTheRace) {
  Build(kGameTypeKnockOut);
  Opponent* first = Car({0, 0, 30});
  Opponent* last = Car({3, 0, 20});
  race->totalOpponents = 2;
  race->knockOutFlag = 1;
  // With two opponents and the player, rank 3 is last. The car ranked 2 is asked first, because
  // the knock-out itself lowers totalOpponents to 1 and clears knockOutFlag.
  first->rank = 2;
  last->rank = 3;
  first->manageSpeed();
  EXPECT_EQ(first->isKnockedOut, 0);
  last->manageSpeed();
  EXPECT_EQ(last->isKnockedOut, 1);
  EXPECT_EQ(race->totalOpponents, 1);
  EXPECT_EQ(race->knockOutFlag, 0);
  EXPECT_EQ(last->transform().parent(), nullptr) << "out of the ranking";
  EXPECT_EQ(race->opponents().size(), 1u);
}

TEST_F(OpponentTest, PassesOnlyGatesAheadOfThePlayer) {
  Build(kGameTypeKnockOut);
  Opponent* car = Car({0, 0, 30});
  // The gate behind goes first: passing the one ahead sets knockOutFlag, and nothing here clears
  // it between the two.
  for (float z : {-5.0f, 12.0f}) {
    GameObject* gate = GameObject::Create("Gate");
    gate->setTag("Checkpoint");
    gate->transform().setPosition({0, 2.5f, z});
    auto* box = gate->AddComponent<BoxCollider>();
    box->isTrigger = true;
    car->OnTriggerEnter(*box);
    EXPECT_EQ(race->knockOutFlag, z > 0 ? 1 : 0) << "gate at z " << z;
    EXPECT_EQ(box->enabled(), z <= 0);
  }
}

TEST_F(OpponentTest, ANewCarKeepsItsGridPlaceOnItsFirstFrame) {
  Build(kGameTypeKnockOut);
  race->lapArch->setPosition({0, 0, 45});
  Opponent* car = Car({3, 0, 10});
  engine.StepFixed();
  EXPECT_NEAR(car->transform().position().z, 10.0f, 0.5f) << "not moved onto the arch";
  EXPECT_EQ(race->knockOutFlag, 0);
}

TEST_F(OpponentTest, TheCarBehindTakesThePaceOfTheCarItRunsInto) {
  Build(kGameTypeRally);
  Opponent* behind = Car({0, 0, 20});
  Opponent* ahead = Car({0, 0, 22});
  behind->speed.z = 2.0f;
  ahead->speed.z = 1.0f;
  auto* aheadBox = ahead->gameObject().GetComponent<BoxCollider>();
  auto* behindBox = behind->gameObject().GetComponent<BoxCollider>();
  // Both callbacks run, as an overlap concerns both cars. The rear one drops from 2.0 to 0.6,
  // slower than the 1.0 in front, so the gap can open again.
  behind->OnTriggerEnter(*aheadBox);
  ahead->OnTriggerEnter(*behindBox);
  EXPECT_FLOAT_EQ(behind->speed.z, 0.6f);
  EXPECT_FLOAT_EQ(ahead->speed.z, 1.0f) << "the car in front is not changed";
}

TEST_F(OpponentTest, TrafficLeftBehindComesBackAheadOnceClearOfTheLapSeam) {
  Build(kGameTypeCopPursuit);
  race->lapLength = 4000;
  player->distance = player->currDistance = 2000.0f;
  struct Case {
    // z is the place relative to the player and currDistance the place on the 4000-unit lap. They
    // are set apart, so the rows at 150 and 3850 keep z -20 and test the seam alone.
    float z, currDistance;
    bool recycled;
  } cases[] = {
      {-20, 1980, true},
      {-10, 1990, false},  // not far enough behind
      {-20, 3850, false},  // near the start/finish arch
      {-20, 150, false},
  };
  for (const Case& c : cases) {
    Opponent* car = Car({1, 0, c.z}, 8);
    car->type = Opponent::kTraffic;
    car->distance = car->currDistance = c.currDistance;
    car->manageHPType();
    // The jump is random: from the player's 2000 the car lands between 2600 and 3400, short of the
    // seam. Both of its distances have to move by the same amount.
    const float ahead = car->distance - player->distance;
    if (c.recycled) {
      EXPECT_GE(ahead, 600.0f) << "z " << c.z << " at " << c.currDistance;
      EXPECT_LT(ahead, 1400.0f);
      EXPECT_FLOAT_EQ(car->currDistance - player->currDistance, ahead);
    } else {
      EXPECT_FLOAT_EQ(car->distance, c.currDistance) << "z " << c.z << " at " << c.currDistance;
    }
  }
}

TEST_F(OpponentTest, ASmashedCarComesBackAheadStillWithoutHealth) {
  Build(kGameTypeSmashAndCrash);
  race->lapLength = 4000;
  player->distance = player->currDistance = 2000.0f;
  Opponent* car = Car({3, 0, -60});
  // Wrecking and hiding come before the return, so the checks on height, centre and collider show
  // a car that is fit to be seen and hit again.
  car->health = 0.0f;
  car->damageCar();
  car->hideVehicle();
  car->distance = car->currDistance = 1940.0f;
  car->manageSCType();
  EXPECT_GE(car->distance - player->distance, 400.0f);
  EXPECT_LT(car->distance - player->distance, 1200.0f);
  EXPECT_EQ(car->transform().position().y, 0.0f);
  EXPECT_TRUE(car->center->gameObject().activeSelf());
  EXPECT_TRUE(car->GetComponent<BoxCollider>()->enabled());
  EXPECT_EQ(car->health, 0.0f);
  EXPECT_FLOAT_EQ(RubberBandStep(0.5f, 1.0f, 0.01f, car->health), 0.5f) << "it cannot speed up";
}

}  // namespace
