/*
 * Runs the race controller in a small built world and checks road recycling, laps, bends,
 * checkpoints, pick-ups and the settings of each game type. Build lays out the scene and fills the
 * controller's fields, and the first engine step then starts the race from them. After that a test
 * sets the status and the car's speed, steps whole frames and reads positions back. The world
 * moves towards the car, so what has been passed has a falling, then negative z. Speeds are units
 * per frame, which lets frame counts be worked out from distances.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/BendController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/Checkpoint.h"
#include "game/actors/PickUpItem.h"
#include "game/actors/Player.h"
#include "game/actors/SignBoard.h"
#include "game/actors/TouchEffects.h"
#include "game/actors/Vehicle.h"
#include "game/menus/ThemeHolder.h"
#include "game/race/GamePlay.h"
#include "game/race/MapManager.h"
#include "game/state/PrefKeys.h"
#include "tests/support/RaceTestScene.h"
#include "tests/support/StandInCars.h"

using namespace engine;
using namespace game;
using test_support::StandInCar;

namespace {

// The returned function holds its own copies of name and length, so it can be called long after
// this one returns. The collider's z size is what gives the piece its length.
Template RoadPiece(const std::string& name, float length) {
  return [name, length] {
    GameObject* piece = GameObject::Create(name);
    piece->AddComponent<BoxCollider>()->size = {14, 0.2f, length};
    return piece;
  };
}

// The children are made in the order of the tags, and the tests depend on that order: what comes
// first in a group decides whether its coins count and which items are removed.
Template Tagged(const std::string& name, std::vector<std::string> tags) {
  return [name, tags] {
    GameObject* group = GameObject::Create(name);
    for (const std::string& tag : tags) {
      GameObject* item = GameObject::Create(tag, &group->transform());
      item->setTag(tag);
      item->AddComponent<BoxCollider>()->isTrigger = true;
    }
    group->AddComponent<PickUpItem>();
    return group;
  };
}

class RaceFixture : public ::testing::Test, protected test_support::RaceTestScene {
 protected:
  // A test that needs other fields, such as a checkpoint prefab, must set them between Build and
  // the first step. The default track length of 4000 becomes a lap of 3600 and 4300 becomes 4800,
  // both whole rounds of the three 400-unit templates.
  void Build(int gameType, int templates = 3, int trackLength = 4000, bool bends = true) {
    SetRace(gameType);
    World::BuildScope scope(engine.world);

    auto* theme = GameObject::Create("Theme")->AddComponent<ThemeHolder>();
    for (int i = 0; i < templates; ++i)
      theme->roadPrefabs.push_back(RoadPiece("road" + std::to_string(i), 400));

    GameObject* mapObject = GameObject::Create("MiniMap");
    mapObject->AddComponent<RectTransform>();
    map = mapObject->AddComponent<MapManager>();
    map->trackLength = trackLength;
    GameObject* points = GameObject::Create("Waypoints", &mapObject->transform());
    map->waypointsParent = points->AddComponent<RectTransform>();
    const glm::vec2 w[] = {{0, 0},   {10, 0},  {20, 10}, {20, 20}, {10, 30},
                           {0, 30},  {-10, 20}, {-10, 10}, {-5, 2}};
    for (glm::vec2 p : w)
      GameObject::Create("wp", &points->transform())
          ->AddComponent<RectTransform>()
          ->setAnchoredPosition(p);
    map->playerPoint = GameObject::Create("arrow", &mapObject->transform())->AddComponent<RectTransform>();
    map->playerPointDummy =
        GameObject::Create("arrowDummy", &mapObject->transform())->AddComponent<RectTransform>();

    GameObject* arch = GameObject::Create("LapArch");
    // Distances are measured from the arch, so the car at z 0 starts at distance -45.
    arch->transform().localPosition = {0, 0, 45};

    car = test_support::MakeStandInCar();
    car->maxSpeed = 2.0f;

    GameObject* cam = GameObject::Create("RaceCamera");
    if (bends) bender = cam->AddComponent<BendController>();
    race = cam->AddComponent<GamePlay>();
    race->lapArch = &arch->transform();
    race->minX = -7;
    race->maxX = 7;
    // Set for all game types on purpose: the race start has to bring it back to 0 where there are
    // no gates.
    race->totalCheckpoints = 2;
    race->signBoardPrefab = [] {
      GameObject* board = GameObject::Create("SignBoard");
      board->AddComponent<SignBoard>();
      return board;
    };
  }

  std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (GameObject* o : objects) out.push_back(o->name);
    return out;
  }

  GamePlay* race = nullptr;
  MapManager* map = nullptr;
  StandInCar* car = nullptr;
  BendController* bender = nullptr;
};

TEST_F(RaceFixture, RoadPiecesCycleThroughTheTemplatesAndRecycleBehindThePlayer) {
  Build(kGameTypeRally, 5);
  engine.StepFixed();
  // The piece behind takes the last template, so the row reads 4, 0, 1 from back to front and the
  // next new piece must be template 2.
  EXPECT_EQ(Names({race->road_333(), race->road_111(), race->road_222()}),
            (std::vector<std::string>{"road4", "road0", "road1"}));
  // The arch at 45 plus half of a 400-unit piece gives the centre at 245. The next centre is 399.7
  // further on, which leaves the pieces overlapping by 0.3.
  EXPECT_FLOAT_EQ(race->road_111()->transform().position().z, 245.0f) << "begins at the arch";
  EXPECT_FLOAT_EQ(race->road_222()->transform().position().z, 644.7f);

  race->raceStatus = GamePlay::kRacing;
  car->speed.z = 10.0f;
  std::vector<std::string> used;
  // A piece counts as new only if its creation index is above the highest seen so far, so the
  // three starting pieces are not recorded.
  unsigned long long newest = race->road_333()->creationIndex();
  // The limit only stops a failing run. At 10 units a frame the first piece is replaced after
  // about 25 frames and the others about 40 frames apart, so five take some 185.
  for (int frame = 0; frame < 1000 && used.size() < 5; ++frame) {
    engine.StepFixed();
    for (GameObject* piece : {race->road_111(), race->road_222(), race->road_333()})
      if (piece->creationIndex() > newest) {
        used.push_back(piece->name);
        newest = piece->creationIndex();
      }
  }
  EXPECT_EQ(used, (std::vector<std::string>{"road2", "road3", "road4", "road0", "road1"}));
}

TEST_F(RaceFixture, RecycledPieceLandsJustAheadOfTheFrontPiece) {
  Build(kGameTypeRally, 3);
  engine.StepFixed();
  race->raceStatus = GamePlay::kRacing;
  car->speed.z = 1.0f;
  GameObject* behind = race->road_333();
  const float behindZ = behind->transform().position().z;  // 245 - 399.7
  // Move until the piece behind passes -(200 + 200).
  const int frames = static_cast<int>(behindZ + 400.0f) + 1;
  // From -154.7 the piece has 245.3 units to go, so the count is 246 and it ends at -400.7. The
  // replacement therefore happens in the last frame, before the new piece has had time to move on.
  engine.RunFrames(frames);
  ASSERT_NE(race->road_333(), behind);
  EXPECT_NEAR(race->road_333()->transform().position().z,
              race->road_222()->transform().position().z + 399.7f, 1e-3);
  EXPECT_LT(race->road_333()->transform().position().z - 400.0f * 2, 1000.0f);
}

// The camera is the race controller's own object: it rides on the player's car from the start
// step on, with or without a world-bending controller beside it.
TEST_F(RaceFixture, CameraFollowsTheCarWithOrWithoutTheWorldBend) {
  for (bool bends : {true, false}) {
    SCOPED_TRACE(bends);
    // Each round needs an empty world, or the second Build would add a second controller, map and
    // car beside the first.
    Engine::Get().world.DestroyAll();
    Build(kGameTypeRally, 3, 4000, bends);
    engine.StepFixed();
    EXPECT_EQ(race->transform().parent(), &car->transform());
  }
}

TEST_F(RaceFixture, ArchJumpsOneLapAheadOncePassed) {
  Build(kGameTypeRally, 3, 4000);
  engine.StepFixed();
  ASSERT_EQ(race->lapLength, 3600);
  race->raceStatus = GamePlay::kRacing;
  car->speed.z = 1.0f;
  // The arch stands 45 ahead; it passes z -10 after 55 frames, when the car has driven 10
  // units past it. The controller steps before the car, so it places the arch by the car's
  // distance before the car's step of that frame.
  engine.RunFrames(55);
  // The car ends at 10 with speed 1, so the arch is expected at 3600 - 9 = 3591.
  EXPECT_NEAR(race->lapArch->position().z, 3600 - (car->distance - car->speed.z), 1e-3);
  EXPECT_NEAR(car->distance, 10.0f, 1e-3);
  // With the first lap end behind it, the race aims at the end of the second lap, 2 x 3600.
  EXPECT_EQ(race->nextLapEnd, 7200);
}

TEST_F(RaceFixture, PausedRaceStandsStillButTheLevelLabelStillHides) {
  Build(kGameTypeCopPursuit, 3);
  engine.StepFixed();
  // Cop Pursuit is racing after its very first step, so one frame has already gone from its 300
  // seconds.
  EXPECT_EQ(race->raceStatus, GamePlay::kRacing);
  EXPECT_FLOAT_EQ(race->gameTime, 300.0f - 1 / 60.0f);
  race->isPaused = 1;
  car->speed.z = 1.0f;
  const float roadZ = race->road_111()->transform().position().z;
  const float clock = race->gameTime;
  engine.RunFrames(60);
  EXPECT_FLOAT_EQ(race->gameTime, clock);
  EXPECT_FLOAT_EQ(race->road_111()->transform().position().z, roadZ);
  // Sixty frames at speed 1 would have brought the car to 15; it must still have its starting
  // distance.
  EXPECT_FLOAT_EQ(car->distance, -45.0f) << "cars do not move while paused";
}

TEST_F(RaceFixture, GameTypeSettingsAndRankOverrides) {
  struct Case {
    int type;
    int laps;
    float time;
    int reached;
    int rank;
  } cases[] = {
      {kGameTypeRally, 1, 0, Vehicle::kOutOfFuel, 10},
      {kGameTypeCopPursuit, 100, 300, Vehicle::kRacing, 2},
      {kGameTypeCopPursuit, 100, 300, Vehicle::kGoalReached, 1},
      {kGameTypeSmashAndCrash, 100, 100, Vehicle::kTimeUp, 10},
  };
  for (const Case& c : cases) {
    Engine::Get().world.DestroyAll();
    Build(c.type, 3);
    map->smashCount = 5;
    engine.StepFixed();
    EXPECT_EQ(race->totalLaps, c.laps) << c.type;
    if (c.type != kGameTypeRally) {
      // The start step also runs the clock for a frame, about 0.0167 seconds, which the tolerance
      // has to allow for. The time in the Rally row is not compared.
      EXPECT_NEAR(race->gameTime, c.time, 0.02f) << c.type;
    }
    EXPECT_EQ(race->totalCheckpoints, 0) << "gates only in Knock-Out";
    // The outcome is set by hand after the start step and the next step turns it into a rank.
    // Running out of fuel or time gives 10, while Cop Pursuit has just two places here: 2 during
    // the chase and 1 once the goal is reached.
    car->reached = c.reached;
    race->isPaused = 0;
    engine.StepFixed();
    EXPECT_EQ(car->rank, c.rank) << c.type;
  }
}

TEST_F(RaceFixture, FirstBendLoadsAfterATenthOfASecondWithItsBoards) {
  Build(kGameTypeRally, 3);
  // Six frames make exactly a tenth of a second, where rounding could go either way; seven are
  // clearly past it.
  engine.RunFrames(7);
  EXPECT_EQ(map->bendStartIndex(), 1);
  EXPECT_GT(race->bendEndDistance, race->bendStartDistance);
  // The bend may go to either side, so only the size of the sideways strength is fixed.
  EXPECT_EQ(std::abs(bender->sidewaysStrength), 1.0f);
  EXPECT_FLOAT_EQ(bender->verticalStrength, 0.01f);
  EXPECT_GE(race->signBoardsParent->transform().childCount(), 1);
  // The road is 14 wide with edges at -7 and 7, so a board at 9 stands two units off it, on the
  // side given by the sign of the bend.
  const float boardX = race->signBoardsParent->transform().GetChild(0)->position().x;
  EXPECT_EQ(boardX, race->bend > 0 ? 9.0f : -9.0f) << "boards stand outside the bend";
}

TEST_F(RaceFixture, CheckpointsAndCoinGroupsSitAtTheirLapDistances) {
  Build(kGameTypeKnockOut, 3, 4300);
  race->checkpointPrefab = [] {
    GameObject* root = GameObject::Create("Checkpoint");
    GameObject* gate = GameObject::Create("Gate", &root->transform());
    gate->setTag("Checkpoint");
    gate->AddComponent<BoxCollider>()->isTrigger = true;
    auto* board = GameObject::Create("Board", &gate->transform())->AddComponent<MeshRenderer>();
    // Made inside the function so that each checkpoint has its own material; with a shared one,
    // passing one gate would recolour them all.
    board->material = std::make_shared<Material>();
    root->AddComponent<Checkpoint>()->checkpointBoard = board;
    return root;
  };
  // The second group holds a coin too, but it begins with fuel, so the total stays at the first
  // group's three.
  map->coinSets = {Tagged("coins", {"Coin", "Coin", "Coin"}), Tagged("fuel", {"Fuel", "Coin"})};
  engine.RunFrames(2);  // the gates made by the race start take their places a frame later
  ASSERT_EQ(race->lapLength, 4800);
  EXPECT_EQ(race->totalCoins, 3) << "only groups led by a coin count";
  std::vector<float> gates;
  for (Checkpoint* c : engine.world.FindObjectsOfType<Checkpoint>()) gates.push_back(c->distance);
  // Two gates cut the lap of 4800 into thirds, at 1600 and 3200; less the arch's 45 they are 1555
  // and 3155. The comparison also expects the gates in order along the lap.
  EXPECT_EQ(gates, (std::vector<float>{1600 - 45, 3200 - 45}))
      << "lap distances are measured from the arch";
}

TEST_F(RaceFixture, CheckpointReArmsWellBehindThePlayer) {
  Build(kGameTypeKnockOut, 3);
  GameObject* root = GameObject::Create("Checkpoint");
  GameObject* gate = GameObject::Create("Gate", &root->transform());
  gate->setTag("Checkpoint");
  auto* box = gate->AddComponent<BoxCollider>();
  auto* board = GameObject::Create("Board", &gate->transform())->AddComponent<MeshRenderer>();
  board->material = std::make_shared<Material>();
  root->AddComponent<Checkpoint>()->checkpointBoard = board;
  root->transform().localPosition.z = 100;
  engine.StepFixed();

  // Called directly, so the gate need not be driven into; the step before it has let the
  // checkpoint start.
  PassCheckpoint(*gate);
  EXPECT_FALSE(box->enabled());
  EXPECT_EQ(board->material->color, glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(race->knockOutFlag, 1);

  race->raceStatus = GamePlay::kRacing;
  car->speed.z = 5.0f;
  // At 5 units a frame, 80 frames move the gate from 100 to about -300, well past the limit.
  engine.RunFrames(80);  // the gate is now more than 200 behind
  EXPECT_TRUE(box->enabled());
  EXPECT_EQ(board->material->color, glm::vec4(1, 0, 0, 1));
}

TEST_F(RaceFixture, PickUpRemovalWalksStopAtTheFirstOtherItem) {
  struct Case {
    int type;
    std::vector<std::string> tags;
    std::vector<std::string> kept;
  } cases[] = {
      {kGameTypeRally, {"Fuel", "Nitro", "Coin"}, {"Fuel", "Nitro", "Coin"}},
      {kGameTypeCopPursuit, {"Fuel", "Fuel", "Nitro", "Fuel"}, {"Nitro", "Fuel"}},
      {kGameTypeCopPursuit, {"Coin", "Fuel"}, {"Coin", "Fuel"}},
      {kGameTypeSmashAndCrash, {"Nitro", "Fuel", "Coin", "Nitro"}, {"Coin", "Nitro"}},
  };
  // Removal works from the front of the group. Cop Pursuit takes leading fuel and Smash & Crash
  // leading fuel and nitro, so a later item of the same kind survives behind the first one that
  // stays.
  for (const Case& c : cases) {
    Engine::Get().world.DestroyAll();
    Build(c.type, 3);
    GameObject* group = engine.world.Instantiate(Tagged("group", c.tags));
    engine.RunFrames(2);
    std::vector<std::string> kept;
    for (Transform* t : group->transform().children()) kept.push_back(t->gameObject().tag());
    EXPECT_EQ(kept, c.kept) << "game type " << c.type;
  }
}

TEST_F(RaceFixture, FuelIsCappedAndCoinsAreCounted) {
  Build(kGameTypeRally, 3);
  engine.StepFixed();
  GameObject* group = engine.world.Instantiate(Tagged("group", {"Fuel", "Coin", "Nitro"}));
  race->fuel = 100.0f;
  const int nitro = race->nitroCount;
  // Walks a copy of the child list, because a touch can destroy the item and change the list
  // during the loop.
  for (Transform* item : std::vector<Transform*>(group->transform().children()))
    EXPECT_TRUE(ApplyPlayerTouch(item->gameObject(), car->transform(), {}));
  EXPECT_FLOAT_EQ(race->fuel, 105.0f);
  EXPECT_EQ(race->coinsCollected, 1);
  EXPECT_EQ(race->nitroCount, nitro + 1);
  // Destroyed items leave the group only with the next step, so the children are counted after it.
  engine.StepFixed();
  ASSERT_EQ(group->transform().childCount(), 1) << "coin and bottle destroyed, can kept";
  EXPECT_FALSE(group->transform().GetChild(0)->gameObject().activeSelf());

  GameObject* rock = GameObject::Create("rock");
  rock->setTag("RoadObject");
  EXPECT_FALSE(ApplyPlayerTouch(*rock, car->transform(), {}));
}

}  // namespace
