/*
 * Turns the callbacks of one on-screen button into writes to the fields of GamePlay::agent, with
 * buttonNumber choosing which field. Press and hold share pressed(), while exit and click take the
 * value back, so an input lasts as long as the finger does. Nitro is a single action on click, key
 * or pad button, and all three end in assignNitro(). The race controller is looked up anew in each
 * call, and without one the input calls do nothing.
 */
#include "game/race/ButtonResponder_Controls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "game/actors/Player.h"
#include "game/race/GamePlay.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundBase.h"

namespace game {

using namespace engine;

namespace {
constexpr float kRight = 1.0f;
constexpr float kLeft = -1.0f;
constexpr float kNitroRallyKnockOut = 100.0f;
constexpr float kNitroPursuit = 25.0f;
}  // namespace

// With tilt control the phone's lean steers, so both steering buttons are hidden; the nitro button
// goes too, but only in Smash & Crash.
void ButtonResponder_Controls::OnStart() {
  GamePlay* race = GamePlay::agent;
  if (!race || race->control_type != GamePlay::Tilt) return;
  const bool steering = buttonNumber == kSteerRight || buttonNumber == kSteerLeft;
  const bool smashNitro = buttonNumber == kNitro && race->gameType == kGameTypeSmashAndCrash;
  if (steering || smashNitro) gameObject().SetActive(false);
}

void ButtonResponder_Controls::pressed() {
  GamePlay* race = GamePlay::agent;
  if (!race) return;
  switch (buttonNumber) {
    case kAccelerate:
      race->inputVertical = 1.0f;
      race->inputFlag = 1;
      break;
    case kSteerRight:
      race->inputRLButtons = kRight;
      break;
    case kSteerLeft:
      race->inputRLButtons = kLeft;
      break;
    default:
      break;
  }
}

void ButtonResponder_Controls::OnButtonDown() {
  pressed();
}

void ButtonResponder_Controls::OnButtonHold() {
  pressed();
}

void ButtonResponder_Controls::OnButtonExit() {
  GamePlay* race = GamePlay::agent;
  if (!race) return;
  if (buttonNumber == kAccelerate) race->inputVertical = 0.0f;
  // Clears the steering only if it still holds this button's own value. If the finger has slid
  // from right to left and the left button has already written -1, the late exit of the right
  // button leaves that -1 alone.
  if (buttonNumber == kSteerRight && race->inputRLButtons == kRight) race->inputRLButtons = 0.0f;
  if (buttonNumber == kSteerLeft && race->inputRLButtons == kLeft) race->inputRLButtons = 0.0f;
}

void ButtonResponder_Controls::OnButtonClicked() {
  respondToButtonClick();
}

void ButtonResponder_Controls::respondToButtonClick() {
  GamePlay* race = GamePlay::agent;
  if (!race) return;
  switch (buttonNumber) {
    case kAccelerate:
      race->inputVertical = 0.0f;
      break;
    case kSteerRight:
      if (race->inputRLButtons == kRight) race->inputRLButtons = 0.0f;
      break;
    case kSteerLeft:
      if (race->inputRLButtons == kLeft) race->inputRLButtons = 0.0f;
      break;
    // Nitro is spent here and not in pressed(), which also runs on hold and would use up a charge
    // on each of those calls.
    case kNitro:
      assignNitro();
      break;
    default:
      break;
  }
}

void ButtonResponder_Controls::OnUpdate() {
  GamePlay* race = GamePlay::agent;
  const bool paused = race && race->isPaused != 0;
  // The controls sit under the pause screen: while the race is frozen they take no presses.
  isEnabled = !paused;
  showOnlyWithoutPad();
  const bool nitroAsked = Input::GetKeyDown(kNitroKey) || Input::GetPadButtonDown(kNitroPadButton);
  // The key is polled by the nitro button alone; if the other buttons reacted as well, one key
  // press would cost several charges.
  if (buttonNumber == kNitro && !paused && nitroAsked) assignNitro();
}

// With no charge left it returns before the jolt and the sound. The amount is assigned, not added,
// so a second charge refills nitro to 100 in Rally or Knock-Out, or 25 in pursuit, instead of
// stacking.
void ButtonResponder_Controls::assignNitro() {
  GamePlay* race = GamePlay::agent;
  if (!race || race->nitroCount <= 0) return;
  race->nitroCount -= 1;
  if (Player* car = GamePlay::player) {
    // The callback runs after the shake has ended, when this button may be gone, so it holds a Ref
    // and tests it first.
    Ref<ButtonResponder_Controls> self(this);
    Tween::ShakeRotation(&car->gameObject(), {0.2f, 1.0f, 0.2f}, 0.5f,
                         {.ease = Ease::linear, .onComplete = [self] {
                            if (self) self->Reset();
                          }});
  }
  if (race->gameType == kGameTypeRally || race->gameType == kGameTypeKnockOut)
    race->nitro = kNitroRallyKnockOut;
  else if (race->gameType == kGameTypeCopPursuit)
    race->nitro = kNitroPursuit;
  PlayBankSound(&SoundBase::nitroLaunch);
}

void ButtonResponder_Controls::Reset() {
  // The identity rotation drops whatever tilt the shake left. The player is looked up again, as
  // the car may have gone since the shake began.
  if (Player* car = GamePlay::player) car->transform().localRotation = glm::quat(1, 0, 0, 0);
  Log("Reserttttttt");
}

}  // namespace game
