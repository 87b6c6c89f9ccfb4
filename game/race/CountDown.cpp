/*
 * Counts down to the start of a race and then opens it by setting raceStatus to kRacing, the state
 * GamePlay's update waits for before it moves the road. Awake paints the light red, Start hides
 * the text by scaling it to zero, and the startCountDown routine does all the timing, with
 * showTick drawing one step at a time. Outside Rally and Knock-Out the routine is not started and
 * the text stays at zero scale.
 */
#include "game/race/CountDown.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalGradientEffect.h"
#include "game/race/GamePlay.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundBase.h"

namespace game {

using namespace engine;

namespace {
constexpr float kDefaultInterval = 0.5f;
constexpr float kQuickInterval = 0.15f;  // without the camera intro
constexpr double kCameraIntroSeconds = 2.0;
constexpr glm::vec4 kRedLight{1, 0, 0, 0.5f};
constexpr glm::vec4 kGreenLight{0, 1, 0, 0.5f};

// A float such as 0.15f lies a hair above its decimal value, enough to make a wait miss the
// frame it should end on; waits are timed on the decimal value the scene gave.
double Seconds(float seconds) {
  // Rounds to six decimals: 0.15f, stored as about 0.150000006, becomes 0.15.
  return std::nearbyint(static_cast<double>(seconds) * 1e6) / 1e6;
}
}  // namespace

void CountDown::Awake() {
  paintSignal(kRedLight);
}

void CountDown::paintSignal(glm::vec4 colour) {
  if (!signal) return;
  auto* renderer = signal->gameObject().GetComponentInChildren<MeshRenderer>(true);
  if (renderer && renderer->material) renderer->material->color = colour;
}

void CountDown::Start() {
  if (interval == 0.0f) interval = kDefaultInterval;
  const GamePlay* race = GamePlay::agent;
  if (race && (race->gameType == kGameTypeRally || race->gameType == kGameTypeKnockOut))
    StartRoutine(startCountDown());
  // The routine started above waits before its first showTick, so the full size is stored here
  // before a tick needs it as the tween's target.
  actualScale = transform().localScale;
  transform().localScale = glm::vec3(0.0f);
}

// With the intro, an interval of 0.5 and maxValue 3, the numbers come at 2.5, 3.0 and 3.5 seconds
// and "GO!" at 4.0. Without the intro the interval is replaced by 0.15, whatever the scene set,
// and "GO!" comes at 0.6.
Routine CountDown::startCountDown() {
  GamePlay* race = GamePlay::agent;
  if (race && race->animateCamera)
    co_await Wait(kCameraIntroSeconds);  // the camera's intro flight
  else
    interval = kQuickInterval;

  // Runs down to 0 inclusive, because showTick draws 0 as "GO!".
  for (int i = maxValue; i >= 0; --i) {
    co_await Wait(Seconds(interval));
    showTick(i);
  }
  // Looked up again, since the controller may have changed during the waits.
  race = GamePlay::agent;
  if (race) {
    Log("raceStatus ", race->raceStatus);
    race->raceStatus = GamePlay::kRacing;
  }
  paintSignal(kGreenLight);

  co_await Wait(Seconds(interval));
  Tween::ScaleTo(&gameObject(), glm::vec3(0.0f), interval / 5.0f, {.ease = Ease::easeInSine});
  co_await Wait(Seconds(interval * 3.0f));
  if (signal) {
    GameObject::Destroy(&signal->gameObject());
    // Cleared so that paintSignal finds no light instead of a destroyed one.
    signal = nullptr;
  }
}

void CountDown::showTick(int i) {
  auto* gradient = GetComponent<VerticalGradientEffect>();
  auto* label = GetComponent<Text>();
  if (i > 0) {
    if (gradient) {
      gradient->topColor = {192.0f / 255.0f, 0, 0, 1};
      gradient->bottomColor = {64.0f / 255.0f, 0, 0, 1};
    }
    if (label) label->text = std::to_string(i);
    PlayBankSound(&SoundBase::countdown);
  } else {
    if (gradient) {
      gradient->topColor = {0, 192.0f / 255.0f, 0, 1};
      gradient->bottomColor = {0, 64.0f / 255.0f, 0, 1};
    }
    if (label) label->text = "GO!";
    PlayBankSound(&SoundBase::goNow);
  }
  // Back to zero so that each step pops up afresh. The growth takes a fifth of the interval, 0.1
  // of 0.5 seconds, and is over well before the next step.
  transform().localScale = glm::vec3(0.0f);
  Tween::ScaleTo(&gameObject(), actualScale, interval / 5.0f, {.ease = Ease::easeOutBack});
}

}  // namespace game
