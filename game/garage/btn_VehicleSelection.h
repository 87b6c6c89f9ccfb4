// The showroom's tab, paint, tyre and upgrade buttons. A tab opens its page; a paint or tyre
// button shows its colour, glows with its price while the car does not own it and asks the
// showroom to put it on (or sell it); an upgrade button shows the next step's price and asks
// for the upgrade until the value reaches its maximum.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"
#include "game/garage/GarageButtons.h"

namespace game {

class ZelLabel;
class ZoomingGUINew;

class btn_VehicleSelection : public GarageButton {
 public:
  static constexpr int kTab = 1;
  static constexpr int kPaint = 2;
  static constexpr int kTyre = 3;
  static constexpr int kUpgrade = 4;

  int btnType = kTab;
  int btnNumber = 0;
  engine::TexturePtr normalTexture;
  engine::TexturePtr glowTexture;
  ZelLabel* priceLabel = nullptr;
  int upgradePriceLocal = 0;
  std::vector<glm::vec4> colours;  // a paint's or tyre set's colour on each car, index = car - 1

  void Start() override;
  void Update() override;
  void OnTouchDown() override;
  void OnTap() override;

 private:
  void draw(bool shown);
  void showPrice(bool shown);
  ZoomingGUINew* zoom_ = nullptr;
};

}  // namespace game
