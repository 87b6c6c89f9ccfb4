// A bar that remembers its layout at start (scale, anchored position, size) for others to
// restore; the last one started is ZelBarUpdater::agent.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class RectTransform;
}

namespace game {

class ZelBarUpdater : public engine::Component {
 public:
  static ZelBarUpdater* agent;

  int number = 0;
  engine::RectTransform* rect = nullptr;
  glm::vec3 ActualScale{1.0f};
  glm::vec2 ActualPosition{0.0f};
  glm::vec2 ActualSize{0.0f};

  void Start() override;

 private:
  engine::SceneSingleton<ZelBarUpdater> agentSlot_{agent};
};

}  // namespace game
