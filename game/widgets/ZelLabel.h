// A label of the showroom (car statistics, price, alerts): one legacy screen text with a
// small setter interface. Copies are made from ZellabelInstantiater's template.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class GUIText;
class Transform;
}  // namespace engine

namespace game {

class ZelLabel : public engine::Component {
 public:
  engine::Transform* self = nullptr;
  int iTag = 0;
  glm::vec2 position{0.0f};
  int opacity = 255;
  bool active = true;

  void Awake() override;

  void ZelLabelInitilize(engine::Transform* placement, glm::vec2 position, const std::string& text,
                         float size);
  void SetFontSize(float size);
  void setString(const std::string& text);
  void setPosition(glm::vec2 value);
  void setAnchor(engine::TextAnchor anchor);
  void setAlignment(engine::TextAlignment alignment);
  void setColor(glm::vec4 colour);
  void setOpacity(float value);
  void setShadowColor(glm::vec4) {}  // labels draw no shadow
  void setFont(engine::FontStyle font);
  void setActive(bool value);

  // The screen text of `self`, created on it when missing.
  engine::GUIText* text() const;
};

}  // namespace game
