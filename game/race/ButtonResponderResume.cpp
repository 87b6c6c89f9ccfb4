/*
 * Ends the pause by switching the listener back on, hiding the pause screen and clearing
 * GamePlay's isPaused, the flag the pause button sets. The sound comes back first, even when there
 * is no race.
 */
#include "game/race/ButtonResponderResume.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/promo/AppPromoCanvas.h"
#include "game/race/GamePlay.h"
#include "game/state/SoundBase.h"

namespace game {

using namespace engine;

void ButtonResponderResume::OnStart() {
  rt = rectTransform;
  if (!audioListener) audioListener = Engine::Get().world.FindObjectOfType<AudioListener>();
}

void ButtonResponderResume::OnButtonClicked() {
  if (audioListener) audioListener->setEnabled(true);
  if (AppPromoCanvas::instance) AppPromoCanvas::HideAdStatic();
  if (SoundBase* bank = SoundBase::Instance)
    if (AudioSource* source = bank->audio()) {
      // PlayOneShot uses this same source, so the mute the pause button may have set is lifted
      // before the click is played.
      source->mute = false;
      source->PlayOneShot(bank->click);
    }
  GamePlay* race = GamePlay::agent;
  if (!race) return;
  if (race->isPaused != 0) {
    if (blackBg) blackBg->gameObject().SetActive(false);
    race->isPaused = 0;
    if (Tween::IsTweening(&gameObject())) Tween::ResumeAll();
  } else {
    if (blackBg) blackBg->gameObject().SetActive(true);
    race->isPaused = 1;
  }
}

}  // namespace game
