// The showroom's alert picture: shows picture N of eight for StaticAlertGUI::currentAlert = N.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace engine {
class GUITexture;
}

namespace game {

class StaticAlertGUI : public engine::Component {
 public:
  static int currentAlert;

  engine::TexturePtr normalTexture1, normalTexture2, normalTexture3, normalTexture4, normalTexture5,
      normalTexture6, normalTexture7, normalTexture8;
  // Scene data.
  int serial1 = 0, serial2 = 0, serial3 = 0, serial4 = 0, serial5 = 0, serial6 = 0, serial7 = 0,
      serial8 = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Picture n (1..8); null outside.
  engine::TexturePtr normalTexture(int n) const;

 private:
  engine::GUITexture* picture_ = nullptr;
};

}  // namespace game
