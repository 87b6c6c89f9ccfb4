// The lines across the road that the Cop Pursuit driver bot tries, and what each would meet:
// the moments at which the cars ahead will be where the bot could have steered by then.
// Pure arithmetic, kept apart so that one moment is weighed against every line in one
// straight loop the compiler runs four lines at a time.
#pragma once

#include <cstddef>
#include <vector>

namespace game {

// Where a car ahead will be at one moment, and how far the bot can have moved sideways by then.
struct PursuitMoment {
  float tt;      // frames from now
  float reach;   // how far sideways the bot can have moved by then
  float x;       // where the car will be across the road
  float fade;    // how much less a risk this far ahead counts
  float spread;  // how far a lane change begun now could have taken the car
};

// A car ahead as the lines see it.
struct PursuitCar {
  float clearance;  // centre to centre, side by side without touching
  bool mayTurnIn;   // a car that may start a lane change
  bool turnsLeft;   // a car right of the middle only ever changes to the left
};

struct PursuitLines {
  std::vector<float> x;         // the lines, lo to hi by step
  std::vector<float> hitTime;   // the first moment the line runs into a car; 1e9 when none
  std::vector<float> worstGap;  // how far into a car the line runs, once it runs into one
  std::vector<float> risk;      // how close the line comes to cars it does not run into

  // Lines from lo to past hi (by 1e-3) in steps, none met yet.
  void Reset(float lo, float hi, float step);
  // What the line from atX meets at this moment of this car; each line adds its risks in the
  // order the moments are weighed.
  void Weigh(float atX, const PursuitCar& car, const PursuitMoment& m);
  size_t size() const { return x.size(); }
};

}  // namespace game
