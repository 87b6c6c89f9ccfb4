/*
 * Watches the player's crash flags each frame and runs the pop-up that follows a crash. Control
 * goes from Update through checkCrash to ShowCrashedAlert, which pauses the race; a button then
 * reaches ResumeGame, RestartGame or LevelSelection through ButtonResponderCrash. The car's two
 * hit flags open the pop-up and the race's isPaused keeps it from opening twice, so resuming has
 * to change the flags as well as lift the pause.
 */
#include "game/actors/CrashedAlert.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/actors/Player.h"
#include "game/ads/JCBridge.h"
#include "game/promo/AppPromoCanvas.h"
#include "game/race/GamePlay.h"
#include "game/state/SoundBase.h"

namespace game {

using namespace engine;

CrashedAlert* CrashedAlert::agent = nullptr;

namespace {
const glm::vec3 kShakeAmount{0.2f, 0.25f, 0.15f};
constexpr float kShakeSeconds = 0.25f;

// Only fresh hits count. The resumed values are left out, which keeps the pop-up closed once
// ResumeGame lifts the pause.
bool CrashFlagged(const Player* car) {
  return car && (car->sideHitFlag == Player::kHitRight || car->sideHitFlag == Player::kHitLeft ||
                 car->opponentHitFlag == Player::kHealthGone);
}
}  // namespace

void CrashedAlert::Awake() {
  agentSlot_.Claim(this);
}

void CrashedAlert::Start() {
  if (crashAlert) crashAlert->gameObject().SetActive(false);
}

void CrashedAlert::Update() {
  checkCrash();
}

void CrashedAlert::checkCrash() {
  const GamePlay* race = GamePlay::agent;
  if (race && race->isPaused == 0 && CrashFlagged(GamePlay::player))
    StartRoutine(ShowCrashedAlert());
}

// Prefers the main camera's listener and searches the world when that camera is missing or has
// none; callers must allow for null.
AudioListener* CrashedAlert::listener() const {
  if (Camera* camera = Camera::main())
    if (auto* ears = camera->GetComponent<AudioListener>()) return ears;
  return Engine::Get().world.FindObjectOfType<AudioListener>();
}

Routine CrashedAlert::ShowCrashedAlert() {
  if (AppPromoCanvas::instance) AppPromoCanvas::ShowAdStatic(AppPromoCanvas::getLostScreenAdTransform());
  Log("CrashedAlert");
  JCBridge::LaunchAdInterstitial();
  if (Camera* camera = Camera::main())
    Tween::ShakePosition(&camera->gameObject(), kShakeAmount, kShakeSeconds);
  // Paused at once, so the next frames do not open the pop-up again.
  if (GamePlay* race = GamePlay::agent) race->isPaused = 1;
  // Longer than the 0.25 s shake, so the camera has settled when the pop-up appears.
  co_await Wait(0.3);
  if (crashAlert) crashAlert->gameObject().SetActive(true);
  if (AudioListener* ears = listener()) ears->setEnabled(false);
}

void CrashedAlert::ResumeGame() {
  if (AppPromoCanvas::instance) AppPromoCanvas::HideAdStatic();
  if (AudioListener* ears = listener()) ears->setEnabled(true);
  if (crashAlert) crashAlert->gameObject().SetActive(false);
  GamePlay* race = GamePlay::agent;
  Player* car = GamePlay::player;
  if (car) {
    // Each side has its own resumed value, so the side that was hit can still be told until
    // ResetSideHitFlag clears it.
    if (car->sideHitFlag == Player::kHitRight) car->sideHitFlag = Player::kResumedRight;
    if (car->sideHitFlag == Player::kHitLeft) car->sideHitFlag = Player::kResumedLeft;
    if (car->opponentHitFlag == Player::kHealthGone) {
      car->opponentHitFlag = Player::kHealthResumed;
      // Done only for a crash by lost health; a side hit leaves race->health alone here.
      if (race) race->health = race->actualHealth;
    }
  }
  // Must not be lifted while a flag still holds a hit value, or the next Update would open the
  // pop-up again.
  if (race) race->isPaused = 0;
  if (car) car->restartResetReduceHealth();
  StartRoutine(ResetSideHitFlag());
}

void CrashedAlert::RestartGame() {
  if (AppPromoCanvas::instance) AppPromoCanvas::HideAdStatic();
  SceneManager& scenes = Engine::Get().scenes;
  // Restarting reloads the current scene by name, so no race state is put back by hand.
  scenes.LoadScene(scenes.GetActiveScene().name);
}

void CrashedAlert::LevelSelection() {
  if (AppPromoCanvas::instance) AppPromoCanvas::HideAdStatic();
  if (SoundBase* bank = SoundBase::Instance)
    if (AudioSource* source = bank->audio(); source && source->isPlaying()) {
      // Cleared along with the stop, so a muted source does not stay silent for whatever plays on
      // it next.
      source->mute = false;
      source->Stop();
    }
  Engine::Get().scenes.LoadScene("LevelSelection");
}

Routine CrashedAlert::ResetSideHitFlag() {
  co_await Wait(0.6);
  // Looked up after the wait instead of being held across it.
  if (Player* car = GamePlay::player) {
    car->sideHitFlag = Player::kNoSideHit;
    car->opponentHitFlag = Player::kNoOpponentHit;
  }
}

void ButtonResponderCrash::OnButtonClicked() {
  CrashedAlert* target = alert ? alert : CrashedAlert::agent;
  // Leaves before the click sound, so a hidden button or one without a pop-up does nothing at all.
  if (!gameObject().activeInHierarchy() || !target) return;
  PlayBankSound(&SoundBase::click);
  switch (action) {
    case Resume:
      target->ResumeGame();
      break;
    case Restart:
      target->RestartGame();
      break;
    case Levels:
      target->LevelSelection();
      break;
  }
}

}  // namespace game
