/*
 * Turns SDL events, one at a time, into calls on the engine's input state and pause and focus
 * messages to the engine. Handle does the dispatch and returns an Action for what only the
 * window's owner can carry out. Between events it remembers which touch numbers are taken, whether
 * the engine was told it is paused, and what each gamepad holds, so that several sources of one
 * input merge into a single value. Tilt keys and stick only update that state; FinishEvents,
 * called once the queue is drained, turns it into at most one acceleration.
 */
#include "engine/platform/WindowEvents.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// Smaller deflections count as zero. Larger ones pass unscaled, so a reading jumps from 0 straight
// to about 0.15.
constexpr float kStickDeadZone = 0.15f;

// Extra buttons give -1: the caller still moves the pointer for them but injects no press.
int MouseButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// SDL counts y downward from the top in window units, so y is scaled and flipped. With a 1280x720
// window on 2560x1440 pixels, (10, 0) becomes (20, 1439). A window without area scales by 1 rather
// than dividing by zero.
glm::vec2 MousePixels(int x, int y, glm::ivec2 windowSize, glm::ivec2 pixelSize) {
  const glm::vec2 scale = windowSize.x > 0 && windowSize.y > 0
                              ? glm::vec2(pixelSize) / glm::vec2(windowSize)
                              : glm::vec2(1.0f);
  return {x * scale.x, static_cast<float>(pixelSize.y - 1) - y * scale.y};
}

// Tilt x as a device would read it: tilted by asin(x) about its long axis.
glm::vec3 TiltVector(float x) {
  // The vector has length 1: x = 0.6 gives z = -0.8. The max keeps rounding near x = 1 from
  // handing sqrt a negative number.
  return {x, 0.0f, -std::sqrt(std::max(0.0f, 1.0f - x * x))};
}

}  // namespace

std::string WindowEvents::KeyName(std::int32_t sdlKeycode) {
  if (sdlKeycode == SDLK_AC_BACK) return "escape";
  std::string name = SDL_GetKeyName(sdlKeycode);
  // tolower is undefined for negative values, which a plain char may hold for bytes of non-ASCII
  // key names, hence the cast.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// Fingers and the mouse's touch share one numbering: with fingers on 0 and 2 and the mouse on 1,
// the next is 3. An idle mouse is -1 and so blocks no number.
int WindowEvents::FreeFingerNumber() const {
  for (int n = 0;; ++n) {
    bool used = n == mouseFinger_;
    for (const auto& [id, number] : fingers_) used = used || number == n;
    if (!used) return n;
  }
}

// Only forgets the touches and sends no Ended; the caller releases them in the input itself. Later
// motion or lift of a forgotten finger is then ignored.
void WindowEvents::ReleaseTouches() {
  fingers_.clear();
  mouseFinger_ = -1;
}

// Several window and application events can report the same state; only a change reaches the
// engine.
void WindowEvents::SetPaused(Engine& engine, bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  engine.SendApplicationPause(paused);
}

WindowEvents::Action WindowEvents::Handle(const SDL_Event& event, Engine& engine,
                                          glm::ivec2 windowSize, glm::ivec2 pixelSize) {
  InputState& input = engine.input();
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      return Action::Quit;

    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      SetPaused(engine, true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(engine, false);
      break;

    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          input.ReleaseAll();
          ReleaseTouches();
          tiltLeft_ = tiltRight_ = false;
          // Clears what each pad held but keeps its controller handle, which is still needed to
          // close it.
          for (auto& [id, pad] : pads_) pad = Pad{pad.controller, {}, {}};
          stickX_ = 0.0f;
          engine.SendApplicationFocus(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          engine.SendApplicationFocus(true);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          SetPaused(engine, true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          SetPaused(engine, false);
          break;
        default:
          break;
      }
      break;

    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) break;
      const bool down = event.type == SDL_KEYDOWN;
      const SDL_Keycode key = event.key.keysym.sym;
      // Returns before InjectKey for press and release alike, so F11 never reaches the game's
      // input.
      if (key == SDLK_F11) return down ? Action::ToggleFullscreen : Action::None;
      if (key == SDLK_COMMA) tiltLeft_ = down;
      if (key == SDLK_PERIOD) tiltRight_ = down;
      input.InjectKey(KeyName(key), down);
      break;
    }

    case SDL_MOUSEMOTION: {
      const glm::vec2 p = MousePixels(event.motion.x, event.motion.y, windowSize, pixelSize);
      input.InjectMouseMove(p);
      if (mouseFinger_ >= 0 && event.motion.which != SDL_TOUCH_MOUSEID)
        input.InjectTouch(mouseFinger_, TouchPhase::Moved, p);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      const glm::vec2 p = MousePixels(event.button.x, event.button.y, windowSize, pixelSize);
      input.InjectMouseMove(p);
      const int button = MouseButton(event.button.button);
      if (button >= 0) input.InjectMouseButton(button, down);
      // A mouse that SDL made up from a real touch is already a touch.
      if (button != 0 || !input.isMobilePlatform || event.button.which == SDL_TOUCH_MOUSEID) break;
      if (down && mouseFinger_ < 0) {
        mouseFinger_ = FreeFingerNumber();
        input.InjectTouch(mouseFinger_, TouchPhase::Began, p);
      } else if (!down && mouseFinger_ >= 0) {
        input.InjectTouch(mouseFinger_, TouchPhase::Ended, p);
        mouseFinger_ = -1;
      }
      break;
    }

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions run from 0 to 1 with y downward: y = 0.25 on 1440 pixels gives 1080 from
      // the bottom.
      const glm::vec2 p(event.tfinger.x * pixelSize.x, (1.0f - event.tfinger.y) * pixelSize.y);
      const std::int64_t id = event.tfinger.fingerId;
      auto it = fingers_.find(id);
      if (event.type == SDL_FINGERDOWN) {
        // A second down for a finger already known keeps its number.
        const int number = it != fingers_.end() ? it->second : FreeFingerNumber();
        fingers_[id] = number;
        input.InjectTouch(number, TouchPhase::Began, p);
      } else if (it != fingers_.end()) {
        const bool up = event.type == SDL_FINGERUP;
        input.InjectTouch(it->second, up ? TouchPhase::Ended : TouchPhase::Moved, p);
        if (up) fingers_.erase(it);
      }
      break;
    }

    case SDL_CONTROLLERDEVICEADDED:
      OpenPad(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      RemovePad(event.cdevice.which, input);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const char* name = SDL_GameControllerGetStringForButton(
          static_cast<SDL_GameControllerButton>(event.cbutton.button));
      if (name) PadButton(event.cbutton.which, name, event.type == SDL_CONTROLLERBUTTONDOWN, input);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // The axis is a signed 16-bit value, so -32768 would land just below -1 without the clamp.
      const float value = std::clamp(event.caxis.value / 32767.0f, -1.0f, 1.0f);
      const char* name =
          SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(event.caxis.axis));
      if (name) PadAxis(event.caxis.which, name, value, input);
      break;
    }

    case SDL_SENSORUPDATE: {
      // SDL reads a device at rest as gravity pointing away from the ground; the game's tilt
      // reads it the other way round, in g.
      const float* d = event.sensor.data;
      glm::vec3 a(-d[0], -d[1], -d[2]);
      input.SetAcceleration(
          glm::clamp(a / SDL_STANDARD_GRAVITY, glm::vec3(-1.0f), glm::vec3(1.0f)));
      break;
    }

    default:
      break;
  }
  return Action::None;
}

void WindowEvents::OpenPads() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
}

void WindowEvents::ClosePads() {
  for (auto& [id, pad] : pads_)
    if (pad.controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
  pads_.clear();
}

void WindowEvents::OpenPad(int deviceIndex) {
  // SDL also reports the pads that were plugged in at start as added: each is opened once.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) || !SDL_IsGameController(deviceIndex)) return;
  // A device index can shift as pads come and go, while the instance id stays with the pad, so
  // pads_ is keyed by the id. The added event carries an index, the other controller events an
  // instance id.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (id < 0 || pads_.contains(id)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  pads_[id].controller = controller;
  Log("gamepad plugged in: ", SDL_GameControllerName(controller));
}

// The pad leaves the map before its inputs are let go, so the checks below see only the remaining
// pads. If another pad still holds "a", no release is sent; an axis falls back to the furthest
// remaining value, or 0.
void WindowEvents::RemovePad(std::int32_t instanceId, InputState& input) {
  auto it = pads_.find(instanceId);
  if (it == pads_.end()) return;
  Pad pad = std::move(it->second);
  pads_.erase(it);
  if (pad.controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
  for (const auto& [button, down] : pad.buttons)
    if (down && !AnyPadHolds(button)) input.InjectPadButton(button, false);
  for (const auto& [axis, value] : pad.axes) {
    input.SetPadAxis(axis, FurthestAxis(axis));
    if (axis == "leftx") stickX_ = FurthestAxis(axis);
  }
  Log("gamepad pulled out");
}

bool WindowEvents::AnyPadHolds(const std::string& button) const {
  return std::any_of(pads_.begin(), pads_.end(), [&button](const auto& entry) {
    auto it = entry.second.buttons.find(button);
    return it != entry.second.buttons.end() && it->second;
  });
}

// Compares by magnitude and keeps the sign: 0.3 and -0.8 give -0.8. Without a reading the result
// is 0.
float WindowEvents::FurthestAxis(const std::string& axis) const {
  float furthest = 0.0f;
  for (const auto& [id, pad] : pads_)
    if (auto it = pad.axes.find(axis);
        it != pad.axes.end() && std::abs(it->second) > std::abs(furthest))
      furthest = it->second;
  return furthest;
}

// Sends only changes of the combined state: a second pad pressing a held button adds nothing, and
// the release goes out when the last pad lets go.
void WindowEvents::PadButton(std::int32_t instanceId, const std::string& button, bool down,
                             InputState& input) {
  const bool wasHeld = AnyPadHolds(button);
  pads_[instanceId].buttons[button] = down;
  if (AnyPadHolds(button) != wasHeld) input.InjectPadButton(button, down);
}

void WindowEvents::PadAxis(std::int32_t instanceId, const std::string& axis, float value,
                           InputState& input) {
  // Without this, a resting stick's drift would look like new tilt and FinishEvents would
  // overwrite the acceleration in place.
  if (std::abs(value) < kStickDeadZone) value = 0.0f;
  pads_[instanceId].axes[axis] = value;
  const float furthest = FurthestAxis(axis);
  input.SetPadAxis(axis, furthest);
  if (axis == "leftx") stickX_ = furthest;
}

void WindowEvents::FinishEvents(InputState& input) {
  float tilt = stickX_;
  // One tilt key overrides the stick; both together cancel out and leave the stick's value.
  if (tiltLeft_ != tiltRight_) tilt = tiltRight_ ? 1.0f : -1.0f;
  if (tilt == sentTilt_) return;
  sentTilt_ = tilt;
  input.SetAcceleration(TiltVector(tilt));
}

}  // namespace engine
