/*
 * Computes the screen rectangle of a smart banner and hands callers the engine's ad network,
 * storing a recording one as the service when a lookup finds none, so later lookups have one to
 * find.
 */
#include "engine/platform/AdNetwork.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/RecordingAdNetwork.h"

namespace engine {

int SmartBannerHeight(int screenHeight) { return std::max(32, screenHeight / 20); }

Rect BannerScreenRect(AdPosition position, glm::ivec2 screen) {
  // On a screen 1920 pixels high the height is 1920 / 20 = 96, so a top banner starts at y = 1824;
  // at 480 high, 24 is raised to 32.
  const auto height = static_cast<float>(SmartBannerHeight(screen.y));
  const bool top = position == AdPosition::Top || position == AdPosition::TopLeft ||
                   position == AdPosition::TopRight;
  // A smart banner spans the whole width, so the corner positions only pick the edge.
  return {0.0f, top ? static_cast<float>(screen.y) - height : 0.0f,
          static_cast<float>(screen.x), height};
}

const char* AdPositionName(AdPosition position) {
  switch (position) {
    case AdPosition::Bottom: return "bottom";
    case AdPosition::BottomLeft: return "bottom left";
    case AdPosition::BottomRight: return "bottom right";
    case AdPosition::Top: return "top";
    case AdPosition::TopLeft: return "top left";
    case AdPosition::TopRight: return "top right";
  }
  return "?";
}

AdNetwork& MobileAds::network() {
  Engine& engine = Engine::Get();
  if (AdNetwork* network = engine.service<AdNetwork>()) return *network;
  return engine.setService<AdNetwork>(std::make_shared<RecordingAdNetwork>());
}

}  // namespace engine
