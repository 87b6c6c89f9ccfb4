// The rate button of the menus: opens this game's page in the app store.
#pragma once

#include <string>

#include "game/race/ButtonListener.h"

namespace game {

class RateUs_Invoke : public ButtonListener {
 public:
  std::string rateus_url;  // this game's store page (links.rateUsUrl unless the scene sets one)

  void OnButtonClicked() override;
  void OpenRateUsURL();
};

}  // namespace game
