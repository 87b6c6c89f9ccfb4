// The promotion pieces a menu builder puts on its canvas: the promotion placeholder (which
// makes the promotion canvas of AppPromoCanvasTemplate on its first start), the row of
// outside-link buttons (rate, share, more games) with the share notice, and the canvas
// template itself with its three frames, tiles and four anchors.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/World.h"

namespace engine {
class Transform;
}

namespace game {

class AppPromoTransform;
class MoreApps_Invoke;
class RateUs_Invoke;
class Share_Invoke;

// The size every tile is drawn at unless a placeholder says otherwise.
inline constexpr glm::vec2 kPromoTileSize{270.0f, 180.0f};
// Seconds a tile stays on screen before the next one.
inline constexpr int kChangeAdAfterSeconds = 5;

// The promotion canvas "AppPromoCanvas": frames "AppPromoFrame_0".."_2", each with its tile
// "PromoTile_0".."_2", and the anchors "PromoPauseAnchor" (below the pause screen's resume
// button), "PromoWonAnchor" and "PromoLostAnchor" (top right), "PromoMainScreenAnchor"
// (bottom right).
engine::Template AppPromoCanvasTemplate();

// The placeholder "AppPromoTransform" on a menu canvas, centred at position from anchor
// (fractions of the canvas): the tiles are drawn this size, here, while it drives them. Its
// settings come from the configuration (promo.isAndroid, app.id, dev.promoDeletePrefs).
AppPromoTransform* AddPromoPlaceholder(engine::Transform& canvas, glm::vec2 anchor,
                                       glm::vec2 position, glm::vec2 size = kPromoTileSize);

struct OutsideLinks {
  RateUs_Invoke* rateUs = nullptr;
  Share_Invoke* share = nullptr;
  MoreApps_Invoke* moreApps = nullptr;
};
// The buttons "RateUs", "Share" and "MoreApps" side by side, the row centred at position
// from anchor, with the share notice "ShareNotice" above the row (hidden until a share).
// Addresses come from the configuration (links.rateUsUrl, links.moreAppsUrl).
OutsideLinks AddOutsideLinks(engine::Transform& canvas, glm::vec2 anchor, glm::vec2 position);

}  // namespace game
