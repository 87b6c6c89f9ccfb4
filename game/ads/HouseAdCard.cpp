/*
 * Countdown drives the bar and the texts from the seconds left, and at zero sets ended_, which
 * halts the car in Update. Widgets left null are skipped.
 */
#include "game/ads/HouseAdCard.h"

#include <cmath>
#include <string>

#include "engine/core/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

using namespace engine;

namespace {
constexpr float kCarSpeed = 260.0f;  // card units per second
}

void HouseAdCard::Countdown(float secondsLeft) {
  // Fills as time runs out: 4 seconds left of 10 gives 0.6. A length of zero shows a full bar
  // instead of dividing.
  if (progress) progress->fillAmount = length > 0.0f ? 1.0f - secondsLeft / length : 1.0f;
  if (secondsLeft > 0.0f) {
    // Rounded up, so 0.3 seconds left still reads 1.
    if (countdown) countdown->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft)));
    return;
  }
  ended_ = true;
  if (countdown) countdown->text = "Reward earned!";
  if (caption) caption->text = "Close the video to collect it";
}

void HouseAdCard::Update() {
  if (!car || ended_) return;
  // Real time: the video plays whatever the game's time scale.
  driven_ = std::fmod(driven_ + kCarSpeed * Time::unscaledDeltaTime(), laneWidth);
  car->setAnchoredPosition({driven_ - laneWidth * 0.5f, car->anchoredPosition().y});
}

}  // namespace game
