/*
 * Rotates the promotion tiles over the placeholder while the canvas is not driving them. Start
 * runs PlaceholderStart, which makes a canvas copy and records the placeholder's position and
 * size. adReady then shows the first tile and starts Rotate, which advances ShowAdNumber each
 * turn. TileOf looks tiles up in appPromoFramesStatic, filled only from the first copy, so later
 * scenes reuse tiles already downloaded. isAdActive decides whether a Rotate chain goes on, and
 * showingAds keeps adReady from starting another once one is showing.
 */
#include "game/promo/AppPromoTransform.h"

#include "engine/core/Config.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/promo/AppPromoButton.h"
#include "game/promo/AppPromoCanvas.h"
#include "game/promo/AppPromoFrame.h"
#include "game/promo/PromoRules.h"

namespace game {

using namespace engine;

namespace {
constexpr double kCanvasDelaySeconds = 0.3;
}  // namespace

// Starts at 2 because PlaceholderStart advances it before use: (2 + 1) % 3 = 0, so frame 0 comes
// first.
int AppPromoTransform::ShowAdNumber = 2;
std::vector<Ref<AppPromoFrame>> AppPromoTransform::appPromoFramesStatic;
AppPromoTransform* AppPromoTransform::instance = nullptr;
Ref<AppPromoCanvas> AppPromoTransform::appPromoCanvas;
bool AppPromoTransform::isAppAndroid = true;
std::string AppPromoTransform::AppIDStatic;
int AppPromoTransform::changeAdAfterSecondsStatic = 5;
int AppPromoTransform::delayBetweenAdSecondsStatic = 0;
bool AppPromoTransform::DeletePrefsStatic = false;
glm::vec3 AppPromoTransform::framePosition{0.0f};
float AppPromoTransform::width = 0.0f;
float AppPromoTransform::height = 0.0f;
bool AppPromoTransform::isAdActive = true;
bool AppPromoTransform::isAdReadyStatic = false;
bool AppPromoTransform::hideAfterAdReady = false;

// Leaves instance and the settings copied by Awake as they are; the shared app id pool is emptied
// too.
void AppPromoTransform::ResetRunState() {
  ShowAdNumber = 2;
  appPromoFramesStatic.clear();
  appPromoCanvas = nullptr;
  isAdActive = true;
  isAdReadyStatic = false;
  hideAfterAdReady = false;
  framePosition = glm::vec3(0.0f);
  width = height = 0.0f;
  AppPromoButton::splittedAppIDsArray.clear();
}

// Null for a number out of range as well as for a frame without a tile, so callers must check.
AppPromoButton* AppPromoTransform::TileOf(int n) {
  if (n < 0 || n >= static_cast<int>(appPromoFramesStatic.size())) return nullptr;
  AppPromoFrame* frame = appPromoFramesStatic[n].get();
  return frame ? frame->gameObject().GetComponentInChildren<AppPromoButton>(true) : nullptr;
}

bool AppPromoTransform::isShownReady(int n) {
  const AppPromoButton* tile = TileOf(n);
  return tile && tile->hasDecodedGif();
}

void MoveTilesAway() {
  for (int n = 0; n < kPromoFrameCount; ++n)
    if (AppPromoButton* tile = AppPromoTransform::TileOf(n)) tile->transform().setPosition(kPromoFarAway);
}

void AppPromoTransform::Awake() {
  instanceSlot_.Claim(this);
  isAppAndroid = isAndroid;
  delayBetweenAdSecondsStatic = delayBetweenAdSeconds;
  changeAdAfterSecondsStatic = changeAdAfterSeconds;
  AppIDStatic = AppID;
  DeletePrefsStatic = DeletePrefs;
}

void AppPromoTransform::Start() {
  StartRoutine(PlaceholderStart());
}

Routine AppPromoTransform::PlaceholderStart() {
  // Advances before the wait, so each new placeholder moves on one frame even if no canvas gets
  // made.
  ShowAdNumber = NextShowAdNumber(ShowAdNumber);
  co_await Wait(kCanvasDelaySeconds);
  if (!canvasTemplate) co_return;
  GameObject* copy = Engine::Get().world.Instantiate(canvasTemplate);
  AppPromoCanvas* canvas = copy->GetComponent<AppPromoCanvas>();
  appPromoCanvas = canvas;
  copy->SetActive(true);
  framePosition = transform().position();
  // Without a RectTransform the width and height of the previous placeholder stay in force.
  if (auto* rect = GetComponent<RectTransform>()) {
    width = rect->rect().width;
    height = rect->rect().height;
  }
  if (!canvas) co_return;
  // Only an empty list is filled: TileOf keeps pointing at the first copy's tiles, whatever copies
  // follow.
  if (appPromoFramesStatic.empty()) {
    for (AppPromoFrame* frame : canvas->appPromoFrames) {
      if (auto* tile = frame->gameObject().GetComponentInChildren<AppPromoButton>(true))
        tile->transform().setPosition(kPromoFarAway);
      appPromoFramesStatic.emplace_back(frame);
    }
    // No rotation begins here; that is left to a call of adReady.
    co_return;
  }
  AppPromoButton* current = TileOf(ShowAdNumber);
  if (!current || !current->hasPicture()) co_return;
  // These are the new copy's own tiles, not the ones TileOf returns.
  for (AppPromoFrame* frame : canvas->appPromoFrames)
    if (auto* tile = frame->gameObject().GetComponentInChildren<AppPromoButton>(true))
      tile->transform().setPosition(glm::vec3(0.0f));
  adReady(ShowAdNumber);
}

void AppPromoTransform::HideLiveCanvas() {
  if (AppPromoCanvas* canvas = AppPromoCanvas::instance) canvas->HideAd();
}

void AppPromoTransform::adReady(int index) {
  Log("adReady ", index);
  if (!hideAfterAdReady) HideLiveCanvas();
  AppPromoCanvas* canvas = AppPromoCanvas::instance;
  if (!canvas || !canvas->gameObject().activeSelf()) {
    // Without an active canvas nothing can be shown yet, so Rotate keeps checking; showingAds
    // stays false.
    StartRoutine(Rotate(changeAdAfterSeconds));
    return;
  }
  if (index == ShowAdNumber && isAdActive && !showingAds && isShownReady(index)) {
    showingAds = true;
    AppPromoButton* tile = TileOf(index);
    tile->Place(framePosition, width, height, false);
    tile->IncreaseImpressionCount();
    // Waits the full interval first, so the tile just placed gets its whole turn.
    StartRoutine(Rotate(changeAdAfterSeconds));
    isAdReadyStatic = true;
    return;
  }
  if (showingAds) return;
  showingAds = true;
  if (AppPromoButton* tile = TileOf(index)) tile->GetTexture(tile->imageURL, tile->PromoAppDetailsIndex1);
  // No delay here, but Rotate advances first: if tile 0 is not decoded, tile 1 is tried next.
  StartRoutine(Rotate(0.0));
}

// One chain of the placeholder's rotation; it ends once the canvas has taken over.
Routine AppPromoTransform::Rotate(double delay) {
  for (;;) {
    co_await Wait(delay);
    if (!hideAfterAdReady) HideLiveCanvas();
    if (!isAdActive) co_return;
    const AppPromoCanvas* canvas = AppPromoCanvas::instance;
    if (!canvas || !canvas->gameObject().activeSelf()) {
      // Waits without advancing, so no frame loses its turn while there is no active canvas.
      delay = changeAdAfterSeconds;
      continue;
    }
    ShowAdNumber = NextShowAdNumber(ShowAdNumber);
    MoveTilesAway();
    AppPromoButton* tile = TileOf(ShowAdNumber);
    if (tile && isShownReady(ShowAdNumber)) {
      // Read again each turn so that tiles follow a placeholder that has moved; the size stays as
      // PlaceholderStart read it.
      framePosition = transform().position();
      tile->Place(framePosition, width, height, false);
      delay = changeAdAfterSeconds;
      tile->IncreaseImpressionCount();
    } else {
      if (tile) tile->GetTexture(tile->imageURL, tile->PromoAppDetailsIndex1);
      // The next pass advances again, so an undecoded tile 1 is followed by tile 2 after a second.
      // Until then no tile is on screen, as MoveTilesAway has already run.
      delay = kPromoRetrySeconds;
    }
  }
}

// Sets the flag only; a Rotate chain that has already ended is not started again.
void AppPromoTransform::showAd() {
  isAdActive = true;
}

// Moves the buttons and images as well as the tile, by local position.
void AppPromoTransform::HideAd() {
  isAdActive = false;
  for (int n = 0; n < kPromoFrameCount; ++n) {
    AppPromoButton* tile = TileOf(n);
    if (!tile) continue;
    for (GameObject* piece : {tile->portraitButton, tile->LandScapeButton})
      if (piece) piece->transform().localPosition = kPromoFarAway;
    for (RawImage* piece : {tile->RimagePortrait, tile->RimageLandScape})
      if (piece) piece->transform().localPosition = kPromoFarAway;
    tile->transform().localPosition = kPromoFarAway;
  }
}

void AppPromoTransform::CancelRotation() {
  StopAllRoutines();
}

}  // namespace game
