// A driver bot for races: it plays through the same input a player uses — the arrow keys and
// the nitro key on a desktop, the on-screen control buttons in touch mode — accelerating,
// keeping on the road and away from roadside objects and other cars, and firing nitro when it
// has charges. In Cop Pursuit it rams the current target when it is ahead, in Smash & Crash the
// nearest car of the called-out colour. In Cop Pursuit it plans its line through the traffic
// from where each car will be when the police car gets there, draws alongside the target to
// hit it from the side, lets a target that fell behind catch up, and saves its nitro for a
// target far ahead. After a crash it taps the pop-up's resume button.
// Tests, benchmarks and the headless run of the README drive races with it.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "game/race/PursuitLines.h"

namespace game {

class Opponent;

class Autopilot : public engine::Component {
 public:
  // Adds a bot that lives across scene loads and drives every race that follows.
  static Autopilot* Install();

  void Update() override;

  // Where the bot wants the car to be across the road.
  float targetX = 0.0f;

 private:
  enum class Steer { None, Left, Right };
  // A car the game type wants hit: the pursuit target, or a car of the called-out colour.
  bool isQuarry(const Opponent& other) const;
  float chooseTargetX() const;
  // Cop Pursuit: the line that keeps clear of the traffic on the way to the target. Says
  // whether to keep the accelerator down and whether the road ahead is clear for nitro.
  float choosePursuitX(bool& accelerate, bool& nitroOk) const;
  void steer(Steer direction);
  void accelerate(bool on);
  void fireNitro();
  // Taps the centre of the named interface object, as a player would, if it is on screen;
  // says whether it started a tap.
  bool tapIfVisible(const std::string& name);
  // Lets go of a tap once it has been held for its frames; true while one is in progress.
  bool continueTap();
  // Holds or lets go of an on-screen control (touch mode).
  void holdControl(const std::string& name, int finger, bool down);

  Steer steering_ = Steer::None;
  bool accelerating_ = false;
  int nitroKeyFrames_ = 0;
  bool touchMode_ = false;
  int tapFrames_ = 0;  // frames left until a tap is let go
  int framesSinceAdLook_ = 0;
  glm::vec2 tapAt_{0.0f};
  // The lines choosePursuitX tries, kept between frames so that a frame allocates nothing.
  mutable PursuitLines lines_;
};

}  // namespace game
