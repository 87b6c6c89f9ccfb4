// Touches, pointer, keys, named buttons and axes, and device tilt. Backends and scripts
// inject raw events; the engine folds them into per-frame state at the start of each frame.
//
// Keys are named in lower case: "left", "right", "up", "down", "a".."z", "0".."9", "space",
// "return", "escape", "tab", "backspace", "left shift", "f1".."f12".
// Buttons: "Fire1" is the left mouse button, "Jump" the development key F9.
// Axes: "Horizontal" (left/right, a/d) and "Vertical" (down/up, s/w), smoothed like a
// joystick axis (sensitivity 3, gravity 3 per second, snapping through 0 on reversal).
// Gamepads: buttons and axes are named as SDL's game controllers name them ("a", "b", "x",
// "y", "back", "start", "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft",
// "dpright"; axes "leftx", "lefty", "rightx", "righty" from -1 to 1 with y down, and
// "lefttrigger", "righttrigger" from 0 to 1). Every pad counts as one. The d-pad and the left
// stick also drive "Horizontal"; the d-pad, A and the triggers drive "Vertical" (A and the
// right trigger up, the left trigger down), so the race reads a pad as it reads the keys.
// A key, button or touch pressed and released within one frame shows as pressed that frame
// (GetKeyDown, touch phase Began) and as released the next (GetKeyUp, Ended), so every press
// is held for at least one frame; pad buttons too.
//
// Which hands are on the game: a pad event marks the pad in use, an arrow, Enter or Escape
// key marks the keys navigating; the first touch or click (but not a focus press, see
// InjectFocusTap) clears both.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};  // screen pixels, origin lower left
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

class InputState {
 public:
  // Raw events, applied at the next BeginFrame in the order they came.
  void InjectKey(const std::string& key, bool down);
  void InjectMouseMove(glm::vec2 position);
  void InjectMouseButton(int button, bool down);  // 0 left, 1 right, 2 middle
  void InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position);
  void SetAcceleration(glm::vec3 acceleration) { acceleration_ = acceleration; }
  void InjectPadButton(const std::string& button, bool down);
  // Values inside the dead zone read as 0; the value stands until the next one.
  void SetPadAxis(const std::string& axis, float value);
  // A press on the point made for the focused button: a touch and the left mouse button go
  // down and up again at once (showing down this frame and up the next). It does not count as
  // the player touching the screen.
  void InjectFocusTap(glm::vec2 position);
  // Frees every held key, button and touch (the window lost focus).
  void ReleaseAll();

  void BeginFrame(double unscaledDelta);

  bool GetKey(const std::string& key) const;
  bool GetKeyDown(const std::string& key) const;
  bool GetKeyUp(const std::string& key) const;
  bool GetButton(const std::string& button) const;
  bool GetButtonDown(const std::string& button) const;
  bool GetButtonUp(const std::string& button) const;
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  glm::vec2 mousePosition() const { return mousePosition_; }
  float GetAxis(const std::string& axis) const;
  float GetAxisRaw(const std::string& axis) const;
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(index); }
  glm::vec3 acceleration() const { return acceleration_; }
  bool anyKeyDown() const { return !keysDown_.empty() || !mouseDown_.empty(); }
  bool GetPadButton(const std::string& button) const;
  bool GetPadButtonDown(const std::string& button) const;
  bool GetPadButtonUp(const std::string& button) const;
  float GetPadAxis(const std::string& axis) const;
  bool padInUse() const { return padInUse_; }
  bool keysNavigating() const { return keysNavigating_; }

  static constexpr float kPadDeadZone = 0.15f;
  static constexpr int kFocusTapFinger = 200;  // above the script's fingers and taps

  // The mobile-platform query is a setting, so touch code paths run on a desktop.
  bool isMobilePlatform = false;
  // Set while an ad covers the screen: the game-facing view (Input) then reports no keys,
  // buttons, touches or axes, and legacy pointer events stop; the state above still reads.
  bool gameInputBlocked = false;

 private:
  struct Event {
    enum Kind { Key, MouseMove, MouseButton, TouchEvent } kind;
    std::string key;  // pad buttons are keys with the pad prefix
    bool down = false;
    bool focusTap = false;
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
  };
  float AxisTarget(const std::string& axis) const;
  float PadAxisTarget(const std::string& axis) const;
  void NoteHands(const Event& e);

  std::vector<Event> queue_;
  std::unordered_set<std::string> keys_, keysDown_, keysUp_;
  std::unordered_set<int> mouse_, mouseDown_, mouseUp_;
  glm::vec2 mousePosition_{0.0f};
  std::vector<Touch> touches_;
  glm::vec3 acceleration_{0.0f, 0.0f, -1.0f};
  std::unordered_map<std::string, float> padAxes_;
  bool padInUse_ = false;
  bool keysNavigating_ = false;
  float horizontal_ = 0.0f;
  float vertical_ = 0.0f;
};

// Game-facing view of the engine's input; empty while gameInputBlocked is set (the pointer
// position, tilt and platform still read).
struct Input {
  static bool GetKey(const std::string& key);
  static bool GetKeyDown(const std::string& key);
  static bool GetKeyUp(const std::string& key);
  static bool GetButton(const std::string& button);
  static bool GetButtonDown(const std::string& button);
  static bool GetButtonUp(const std::string& button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec2 mousePosition();
  static float GetAxis(const std::string& axis);
  static float GetAxisRaw(const std::string& axis);
  static int touchCount();
  static Touch GetTouch(int index);
  static glm::vec3 acceleration();
  static bool isMobilePlatform();
  static bool GetPadButtonDown(const std::string& button);
  static bool padInUse();
};

}  // namespace engine
