// A headless engine for race tests, with what the race controller reads when it wakes: the
// game type and level in the store and a theme scene for that level. A fixture builds on it
// only the objects its behaviour needs (often with AddRace and AddPlayerCar), or loads the
// game's own race scene with LoadGamePlay. The player car static is cleared at the end (stand-in
// cars are set there by hand), so no test hands it on.
//   class SomeRaceTest : public ::testing::Test, protected test_support::RaceTestScene {...};
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace game {
class GamePlay;
class Player;
}  // namespace game

namespace test_support {

class RaceTestScene {
 public:
  ~RaceTestScene();

  // Stores the game type and level, and registers an empty theme scene for the level unless
  // one is there: the race controller loads it additively when it wakes and stops the run
  // without one.
  void SetRace(int gameType, int level = 1);
  // The game's scenes registered from data/ and "GamePlay" loaded at once for the game type
  // and level, as a run that starts in the race does.
  ::testing::AssertionResult LoadGamePlay(int gameType, int level);

  // The race controller on an object "RaceCamera" with its "LapArch" at the origin, made in
  // the build scope the caller has open (their wake-up waits for its end).
  game::GamePlay* AddRace();
  // The player's car from the game's template of car `number` (police: the Cop Pursuit
  // variant), made at the origin as the car selector makes it, woken but not started.
  game::Player* AddPlayerCar(int number = 1, bool police = false);

  // Fixed 1/60 s frames until the given game time has passed.
  void RunSeconds(double seconds);

  engine::Engine engine;
};

}  // namespace test_support
