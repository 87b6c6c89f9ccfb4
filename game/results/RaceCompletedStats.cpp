#include "game/results/RaceCompletedStats.h"

namespace game {

using namespace engine;

RaceCompletedStats* RaceCompletedStats::agent = nullptr;

bool RaceCompletedStats::animating() {
  return agent && agent->animationFlag > kFadingIn;
}

void RaceCompletedStats::Awake() {
  agentSlot_.Claim(this);
}

}  // namespace game
