#include "game/scenes/Scenes.h"

namespace game {

bool RegisterScenes(engine::SceneManager& /*scenes*/, const std::string& /*dataDir*/,
                    std::string& /*error*/) {
  return true;
}

}  // namespace game
