/*
 * Moves a focus mark between on-screen buttons by keyboard or gamepad and presses them through
 * injected taps. Once per frame the Interface hook picks the live scope, gathers its visible
 * buttons, settles which one has the focus, and then applies back, direction and press input in
 * that order. Focus is remembered in the scope itself, while the ring state, last stick position,
 * last focus centre and repeat timer carry over between frames in the navigator. The button list
 * is rebuilt each frame, so indices into it hold for that frame only.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/FocusRules.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Focusable.h"
#include "engine/ui/UiWorld.h"

namespace engine {

namespace {

constexpr float kStickStep = 0.5f;  // a stick pushed past this moves the focus one button
// A direction held on moves the focus again after a wait, then at a steady beat.
constexpr double kRepeatDelay = 0.4;
constexpr double kRepeatEvery = 0.15;

// The walk starts at the object's own transform, so a root counts as below itself.
bool IsBelow(const GameObject& object, const GameObject& root) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

// Pushed past the step this frame and not the frame before.
bool StickPushed(float now, float before, float sign) {
  // Multiplying by sign lets one test serve both ways: with sign -1, going from -0.3 to -0.6
  // compares 0.3 and 0.6 with 0.5 and fires; staying at -0.6 does not.
  return now * sign >= kStickStep && before * sign < kStickStep;
}

}  // namespace

// The two vectors run in parallel: one index names a button and its rectangle. Both lookups give
// -1 when nothing matches, and Named takes the first of several equal names.
struct FocusNavigator::Buttons {
  std::vector<GameObject*> objects;
  std::vector<Rect> rects;
  int IndexOf(const GameObject* object) const {
    auto it = std::find(objects.begin(), objects.end(), object);
    return it == objects.end() ? -1 : static_cast<int>(it - objects.begin());
  }
  int Named(const std::string& name) const {
    for (size_t i = 0; i < objects.size(); ++i)
      if (objects[i]->name == name) return static_cast<int>(i);
    return -1;
  }
};

void FocusNavigator::EnsureInstalled() {
  Engine* engine = Engine::TryGet();
  // Makes repeated calls harmless: a second hook would run Frame twice per frame. The hook holds a
  // plain reference, so the service has to live as long as the hook can run.
  if (!engine || engine->service<FocusNavigator>()) return;
  FocusNavigator& navigator = engine->setService(std::make_shared<FocusNavigator>(*engine));
  engine->AddFrameHook(FramePhase::Interface, [&navigator] { navigator.Frame(); });
}

FocusNavigator* FocusNavigator::Current() {
  Engine* engine = Engine::TryGet();
  return engine ? engine->service<FocusNavigator>() : nullptr;
}

std::optional<Rect> FocusNavigator::ringRect() const {
  // ringShown() must be false while focused_ is null, since the next line dereferences it.
  if (!ringShown()) return std::nullopt;
  return VisibleOnScreenRect(*focused_);
}

FocusNavigator::Buttons FocusNavigator::Collect(FocusScope& scope) const {
  Buttons buttons;
  for (Focusable* mark : engine_.world.FindObjectsOfType<Focusable>()) {
    GameObject& object = mark->gameObject();
    if (!mark->enabled() || !IsBelow(object, scope.gameObject())) continue;
    if (std::optional<Rect> rect = VisibleOnScreenRect(object)) {
      buttons.objects.push_back(&object);
      buttons.rects.push_back(*rect);
    }
  }
  return buttons;
}

void FocusNavigator::SetFocus(FocusScope& scope, GameObject* button, bool byPlayer) {
  // Both records are updated before onFocus runs, so the callback sees the new focus. Focus
  // settled by Frame itself passes byPlayer false and stays silent.
  scope.focused = button;
  focused_ = button;
  if (button && byPlayer && scope.onFocus) scope.onFocus(*button);
}

void FocusNavigator::Frame() {
  InputState& input = engine_.input();
  const bool wasShown = shown_;
  shown_ = input.padInUse() || input.keysNavigating();
  // The vertical axis is negated so that up is positive, matching the directions below.
  const glm::vec2 stick(input.GetPadAxis("leftx"), -input.GetPadAxis("lefty"));
  const glm::vec2 stickBefore = lastStick_;
  // Stored before the early returns, so a stick already held over when a scope appears is not
  // taken for a new push.
  lastStick_ = stick;

  FocusScope* live = nullptr;
  for (FocusScope* s : FocusScope::All()) {
    const GameObject& object = s->gameObject();
    if (!s->enabled() || s->isDestroyed() || object.isDestroyed() || !object.activeInHierarchy())
      continue;
    // The highest layer wins; on equal layers the scope created last does.
    if (!live || s->layer > live->layer ||
        (s->layer == live->layer && s->creationIndex() > live->creationIndex()))
      live = s;
  }
  scope_ = live;
  focused_ = nullptr;
  if (!live) return;

  const Buttons buttons = Collect(*live);
  int at = buttons.IndexOf(live->focused.get());
  // The remembered button is no longer among the visible ones, so focus goes to the button nearest
  // its last centre. Failing that, the firstFocus names are tried in order, then the button
  // nearest the screen middle.
  if (at < 0 && live->focused) at = NearestFocus(buttons.rects, lastCentre_);
  if (at < 0)
    for (const std::string& name : live->firstFocus)
      if ((at = buttons.Named(name)) >= 0) break;
  if (at < 0) {
    const glm::vec2 middle(Screen::width() * 0.5f, Screen::height() * 0.5f);
    at = NearestFocus(buttons.rects, middle);
  }
  SetFocus(*live, at >= 0 ? buttons.objects[at] : nullptr, false);

  auto pressed = [&input](const char* key, const char* padButton) {
    return input.GetKeyDown(key) || input.GetPadButtonDown(padButton);
  };
  // Back works even with no focus or ring showing, and it ends the frame's handling whether or not
  // the back button is found.
  if (pressed("escape", "b")) {
    if (const int back = buttons.Named(live->backButton); back >= 0)
      input.InjectFocusTap(buttons.rects[back].center());
    return;
  }
  if (at < 0) return;

  glm::vec2 direction(0.0f);
  // Later tests overwrite earlier ones, so a diagonal becomes one direction: up and right together
  // give right.
  if (pressed("up", "dpup") || StickPushed(stick.y, stickBefore.y, 1.0f)) direction = {0, 1};
  if (pressed("down", "dpdown") || StickPushed(stick.y, stickBefore.y, -1.0f)) direction = {0, -1};
  if (pressed("left", "dpleft") || StickPushed(stick.x, stickBefore.x, -1.0f)) direction = {-1, 0};
  if (pressed("right", "dpright") || StickPushed(stick.x, stickBefore.x, 1.0f)) direction = {1, 0};
  // Held on: the same way again, after a wait and then at a beat.
  auto held = [&input](const char* key, const char* padButton) {
    return input.GetKey(key) || input.GetPadButton(padButton);
  };
  glm::vec2 holding(0.0f);
  if (held("up", "dpup") || stick.y >= kStickStep) holding = {0, 1};
  if (held("down", "dpdown") || stick.y <= -kStickStep) holding = {0, -1};
  if (held("left", "dpleft") || stick.x <= -kStickStep) holding = {-1, 0};
  if (held("right", "dpright") || stick.x >= kStickStep) holding = {1, 0};
  if (holding != holding_ || direction != glm::vec2(0.0f)) {
    holding_ = holding;
    repeatIn_ = kRepeatDelay;
  } else if (holding != glm::vec2(0.0f)) {
    // Unscaled time keeps the repeat independent of the time scale. Adding the interval rather
    // than assigning it carries the overshoot: at -0.01 the next wait is 0.14 s. A direction held
    // from 0 s repeats at about 0.4, 0.55 and 0.7 s, at most once per frame.
    repeatIn_ -= engine_.clock.unscaledDeltaTime;
    if (repeatIn_ <= 0.0) {
      direction = holding;
      repeatIn_ += kRepeatEvery;
    }
  }
  bool press = pressed("return", "a") || input.GetKeyDown("keypad enter");
  // After a touch or a click the first move only shows where the focus is.
  if (wasShown && direction != glm::vec2(0.0f)) {
    const int next = FocusStep(buttons.rects, at, direction);
    if (next >= 0) {
      at = next;
      SetFocus(*live, buttons.objects[at], true);
    } else if (live->PressedByPushingOn(buttons.objects[at]->name)) {
      // With no button further that way, the push itself can count as pressing the focused one.
      press = true;
    }
  }
  // Taken after any move, so a press in the same frame taps the newly focused button.
  lastCentre_ = buttons.rects[at].center();
  if (wasShown && press) input.InjectFocusTap(buttons.rects[at].center());
}

}  // namespace engine
