// The showroom's steering switch: each tap swaps between tilt and touch steering, stored as
// "ControlsType" for the race, and the caption says which one is on. The shrink while pressed
// is the ZoomingGUINew on the same picture (5.5 %, its lower-left corner kept).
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
  engine::TexturePtr targetNormalTexture;  // the look of the current setting

  void Start() override;
  void OnTouchDown() override;
  void OnTap() override;

 private:
  void look(const engine::TexturePtr& picture, const char* caption);
};

}  // namespace game
