// Timed input scripts for headless runs, and the player that feeds them into the input state.
//
// One event a line, `<seconds> <event> <args>`; `#` starts a comment, blank lines are skipped:
//   0.5  tap 400 300            press at a point, release 3 frames later
//   1.0  tap-object PlayButton  tap the centre of a visible named UI object
//   2.0  hold-object Gas 1.5    press it and hold for 1.5 s
//   2.0  touch-down 0 100 50    raw touches: finger id 0..99, x, y (touch-move, touch-up)
//   3.0  key-down left          key names as in Input.h; "_" stands for a space (left_shift)
//   4.0  tilt -0.4              device acceleration x
//   5.0  pad-button a down      a gamepad button goes down or up (names as in Input.h)
//   5.0  pad-axis leftx -0.8    a gamepad axis moves to a value (sticks -1..1, triggers 0..1)
//   6.0  focus-lost             the window loses focus (held input is let go)
//   7.0  focus-gained           and gets it back
//   9.0  quit
// Times are seconds since the start of the run; they must not decrease from line to line.
// Names and keys are single words. Pixel positions have their origin at the lower left.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class InputState;

struct ScriptEvent {
  enum class Kind {
    TouchDown,
    TouchMove,
    TouchUp,
    Tap,
    TapObject,
    HoldObject,
    KeyDown,
    KeyUp,
    Tilt,
    PadButton,
    PadAxis,
    FocusLost,
    FocusGained,
    Quit
  };
  double time = 0.0;
  Kind kind = Kind::Quit;
  int fingerId = 0;          // touch-*
  glm::vec2 position{0.0f};  // touch-*, tap
  std::string name;          // tap-object, hold-object: object; key-*: key; pad-*: button, axis
  bool down = false;         // pad-button
  double holdSeconds = 0.0;  // hold-object
  float tilt = 0.0f;         // tilt; pad-axis: the value
  int line = 0;              // where the event was written
};

struct ScriptParseResult {
  std::vector<ScriptEvent> events;
  std::string error;  // "<source>:<line>: <reason>", empty on success
  bool ok() const { return error.empty(); }
};

// Parses script text; sourceName is put in front of error messages.
ScriptParseResult ParseInputScript(std::string_view text, const std::string& sourceName);
// Reads and parses a script file; a file that cannot be read is an error too.
ScriptParseResult LoadInputScript(const std::string& path);

// Plays parsed events into an input state. Call Update once before each frame with the time
// that frame will have (virtual time in headless runs, real time in a window); every event due
// by then is injected, so it shows in that frame.
//
// A tap presses a touch and the left mouse button at the point and releases both at the same
// point kTapFrames frames later: game buttons read the touch list on mobile and the mouse on a
// desktop, and a tap must reach either. hold-object does the same, held for its seconds.
// Raw touch-* events reach only the touch list. A script's own fingers are 0..99; taps use
// ids from kTapFingerBase up, so the two never collide.
class ScriptPlayer {
 public:
  // Screen centre of a named UI object that exists and is visible, or nullopt.
  using Resolver = std::function<std::optional<glm::vec2>(const std::string& name)>;
  // Told of focus-lost (false) and focus-gained (true); the run passes them on as the window
  // does. Without one, focus events only let go of held input.
  using FocusHandler = std::function<void(bool hasFocus)>;
  static constexpr int kTapFrames = 3;
  static constexpr int kTapFingerBase = 100;

  explicit ScriptPlayer(std::vector<ScriptEvent> events, Resolver resolver = {});

  void Update(double now, InputState& input);
  void setFocusHandler(FocusHandler handler) { focusHandler_ = std::move(handler); }

  bool quitRequested() const { return quitRequested_; }
  // Every event played and every tap released.
  bool finished() const { return next_ == events_.size() && held_.empty(); }

 private:
  struct HeldPress {
    int fingerId;
    glm::vec2 position;
    int framesLeft;      // taps: Update calls until the release
    double releaseTime;  // holds: time of the release (framesLeft is then unused)
    bool timed;
  };
  void Press(InputState& input, glm::vec2 position, int frames, double releaseTime, bool timed);

  std::vector<ScriptEvent> events_;
  Resolver resolver_;
  FocusHandler focusHandler_;
  std::size_t next_ = 0;
  std::vector<HeldPress> held_;
  bool quitRequested_ = false;
};

}  // namespace engine
