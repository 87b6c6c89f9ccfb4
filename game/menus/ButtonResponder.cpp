/*
 * Carries out the action picked by buttonNumber after playing the click sound. Each handled case
 * settles the promo ad first, shown for the main menu and hidden otherwise, and then changes scene
 * or, for kNext, hands over to RaceCompletedStats. A number outside the cases only clicks.
 */
#include "game/menus/ButtonResponder.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/menus/LevelsManager.h"
#include "game/promo/AppPromoCanvas.h"
#include "game/results/RaceCompletedStats.h"
#include "game/state/SoundBase.h"

namespace game {

using namespace engine;

// Only these two kinds follow the unlock replay. With no LevelsManager in the scene they are
// enabled.
void ButtonResponder::OnUpdate() {
  if (buttonNumber != kMainMenu && buttonNumber != kLevelSelection) return;
  const LevelsManager* levels = LevelsManager::agent;
  isEnabled = !(levels && levels->animationFlag == LevelsManager::kUnlocking);
}

void ButtonResponder::respondToButtonClick() {
  PlayBankSound(&SoundBase::click);
  SceneManager& scenes = Engine::Get().scenes;
  AudioSource* music = SoundBase::Instance ? SoundBase::Instance->audio() : nullptr;
  switch (buttonNumber) {
    case kNext:
      AppPromoCanvas::HideAdStatic();
      if (RaceCompletedStats::agent) RaceCompletedStats::agent->respondToNextButton();
      break;
    case kMainMenu:
      AppPromoCanvas::ShowAdStatic(AppPromoCanvas::getGameMainScreenTransform());
      scenes.LoadScene("MainMenu");
      break;
    case kRestart:
      AppPromoCanvas::HideAdStatic();
      // The mute flag is cleared before the active scene is loaded again by its own name.
      if (music) music->mute = false;
      scenes.LoadScene(scenes.GetActiveScene().name);
      break;
    case kLevelSelectionStopMusic:
      AppPromoCanvas::HideAdStatic();
      // Music that is not playing is left as it is, including its mute flag.
      if (music && music->isPlaying()) {
        music->mute = false;
        music->Stop();
      }
      scenes.LoadScene("LevelSelection");
      break;
    case kLevelSelection:
      AppPromoCanvas::HideAdStatic();
      scenes.LoadScene("LevelSelection");
      break;
    default:
      break;
  }
}

}  // namespace game
