/*
 * Loads by build index, so it depends on scene order.
 */
#include "game/menus/ChangeScene.h"

#include "engine/core/Engine.h"

namespace game {

void ChangeScene::nextScene() {
  engine::Engine::Get().scenes.LoadScene(0);
}

}  // namespace game
