/*
 * Builds the promotion canvas and the pieces that menus use to reach it. AddPromoPlaceholder only
 * stores the canvas template and its settings on a component; the canvas itself is made when that
 * template is run. It then holds four anchor points and a set of frames, each frame with one tile
 * that has a portrait and a landscape shape. The frames begin off screen and have to be moved to
 * an anchor or placeholder to be seen. AddOutsideLinks is separate from all this and builds a row
 * of link buttons.
 */
#include "game/content/ui/PromoTemplates.h"

#include <string>

#include "engine/core/Config.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/web/GifPlayer.h"
#include "game/content/ui/MenuPieces.h"
#include "game/content/ui/UiPieces.h"
#include "game/promo/AppPromoButton.h"
#include "game/promo/AppPromoCanvas.h"
#include "game/promo/AppPromoFrame.h"
#include "game/promo/AppPromoTransform.h"
#include "game/promo/MoreApps_Invoke.h"
#include "game/promo/PromoRules.h"
#include "game/promo/RateUs_Invoke.h"
#include "game/promo/Share_Invoke.h"

namespace game {

using namespace engine;

namespace {

const glm::vec2 kMiddle{0.5f, 0.5f};
// Over every other screen, the pause screen and the crash pop-up included.
constexpr int kPromoCanvasOrder = 90;
const glm::vec4 kTileBackground{0.05f, 0.06f, 0.10f, 0.92f};
constexpr glm::vec2 kLinkSize{200, 72};
// Measured from centre to centre, so buttons 200 wide have 20 between them.
constexpr float kLinkSpacing = 220.0f;

// An anchor is a point: the frame placed there is centred on it.
Transform* MakeAnchor(const std::string& name, Transform& canvas, glm::vec2 anchor,
                      glm::vec2 position) {
  RectTransform* rect = MakeRect(name, canvas, anchor, position, {0, 0});
  // The pivot is set to the middle so that the point itself, not a corner of the frame, is what
  // the position describes.
  rect->setPivot(kMiddle);
  return &rect->transform();
}

// Both the backing and the picture of a shape are made here, at full tile size, and each is
// switched on separately.
RawImage* MakePicture(const std::string& name, Transform& parent, glm::vec4 colour) {
  RectTransform* rect = MakeRect(name, parent, kMiddle, {0, 0}, kPromoTileSize);
  auto* picture = rect->gameObject().AddComponent<RawImage>();
  picture->color = colour;
  rect->gameObject().SetActive(false);  // until a picture arrives
  return picture;
}

// One of a tile's shapes ("Portrait", "LandScape"): a clear button over its background and
// its picture, so only the shape of the button on show is drawn.
GameObject* MakeShape(const std::string& shape, AppPromoButton& tile, RawImage*& background,
                      RawImage*& picture) {
  // The face is fully transparent but still takes presses, so the whole tile area can be tapped
  // whatever the picture covers. Background and picture are its children, so hiding the face hides
  // the complete shape.
  Image* face =
      MakeImage(shape + "Button", tile.transform(), kMiddle, {0, 0}, kPromoTileSize, glm::vec4(0.0f));
  face->gameObject().AddComponent<PromoTileButton>()->tile = &tile;
  // The two reference parameters are the tile's own fields, so these lines wire the tile as they
  // build. The background comes first so that it lies behind the picture and shows around one that
  // does not fill the tile.
  background = MakePicture("Rimage" + shape + "Background", face->transform(), kTileBackground);
  picture = MakePicture("Rimage" + shape, face->transform(), glm::vec4(1.0f));
  picture->gameObject().AddComponent<GifPlayer>();
  return &face->gameObject();
}

AppPromoFrame* MakeFrame(int n, Transform& canvas) {
  RectTransform* frameRect =
      MakeRect("AppPromoFrame_" + std::to_string(n), canvas, kMiddle, {0, 0}, kPromoTileSize);
  auto* frame = frameRect->gameObject().AddComponent<AppPromoFrame>();
  RectTransform* tileRect =
      MakeRect("PromoTile_" + std::to_string(n), frameRect->transform(), kMiddle, {0, 0}, kPromoTileSize);
  auto* tile = tileRect->gameObject().AddComponent<AppPromoButton>();
  // The number counts from 0 and matches the frame's index in appPromoFrames, as well as the
  // ending of both object names.
  tile->adNumber = n;
  tile->portraitButton =
      MakeShape("Portrait", *tile, tile->RimagePortraitBackground, tile->RimagePortrait);
  tile->LandScapeButton =
      MakeShape("LandScape", *tile, tile->RimageLandScapeBackground, tile->RimageLandScape);
  // The frame is parked out of sight instead of being deactivated, so its components stay active
  // while it waits.
  frame->transform().setPosition(kPromoFarAway);
  return frame;
}

}  // namespace

Template AppPromoCanvasTemplate() {
  return [] {
    GameObject* object = MakeCanvas("AppPromoCanvas", kPromoCanvasOrder);
    auto* canvas = object->AddComponent<AppPromoCanvas>();
    Transform& root = object->transform();
    canvas->gamePauseTransform = MakeAnchor("PromoPauseAnchor", root, kMiddle, {0, -240});
    // The tile's centre is 160 in and 110 down from the corner. Half a tile is 135 by 90, so a
    // margin of 25 at the side and 20 at the top remains. The main screen's anchor mirrors this at
    // the bottom.
    canvas->gameWonTransform = MakeAnchor("PromoWonAnchor", root, {1, 1}, {-160, -110});
    canvas->gameLostTransform = MakeAnchor("PromoLostAnchor", root, {1, 1}, {-160, -110});
    canvas->gameMainScreenTransform =
        MakeAnchor("PromoMainScreenAnchor", root, {1, 0}, {-160, 110});
    // Frames are added in the order of their numbers, which keeps index and adNumber equal.
    for (int n = 0; n < kPromoFrameCount; ++n) canvas->appPromoFrames.push_back(MakeFrame(n, root));
    return object;
  };
}

// The size given here is that of the placeholder's rect; the frames in the template are built at
// kPromoTileSize whatever is passed.
AppPromoTransform* AddPromoPlaceholder(Transform& canvas, glm::vec2 anchor, glm::vec2 position,
                                       glm::vec2 size) {
  RectTransform* rect = MakeRect("AppPromoTransform", canvas, anchor, position, size);
  rect->setPivot(kMiddle);
  auto* placeholder = rect->gameObject().AddComponent<AppPromoTransform>();
  // Handing over the template builds nothing yet. This and the settings below must be set before
  // the placeholder starts, since it makes the canvas then.
  placeholder->canvasTemplate = AppPromoCanvasTemplate();
  placeholder->isAndroid = Config::GetBool("promo.isAndroid");
  placeholder->AppID = Config::GetString("app.id");
  placeholder->DeletePrefs = Config::GetBool("dev.promoDeletePrefs");
  placeholder->changeAdAfterSeconds = kChangeAdAfterSeconds;
  return placeholder;
}

OutsideLinks AddOutsideLinks(Transform& canvas, glm::vec2 anchor, glm::vec2 position) {
  // The row is 660 wide and the buttons reach from -320 to 320, so 10 is left at each end. The
  // middle pivot centres the row on the given position.
  RectTransform* row = MakeRect("OutsideLinks", canvas, anchor, position, {3 * kLinkSpacing, kLinkSize.y});
  row->setPivot(kMiddle);
  Transform& r = row->transform();
  OutsideLinks links;
  const glm::vec4 colour{0.12f, 0.38f, 0.85f, 0.95f};
  const glm::vec4 held{0.09f, 0.28f, 0.64f, 1.0f};
  links.rateUs = MakeButtonFace("RateUs", r, kMiddle, {-kLinkSpacing, 0}, kLinkSize, "RATE", 30, colour)
                     ->gameObject()
                     .AddComponent<RateUs_Invoke>();
  links.rateUs->rateus_url = Config::GetString("links.rateUsUrl");
  links.share = MakeButtonFace("Share", r, kMiddle, {0, 0}, kLinkSize, "SHARE", 30, colour)
                    ->gameObject()
                    .AddComponent<Share_Invoke>();
  // Share reads the same configuration entry as Rate, so changing that address changes both
  // buttons.
  links.share->rateus_url = Config::GetString("links.rateUsUrl");
  links.moreApps =
      MakeButtonFace("MoreApps", r, kMiddle, {kLinkSpacing, 0}, kLinkSize, "MORE GAMES", 26, colour)
          ->gameObject()
          .AddComponent<MoreApps_Invoke>();
  links.moreApps->moreApps_url = Config::GetString("links.moreAppsUrl");
  // The three pointers have different types, and a braced list in a loop needs a single one, hence
  // the casts to their common base. The loop must come after all three are made.
  for (ButtonListener* button : {static_cast<ButtonListener*>(links.rateUs),
                                 static_cast<ButtonListener*>(links.share),
                                 static_cast<ButtonListener*>(links.moreApps)})
    button->heldColor = held;

  // Centred 72 above the row's middle and 44 high, the notice begins at 50, which is 14 above the
  // buttons' top edge at 36.
  Text* notice = MakeText("ShareNotice", r, kMiddle, {0, kLinkSize.y}, {3 * kLinkSpacing, 44},
                          "Store link copied to the clipboard", 28, {1, 1, 1, 1},
                          TextAnchor::MiddleCenter);
  notice->raycastTarget = false;
  notice->gameObject().SetActive(false);
  // The share button gets the hidden notice as an object, so it can switch it on after a share.
  links.share->notice = &notice->gameObject();
  return links;
}

}  // namespace game
