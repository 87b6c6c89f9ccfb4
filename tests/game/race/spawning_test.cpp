/*
 * Checks where the cars of a race are placed, how fast they are and when they appear. The first
 * two tests call the pure grid functions directly. The fixture tests build a race for one game
 * type, advance the engine by fixed steps or seconds, and then read the spawned cars through
 * Car(), whose index starts at 0 while grid places start at 1. Spawn values are random within
 * ranges, so those tests check bounds with a small tolerance instead of exact numbers. In a
 * pursuit, the targets come first under the opponents' parent and the traffic cars follow them.
 */
#include <gtest/gtest.h>

#include "game/race/SpawnRules.h"
#include "tests/game/race/ModeRaceFixture.h"

using namespace engine;
using namespace game;

using namespace mode_race;

namespace {

// The band edges come from whole-number division of the field size. With 8 cars, 8 div 4 = 2, so
// only car 1 is in the first band and car 2 already starts the second. A car beyond n gets the
// fastest band.
TEST(SpawnRules, SpeedBandsFollowTheGridPlace) {
  const SpeedBand b1{0.55f, 0.65f}, b2{0.65f, 0.75f}, b3{0.75f, 0.85f}, b4{0.85f, 0.95f};
  struct Case {
    int n;
    std::vector<SpeedBand> bands;  // cars 1..n, then one extra car
  } cases[] = {
      {8, {b1, b2, b2, b3, b3, b4, b4, b4, b4}},
      // 3 div 4 = 0 and 3 div 2 = 1 leave the first two bands empty.
      {3, {b3, b3, b4, b4}},
  };
  for (const Case& c : cases)
    for (int i = 1; i <= static_cast<int>(c.bands.size()); ++i)
      EXPECT_EQ(GridSpeedBand(i, c.n), c.bands[i - 1]) << "n " << c.n << " car " << i;
}

// Four cars make a row. Each car stands 0.1 further on than the one before, and each new row adds
// 15, so car 5 is at 10 + 0.4 + 15 = 25.4.
TEST(SpawnRules, GridPlacesAndTemplateRanges) {
  const glm::vec2 spots[] = {{-7, 10},    {-4, 10.1f},   {4.5f, 10.2f}, {1.5f, 10.3f}, {-7, 25.4f},
                             {-4, 25.5f}, {4.5f, 25.6f}, {1.5f, 25.7f}, {-7, 40.8f}};
  for (int i = 1; i <= 9; ++i) {
    EXPECT_FLOAT_EQ(GridSpot(i).x, spots[i - 1].x) << i;
    EXPECT_NEAR(GridSpot(i).y, spots[i - 1].y, 1e-4) << i;
  }
  struct Case {
    int i, n, templates;
    // The end is exclusive, so {8, 8} is an empty range.
    TemplateRange range;
  } cases[] = {
      {1, 5, 10, {0, 8}},  {5, 5, 10, {0, 8}},
      {6, 5, 10, {8, 10}}, {6, 5, 8, {8, 8}},  // no traffic template: the extra car is not made
      {2, 5, 3, {0, 3}},                       // fewer opponent templates than eight
  };
  for (const Case& c : cases)
    EXPECT_EQ(GridTemplateRange(c.i, c.n, c.templates), c.range) << c.i << " of " << c.n;
}

// Skips the first three characters of the object's name and reads the digits after them. std::stoi
// stops at the first non-digit and throws if no number is there.
int TemplateNumber(const Opponent* car) {
  return std::stoi(car->gameObject().name.substr(3));
}

TEST_F(ModeRaceFixture, LapRaceGridStandsAheadInSpeedBands) {
  Build(kGameTypeRally);
  race->totalOpponents = 8;
  race->extraOpponents = 2;
  engine.StepFixed();
  ASSERT_EQ(race->opponentsParent->transform().childCount(), 10);
  for (int i = 1; i <= 10; ++i) {
    Opponent* opp = Car(i - 1);
    const glm::vec3 p = opp->transform().position();
    EXPECT_FLOAT_EQ(p.x, GridSpot(i).x) << i;
    EXPECT_FLOAT_EQ(p.z, GridSpot(i).y) << i;
    const SpeedBand band = GridSpeedBand(i, 8);
    // The band is a fraction of 2.0: car 1 of 8 must reach between 1.1 and 1.3.
    EXPECT_GE(opp->maxSpeed, 2.0f * band.lo - 1e-5f) << i;
    EXPECT_LE(opp->maxSpeed, 2.0f * band.hi + 1e-5f) << i;
    EXPECT_FLOAT_EQ(opp->acceleration, opp->maxSpeed * 0.003f) << i;
    EXPECT_EQ(opp->type, i > 8 ? Opponent::kTraffic : Opponent::kRacer) << i;
    EXPECT_EQ(TemplateNumber(opp) >= 8, i > 8) << i;
    ASSERT_NE(opp->rankDot, nullptr) << i;
    EXPECT_EQ(opp->rankDot->transform().parent(), &map->transform());
    EXPECT_TRUE(opp->rankDot->activeSelf());
  }
}

TEST_F(ModeRaceFixture, PursuitAndSmashSpeedsComeFromThePlayersCar) {
  Build(kGameTypeCopPursuit);
  engine.StepFixed();
  ASSERT_EQ(race->opponentsParent->transform().childCount(), 7) << "5 targets and 2 traffic cars";
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(Car(i)->maxSpeed, 1.9f);
    EXPECT_FLOAT_EQ(Car(i)->acceleration, car->acceleration);
  }
  EXPECT_FLOAT_EQ(car->speed.z, 1.0f) << "the pursuit starts rolling at half speed";

  // Both game types run in the same engine, so the first race's objects must go before the second
  // is built.
  engine.world.DestroyAll();
  Build(kGameTypeSmashAndCrash);
  engine.StepFixed();  // the cars start a frame later, so their spawn values are still as made
  ASSERT_EQ(race->opponentsParent->transform().childCount(), 10);
  for (int i = 1; i <= 10; ++i) {
    Opponent* opp = Car(i - 1);
    EXPECT_GE(opp->maxSpeed, 1.0f - 1e-5f);
    EXPECT_LE(opp->maxSpeed, 1.4f + 1e-5f);
    EXPECT_FLOAT_EQ(opp->acceleration, opp->maxSpeed * 0.0015f);
    EXPECT_FALSE(opp->rankDot->activeSelf()) << "no dots in Smash & Crash";
    // Measured from the car's own grid place, not from zero: a car in place 1 moved 100 ahead
    // stands at z 110, yet its currDistance is 100.
    const float ahead = opp->transform().position().z - GridSpot(i).y;
    EXPECT_GE(ahead, 100.0f - 1e-3f);
    EXPECT_LE(ahead, 549.0f + 1e-3f);
    EXPECT_NEAR(ahead, std::round(ahead), 1e-3) << "a whole number of units";
    EXPECT_NEAR(opp->currDistance, ahead, 1e-3);
  }
}

TEST_F(ModeRaceFixture, PursuitHidesTheCarsAndStreamsTrafficEverySixSeconds) {
  Build(kGameTypeCopPursuit);
  engine.StepFixed();
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(Car(i)->gameObject().activeSelf()) << i;
    EXPECT_FLOAT_EQ(Car(i)->transform().position().z, 1000.0f);
    EXPECT_FLOAT_EQ(Car(i)->currDistance, 1000.0f);
    EXPECT_FALSE(Car(i)->rankDot->activeSelf());
  }
  // Indexes 0 to 4 are the hidden targets, so the first traffic car is number 5.
  Opponent* first = Car(5);
  ASSERT_TRUE(first->gameObject().activeSelf()) << "the stream starts at once";
  EXPECT_FALSE(Car(6)->gameObject().activeSelf());
  const glm::vec3 p = first->transform().position();
  EXPECT_GE(p.x, race->minX);
  EXPECT_LE(p.x, race->maxX);
  EXPECT_GE(p.z - car->transform().position().z, 80.0f);
  EXPECT_LE(p.z - car->transform().position().z, 149.0f);
  EXPECT_GE(first->speed.z, 0.4f - 1e-5f);
  EXPECT_LE(first->speed.z, 0.8f + 1e-5f);
  EXPECT_FLOAT_EQ(first->maxSpeed, first->speed.z);
  EXPECT_FALSE(first->rankDot->activeSelf());

  engine.RunFrames(3);  // past the 0.02 s wait: the car is placed 1000 to 1499 ahead
  const float lead = first->distance - car->distance;
  // The slack of 2 covers what both cars drive during these frames.
  EXPECT_GE(lead, 1000.0f - 2.0f);
  EXPECT_LE(lead, 1499.0f + 2.0f);

  RunSeconds(5.8);
  EXPECT_FALSE(Car(6)->gameObject().activeSelf());
  RunSeconds(0.3);
  EXPECT_TRUE(Car(6)->gameObject().activeSelf()) << "the next car about 6 s later";
}

TEST_F(ModeRaceFixture, WithoutTrafficTemplatesNoTrafficIsEverShown) {
  // Eight templates leave none for traffic, so the two extra cars are never made and only the 5
  // targets exist.
  Build(kGameTypeCopPursuit, 8);
  RunSeconds(0.5);
  EXPECT_EQ(race->opponentsParent->transform().childCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Car(i)->gameObject().activeSelf());
}

TEST_F(ModeRaceFixture, TargetFlyByThreeSecondsInAndItsCameraHold) {
  Build(kGameTypeCopPursuit);
  engine.StepFixed();
  Transform& cam = race->transform();
  const glm::quat camRotation = cam.localRotation;
  RunSeconds(2.9);
  EXPECT_EQ(race->oppSpawnFlag, 0);
  EXPECT_EQ(race->targetOpponent, nullptr);
  RunSeconds(0.2);
  EXPECT_EQ(race->oppSpawnFlag, 2);
  Opponent* target = Car(0);
  ASSERT_EQ(race->targetOpponent, &target->transform());
  EXPECT_TRUE(target->gameObject().activeSelf());
  EXPECT_TRUE(target->rankDot->activeSelf());
  EXPECT_FLOAT_EQ(target->transform().position().x, 0.0f);
  EXPECT_NEAR(target->distance - car->distance, 300.0f, 3.0f);

  RunSeconds(1.2);  // about 4.2 s: the camera holds on the target
  EXPECT_EQ(race->speedFlag, 2);
  EXPECT_FLOAT_EQ(car->speed.z, 0.3f);
  // Both cars get the same speed, which keeps the gap between them steady during the hold.
  EXPECT_FLOAT_EQ(target->speed.z, 0.3f);
  EXPECT_FLOAT_EQ(race->inputHorizontal, 0.0f);
  EXPECT_FALSE(race->whiteAlertBg->gameObject().activeSelf());
  RunSeconds(3.6);  // about 7.8 s: flashed white a second after the hold began
  EXPECT_EQ(race->speedFlag, 2);
  EXPECT_TRUE(race->whiteAlertBg->gameObject().activeSelf());
  RunSeconds(0.4);
  EXPECT_EQ(race->speedFlag, 0);
  EXPECT_FLOAT_EQ(car->speed.z, 1.0f) << "the player's speed comes back";
  EXPECT_FLOAT_EQ(target->speed.z, 0.5f);
  EXPECT_EQ(cam.localRotation, camRotation);
}

TEST_F(ModeRaceFixture, FlyByHidesAShownTargetFirst) {
  Build(kGameTypeCopPursuit);
  engine.StepFixed();
  // Stops the race's own timed routines, so that only the fly-by started below can change which
  // car is shown.
  race->StopAllRoutines();
  Car(0)->gameObject().SetActive(true);
  race->targetOpponent = &Car(0)->transform();
  race->opponentsTakenDown = 1;
  // The checks follow without a step in between, so the routine has to hide the old target and
  // show the new one before its first wait. One car taken down selects index 1.
  race->StartRoutine(race->spawnOneOpponent());
  EXPECT_FALSE(Car(0)->gameObject().activeSelf());
  EXPECT_TRUE(Car(1)->gameObject().activeSelf());
  EXPECT_EQ(race->targetOpponent, &Car(1)->transform());
}

}  // namespace
