/*
 * Pauses the race on a tap, a key, a gamepad button or the loss of the application's focus. All of
 * these go through OnButtonClicked, which checks that the race can be paused, and then pauseGame,
 * which lets only the first request through to pauseTheGame and the advertisements. The state
 * itself is GamePlay's isPaused, shared with the resume button, and OnUpdate derives isEnabled
 * from it each frame.
 */
#include "game/race/ButtonResponderPause.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/JCBridge.h"
#include "game/promo/AppPromoCanvas.h"
#include "game/race/ButtonResponderResume.h"
#include "game/race/GamePlay.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundBase.h"

namespace game {

using namespace engine;

ButtonResponderPause* ButtonResponderPause::agent = nullptr;

namespace {
// Cop Pursuit and Smash & Crash have no lap read-out above the button: it moves up by this
// much of the screen height.
constexpr float kRaiseInPursuitAndSmash = 50.0f / 768.0f;
}  // namespace

void ButtonResponderPause::OnAwake() {
  agentSlot_.Claim(this);
}

void ButtonResponderPause::OnStart() {
  if (blackBg) blackBg->gameObject().SetActive(false);
  if (!audioListener) audioListener = Engine::Get().world.FindObjectOfType<AudioListener>();
  rt = rectTransform;
  const GamePlay* race = GamePlay::agent;
  if (race && (race->gameType == kGameTypeCopPursuit || race->gameType == kGameTypeSmashAndCrash)) {
    glm::vec3 p = transform().position();
    // On a screen 1536 pixels high this is 1536 * 50 / 768 = 100 pixels. The hit area follows, as
    // hitRect reads the current position.
    p.y += static_cast<float>(Screen::height()) * kRaiseInPursuitAndSmash;
    transform().setPosition(p);
  }
}

void ButtonResponderPause::OnButtonClicked() {
  const GamePlay* race = GamePlay::agent;
  // Keys and focus changes call this directly, without the base class's own checks, so the button
  // may be hidden here.
  if (!gameObject().activeInHierarchy() || !race) return;
  if (race->raceStatus == GamePlay::kWaiting || race->raceStatus == GamePlay::kFinished) return;
  if (SoundBase* bank = SoundBase::Instance)
    if (AudioSource* source = bank->audio(); source && source->isPlaying()) source->mute = true;
  PlayBankSound(&SoundBase::click);
  pauseGame();
}

void ButtonResponderPause::pauseGame() {
  const GamePlay* race = GamePlay::agent;
  // A repeated request, such as a focus loss on the pause screen, stops here and asks for no
  // second advertisement.
  if (!race || race->isPaused != 0) return;
  pauseTheGame();
  if (AppPromoCanvas::instance) AppPromoCanvas::ShowAdStatic(AppPromoCanvas::getPauseScreenAdTransform());
  JCBridge::LaunchAdInterstitial();
}

void ButtonResponderPause::pauseTheGame() {
  if (audioListener) audioListener->setEnabled(false);
  if (blackBg) blackBg->gameObject().SetActive(true);
  if (GamePlay* race = GamePlay::agent) race->isPaused = 1;
  if (Tween::IsTweening(&gameObject())) Tween::PauseAll();
}

// The base class calls this before it tests isEnabled, so the keys still work while the button is
// disabled, and P can end the pause.
void ButtonResponderPause::OnUpdate() {
  showOnlyWithoutPad();
  const GamePlay* race = GamePlay::agent;
  if (!race) return;
  if (race->isPaused == 1) isEnabled = false;
  if (race->isPaused == 0) isEnabled = true;

  const bool start = Input::GetPadButtonDown(kPausePadButton);
  const bool p = Input::GetKeyDown(kPauseKeys[1]);
  // Pausing sets isPaused to 1, but the else keeps the same key press from reaching the resume
  // branch in this frame.
  if (race->isPaused == 0 && (start || p || Input::GetKeyDown(kPauseKeys[0]))) {
    OnButtonClicked();
  } else if (race->isPaused == 1 && (start || p) && blackBg && blackBg->gameObject().activeSelf() &&
             resumeButton) {
    // Escape on the pause screen is its back button, which is the resume button already.
    resumeButton->OnButtonClicked();
  }
}

void ButtonResponderPause::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) OnButtonClicked();
}

void ButtonResponderPause::OnApplicationPause(bool paused) {
  if (paused) OnButtonClicked();
}

}  // namespace game
