// The window backend's translation of SDL events into the engine's input and application
// events (kept apart from the window itself so that it is tested without a display).
//
// - Mouse: position in pixels with the origin at the lower left, y up; buttons 0 left,
//   1 right, 2 middle. With InputState::isMobilePlatform set, the left button also drives a
//   touch, so touch code paths run on a desktop.
// - Keys: SDL's key names in lower case ("a", "left", "left shift", "f9", ","); a phone's back
//   key reads as "escape". Key repeats are dropped. F11 is the window's fullscreen switch.
// - Touches: SDL fingers, normalized positions times the window's size in pixels, numbered
//   from 0 upwards by the lowest free number.
// - Tilt: an accelerometer's reading in g (device axes as SDL gives them, sign turned so a
//   device lying flat reads (0, 0, -1)); where there is none, "," and "." tilt to -1 and +1
//   and a gamepad's left stick (the pad's pushed furthest) tilts in between. Emulated tilt is
//   sent only when it changes, so scripted tilt stands until a tilt key or the stick moves.
// - Gamepads: every game controller plugged in is opened (at start and when it is plugged in
//   later) and closed when it is pulled out. Buttons and axes reach the input by SDL's names
//   ("a", "dpup", "leftx", "righttrigger"; axes scaled to -1..1, triggers 0..1): a button
//   reads held while any pad holds it, an axis takes the pad pushed furthest. A pad pulled out
//   lets go of everything it held.
// - Focus lost: every held key, button and touch is released, then OnApplicationFocus(false);
//   focus gained: OnApplicationFocus(true). Minimized or sent to the background:
//   OnApplicationPause(true); restored or back to the foreground: OnApplicationPause(false).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <glm/glm.hpp>

union SDL_Event;

namespace engine {

class Engine;
class InputState;

class WindowEvents {
 public:
  enum class Action { None, Quit, ToggleFullscreen };

  // windowSize: the window in SDL's window units; pixelSize: its drawable in pixels.
  Action Handle(const SDL_Event& event, Engine& engine, glm::ivec2 windowSize,
                glm::ivec2 pixelSize);
  // After the frame's events: sends the emulated tilt when it changed.
  void FinishEvents(InputState& input);

  static std::string KeyName(std::int32_t sdlKeycode);

  // Opens every game controller already plugged in (a window calls it once it has SDL's
  // game-controller support) and closes them all.
  void OpenPads();
  void ClosePads();
  int padCount() const { return static_cast<int>(pads_.size()); }

 private:
  struct Pad {
    void* controller = nullptr;  // SDL_GameController, null for a pad known only by its events
    std::map<std::string, bool> buttons;
    std::map<std::string, float> axes;
  };
  void OpenPad(int deviceIndex);
  void RemovePad(std::int32_t instanceId, InputState& input);
  void PadButton(std::int32_t instanceId, const std::string& button, bool down, InputState& input);
  void PadAxis(std::int32_t instanceId, const std::string& axis, float value, InputState& input);
  bool AnyPadHolds(const std::string& button) const;
  float FurthestAxis(const std::string& axis) const;

  int FreeFingerNumber() const;
  void SetPaused(Engine& engine, bool paused);
  void ReleaseTouches();

  std::map<std::int64_t, int> fingers_;  // SDL finger id to touch number
  int mouseFinger_ = -1;                 // touch number of the mouse while it stands for one
  bool paused_ = false;
  bool tiltLeft_ = false;
  bool tiltRight_ = false;
  float stickX_ = 0.0f;
  std::map<std::int32_t, Pad> pads_;  // by SDL joystick instance id
  float sentTilt_ = 0.0f;
};

}  // namespace engine
