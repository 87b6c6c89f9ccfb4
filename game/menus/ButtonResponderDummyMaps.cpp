/*
 * Stores its level as the selected one, then loads the race scene; a number above 8 does nothing.
 */
#include "game/menus/ButtonResponderDummyMaps.h"

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "game/state/PrefKeys.h"

namespace game {

void ButtonResponderDummyMaps::respondToButtonClick() {
  if (buttonNumber > kHighestLevel) return;
  engine::PlayerPrefs::SetInt(kSelectedLevel, buttonNumber);
  engine::Engine::Get().scenes.LoadScene("GamePlay");
}

}  // namespace game
