// The more-games button of the menus: opens the publisher's page in the app store.
#pragma once

#include <string>

#include "game/race/ButtonListener.h"

namespace game {

class MoreApps_Invoke : public ButtonListener {
 public:
  std::string moreApps_url;  // the publisher's store page (links.moreAppsUrl by default)

  void OnButtonClicked() override;
  void OpenMoreAppsURL();
};

}  // namespace game
