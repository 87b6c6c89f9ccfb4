/*
 * Awake keeps the normal picture and Start the full rectangle; a press changes both on the
 * GUITexture, and release puts the stored ones back. Subclasses supply the shrink amounts and, if
 * they wish, a pressed picture.
 */
#include "game/widgets/PressFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/GUITexture.h"

namespace game {

using namespace engine;

void PressFeedback::Awake() {
  picture_ = GetComponent<GUITexture>();
  if (picture_) normalTexture = picture_->texture;
}

void PressFeedback::Start() {
  if (picture_) {
    const Rect& r = picture_->pixelInset;
    ActualX = r.x;
    ActualY = r.y;
    ActualWidth = r.width;
    ActualHeight = r.height;
  }
  flag = 0;
  // Called last, because the shrink amounts are worked out from the rectangle stored above.
  setShrink();
}

void PressFeedback::OnMouseDown() {
  if (flag != 0 || !picture_) return;
  if (TexturePtr glow = pressedTexture()) picture_->texture = glow;
  const float w = picture_->pixelInset.width;
  const float h = picture_->pixelInset.height;
  picture_->pixelInset = {ActualX + (ActualWidth - w) * 0.5f, ActualY + (ActualHeight - h) * 0.5f,
                          w - width, h - height};
  pressed_ = true;
}

void PressFeedback::OnMouseUp() {
  release();
}

void PressFeedback::OnMouseDrag() {
  // pressed_ limits this to a press in progress, so dragging on outside the picture restores it
  // only once.
  if (pressed_ && picture_ && !picture_->HitTest(Input::mousePosition())) release();
}

void PressFeedback::release() {
  // Cleared before the flag test, so the press ends even if the feedback was turned off meanwhile.
  pressed_ = false;
  if (flag != 0 || !picture_) return;
  picture_->texture = normalTexture;
  picture_->pixelInset = {ActualX, ActualY, ActualWidth, ActualHeight};
}

}  // namespace game
