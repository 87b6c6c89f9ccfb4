// Keeps only the mini-map of the selected level in the race scene.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace game {

class MapSelecter : public engine::Component {
 public:
  std::vector<engine::GameObject*> maps;  // index = level - 1

  void Awake() override;
};

}  // namespace game
