// The race controller's display pieces: the position and lap pop-ups, the floating marker
// over the car ahead and the Smash & Crash target line.
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/race/GamePlay.h"

namespace game {

using namespace engine;

Routine GamePlay::showPositionPopUp() {
  if (!positionPopUpLabel || !player) co_return;
  positionPopUpLabel->text = std::to_string(player->rank);
  positionPopUpLabel->gameObject().SetActive(true);
  co_await Wait(1.0);
  positionPopUpLabel->gameObject().SetActive(false);
}

// totalLaps is compared with the lap as it stands when the routine starts. On lap 2 of 3 the label
// reads "Lap 2", on lap 3 "Last Lap", and a one-lap race shows "Last Lap" on lap 1.
Routine GamePlay::showLapPopUp() {
  if (!lapPopUpLabel || !player) co_return;
  lapPopUpLabel->text =
      player->lap == totalLaps ? std::string("Last Lap") : "Lap " + std::to_string(player->lap);
  lapPopUpLabel->gameObject().SetActive(true);
  co_await Wait(3.0);
  lapPopUpLabel->gameObject().SetActive(false);
}

// The earlier routine is stopped first, because its pending hide would otherwise switch the label
// off part way through the new one's second.
void GamePlay::restartPositionPopUp() {
  StopRoutine(positionPopUpRoutine_);
  positionPopUpRoutine_ = StartRoutine(showPositionPopUp());
}

void GamePlay::restartLapPopUp() {
  StopRoutine(lapPopUpRoutine_);
  lapPopUpRoutine_ = StartRoutine(showLapPopUp());
}

void GamePlay::setPointer(Transform* t) {
  if (!pointer || !t) return;
  // The marker leaves the previous car and is placed 2 units above the new one in world space.
  // Only then is it attached, so that it travels with that car.
  pointer->SetParent(nullptr, true);
  pointer->setPosition(t->position() + glm::vec3(0.0f, 2.0f, 0.0f));
  pointer->SetParent(t, true);
}

void GamePlay::ShowTargetOppInfo() {
  // targetColor counts from 1, so colour 3 reads entry 2 of both lists. A value outside either
  // list leaves the label as it was.
  if (!lapLabelInfo || targetColor < 1 || targetColor > static_cast<int>(colors.size()) ||
      targetColor > static_cast<int>(colorNames.size()))
    return;
  lapLabelInfo->color = colors[targetColor - 1];
  lapLabelInfo->text =
      "Smash " + std::to_string(toBeDestroyed) + " " + colorNames[targetColor - 1] + " cars";
}

}  // namespace game
