// Press feedback for a legacy screen-picture button: on press the picture may change and its
// rectangle shrinks about its centre by `width` x `height`; release or leaving restores it.
// A non-zero `flag` (set by the garage) turns the feedback off.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace engine {
class GUITexture;
}

namespace game {

class PressFeedback : public engine::Component {
 public:
  static constexpr float kDefaultPercentage = 5.5f;

  engine::TexturePtr normalTexture;
  int flag = 0;
  float ConstantPercentage = kDefaultPercentage;
  float height = 0.0f;
  float width = 0.0f;
  float ActualHeight = 0.0f;
  float ActualWidth = 0.0f;
  float ActualX = 0.0f;
  float ActualY = 0.0f;

  void Awake() override;
  void Start() override;
  void OnMouseDown() override;
  void OnMouseUp() override;
  void OnMouseDrag() override;  // leaving the picture while pressed counts as letting go

 protected:
  // The shrink amounts, from the rectangle at start.
  virtual void setShrink() = 0;
  // The picture shown while pressed (the normal one when null).
  virtual engine::TexturePtr pressedTexture() const { return nullptr; }

  engine::GUITexture* picture_ = nullptr;

 private:
  void release();
  bool pressed_ = false;
};

}  // namespace game
