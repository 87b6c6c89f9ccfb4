#include <gtest/gtest.h>

#include <map>

#include "engine/input/Input.h"
#include "game/garage/OppTextureManager.h"
#include "game/race/Autopilot.h"
#include "tests/game/race/ModeRaceFixture.h"

using namespace engine;
using namespace game;

using namespace mode_race;

namespace {

// The bot's intent per game type, read from the steering it asks for through the keys.
TEST_F(ModeRaceFixture, AutopilotGoesForItsQuarryAndAroundEveryOtherCar) {
  struct Case {
    const char* what;
    int type;
    glm::vec3 at;  // where the one car on the road stands, relative to the player
    int colour;    // its paint
    int trafficType;
    int steer;  // -1 left, 0 straight, 1 right
  } cases[] = {
      {"pursuit target ahead", kGameTypeCopPursuit, {4, 0, 50}, 1, Opponent::kRacer, 1},
      // Far ahead or dropped behind, the target's lane is still where the chase goes on.
      {"pursuit target far ahead", kGameTypeCopPursuit, {4, 0, 200}, 1, Opponent::kRacer, 1},
      {"pursuit target behind", kGameTypeCopPursuit, {4, 0, -20}, 1, Opponent::kRacer, 1},
      {"car of the called colour", kGameTypeSmashAndCrash, {-4, 0, 40}, 1, Opponent::kRacer, -1},
      {"car of another colour", kGameTypeSmashAndCrash, {0.5f, 0, 40}, 2, Opponent::kRacer, -1},
      {"traffic in the way", kGameTypeRally, {-0.5f, 0, 40}, 0, Opponent::kTraffic, 1},
  };
  for (const Case& c : cases) {
    engine.world.DestroyAll();
    Build(c.type);
    engine.StepFixed();
    race->StopAllRoutines();
    race->raceStatus = GamePlay::kRacing;
    race->targetColor = 1;
    for (Transform* child : race->opponentsParent->transform().children())
      child->gameObject().SetActive(false);
    Opponent* other = Car(0);
    other->gameObject().SetActive(true);
    other->transform().setPosition(car->transform().position() + c.at);
    other->type = c.trafficType;
    if (c.type == kGameTypeCopPursuit) race->targetOpponent = &other->transform();
    auto* look = other->gameObject().AddComponent<OppTextureManager>();
    // The bot of the case before left its keys held: let go and let the axis settle.
    for (const char* key : {"left", "right", "up"}) engine.input().InjectKey(key, false);
    engine.RunFrames(30);
    look->number = c.colour;  // painted at its start; now the case's paint
    GameObject::Create("Autopilot")->AddComponent<Autopilot>();
    engine.RunFrames(10);
    const float h = race->inputHorizontal;
    EXPECT_EQ(h > 0.05f ? 1 : h < -0.05f ? -1 : 0, c.steer) << c.what << ": " << h;
  }
}

}  // namespace
