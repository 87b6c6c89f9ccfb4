// A legacy picture button that glows while pressed, keeping its size.
#pragma once

#include "game/widgets/PressFeedback.h"

namespace game {

class ZoomingGUIButtons : public PressFeedback {
 public:
  engine::TexturePtr glowTexture;

 protected:
  void setShrink() override { width = height = 0.0f; }
  engine::TexturePtr pressedTexture() const override { return glowTexture; }
};

}  // namespace game
