/*
 * Turns pointer input into button events, frame by frame. Update clears isRecting, readTouches or
 * readMouse sets it again while a pointer keeps the button pressed, and holdOrLeave compares it
 * with isSelected to begin or end the hold. A release inside a held button ends in click; sliding
 * off or moving the button ends in leave. The buttons share isSomeoneSelected, which lets a press
 * that began on one of them slide onto another. The hit area and the animations rest on the full
 * scale and size recorded in Start.
 */
#include "game/race/ButtonListener.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Focusable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace game {

using namespace engine;

int ButtonListener::isSomeoneSelected = 0;

namespace {
constexpr float kHeldScale = 0.8f;
constexpr float kShrinkSeconds = 0.7f;
constexpr float kSpringBackSeconds = 0.5f;
// A held button that moves further than this (a scrolling list) lets go.
constexpr float kMoveTolerance = 2.0f;
}  // namespace

void ButtonListener::Awake() {
  Focusable::Mark(gameObject());
  OnAwake();
}

void ButtonListener::showOnlyWithoutPad() {
  if (rawImageComponent) rawImageComponent->setEnabled(!Input::padInUse());
}

void ButtonListener::Start() {
  rawImageComponent = GetComponent<RawImage>();
  imageComponent = GetComponent<Image>();
  isEnabled = true;
  if (imageComponent) normalColor = imageComponent->color;
  if (rawImageComponent) normalColor = rawImageComponent->color;
  if (rawImageComponent && rawImageComponent->texture)
    buttonClicked = buttonUp = buttonExit = rawImageComponent->texture;
  if (heldTexture) buttonEnter = buttonDown = buttonHold = heldTexture;
  isSelected = 0;
  // The flag is static and outlives a scene, so a press left over from earlier buttons is dropped
  // here.
  isSomeoneSelected = 0;
  mouseStatus = 0;
  rectTransform = GetComponent<RectTransform>();
  // measure multiplies by this scale, so it is taken first, before a hold can shrink the button.
  ActualScale = transform().localScale;
  measure();
  OnStart();
}

void ButtonListener::measure() {
  measuredScreen_ = {Screen::width(), Screen::height()};
  if (!rectTransform) return;
  measuredSize_ = rectTransform->sizeDelta;
  // rect() lays the canvas out first, so the scales below are this screen's.
  const Rect r = rectTransform->rect();
  // The size is built from the parent's scale and ActualScale, not from the button's current
  // scale, which a hold shrinks. A rectangle 200 wide under a parent scale of 0.5 gives 100
  // pixels, held or not.
  const Transform* parent = transform().parent();
  const glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1.0f);
  ActualWidth = r.width * parentScale.x * ActualScale.x;
  ActualHeight = r.height * parentScale.y * ActualScale.y;
}

Rect ButtonListener::hitRect() const {
  const glm::vec2 at(transform().position());
  if (!rectTransform) return {at.x, at.y, 0.0f, 0.0f};
  // The transform sits on the pivot; the full-size rectangle's centre is off it by the
  // pivot's distance from the middle.
  const glm::vec2 size(ActualWidth, ActualHeight);
  // With pivot x 1, width 100 and position x 300, the centre is 300 - 0.5 * 100 = 250 and the left
  // edge 200.
  const glm::vec2 centre = at + (glm::vec2(0.5f) - rectTransform->pivot()) * size;
  return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

void ButtonListener::Update() {
  // Runs even while the button is disabled, so an override can switch isEnabled back on;
  // ButtonResponderPause relies on this.
  OnUpdate();
  if (!isEnabled || transform().localScale.x == 0.0f) return;
  if (measuredScreen_ != glm::ivec2(Screen::width(), Screen::height()) ||
      (rectTransform && rectTransform->sizeDelta != measuredSize_))
    measure();

  const Rect hit = hitRect();
  isRecting = 0;
  if (Input::isMobilePlatform())
    readTouches(hit);
  else
    readMouse(hit);
  holdOrLeave();
  if (isSelected == 1) {
    OnButtonHold();
    show(buttonHold);
    if (heldColor.a != 0.0f) tint(heldColor);
  }
}

void ButtonListener::pressBegan(glm::vec2 p, const Rect& hit) {
  if (!hit.Contains(p)) return;
  isRecting = 1;
  isSomeoneSelected = 1;
  OnButtonDown();
  show(buttonDown);
}

// wasSelected outlives isSelected, so a press that slid off the button still gets its up event,
// once per hold. On a click this comes before OnButtonClicked.
void ButtonListener::pointerUp() {
  if (wasSelected != 1) return;
  OnButtonUp();
  wasSelected = 0;
  show(buttonUp);
}

void ButtonListener::readTouches(const Rect& hit) {
  const int count = Input::touchCount();
  if (count == 0) {
    // isRecting stays 0 on this path, so holdOrLeave lets go of a button that was still held.
    isSomeoneSelected = 0;
    return;
  }
  for (int i = 0; i < count; ++i) {
    const Touch touch = Input::GetTouch(i);
    const glm::vec2 p = touch.position;
    const bool inside = hit.Contains(p);
    switch (touch.phase) {
      case TouchPhase::Began:
        pressBegan(p, hit);
        break;
      case TouchPhase::Stationary:
        if (inside && isSomeoneSelected == 1) isRecting = 1;
        break;
      case TouchPhase::Moved:
        // A finger that first touched down away from the buttons does not trigger them by sliding
        // over one.
        if (inside && isSomeoneSelected == 1) {
          isRecting = 1;
          OnButtonEnter();
          show(buttonEnter);
        }
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        pointerUp();
        if (inside && isSelected == 1) {
          isSelected = 0;
          releaseAnimation();
          click();
        }
        break;
    }
  }
}

void ButtonListener::readMouse(const Rect& hit) {
  const glm::vec2 p = Input::mousePosition();
  const bool inside = hit.Contains(p);
  // Update has just cleared isRecting. Restoring it for a held button keeps the enter event below
  // from repeating each frame and lets the branch after it notice the pointer leaving.
  if (isSelected == 1) isRecting = 1;
  if (Input::GetButtonDown("Fire1")) {
    mouseStatus = 1;
    pressBegan(p, hit);
  }
  if (Input::GetButtonUp("Fire1")) {
    mouseStatus = 0;
    pointerUp();
    if (inside && isSelected == 1) {
      isSelected = 0;
      releaseAnimation();
      click();
    }
    // Nothing is pressed any more: a button still held here (the pointer left it in the
    // frame of the release) is left below rather than kept held until the next press.
    isRecting = 0;
    isSomeoneSelected = 0;
  }
  if (mouseStatus == 1 && isSomeoneSelected == 1) {
    if (inside && isRecting == 0) {
      isRecting = 1;
      OnButtonEnter();
      show(buttonEnter);
    } else if (!inside && isRecting == 1) {
      isRecting = 0;
    }
  }
}

void ButtonListener::holdOrLeave() {
  const glm::vec3 position = transform().position();
  // Checked before isRecting, so a list scrolled by 3 pixels lets go even with the finger still
  // inside. isSelected is then 0, and lifting the finger there gives no click.
  if (wasSelected == 1 && glm::length(position - PositionBackUp) > kMoveTolerance) {
    isRecting = 0;
    leave();
  } else if (isRecting == 1) {
    // Only the first frame of a hold gets here; later frames would otherwise restart the tween and
    // move PositionBackUp along with the button.
    if (isSelected == 0) {
      isSelected = 1;
      wasSelected = 1;
      PositionBackUp = position;
      if (scaleOnHold) {
        Tween::Stop(&gameObject());
        Tween::ScaleTo(&gameObject(), ActualScale * kHeldScale, kShrinkSeconds,
                       {.ease = Ease::easeOutElastic});
      }
    }
  } else {
    leave();
  }
}

void ButtonListener::leave() {
  // Idle buttons come through here every frame; this test limits the exit event to one per hold.
  if (isSelected != 1) return;
  isSelected = 0;
  releaseAnimation();
  OnButtonExit();
  if (heldColor.a != 0.0f) tint(normalColor);
  show(buttonExit);
}

void ButtonListener::releaseAnimation() {
  if (!scaleOnHold) return;
  Tween::Stop(&gameObject());
  Tween::ScaleTo(&gameObject(), ActualScale, kSpringBackSeconds, {.ease = Ease::easeOutElastic});
}

// The colour and picture are set after the event, so they replace what an override put there.
void ButtonListener::click() {
  OnButtonClicked();
  if (imageComponent) imageComponent->color = normalColor;
  if (rawImageComponent && heldColor.a != 0.0f) rawImageComponent->color = normalColor;
  show(buttonClicked);
}

// An empty picture leaves the current one in place.
void ButtonListener::show(const TexturePtr& picture) {
  if (picture && rawImageComponent) rawImageComponent->texture = picture;
}

void ButtonListener::tint(const glm::vec4& colour) {
  if (imageComponent) imageComponent->color = colour;
  if (rawImageComponent) rawImageComponent->color = colour;
}

}  // namespace game
