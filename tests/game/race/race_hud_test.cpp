/*
 * Covers the mini-map arithmetic, the position pop-up, the rank dots and marker, the gauges, and
 * the builder that makes the race display. The map functions are tested as plain calculations, the
 * others on objects in a stepped engine. In the ranking tests the distances of the player and the
 * opponents are set, the race ranks them on its next step, and the label, dots and marker follow
 * from the ranks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/actors/Player.h"
#include "game/content/ui/UiPieces.h"
#include "game/race/GamePlay.h"
#include "game/race/MapManager.h"
#include "game/scenes/RaceHud.h"
#include "game/state/PrefKeys.h"
#include "game/widgets/FuelBar.h"
#include "game/widgets/HealthBar.h"
#include "game/widgets/ZelTextUpdater.h"
#include "tests/support/RaceTestScene.h"
#include "tests/support/StandInCars.h"

using namespace engine;
using namespace game;
using test_support::StandInCar;

namespace {

// A 40 x 30 rectangle walked anticlockwise: segments 40, 30, 40, 30, T = 140.
const std::vector<glm::vec2> kSquare{{0, 0}, {40, 0}, {40, 30}, {0, 30}};

TEST(MiniMap, PlacesADistanceOnItsSegmentWithItsHeading) {
  struct Case {
    float d;
    glm::vec2 at;
    float heading;
  } cases[] = {
      {20, {20, 0}, 0},     // along +x
      {55, {40, 15}, 90},   // up
      {90, {20, 30}, 180},  // back along -x
      {125, {0, 15}, -90},  // down
  };
  for (const Case& c : cases) {
    // The distance is used up segment by segment: 125 is 15 past the first three, which total 110,
    // so it lies 15 down from (0, 30) on the side that closes the loop.
    const MapPlace place = PlaceOnMap(kSquare, c.d);
    ASSERT_TRUE(place.found) << c.d;
    EXPECT_NEAR(place.point.x, c.at.x, 1e-4) << c.d;
    EXPECT_NEAR(place.point.y, c.at.y, 1e-4) << c.d;
    EXPECT_NEAR(place.heading, c.heading, 1e-3) << c.d;
  }
}

TEST(MiniMap, ExactlyAtAWaypointIsOnNoSegment) {
  // These are the start and the three later corners, at 40, 40 + 30 and 70 + 40. A caller must
  // check found before using the place.
  for (float d : {0.0f, 40.0f, 70.0f, 110.0f}) EXPECT_FALSE(PlaceOnMap(kSquare, d).found) << d;
}

TEST(MiniMap, LapPercentFoldsIntoTheLap) {
  struct Case {
    float currDistance;
    float percent;
  } cases[] = {{900, 25}, {3600, 100}, {4500, 25}, {-360, 90}};
  // A full lap reads 100 and not 0. Beyond that whole laps drop out, so 4500 counts as 900, and a
  // negative distance counts back from the lap's end: -360 becomes 3240, or 90 percent.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(LapPercent(c.currDistance, 3600), c.percent);
}

class RaceHudFixture : public ::testing::Test, protected test_support::RaceTestScene {
 protected:
  void Build(int gameType) {
    SetRace(gameType);
    World::BuildScope scope(engine.world);
    car = test_support::MakeStandInCar();
    race = GameObject::Create("RaceCamera")->AddComponent<GamePlay>();
    race->animateCamera = false;
    race->positionPopUpLabel = GameObject::Create("PositionPopUp")->AddComponent<Text>();
    race->pointer = &GameObject::Create("Pointer")->transform();
  }
  // An opponent at a distance (no lap arch: from z 0), with a grey mini-map dot.
  Vehicle* Opponent(float distance) {
    // The race's opponentsParent has to exist by now, so the tests step the engine once before
    // they add opponents.
    GameObject* object = GameObject::Create("Opponent", &race->opponentsParent->transform());
    // A car takes its distance from where it stands when it starts.
    object->transform().localPosition = {0, 0, distance};
    auto* opponent = object->AddComponent<Vehicle>();
    GameObject* dot = GameObject::Create("Dot");
    dot->AddComponent<RectTransform>();
    dot->AddComponent<Image>()->color = MapManager::kDotGrey;
    opponent->rankDot = dot;
    return opponent;
  }
  GamePlay* race = nullptr;
  StandInCar* car = nullptr;
};

TEST_F(RaceHudFixture, QuickPositionChangesShowOnlyTheLatestForAFullSecond) {
  Build(kGameTypeRally);
  engine.StepFixed();
  Text* label = race->positionPopUpLabel;
  EXPECT_FALSE(label->gameObject().activeSelf()) << "hidden on the first ranking";
  Opponent(100.0f);
  Opponent(200.0f);
  car->distance = 0.0f;
  // Lets the opponents start and the player settle in third place, so that the next change is the
  // one under test.
  engine.RunFrames(2);

  car->distance = 150.0f;  // third to second
  engine.StepFixed();
  EXPECT_TRUE(label->gameObject().activeSelf());
  EXPECT_EQ(label->text, "2");
  // Half a second leaves the first pop-up still showing when the position changes again.
  engine.RunFrames(30);
  car->distance = 250.0f;  // second to first, half a second later
  engine.StepFixed();
  EXPECT_EQ(label->text, "1");
  // That is over 80 frames after the first pop-up but only 50 after the second, so a hide left
  // over from the first would have closed the label by now.
  engine.RunFrames(50);  // past the first pop-up's end
  EXPECT_TRUE(label->gameObject().activeSelf()) << "the restart stopped the earlier hide";
  // Now 62 frames after the second change, just over its own full second.
  engine.RunFrames(12);
  EXPECT_FALSE(label->gameObject().activeSelf());
}

TEST_F(RaceHudFixture, TheDotOfTheCarAheadTurnsRedOnceAndCarriesTheMarker) {
  Build(kGameTypeRally);
  engine.StepFixed();
  Vehicle* near = Opponent(100.0f);
  Vehicle* far = Opponent(200.0f);
  car->distance = 0.0f;
  engine.StepFixed();  // ranks: far 1, near 2, player 3
  GameObject* mapObject = GameObject::Create("MiniMap");
  mapObject->AddComponent<RectTransform>();
  auto* map = mapObject->AddComponent<MapManager>();
  // Too few waypoints to place a dot: the colours still follow the ranks.
  GameObject* points = GameObject::Create("Waypoints", &mapObject->transform());
  map->waypointsParent = points->AddComponent<RectTransform>();
  for (glm::vec2 p : kSquare)
    GameObject::Create("wp", &points->transform())
        ->AddComponent<RectTransform>()
        ->setAnchoredPosition(p);
  // Given by hand, because the map was added only after the race had started.
  race->lapLength = 3600;
  engine.StepFixed();

  auto colour = [](Vehicle* v) { return v->rankDot->GetComponent<Image>()->color; };
  EXPECT_EQ(colour(near), MapManager::kDotRed);
  EXPECT_FLOAT_EQ(near->rankDot->transform().localScale.x, MapManager::kAheadDotScale);
  // Only the car directly ahead is marked; the leader, two places up, keeps its grey.
  EXPECT_EQ(colour(far), MapManager::kDotGrey);
  EXPECT_EQ(race->pointer->parent(), &near->transform());
  // The marker becomes a child of the marked car and hangs two units above it.
  EXPECT_NEAR(race->pointer->position().y, near->transform().position().y + 2.0f, 1e-4);

  // Passing the near car: the far one is ahead now; a wrecked dot stays black.
  near->rankDot->GetComponent<Image>()->color = MapManager::kDotBlack;
  // Puts the player between the two opponents, at 100 and 200, so the far one is now directly
  // ahead.
  car->distance = 150.0f;
  engine.RunFrames(2);
  EXPECT_EQ(colour(far), MapManager::kDotRed);
  // Clearing the old red dot must leave black alone, or a wrecked car would look like a running
  // one.
  EXPECT_EQ(colour(near), MapManager::kDotBlack);
  EXPECT_EQ(race->pointer->parent(), &far->transform());
}

TEST_F(RaceHudFixture, GaugesFillFromTheRaceAndHideWhereTheGameTypeHasNone) {
  struct Case {
    int type;
    bool fuelShown, healthShown;
  } cases[] = {{kGameTypeRally, true, true},
               {kGameTypeCopPursuit, false, false},
               {kGameTypeSmashAndCrash, false, true}};
  for (const Case& c : cases) {
    SetRace(c.type);
    GamePlay* game;
    Image *fuel, *health;
    {
      World::BuildScope scope(engine.world);
      game = GameObject::Create("RaceCamera")->AddComponent<GamePlay>();
      GameObject* fuelGauge = GameObject::Create("FuelGauge");
      fuel = GameObject::Create("Fill", &fuelGauge->transform())->AddComponent<Image>();
      fuel->gameObject().AddComponent<FuelBar>();
      GameObject* healthGauge = GameObject::Create("HealthGauge");
      health = GameObject::Create("Fill", &healthGauge->transform())->AddComponent<Image>();
      health->gameObject().AddComponent<HealthBar>();
    }
    engine.StepFixed();
    EXPECT_EQ(fuel->transform().parent()->gameObject().activeSelf(), c.fuelShown) << c.type;
    EXPECT_EQ(health->transform().parent()->gameObject().activeSelf(), c.healthShown) << c.type;
    // The fill levels are compared only where both gauges show, which is the Rally case.
    if (!c.fuelShown) continue;
    game->fuel = 99.9f;
    game->health = 1.0f;
    engine.StepFixed();
    // 99.9 shown as 0.9 means the fuel gauge is full at 111, while a health of 1 filling half
    // means it is full at 2.
    EXPECT_FLOAT_EQ(fuel->fillAmount, 0.9f);
    EXPECT_FLOAT_EQ(health->fillAmount, 0.5f);
  }
}

TEST(RaceHudBuilder, FillsTheRaceFieldsAndMakesEveryReadOut) {
  Engine engine;
  // Made without a game object and never stepped, so whatever is set afterwards was set by the
  // builder.
  GamePlay race;  // only its fields are filled
  GameObject* canvas = MakeCanvas("GamePlayCanvas", 0);
  BuildRaceHud(canvas->transform(), race);
  ASSERT_NE(race.rankLineParent, nullptr);
  ASSERT_TRUE(race.rankLine);
  // rankLine is a function that makes a marker, so it is called once to see what it produces.
  GameObject* marker = race.rankLine();
  EXPECT_NE(marker->GetComponent<Image>(), nullptr);
  EXPECT_NE(marker->GetComponent<RectTransform>(), nullptr);
  ASSERT_NE(race.targetIndicator, nullptr);
  EXPECT_EQ(race.targetIndicators.size(), 5u) << "one picture per takedown";
  EXPECT_NE(race.pointer, nullptr);
  EXPECT_TRUE(race.winEffect);
  std::vector<int> numbers;
  for (auto* readOut : canvas->GetComponentsInChildren<ZelTextUpdater>(true))
    numbers.push_back(readOut->number);
  // Sorted because the order of the read-outs in the canvas does not matter; each number from 1 to
  // 8 has to appear exactly once.
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_NE(canvas->GetComponentInChildren<FuelBar>(true), nullptr);
  EXPECT_NE(canvas->GetComponentInChildren<HealthBar>(true), nullptr);
}

}  // namespace
