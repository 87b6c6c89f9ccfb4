/*
 * Tests timed input scripts in two stages: text parsed into a list of events or one error message,
 * and those events played into an InputState. ScriptRun joins the stages with a fixed 1/60 s step,
 * so an event at time t shows on frame 60t, rounded up, and on frame 1 for t = 0. The player
 * injects input first and BeginFrame then makes it visible, which is why the tests look at the
 * state after a whole frame. Events that name an object also need a resolver to turn the name into
 * a position; without a position they are skipped with a log line.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using test_support::LogCapture;

namespace {

TEST(InputScriptParseTest, ReadsEveryEventKindAndSkipsCommentsAndBlankLines) {
  const char* text =
      "# a menu walk\n"
      "\n"
      "0     touch-down 1 10 20\n"
      "0.25  touch-move 1 12.5 20   # drag\n"
      "0.25  touch-up 1 12.5 20\n"
      "0.5   tap 400 300\n"
      "1     tap-object PlayButton\n"
      "1.5   hold-object Gas 2\n"
      "2     key-down left_shift\n"
      "2\tkey-up f9\r\n"
      "3     tilt -0.4\n"
      "4     quit\n";
  ScriptParseResult r = ParseInputScript(text, "walk.txt");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.events.size(), 10u);
  using K = ScriptEvent::Kind;
  EXPECT_EQ(r.events[0].kind, K::TouchDown);
  EXPECT_EQ(r.events[0].fingerId, 1);
  EXPECT_EQ(r.events[0].line, 3);
  EXPECT_EQ(r.events[1].kind, K::TouchMove);
  EXPECT_EQ(r.events[1].position, glm::vec2(12.5f, 20.0f));
  EXPECT_EQ(r.events[2].kind, K::TouchUp);
  EXPECT_EQ(r.events[3].kind, K::Tap);
  EXPECT_DOUBLE_EQ(r.events[3].time, 0.5);
  EXPECT_EQ(r.events[3].position, glm::vec2(400, 300));
  EXPECT_EQ(r.events[4].kind, K::TapObject);
  EXPECT_EQ(r.events[4].name, "PlayButton");
  EXPECT_EQ(r.events[5].kind, K::HoldObject);
  EXPECT_EQ(r.events[5].name, "Gas");
  EXPECT_DOUBLE_EQ(r.events[5].holdSeconds, 2.0);
  EXPECT_EQ(r.events[6].kind, K::KeyDown);
  // Arguments are split at white space, so the script writes the key as left_shift and the parser
  // turns the underscore into the space of the key's name.
  EXPECT_EQ(r.events[6].name, "left shift");
  EXPECT_EQ(r.events[7].kind, K::KeyUp);
  EXPECT_EQ(r.events[7].name, "f9");
  EXPECT_EQ(r.events[8].kind, K::Tilt);
  EXPECT_FLOAT_EQ(r.events[8].tilt, -0.4f);
  EXPECT_EQ(r.events[9].kind, K::Quit);
  EXPECT_EQ(r.events[9].line, 12);
}

TEST(InputScriptParseTest, MalformedLineIsAnErrorNamingFileLineAndReason) {
  // Script text paired with the whole expected message. A number must be finite and use up its
  // whole word, so inf, nan and 1,5 are refused. Key names are case-sensitive: LEFT is unknown.
  // Times may repeat but not go back. The third line of the second case shows that comment and
  // blank lines count here too.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"0.5 tapp 1 2", "s.txt:1: unknown event 'tapp'"},
      {"# note\n\nsoon tap 1 2", "s.txt:3: time 'soon' is not a number"},
      {"-1 quit", "s.txt:1: time must not be negative"},
      {"inf quit", "s.txt:1: time 'inf' is not a number"},
      {"1 quit\n0.5 quit", "s.txt:2: time 0.5 is earlier than the line before"},
      {"1", "s.txt:1: missing event after the time"},
      {"1 tap 5", "s.txt:1: tap takes 2 arguments (tap X Y), got 1"},
      {"1 quit now", "s.txt:1: quit takes 0 arguments (quit), got 1"},
      {"1 hold-object Gas",
       "s.txt:1: hold-object takes 2 arguments (hold-object NAME SECONDS), got 1"},
      {"1 touch-down a 1 2", "s.txt:1: finger ID 'a' is not a whole number from 0 to 99"},
      {"1 touch-up -1 1 2", "s.txt:1: finger ID '-1' is not a whole number from 0 to 99"},
      {"1 touch-move 100 1 2", "s.txt:1: finger ID '100' is not a whole number from 0 to 99"},
      {"1 touch-move 0 1 y", "s.txt:1: Y 'y' is not a number"},
      {"1 tap 1,5 2", "s.txt:1: X '1,5' is not a number"},
      {"1 key-down lfet", "s.txt:1: unknown key 'lfet'"},
      {"1 key-up LEFT", "s.txt:1: unknown key 'LEFT'"},
      {"1 hold-object Gas -2", "s.txt:1: SECONDS must not be negative"},
      {"1 tilt nan", "s.txt:1: AX 'nan' is not a number"},
      {"1 pad-button z down", "s.txt:1: unknown pad button 'z'"},
      {"1 pad-button a held", "s.txt:1: pad button state 'held' is neither down nor up"},
      {"1 pad-button a",
       "s.txt:1: pad-button takes 2 arguments (pad-button BUTTON down|up), got 1"},
      {"1 pad-axis stick 0.5", "s.txt:1: unknown pad axis 'stick'"},
      {"1 pad-axis leftx 1.5", "s.txt:1: VALUE must be from -1 to 1"},
      {"1 focus-lost now", "s.txt:1: focus-lost takes 0 arguments (focus-lost), got 1"},
  };
  for (const auto& [text, error] : cases) {
    ScriptParseResult r = ParseInputScript(text, "s.txt");
    EXPECT_EQ(r.error, error) << text;
    // An error drops the events already read as well: in "1 quit\n0.5 quit" the first line is
    // good, yet no event is returned.
    EXPECT_TRUE(r.events.empty()) << text;
  }
}

TEST(InputScriptParseTest, UnreadableFileIsAnError) {
  ScriptParseResult r = LoadInputScript("/nonexistent/script.txt");
  // The failure concerns the file as a whole, so the message has no line number.
  EXPECT_EQ(r.error, "/nonexistent/script.txt: cannot read the input script");
}

// Plays a script frame by frame at 60 fps the way the app does, recording what each frame
// (numbered from 1, as the engine's frame count) shows.
class ScriptRun {
 public:
  explicit ScriptRun(const std::string& script, ScriptPlayer::Resolver resolver = {}) {
    ScriptParseResult r = ParseInputScript(script, "test");
    // GoogleTest's fatal assertions cannot be used in a constructor, so a bad script is reported
    // here and the run still gets a player.
    EXPECT_TRUE(r.ok()) << r.error;
    player = std::make_unique<ScriptPlayer>(std::move(r.events), std::move(resolver));
  }
  void Frame() {
    // The player is given the time at the end of this frame, so frame 30 plays what is due at 0.5
    // s. It must run before BeginFrame, or its input would show one frame late.
    player->Update(time + kStep, input);
    time += kStep;
    ++frame;
    input.BeginFrame(kStep);
  }
  // The first frame (from the next one on, up to limit) for which pred holds, or -1.
  template <class Pred>
  int FirstFrame(Pred pred, int limit = 200) {
    // The limit is a frame number counted from the start of the run, not a number of further
    // frames. Each search goes on from where the last one stopped, so a condition that already
    // holds is first seen again on the next frame.
    while (frame < limit) {
      Frame();
      if (pred()) return frame;
    }
    return -1;
  }
  static constexpr double kStep = 1.0 / 60.0;
  InputState input;
  std::unique_ptr<ScriptPlayer> player;
  // The time at the end of the last frame played, and below it that frame's number; they advance
  // together.
  double time = 0.0;
  int frame = 0;
};

TEST(ScriptPlayerTest, TapPressesOnItsFrameAndReleasesThreeFramesLater) {
  ScriptRun run("0.5 tap 400 300");
  int pressed = run.FirstFrame([&] { return run.input.touchCount() > 0; });
  EXPECT_EQ(pressed, 30);  // the frame at 0.5 s
  EXPECT_EQ(run.input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(run.input.GetTouch(0).position, glm::vec2(400, 300));
  // A tap drives the left mouse button and the mouse position along with its touch, so code
  // reading either sees the press.
  EXPECT_TRUE(run.input.GetMouseButtonDown(0));
  EXPECT_EQ(run.input.mousePosition(), glm::vec2(400, 300));

  run.Frame();
  run.Frame();
  EXPECT_EQ(run.input.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_TRUE(run.input.GetMouseButton(0));
  run.Frame();
  // Pressed on frame 30, held through 31 and 32, released on 33. The player is finished once the
  // release is sent, although the ended touch stays listed until frame 34.
  EXPECT_EQ(run.frame, 33);
  ASSERT_EQ(run.input.touchCount(), 1);
  EXPECT_EQ(run.input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(run.input.GetTouch(0).position, glm::vec2(400, 300));
  EXPECT_TRUE(run.input.GetMouseButtonUp(0));
  EXPECT_TRUE(run.player->finished());
  run.Frame();
  EXPECT_EQ(run.input.touchCount(), 0);
}

TEST(ScriptPlayerTest, OverlappingTapsUseTheirOwnFingersAndShareTheMouseButton) {
  // The tap at 0 shows on frame 1. 0.02 s lies between the ends of frame 1 (0.0167 s) and frame 2
  // (0.0333 s), so both later events show on frame 2.
  ScriptRun run("0 tap 10 10\n0.02 tap 90 90\n0.02 touch-down 99 5 5");
  run.Frame();
  run.Frame();  // second tap and the script's own finger 99
  ASSERT_EQ(run.input.touchCount(), 3);
  EXPECT_EQ(run.input.GetTouch(0).fingerId, ScriptPlayer::kTapFingerBase + 0);
  EXPECT_EQ(run.input.GetTouch(1).fingerId, ScriptPlayer::kTapFingerBase + 1);
  EXPECT_EQ(run.input.GetTouch(2).fingerId, 99);
  EXPECT_EQ(run.input.GetTouch(2).phase, TouchPhase::Began);
  EXPECT_EQ(run.input.GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(run.input.mousePosition(), glm::vec2(90, 90));
  run.Frame();
  run.Frame();  // first tap lets go; the second still holds the mouse
  // The first tap spans frames 1 to 4 and the second 2 to 5. The mouse button goes up with the
  // last tap still holding it, on frame 5, not on frame 4.
  EXPECT_FALSE(run.input.GetMouseButtonUp(0));
  EXPECT_TRUE(run.input.GetMouseButton(0));
  run.Frame();
  EXPECT_TRUE(run.input.GetMouseButtonUp(0));
}

TEST(ScriptPlayerTest, TapObjectTapsTheResolvedCentreOrSkipsWithALogLine) {
  std::map<std::string, glm::vec2> visible = {{"PlayButton", {640, 120}}};
  auto resolver = [&](const std::string& name) -> std::optional<glm::vec2> {
    auto it = visible.find(name);
    if (it == visible.end()) return std::nullopt;
    return it->second;
  };
  LogCapture log;
  ScriptRun run("0.1 tap-object Hidden\n0.2 tap-object PlayButton", resolver);
  int pressed = run.FirstFrame([&] { return run.input.touchCount() > 0; });
  // Frame 12 is 0.2 s. Had the hidden object's tap at 0.1 s made a touch, the search would have
  // stopped on frame 6.
  EXPECT_EQ(pressed, 12);
  EXPECT_EQ(run.input.GetTouch(0).position, glm::vec2(640, 120));
  EXPECT_EQ(run.input.mousePosition(), glm::vec2(640, 120));
  EXPECT_EQ(log.lines(),
            std::vector<std::string>{"script: object Hidden not found or hidden, tap skipped"});
}

TEST(ScriptPlayerTest, WithoutResolverObjectEventsAreSkipped) {
  LogCapture log;
  ScriptRun run("0 hold-object Gas 1");
  EXPECT_EQ(run.FirstFrame([&] { return run.input.touchCount() > 0; }, 10), -1);
  EXPECT_EQ(log.lines(),
            std::vector<std::string>{"script: object Gas not found or hidden, hold skipped"});
  // A skipped event counts as played, so a script with a missing object still comes to its end.
  EXPECT_TRUE(run.player->finished());
}

TEST(ScriptPlayerTest, HoldObjectHoldsForItsSeconds) {
  ScriptRun run("1 hold-object Gas 0.5",
                [](const std::string&) { return std::optional<glm::vec2>(glm::vec2(50, 60)); });
  // The hold starts at 1 s, frame 60, and its 0.5 s are 30 frames, so it lets go on frame 90
  // rather than after a tap's three frames.
  EXPECT_EQ(run.FirstFrame([&] { return run.input.GetMouseButtonDown(0); }), 60);
  EXPECT_EQ(run.FirstFrame([&] { return run.input.GetMouseButtonUp(0); }), 90);
  EXPECT_EQ(run.input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST(ScriptPlayerTest, KeysTiltAndQuitApplyAtTheirTimes) {
  ScriptRun run("0.1 key-down right\n0.1 tilt 0.25\n0.2 key-up right\n0.5 quit");
  // Gives the acceleration known y and z values: the tilt event replaces x alone, and the check
  // below expects -0.5 and -0.8 untouched.
  run.input.SetAcceleration({0.0f, -0.5f, -0.8f});
  EXPECT_EQ(run.FirstFrame([&] { return run.input.GetKey("right"); }), 6);
  EXPECT_EQ(run.input.acceleration(), glm::vec3(0.25f, -0.5f, -0.8f));
  EXPECT_EQ(run.FirstFrame([&] { return run.input.GetKeyUp("right"); }), 12);
  // The player only raises a flag for quit; here the run stands at frame 12, well before the
  // event's frame 30.
  EXPECT_FALSE(run.player->quitRequested());
  EXPECT_EQ(run.FirstFrame([&] { return run.player->quitRequested(); }), 30);
}

// Pad buttons and axes reach the input at their times; focus-lost lets go of what is held
// before the run hears of it, and both focus events reach the run's handler in order.
TEST(ScriptPlayerTest, PadAndFocusEventsApplyAtTheirTimes) {
  ScriptRun run(
      "0.1 pad-button a down\n0.1 pad-axis leftx -0.5\n0.1 key-down up\n0.2 pad-button a up\n"
      "0.3 pad-button start down\n0.4 focus-lost\n0.5 focus-gained\n");
  std::vector<std::string> heard;
  run.player->setFocusHandler([&](bool focused) {
    heard.push_back(focused ? "gained" : "lost");
    if (!focused) {
      // The handler is called within the player's Update, before BeginFrame, so the getters still
      // show the frame before. The releases become visible when frame 24 is begun.
      EXPECT_TRUE(run.input.GetPadButton("start")) << "still held when told";
    }
  });
  EXPECT_EQ(run.FirstFrame([&] { return run.input.GetPadButtonDown("a"); }), 6);
  EXPECT_FLOAT_EQ(run.input.GetPadAxis("leftx"), -0.5f);
  EXPECT_EQ(run.FirstFrame([&] { return run.input.GetPadButtonUp("a"); }), 12);
  EXPECT_EQ(run.FirstFrame([&] { return run.input.GetPadButton("start"); }), 18);
  EXPECT_EQ(run.FirstFrame([&] { return !run.input.GetPadButton("start"); }), 24);
  // The script has no key-up for this key and no return of the stick to zero; losing the focus
  // does both.
  EXPECT_FALSE(run.input.GetKey("up"));
  EXPECT_FLOAT_EQ(run.input.GetPadAxis("leftx"), 0.0f);
  EXPECT_EQ(run.FirstFrame([&] { return heard.size() == 2; }), 30);
  EXPECT_EQ(heard, (std::vector<std::string>{"lost", "gained"}));
}

}  // namespace
