// Stand-in cars for race tests that set the cars' fields by hand (speed, distance, top speed)
// and watch what the race makes of them. They skip the real cars' own work: no engine sound,
// no steering, no rubber band, no lane changes. What every track object does still runs: the
// distance is taken where the car stands when it starts and grows by its speed each frame.
#pragma once

#include "game/actors/Opponent.h"
#include "game/actors/Player.h"

namespace test_support {

class StandInCar : public game::Player {
 public:
  void OnAwake() override {}
  void OnStart() override {}
  void OnUpdate() override {}
};

// An opponent the race can rank, knock out and recycle, which skips its own start (health
// bar, pointer, paint) and never drives itself.
class StandInOpponent : public game::Opponent {
 public:
  void OnStart() override {}
  void OnUpdate() override {}
};

// The player's stand-in car on an object named "Player", made the race's player car as the
// real car makes itself at its start.
StandInCar* MakeStandInCar();

}  // namespace test_support
