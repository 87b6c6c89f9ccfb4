/*
 * Passes a click on to the platform's URL opener with moreApps_url, then logs that address.
 */
#include "game/promo/MoreApps_Invoke.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace game {

using namespace engine;

void MoreApps_Invoke::OnButtonClicked() {
  OpenMoreAppsURL();
}

void MoreApps_Invoke::OpenMoreAppsURL() {
  Platform::OpenURL(moreApps_url);
  Log("MoreApps ", moreApps_url);
}

}  // namespace game
