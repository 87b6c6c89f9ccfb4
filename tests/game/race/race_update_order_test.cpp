#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "game/actors/Checkpoint.h"
#include "game/actors/Opponent.h"
#include "game/actors/PickUpItem.h"
#include "game/actors/Player.h"
#include "game/actors/RollOn.h"
#include "game/actors/SignBoard.h"
#include "game/race/ButtonResponder_Controls.h"
#include "game/race/GamePlay.h"
#include "game/scenes/Scenes.h"
#include "game/state/PrefKeys.h"

using namespace engine;
using namespace game;

namespace {

// The places of the race's frame steps that the race relies on, first to last.
enum Step { kController, kControls, kPlayerCar, kOtherCars, kRoadObjects, kElsewhere };

Step StepOf(const Component& c) {
  if (dynamic_cast<const GamePlay*>(&c)) return kController;
  if (dynamic_cast<const ButtonResponder_Controls*>(&c)) return kControls;
  if (dynamic_cast<const Player*>(&c)) return kPlayerCar;
  if (dynamic_cast<const Opponent*>(&c) || dynamic_cast<const RollOn*>(&c)) return kOtherCars;
  if (dynamic_cast<const PickUpItem*>(&c) || dynamic_cast<const Checkpoint*>(&c) ||
      dynamic_cast<const SignBoard*>(&c))
    return kRoadObjects;
  return kElsewhere;
}

// A whole Knock-Out race (it has checkpoint gates as well as pick-ups) a second after its
// start, once the first bend has put up its sign boards: every kind of the race's pieces is
// live, made in the order the race makes them.
TEST(RaceUpdateOrderTest, ControllerThenControlsThenPlayerThenOtherCarsThenRoadObjects) {
  Engine engine;
  std::string error;
  ASSERT_TRUE(RegisterScenes(engine.scenes, std::string(SKIDWAVE_SOURCE_DIR) + "/data", error))
      << error;
  PlayerPrefs::SetInt(kGameType, kGameTypeKnockOut);
  PlayerPrefs::SetInt(kSelectedLevel, 1);
  ASSERT_TRUE(engine.scenes.LoadSceneNow("GamePlay"));
  engine.RunFrames(60);
  ASSERT_EQ(engine.exitCode, 0) << engine.failure;

  // The engine's rule: execution order, then creation order.
  std::vector<const Component*> live;
  for (const auto& object : engine.world.objects())
    if (!object->isDestroyed() && object->activeInHierarchy())
      for (const auto& c : object->components())
        if (c->isActiveAndEnabled()) live.push_back(c.get());
  std::sort(live.begin(), live.end(), [](const Component* a, const Component* b) {
    if (a->executionOrder() != b->executionOrder())
      return a->executionOrder() < b->executionOrder();
    return a->creationIndex() < b->creationIndex();
  });

  std::vector<int> seen(kElsewhere, 0);
  Step last = kController;
  std::string lastName = "the start";
  for (const Component* c : live) {
    const Step step = StepOf(*c);
    if (step == kElsewhere) continue;
    EXPECT_GE(step, last) << typeid(*c).name() << " on '" << c->name() << "' runs after "
                          << lastName;
    seen[step] += 1;
    last = step;
    lastName = std::string(typeid(*c).name()) + " on '" + c->name() + "'";
  }
  EXPECT_EQ(seen[kController], 1);
  EXPECT_GE(seen[kControls], 2) << "accelerator and nitro in every race";
  EXPECT_EQ(seen[kPlayerCar], 1);
  EXPECT_GT(seen[kOtherCars], 0);
  EXPECT_GT(seen[kRoadObjects], 0);
  EXPECT_GT(engine.world.FindObjectsOfType<Checkpoint>().size(), 0u);
  EXPECT_GT(engine.world.FindObjectsOfType<PickUpItem>().size(), 0u);
  EXPECT_GT(engine.world.FindObjectsOfType<SignBoard>().size(), 0u);
}

}  // namespace
