/*
 * Shows the promotion tiles in one of two ways. ShowAd with an anchor starts Rotate, which puts
 * one ready tile at a time at that anchor and counts an impression for it; ShowAd without one
 * moves the tiles to the origin of their parents and runs no rotation. Both begin with HideAd, and
 * the shared flag isAdActive tells which way is in force. The static calls go to the one claimed
 * instance, and do nothing or return null while there is none.
 */
#include "game/promo/AppPromoCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/promo/AppPromoButton.h"
#include "game/promo/AppPromoFrame.h"
#include "game/promo/AppPromoTransform.h"
#include "game/promo/PromoRules.h"

namespace game {

using namespace engine;

AppPromoCanvas* AppPromoCanvas::instance = nullptr;

void AppPromoCanvas::ShowAdStatic(Transform* anchor) {
  if (instance) instance->ShowAd(anchor);
}

void AppPromoCanvas::HideAdStatic() {
  if (instance) instance->HideAd();
}

Transform* AppPromoCanvas::getPauseScreenAdTransform() {
  return instance ? instance->gamePauseTransform : nullptr;
}
Transform* AppPromoCanvas::getWinScreenAdTransform() {
  return instance ? instance->gameWonTransform : nullptr;
}
Transform* AppPromoCanvas::getLostScreenAdTransform() {
  return instance ? instance->gameLostTransform : nullptr;
}
Transform* AppPromoCanvas::getGameMainScreenTransform() {
  return instance ? instance->gameMainScreenTransform : nullptr;
}

// The first canvas claims the instance and survives scene loads. A later one destroys itself only
// if the ads are already ready; otherwise it stays without becoming the instance.
void AppPromoCanvas::Awake() {
  if (!instance) {
    instanceSlot_.Claim(this);
    GameObject::DontDestroyOnLoad(&gameObject());
  } else if (AppPromoTransform::isAdReadyStatic) {
    GameObject::Destroy(&gameObject());
  }
}

void AppPromoCanvas::ShowAd(Transform* anchor) {
  HideAd();
  // False lets Rotate run, as it ends once the flag is true. HideAd may just have switched the
  // object off and has stopped the old rotation, so activating and starting the new one must come
  // after it.
  AppPromoTransform::isAdActive = false;
  gameObject().SetActive(true);
  StartRoutine(Rotate(0.0, anchor));
}

void AppPromoCanvas::ShowAd() {
  HideAd();
  AppPromoTransform::isAdActive = true;
  gameObject().SetActive(true);
  for (AppPromoFrame* frame : appPromoFrames)
    if (auto* tile = frame->gameObject().GetComponentInChildren<AppPromoButton>(true))
      tile->transform().localPosition = glm::vec3(0.0f);
  StopAllRoutines();
}

void AppPromoCanvas::HideAd() {
  const auto& frames = AppPromoTransform::appPromoFramesStatic;
  Log("appPromoFrames ", frames.size());
  for (const Ref<AppPromoFrame>& frame : frames)
    if (frame) frame->transform().localPosition = kPromoFarAway;
  // Until the ads are ready the object stays active and only the wish to hide it is recorded.
  if (AppPromoTransform::isAdReadyStatic)
    gameObject().SetActive(false);
  else
    AppPromoTransform::hideAfterAdReady = true;
  StopAllRoutines();
}

// The canvas's rotation at an anchor, in real time: the race may be paused.
Routine AppPromoCanvas::Rotate(double delay, Transform* anchor) {
  for (;;) {
    co_await WaitRealtime(delay);
    if (AppPromoTransform::isAdActive) co_return;
    // The number moves on before the checks, so a tile that is not ready loses its turn and the
    // next round tries the following number.
    AppPromoTransform::ShowAdNumber = NextShowAdNumber(AppPromoTransform::ShowAdNumber);
    if (!gameObject().activeSelf()) {
      delay = kPromoRetrySeconds;
      continue;
    }
    MoveTilesAway();
    const int n = AppPromoTransform::ShowAdNumber;
    AppPromoButton* tile = AppPromoTransform::TileOf(n);
    if (tile && AppPromoTransform::isShownReady(n) && anchor) {
      tile->Place(anchor->position(), AppPromoTransform::width, AppPromoTransform::height, true);
      delay = AppPromoTransform::changeAdAfterSecondsStatic;
      tile->IncreaseImpressionCount();
    } else {
      // Fetches the picture again for a later turn; a tile that has no address yet sends no
      // request.
      if (tile) tile->GetTexture(tile->imageURL, tile->PromoAppDetailsIndex1);
      delay = kPromoRetrySeconds;
    }
  }
}

}  // namespace game
