#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

namespace {

constexpr const char* kPadPrefix = "pad:";

std::string PadKey(const std::string& button) {
  return kPadPrefix + button;
}

bool IsPadKey(const std::string& key) {
  return key.starts_with(kPadPrefix);
}

bool IsNavigationKey(const std::string& key) {
  return key == "up" || key == "down" || key == "left" || key == "right" || key == "return" ||
         key == "escape";
}

constexpr float kAxisSensitivity = 3.0f;  // per second, toward a held direction
constexpr float kAxisGravity = 3.0f;      // per second, back to rest

float MoveToward(float value, float target, float step) {
  if (value < target) return std::min(value + step, target);
  return std::max(value - step, target);
}

// Joystick-style smoothing: pressing toward a side moves the value by the sensitivity,
// releasing lets it fall back by the gravity, and pressing the opposite side first snaps
// the value to 0 and then moves on from there in the same frame.
float SmoothAxis(float value, float target, float dt) {
  if (target == 0.0f) return MoveToward(value, 0.0f, kAxisGravity * dt);
  if (value * target < 0.0f) value = 0.0f;
  return MoveToward(value, target, kAxisSensitivity * dt);
}

}  // namespace

void InputState::InjectKey(const std::string& key, bool down) {
  Event e{};
  e.kind = Event::Key;
  e.key = key;
  e.down = down;
  queue_.push_back(std::move(e));
}

void InputState::InjectMouseMove(glm::vec2 position) {
  Event e{};
  e.kind = Event::MouseMove;
  e.position = position;
  queue_.push_back(std::move(e));
}

void InputState::InjectMouseButton(int button, bool down) {
  Event e{};
  e.kind = Event::MouseButton;
  e.id = button;
  e.down = down;
  queue_.push_back(std::move(e));
}

void InputState::InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
  Event e{};
  e.kind = Event::TouchEvent;
  e.id = fingerId;
  e.phase = phase;
  e.position = position;
  queue_.push_back(std::move(e));
}

void InputState::InjectPadButton(const std::string& button, bool down) {
  InjectKey(PadKey(button), down);
}

void InputState::SetPadAxis(const std::string& axis, float value) {
  value = std::clamp(value, -1.0f, 1.0f);
  if (std::abs(value) < kPadDeadZone) value = 0.0f;
  if (value != 0.0f) padInUse_ = true;
  padAxes_[axis] = value;
}

void InputState::InjectFocusTap(glm::vec2 position) {
  Event e{};
  e.focusTap = true;
  e.position = position;
  e.kind = Event::TouchEvent;
  e.id = kFocusTapFinger;
  e.phase = TouchPhase::Began;
  queue_.push_back(e);
  e.kind = Event::MouseMove;
  queue_.push_back(e);
  e.kind = Event::MouseButton;
  e.id = 0;
  e.down = true;
  queue_.push_back(e);
  e.down = false;
  queue_.push_back(e);
  e.kind = Event::TouchEvent;
  e.id = kFocusTapFinger;
  e.phase = TouchPhase::Ended;
  queue_.push_back(e);
}

void InputState::NoteHands(const Event& e) {
  const bool pointerPress = (e.kind == Event::MouseButton && e.down) ||
                            (e.kind == Event::TouchEvent && e.phase == TouchPhase::Began);
  if (pointerPress && !e.focusTap) padInUse_ = keysNavigating_ = false;
  if (e.kind == Event::Key && e.down) {
    if (IsPadKey(e.key)) padInUse_ = true;
    if (IsNavigationKey(e.key)) keysNavigating_ = true;
  }
}

void InputState::ReleaseAll() {
  // Releases go behind whatever is already queued, so a press still waiting in the queue is
  // released too (on the frame after it shows, like any press and release in one frame).
  std::unordered_set<std::string> keys = keys_;
  std::unordered_set<int> buttons = mouse_;
  std::vector<std::pair<int, glm::vec2>> fingers;
  auto addFinger = [&fingers](int id, glm::vec2 position) {
    for (auto& f : fingers)
      if (f.first == id) {
        f.second = position;
        return;
      }
    fingers.emplace_back(id, position);
  };
  for (const Touch& t : touches_)
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
      addFinger(t.fingerId, t.position);
  for (const Event& e : queue_) {
    if (e.kind == Event::Key && e.down) keys.insert(e.key);
    if (e.kind == Event::MouseButton && e.down) buttons.insert(e.id);
    if (e.kind == Event::TouchEvent) addFinger(e.id, e.position);
  }
  padAxes_.clear();
  for (const std::string& key : keys) InjectKey(key, false);
  for (int button : buttons) InjectMouseButton(button, false);
  for (const auto& [id, position] : fingers) InjectTouch(id, TouchPhase::Canceled, position);
}

void InputState::BeginFrame(double unscaledDelta) {
  keysDown_.clear();
  keysUp_.clear();
  mouseDown_.clear();
  mouseUp_.clear();
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }

  // A release that arrives in the frame of its own press waits for the next frame, so every
  // press is seen held for at least one frame (GetKeyDown, then GetKeyUp a frame later; a
  // touch shows Began, then Ended). Once one event of a key, button or finger waits, the
  // later events of that same key, button or finger wait behind it to keep their order.
  std::vector<Event> deferred;
  std::unordered_set<std::string> deferredKeys;
  std::unordered_set<int> deferredButtons, deferredFingers;
  auto findTouch = [this](int id) {
    return std::find_if(touches_.begin(), touches_.end(),
                        [id](const Touch& t) { return t.fingerId == id; });
  };

  std::vector<Event> events;
  events.swap(queue_);
  for (Event& e : events) {
    NoteHands(e);
    switch (e.kind) {
      case Event::Key:
        if (deferredKeys.contains(e.key) || (!e.down && keysDown_.contains(e.key))) {
          deferredKeys.insert(e.key);
          deferred.push_back(std::move(e));
        } else if (e.down && !keys_.contains(e.key)) {
          keys_.insert(e.key);
          keysDown_.insert(e.key);
        } else if (!e.down && keys_.erase(e.key) > 0) {
          keysUp_.insert(e.key);
        }
        break;
      case Event::MouseMove:
        mousePosition_ = e.position;
        break;
      case Event::MouseButton:
        if (deferredButtons.contains(e.id) || (!e.down && mouseDown_.contains(e.id))) {
          deferredButtons.insert(e.id);
          deferred.push_back(std::move(e));
        } else if (e.down && !mouse_.contains(e.id)) {
          mouse_.insert(e.id);
          mouseDown_.insert(e.id);
        } else if (!e.down && mouse_.erase(e.id) > 0) {
          mouseUp_.insert(e.id);
        }
        break;
      case Event::TouchEvent: {
        auto it = findTouch(e.id);
        bool ending = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
        // A finger lifted in the frame it touched, or touching again in the frame its last
        // touch ended, waits so that both phases are seen.
        bool wait = it != touches_.end() &&
                    ((ending && it->phase == TouchPhase::Began) ||
                     (e.phase == TouchPhase::Began &&
                      (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled)));
        if (deferredFingers.contains(e.id) || wait) {
          deferredFingers.insert(e.id);
          deferred.push_back(std::move(e));
          break;
        }
        if (e.phase == TouchPhase::Began) {
          // A finger id that is still down starts over as a new touch.
          if (it != touches_.end()) touches_.erase(it);
          touches_.push_back(Touch{e.id, e.position, glm::vec2(0.0f), TouchPhase::Began});
          break;
        }
        // A move or release of a finger that is not down, or has already lifted this frame.
        if (it == touches_.end() || it->phase == TouchPhase::Ended ||
            it->phase == TouchPhase::Canceled)
          break;
        glm::vec2 delta = e.position - it->position;
        it->position = e.position;
        if (it->phase != TouchPhase::Began) it->deltaPosition += delta;
        if (ending)
          it->phase = e.phase;
        else if (e.phase == TouchPhase::Moved && it->phase != TouchPhase::Began &&
                 delta != glm::vec2(0.0f))
          it->phase = TouchPhase::Moved;
        break;
      }
    }
  }
  // Anything injected while the queue was being applied keeps its place after the deferred.
  deferred.insert(deferred.end(), std::make_move_iterator(queue_.begin()),
                  std::make_move_iterator(queue_.end()));
  queue_ = std::move(deferred);

  float dt = static_cast<float>(unscaledDelta);
  horizontal_ = SmoothAxis(horizontal_, AxisTarget("Horizontal"), dt);
  vertical_ = SmoothAxis(vertical_, AxisTarget("Vertical"), dt);
}

float InputState::AxisTarget(const std::string& axis) const {
  struct AxisKeys {
    const char* name;
    const char* negative[2];
    const char* positive[2];
  };
  static constexpr AxisKeys kAxes[] = {
      {"Horizontal", {"left", "a"}, {"right", "d"}},
      {"Vertical", {"down", "s"}, {"up", "w"}},
  };
  for (const AxisKeys& a : kAxes) {
    if (axis != a.name) continue;
    auto held = [this](const char* const(&keys)[2]) {
      return keys_.contains(keys[0]) || keys_.contains(keys[1]);
    };
    const float fromKeys = (held(a.positive) ? 1.0f : 0.0f) - (held(a.negative) ? 1.0f : 0.0f);
    if (fromKeys != 0.0f) return fromKeys;
    return PadAxisTarget(axis);
  }
  return 0.0f;
}

// The pad's share of the two axes, read when no key is held: the d-pad first, then the left
// stick across and A or the triggers for the accelerator.
float InputState::PadAxisTarget(const std::string& axis) const {
  auto pad = [this](const char* button) { return GetPadButton(button) ? 1.0f : 0.0f; };
  if (axis == "Horizontal") {
    const float dpad = pad("dpright") - pad("dpleft");
    return dpad != 0.0f ? dpad : GetPadAxis("leftx");
  }
  const float dpad = pad("dpup") - pad("dpdown");
  if (dpad != 0.0f) return dpad;
  if (GetPadButton("a")) return 1.0f;
  return GetPadAxis("righttrigger") - GetPadAxis("lefttrigger");
}

bool InputState::GetKey(const std::string& key) const {
  return keys_.contains(key);
}
bool InputState::GetKeyDown(const std::string& key) const {
  return keysDown_.contains(key);
}
bool InputState::GetKeyUp(const std::string& key) const {
  return keysUp_.contains(key);
}

bool InputState::GetPadButton(const std::string& button) const {
  return keys_.contains(PadKey(button));
}
bool InputState::GetPadButtonDown(const std::string& button) const {
  return keysDown_.contains(PadKey(button));
}
bool InputState::GetPadButtonUp(const std::string& button) const {
  return keysUp_.contains(PadKey(button));
}
float InputState::GetPadAxis(const std::string& axis) const {
  auto it = padAxes_.find(axis);
  return it == padAxes_.end() ? 0.0f : it->second;
}

bool InputState::GetButton(const std::string& button) const {
  if (button == "Fire1") return GetMouseButton(0);
  if (button == "Jump") return GetKey("f9");
  return false;
}
bool InputState::GetButtonDown(const std::string& button) const {
  if (button == "Fire1") return GetMouseButtonDown(0);
  if (button == "Jump") return GetKeyDown("f9");
  return false;
}
bool InputState::GetButtonUp(const std::string& button) const {
  if (button == "Fire1") return GetMouseButtonUp(0);
  if (button == "Jump") return GetKeyUp("f9");
  return false;
}

bool InputState::GetMouseButton(int button) const {
  return mouse_.contains(button);
}
bool InputState::GetMouseButtonDown(int button) const {
  return mouseDown_.contains(button);
}
bool InputState::GetMouseButtonUp(int button) const {
  return mouseUp_.contains(button);
}

float InputState::GetAxis(const std::string& axis) const {
  if (axis == "Horizontal") return horizontal_;
  if (axis == "Vertical") return vertical_;
  return 0.0f;
}

float InputState::GetAxisRaw(const std::string& axis) const {
  return AxisTarget(axis);
}

namespace {
InputState& Current() {
  return Engine::Get().input();
}
bool Blocked() {
  return Current().gameInputBlocked;
}
}  // namespace

bool Input::GetKey(const std::string& key) {
  return !Blocked() && Current().GetKey(key);
}
bool Input::GetKeyDown(const std::string& key) {
  return !Blocked() && Current().GetKeyDown(key);
}
bool Input::GetKeyUp(const std::string& key) {
  return !Blocked() && Current().GetKeyUp(key);
}
bool Input::GetButton(const std::string& button) {
  return !Blocked() && Current().GetButton(button);
}
bool Input::GetButtonDown(const std::string& button) {
  return !Blocked() && Current().GetButtonDown(button);
}
bool Input::GetButtonUp(const std::string& button) {
  return !Blocked() && Current().GetButtonUp(button);
}
bool Input::GetMouseButton(int button) {
  return !Blocked() && Current().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
  return !Blocked() && Current().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
  return !Blocked() && Current().GetMouseButtonUp(button);
}
glm::vec2 Input::mousePosition() {
  return Current().mousePosition();
}
float Input::GetAxis(const std::string& axis) {
  return Blocked() ? 0.0f : Current().GetAxis(axis);
}
float Input::GetAxisRaw(const std::string& axis) {
  return Blocked() ? 0.0f : Current().GetAxisRaw(axis);
}
int Input::touchCount() {
  return Blocked() ? 0 : Current().touchCount();
}
Touch Input::GetTouch(int index) {
  return Current().GetTouch(index);
}
glm::vec3 Input::acceleration() {
  return Current().acceleration();
}
bool Input::isMobilePlatform() {
  return Current().isMobilePlatform;
}
bool Input::GetPadButtonDown(const std::string& button) {
  return !Blocked() && Current().GetPadButtonDown(button);
}
bool Input::padInUse() {
  return Current().padInUse();
}

}  // namespace engine
