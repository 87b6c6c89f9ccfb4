/*
 * Passes a click on to the platform's URL opener with rateus_url, then logs that address.
 */
#include "game/promo/RateUs_Invoke.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace game {

using namespace engine;

void RateUs_Invoke::OnButtonClicked() {
  OpenRateUsURL();
}

void RateUs_Invoke::OpenRateUsURL() {
  Platform::OpenURL(rateus_url);
  Log("RateUs ", rateus_url);
}

}  // namespace game
