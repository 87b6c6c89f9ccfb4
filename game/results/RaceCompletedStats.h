// The results screen on the race's game-over canvas: once a race ends it rates the finish,
// pays out the score and animates badge and statistics. While that animation runs it freezes
// the race and quiets the player's engine. It registers as RaceCompletedStats::agent when it
// wakes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"

namespace game {

class RaceCompletedStats : public engine::Component {
 public:
  static RaceCompletedStats* agent;

  // animationFlag values: the phases of the screen.
  static constexpr int kFadingIn = 0;
  static constexpr int kBadgeShown = 1;
  static constexpr int kStatisticsRunning = 2;
  static constexpr int kDone = 3;

  int animationFlag = kFadingIn;

  // A results screen exists and animates (animationFlag above 0).
  static bool animating();

  void Awake() override;

 private:
  engine::SceneSingleton<RaceCompletedStats> agentSlot_{agent};
};

}  // namespace game
