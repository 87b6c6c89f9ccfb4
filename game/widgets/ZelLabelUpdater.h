// A placeholder label: with number 1 it keeps reading "---".
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "game/widgets/NumberFormats.h"

namespace engine {
class Text;
}

namespace game {

class ZelLabelUpdater : public engine::Component {
 public:
  static constexpr int kPlaceholder = 1;

  int number = 0;
  glm::vec3 ActualScale{1.0f};
  // Kept with the label's scene values; nothing reads them.
  int fadeFlag = -1;
  float lowest = 100.0f;
  float highest = 0.0f;
  float timer = 0.0f;

  void Start() override;
  void Update() override;

  static std::string stringIn00xFormat(int n) { return game::stringIn00xFormat(n); }
  static std::string stringIn00xxxFormat(int n) { return game::stringIn00xxxFormat(n); }

 private:
  engine::Text* text_ = nullptr;
};

}  // namespace game
