/*
 * Paints opponent cars and checks which of five colours they get in three game types. The fixture
 * makes a race that holds the colours, then instantiates cars from the opponent templates. A car
 * is painted on the engine step that follows, so its type and the race's target colour have to be
 * set before that step. Paint numbers count from 1, while the colour list counts from 0.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/actors/Opponent.h"
#include "game/actors/Player.h"
#include "game/content/cars/OpponentTemplates.h"
#include "game/garage/OppTextureManager.h"
#include "game/race/GamePlay.h"
#include "game/state/PrefKeys.h"
#include "tests/support/RaceTestScene.h"

using namespace engine;
using namespace game;

namespace {

const std::vector<glm::vec4> kColours = {
    {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}, {1, 1, 1, 1}};

// A race controller with the five colours; cars are made from the race's templates and
// painted at their first frame.
class OppTextureManagerTest : public ::testing::Test, protected test_support::RaceTestScene {
 protected:
  void Build(int gameType) {
    SetRace(gameType);
    {
      World::BuildScope scope(engine.world);
      race = GameObject::Create("RaceCamera")->AddComponent<GamePlay>();
      race->colors = kColours;
      race->colorNames = {"Red", "Blue", "Green", "Yellow", "White"};
    }
    engine.StepFixed();
    // The counter is static and outlives a single test, so it is put back to 0 for the first car
    // to take paint 1.
    OppTextureManager::textureNumber = 0;
  }
  OppTextureManager* Car(int templateIndex = 0, int type = Opponent::kRacer) {
    GameObject* o = engine.world.Instantiate(OpponentPrefabs()[templateIndex], {0, 0, 30},
                                             glm::quat(1, 0, 0, 0));
    // Set before the car's first step, because the type decides whether the car takes the next
    // paint in turn or a random one.
    o->GetComponent<Opponent>()->type = type;
    return o->GetComponent<OppTextureManager>();
  }
  static glm::vec4 BodyColour(const OppTextureManager* look) { return look->body->material->color; }
  GamePlay* race = nullptr;
};

TEST_F(OppTextureManagerTest, PursuitTargetsTakeThePaintsInTurnAndTrafficARandomOne) {
  Build(kGameTypeCopPursuit);
  std::vector<OppTextureManager*> targets;
  for (int i = 0; i < 6; ++i) targets.push_back(Car());
  OppTextureManager* traffic = Car(8, Opponent::kTraffic);
  engine.StepFixed();
  for (int i = 0; i < 6; ++i) {
    // Targets 0 to 4 get paints 1 to 5, and target 5 gets 5 % 5 + 1 = 1 again.
    const int expected = i % 5 + 1;  // a sixth target starts the paints over
    EXPECT_EQ(targets[i]->number, expected) << "target " << i;
    EXPECT_EQ(BodyColour(targets[i]), kColours[expected - 1]) << "target " << i;
  }
  // The counter itself does not wrap at five: six targets leave it at 6, and only the paint number
  // starts over.
  EXPECT_EQ(OppTextureManager::textureNumber, 6) << "the traffic car takes no turn";
  EXPECT_GE(traffic->number, 1);
  EXPECT_LE(traffic->number, 5);
}

TEST_F(OppTextureManagerTest, EveryColourComesUpAndEachCarKeepsItsOwnPaint) {
  Build(kGameTypeRally);
  OppTextureManager* a = Car();
  OppTextureManager* b = Car();
  engine.StepFixed();
  std::set<int> seen;
  // If the colours are equally likely, 200 draws make it next to impossible for one to be missed
  // by chance.
  for (int i = 0; i < 200; ++i) {
    a->setRandomTexture();
    seen.insert(a->number);
    EXPECT_EQ(BodyColour(a), kColours[a->number - 1]);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
  // Cars made from one template share its material; painting one must not paint the other.
  b->paint(a->number == 1 ? 2 : 1);
  EXPECT_NE(BodyColour(a), BodyColour(b));
  EXPECT_EQ(ColorNumber(*b->gameObject().GetComponent<Opponent>()), b->number);
}

TEST_F(OppTextureManagerTest, SmashAndCrashPointsOutCarsOfTheCalledOutColour) {
  Build(kGameTypeSmashAndCrash);
  // Chosen before the car is made, so that its first painting can already set the pointer.
  race->targetColor = 2;
  OppTextureManager* look = Car();
  engine.StepFixed();
  Transform* pointer = look->gameObject().GetComponent<Opponent>()->pointer;
  EXPECT_EQ(pointer->gameObject().activeSelf(), look->number == 2) << "as painted at the start";
  bool called = false, other = false;
  // Paints are random, so the loop runs until both a target and another colour have come up, with
  // 200 tries as the limit.
  for (int i = 0; i < 200 && !(called && other); ++i) {
    look->setRandomTexture();
    const bool isTarget = look->number == 2;
    EXPECT_EQ(pointer->gameObject().activeSelf(), isTarget) << "paint " << look->number;
    EXPECT_NEAR(pointer->localEulerAngles().y, isTarget ? 270.0f : 0.0f, 1e-3f);
    (isTarget ? called : other) = true;
  }
  EXPECT_TRUE(called && other);
}

}  // namespace
