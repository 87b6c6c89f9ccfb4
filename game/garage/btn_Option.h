// The showroom's steering switch: each tap swaps between tilt and touch steering, stored as
// "ControlsType" for the race, and the caption says which one is on.
#pragma once

#include "engine/render/Texture.h"
#include "game/garage/GarageButtons.h"

namespace engine {
class GUIText;
}

namespace game {

class btn_Option : public GarageButton {
 public:
  engine::TexturePtr normalTexture;      // tilt steering
  engine::TexturePtr lockNormalTexture;  // touch steering
  engine::GUITexture* button = nullptr;  // the button's own picture (its object's when unset)
  engine::GUIText* label = nullptr;      // the caption
  engine::TexturePtr targetNormalTexture;
  float ConstantPercentage = 5.5f;
  float height = 0.0f;
  float width = 0.0f;
  float ActualHeight = 0.0f;
  float ActualWidth = 0.0f;
  float ActualX = 0.0f;
  float ActualY = 0.0f;

  void Start() override;
  void OnTouchDown() override;
  void OnMouseDrag() override;
  void OnTap() override;

 private:
  void look(const engine::TexturePtr& picture, const char* caption);
  void restore();
};

}  // namespace game
