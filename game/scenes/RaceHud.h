// The race's head-up display: the read-outs (position, laps or smashes, time, distance,
// speed, nitro charges), the fuel and health gauges, the progress bar, the Cop Pursuit
// takedown picture, the floating marker over the car ahead and the celebration effect.
#pragma once

namespace engine {
class Transform;
}

namespace game {

class GamePlay;

// Builds the display on the race canvas (laid out for 1280 x 720, scaled with the screen
// height) and fills the race controller's fields for it: rankLineParent, rankLine,
// targetIndicator, targetIndicators, pointer and winEffect.
void BuildRaceHud(engine::Transform& hudCanvas, GamePlay& race);

}  // namespace game
