/*
 * Turns a choice of mode into a stored game type and a move to level selection. The public methods
 * only pick the type and whether to click and show the overlay; play does the shared work.
 */
#include "game/menus/GUIEvents.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/promo/AppPromoCanvas.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundBase.h"

namespace game {

using namespace engine;

void GUIEvents::PlayRally() {
  Log("PlayRally");
  play(kGameTypeRally, true);
}

void GUIEvents::PlayKnockOut() {
  Log("PlayKnockOut");
  play(kGameTypeKnockOut, false);
}

void GUIEvents::PlayHP() {
  play(kGameTypeCopPursuit, true);
}

void GUIEvents::PlaySmashAndCrash() {
  play(kGameTypeSmashAndCrash, true);
}

void GUIEvents::play(int gameType, bool clickAndLoading) {
  if (clickAndLoading) PlayBankSound(&SoundBase::click);
  // Stored before the scene loads, since LevelsManager::Awake reads it for the ranks and heading.
  PlayerPrefs::SetInt(kGameType, gameType);
  if (clickAndLoading && loading) loading->SetActive(true);
  AppPromoCanvas::HideAdStatic();
  Engine::Get().scenes.LoadScene("LevelSelection");
}

}  // namespace game
