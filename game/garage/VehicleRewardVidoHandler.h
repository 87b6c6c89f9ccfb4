// The showroom's watch-video button: asks the rewarded-video controller to unlock the car on
// display. The showroom shows the button only while a controller exists and has a video.
#pragma once

#include "game/garage/GarageButtons.h"

namespace game {

class VehicleRewardVidoHandler : public GarageButton {
 public:
  void Start() override;
  void OnTap() override { WatchVideoAd(); }

  void WatchVideoAd();
};

}  // namespace game
