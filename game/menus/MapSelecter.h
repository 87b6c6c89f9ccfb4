// Keeps only the mini-map of the selected level in the race scene.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace game {

using namespace engine;

class MapSelecter : public Component {
 public:
  std::vector<GameObject*> maps;  // index = level - 1

  void Awake() override;
};

}  // namespace game
