/*
 * Parses a text script of timed input events and plays it back into an InputState as the clock
 * advances. ParseInputScript checks each line against a table of event words and yields either the
 * complete event list or one error naming the source and line. ScriptPlayer then walks that list
 * with an index that only moves forward, so it relies on the ascending times the parser enforces.
 * Touches, keys and buttons go into the InputState queue and take effect at its next BeginFrame,
 * while tilt and pad axes are set at once.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_set>

#include "engine/core/InputText.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// Times are compared with a little slack, so an event at 0.5 s lands on the frame whose
// accumulated time is 0.49999999 rather than one frame late.
constexpr double kTimeSlack = 1e-9;

// InjectKey takes any string, so this set is what turns a misspelt key into a parse error instead
// of a press nobody reads. Matching is exact and lower case.
const std::unordered_set<std::string>& KnownKeys() {
  static const std::unordered_set<std::string> keys = [] {
    std::unordered_set<std::string> k{"left",   "right",  "up",  "down",      "space",
                                      "return", "escape", "tab", "backspace", "left shift"};
    for (char c = 'a'; c <= 'z'; ++c) k.insert(std::string(1, c));
    for (char c = '0'; c <= '9'; ++c) k.insert(std::string(1, c));
    for (int i = 1; i <= 12; ++i) {
      std::string name(1, 'f');
      name += std::to_string(i);
      k.insert(name);
    }
    return k;
  }();
  return keys;
}

// Names are listed bare; InjectPadButton adds the prefix that keeps pad "a" apart from keyboard
// "a".
const std::unordered_set<std::string>& KnownPadButtons() {
  static const std::unordered_set<std::string> buttons{
      "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder",
      "rightshoulder", "dpup", "dpdown", "dpleft", "dpright"};
  return buttons;
}

const std::unordered_set<std::string>& KnownPadAxes() {
  static const std::unordered_set<std::string> axes{"leftx",  "lefty",       "rightx",
                                                    "righty", "lefttrigger", "righttrigger"};
  return axes;
}

// The words are views into line, so the text behind it must outlive them. Treating '\r' as a blank
// lets files with CRLF line ends parse the same as LF ones.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The whole word must be consumed, so "1.5s" is refused. from_chars also reads "inf" and "nan",
// which the isfinite test turns away because they would break the time comparisons.
std::optional<double> ParseNumber(std::string_view word) {
  double value = 0.0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<int> ParseInt(std::string_view word) {
  int value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

struct EventSpec {
  const char* word;
  ScriptEvent::Kind kind;
  const char* args;  // usage shown in errors; its word count is the argument count
};

// A new event needs a row here, a case in ReadArguments and a case in ScriptPlayer::Update.
// Placeholders in args must hold no blanks, since blanks separate the counted words: "BUTTON
// down|up" counts as two.
constexpr EventSpec kSpecs[] = {
    {"touch-down", ScriptEvent::Kind::TouchDown, "ID X Y"},
    {"touch-move", ScriptEvent::Kind::TouchMove, "ID X Y"},
    {"touch-up", ScriptEvent::Kind::TouchUp, "ID X Y"},
    {"tap", ScriptEvent::Kind::Tap, "X Y"},
    {"tap-object", ScriptEvent::Kind::TapObject, "NAME"},
    {"hold-object", ScriptEvent::Kind::HoldObject, "NAME SECONDS"},
    {"key-down", ScriptEvent::Kind::KeyDown, "KEY"},
    {"key-up", ScriptEvent::Kind::KeyUp, "KEY"},
    {"tilt", ScriptEvent::Kind::Tilt, "AX"},
    {"pad-button", ScriptEvent::Kind::PadButton, "BUTTON down|up"},
    {"pad-axis", ScriptEvent::Kind::PadAxis, "AXIS VALUE"},
    {"focus-lost", ScriptEvent::Kind::FocusLost, ""},
    {"focus-gained", ScriptEvent::Kind::FocusGained, ""},
    {"quit", ScriptEvent::Kind::Quit, ""},
};

// Fills the event from its arguments, or returns the reason they are wrong.
std::string ReadArguments(const EventSpec& spec, const std::vector<std::string_view>& args,
                          ScriptEvent& event) {
  auto number = [&](std::size_t i, const char* what, double& out) -> std::string {
    auto v = ParseNumber(args[i]);
    if (!v) return std::string(what) + " '" + Excerpt(args[i]) + "' is not a number";
    out = *v;
    return "";
  };
  auto point = [&](std::size_t first) -> std::string {
    double x = 0.0, y = 0.0;
    if (auto err = number(first, "X", x); !err.empty()) return err;
    if (auto err = number(first + 1, "Y", y); !err.empty()) return err;
    event.position = glm::vec2(static_cast<float>(x), static_cast<float>(y));
    return "";
  };
  // The cases index args without a bounds check, so the caller must already have matched the
  // argument count to spec.args.
  switch (spec.kind) {
    case ScriptEvent::Kind::TouchDown:
    case ScriptEvent::Kind::TouchMove:
    case ScriptEvent::Kind::TouchUp: {
      auto id = ParseInt(args[0]);
      // IDs from kTapFingerBase up are handed out by ScriptPlayer::Press, so keeping script
      // fingers below it stops a tap from taking over a scripted touch.
      if (!id || *id < 0 || *id >= ScriptPlayer::kTapFingerBase)
        return "finger ID '" + Excerpt(args[0]) + "' is not a whole number from 0 to " +
               std::to_string(ScriptPlayer::kTapFingerBase - 1);
      event.fingerId = *id;
      return point(1);
    }
    case ScriptEvent::Kind::Tap:
      return point(0);
    case ScriptEvent::Kind::HoldObject: {
      event.name = std::string(args[0]);
      if (auto err = number(1, "SECONDS", event.holdSeconds); !err.empty()) return err;
      // Zero is allowed: the press is then released by the next Update, because releases run
      // before new events.
      if (event.holdSeconds < 0.0) return "SECONDS must not be negative";
      return "";
    }
    case ScriptEvent::Kind::TapObject:
      event.name = std::string(args[0]);
      return "";
    case ScriptEvent::Kind::KeyDown:
    case ScriptEvent::Kind::KeyUp: {
      std::string key(args[0]);
      // Arguments are split at blanks, so a key with a space in its name is written with an
      // underscore: "left_shift" becomes "left shift".
      std::replace(key.begin(), key.end(), '_', ' ');
      if (!KnownKeys().contains(key)) return "unknown key '" + Excerpt(args[0]) + "'";
      event.name = key;
      return "";
    }
    case ScriptEvent::Kind::Tilt: {
      double ax = 0.0;
      if (auto err = number(0, "AX", ax); !err.empty()) return err;
      event.tilt = static_cast<float>(ax);
      return "";
    }
    case ScriptEvent::Kind::PadButton: {
      event.name = std::string(args[0]);
      if (!KnownPadButtons().contains(event.name))
        return "unknown pad button '" + Excerpt(args[0]) + "'";
      if (args[1] != "down" && args[1] != "up")
        return "pad button state '" + Excerpt(args[1]) + "' is neither down nor up";
      event.down = args[1] == "down";
      return "";
    }
    case ScriptEvent::Kind::PadAxis: {
      event.name = std::string(args[0]);
      if (!KnownPadAxes().contains(event.name))
        return "unknown pad axis '" + Excerpt(args[0]) + "'";
      double value = 0.0;
      if (auto err = number(1, "VALUE", value); !err.empty()) return err;
      if (value < -1.0 || value > 1.0) return "VALUE must be from -1 to 1";
      // The axis value travels in the tilt field, and Update reads it back from there for PadAxis.
      // A small value such as 0.1 passes here but ends up as 0 in SetPadAxis, whose dead zone is
      // 0.15.
      event.tilt = static_cast<float>(value);
      return "";
    }
    case ScriptEvent::Kind::FocusLost:
    case ScriptEvent::Kind::FocusGained:
    case ScriptEvent::Kind::Quit:
      return "";
  }
  return "";
}

}  // namespace

// Parsing stops at the first bad line and drops the events read so far, so a caller never gets
// half a script. Text with no events in it is not an error.
ScriptParseResult ParseInputScript(std::string_view text, const std::string& sourceName) {
  ScriptParseResult result;
  double lastTime = 0.0;
  int lineNumber = 0;
  std::size_t pos = 0;
  // The <= gives a last line without a newline its turn, and setting pos to end + 1 then ends the
  // loop. Text that ends in a newline yields one more blank line, which is skipped.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    // The cut is made before splitting and there is no quoting, so an object name can contain
    // neither '#' nor blanks.
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> words = Words(line);
    if (words.empty()) continue;

    auto fail = [&](const std::string& reason) {
      result.events.clear();
      result.error = sourceName + ":" + std::to_string(lineNumber) + ": " + reason;
      return result;
    };
    auto time = ParseNumber(words[0]);
    if (!time) return fail("time '" + Excerpt(words[0]) + "' is not a number");
    if (*time < 0.0) return fail("time must not be negative");
    // Equal times are accepted and play in file order. Update stops at the first event that is not
    // yet due, so an earlier time further down would be played late.
    if (*time < lastTime)
      return fail("time " + Excerpt(words[0]) + " is earlier than the line before");
    if (words.size() < 2) return fail("missing event after the time");

    const EventSpec* spec = nullptr;
    for (const EventSpec& s : kSpecs)
      if (words[1] == s.word) spec = &s;
    if (!spec) return fail("unknown event '" + Excerpt(words[1]) + "'");

    std::vector<std::string_view> args(words.begin() + 2, words.end());
    // The usage text doubles as the argument count. For "0.5 touch-down 1 10", "ID X Y" gives 3
    // wanted against 2 found, and the message ends "takes 3 arguments (touch-down ID X Y), got 2".
    std::size_t wanted = Words(spec->args).size();
    if (args.size() != wanted) {
      std::string usage = std::string(spec->word) + (wanted ? " " : "") + spec->args;
      return fail(std::string(spec->word) + " takes " + std::to_string(wanted) + " argument" +
                  (wanted == 1 ? "" : "s") + " (" + usage + "), got " +
                  std::to_string(args.size()));
    }

    ScriptEvent event;
    event.time = *time;
    event.kind = spec->kind;
    event.line = lineNumber;
    if (std::string reason = ReadArguments(*spec, args, event); !reason.empty())
      return fail(reason);
    lastTime = *time;
    result.events.push_back(std::move(event));
  }
  return result;
}

// The path serves as the source name, so parse errors read as path:line: reason.
ScriptParseResult LoadInputScript(const std::string& path) {
  ScriptParseResult result;
  std::string text;
  if (!ReadInputFile(path, "the input script", text, result.error)) return result;
  return ParseInputScript(text, path);
}

// The events must be in ascending time order, as ParseInputScript leaves them. The resolver may be
// empty; tap-object and hold-object are then logged and skipped.
ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events, Resolver resolver)
    : events_(std::move(events)), resolver_(std::move(resolver)) {}

// Starts a touch together with the left mouse button. The finger is the lowest free one from
// kTapFingerBase, so overlapping presses stay separate touches. The mouse moves first so that the
// click lands on the point, and the button goes down only if no other press holds it. When timed
// is set releaseTime decides the release, otherwise frames does.
void ScriptPlayer::Press(InputState& input, glm::vec2 position, int frames, double releaseTime,
                         bool timed) {
  int finger = kTapFingerBase;
  while (std::any_of(held_.begin(), held_.end(),
                     [finger](const HeldPress& h) { return h.fingerId == finger; }))
    ++finger;
  input.InjectTouch(finger, TouchPhase::Began, position);
  input.InjectMouseMove(position);
  if (held_.empty()) input.InjectMouseButton(0, true);
  held_.push_back(HeldPress{finger, position, frames, releaseTime, timed});
}

void ScriptPlayer::Update(double now, InputState& input) {
  // Releases first: a press made in this call is never released by it.
  for (auto it = held_.begin(); it != held_.end();) {
    // An untimed press counts down once per Update: with 2 frames, the next call leaves 1 and the
    // one after releases it. A timed press never touches framesLeft.
    bool due = it->timed ? now + kTimeSlack >= it->releaseTime : --it->framesLeft <= 0;
    if (!due) {
      ++it;
      continue;
    }
    input.InjectTouch(it->fingerId, TouchPhase::Ended, it->position);
    // Copied out because erase destroys the entry, and the mouse must be moved back here before
    // its button goes up: a later press may have moved it elsewhere.
    glm::vec2 position = it->position;
    it = held_.erase(it);
    // The mouse has one left button: it goes up when the last scripted press lets go.
    if (held_.empty()) {
      input.InjectMouseMove(position);
      input.InjectMouseButton(0, false);
    }
  }

  // A long frame plays every event that has come due, in order, and next_ ensures that none runs
  // twice.
  for (; next_ < events_.size() && events_[next_].time <= now + kTimeSlack; ++next_) {
    const ScriptEvent& e = events_[next_];
    switch (e.kind) {
      case ScriptEvent::Kind::TouchDown:
        input.InjectTouch(e.fingerId, TouchPhase::Began, e.position);
        break;
      case ScriptEvent::Kind::TouchMove:
        input.InjectTouch(e.fingerId, TouchPhase::Moved, e.position);
        break;
      case ScriptEvent::Kind::TouchUp:
        input.InjectTouch(e.fingerId, TouchPhase::Ended, e.position);
        break;
      case ScriptEvent::Kind::Tap:
        Press(input, e.position, kTapFrames, 0.0, false);
        break;
      case ScriptEvent::Kind::TapObject:
      case ScriptEvent::Kind::HoldObject: {
        bool hold = e.kind == ScriptEvent::Kind::HoldObject;
        // The object is looked up when the event plays, not when the script is parsed. The press
        // keeps the point found now and does not follow an object that moves.
        std::optional<glm::vec2> centre = resolver_ ? resolver_(e.name) : std::nullopt;
        if (!centre) {
          Log("script: object ", Excerpt(e.name), " not found or hidden, ", hold ? "hold" : "tap",
              " skipped");
          break;
        }
        if (hold)
          Press(input, *centre, 0, e.time + e.holdSeconds, true);
        else
          Press(input, *centre, kTapFrames, 0.0, false);
        break;
      }
      case ScriptEvent::Kind::KeyDown:
        input.InjectKey(e.name, true);
        break;
      case ScriptEvent::Kind::KeyUp:
        input.InjectKey(e.name, false);
        break;
      case ScriptEvent::Kind::Tilt: {
        // Only the x part is scripted; y and z keep their current values.
        glm::vec3 a = input.acceleration();
        input.SetAcceleration(glm::vec3(e.tilt, a.y, a.z));
        break;
      }
      case ScriptEvent::Kind::PadButton:
        input.InjectPadButton(e.name, e.down);
        break;
      case ScriptEvent::Kind::PadAxis:
        input.SetPadAxis(e.name, e.tilt);
        break;
      case ScriptEvent::Kind::FocusLost:
      case ScriptEvent::Kind::FocusGained: {
        const bool focused = e.kind == ScriptEvent::Kind::FocusGained;
        // The releases are queued behind presses made earlier in this same call, so those are let
        // go as well. The handler hears of the lost focus after that.
        if (!focused) input.ReleaseAll();
        if (focusHandler_) focusHandler_(focused);
        break;
      }
      case ScriptEvent::Kind::Quit:
        // Only raises the flag; other events due in this call still play.
        quitRequested_ = true;
        break;
    }
  }
}

}  // namespace engine
