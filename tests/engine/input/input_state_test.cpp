/*
 * Tests InputState on its own, by injecting raw events and reading the getters after BeginFrame.
 * Injected events wait in a queue until BeginFrame applies them, and what the getters then show
 * holds until the next call. A key, button or finger makes at most one transition a frame, so a
 * press and release that arrive together are spread over two frames instead of being lost. The
 * later tests cover letting go of everything at once, and how the pad shares the axes with the
 * keys and gives way to touch and mouse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"

using namespace engine;

namespace {

// One frame of a scripted key sequence and the axis value expected after it.
struct AxisStep {
  // Keys stay held from step to step until a later step lists them in release.
  std::vector<std::string> press;
  std::vector<std::string> release;
  // The smoothed value GetAxis gives, which depends on the steps before it.
  float horizontal;
  // The value GetAxisRaw gives: the held direction alone, with no smoothing, and 0 when both sides
  // are held.
  float raw;
};

TEST(InputAxisTest, SmoothsTowardHeldDirectionAndFallsBackAndSnapsOnReversal) {
  // Each step moves the value by 3 * 0.1 = 0.3. On the reversal it stands at 0.4 and goes to 0
  // before moving, giving -0.3; without the snap it would be 0.1. With both sides held it climbs
  // from -0.6 to -0.3 to 0 and stays there without overshooting.
  const std::vector<AxisStep> steps = {
      {{"right"}, {}, 0.3f, 1.0f},  // sensitivity 3/s at 0.1 s a frame
      {{}, {}, 0.6f, 1.0f},
      {{}, {}, 0.9f, 1.0f},
      {{}, {}, 1.0f, 1.0f},         // clamped
      {{}, {"right"}, 0.7f, 0.0f},  // gravity 3/s
      {{}, {}, 0.4f, 0.0f},
      {{"a"}, {}, -0.3f, -1.0f},  // reversal snaps to 0, then moves on
      {{}, {}, -0.6f, -1.0f},
      {{"d"}, {}, -0.3f, 0.0f},  // both sides held cancel: falls back
                                 // by gravity
      {{}, {}, 0.0f, 0.0f},
      {{}, {}, 0.0f, 0.0f},
  };
  InputState input;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    for (const auto& k : steps[i].press) input.InjectKey(k, true);
    for (const auto& k : steps[i].release) input.InjectKey(k, false);
    input.BeginFrame(0.1);
    EXPECT_NEAR(input.GetAxis("Horizontal"), steps[i].horizontal, 1e-5) << "frame " << i;
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), steps[i].raw) << "frame " << i;
  }
  EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
}

TEST(InputAxisTest, VerticalReadsUpDownAndWS) {
  InputState input;
  input.InjectKey("w", true);
  input.BeginFrame(1.0 / 60.0);
  // 3 per second over 1/60 s is 0.05. The change to down below snaps that 0.05 to 0 first, so one
  // frame later the value is -0.05 and not 0.
  EXPECT_NEAR(input.GetAxis("Vertical"), 0.05f, 1e-6);
  EXPECT_EQ(input.GetAxisRaw("Vertical"), 1.0f);
  input.InjectKey("w", false);
  input.InjectKey("down", true);
  input.BeginFrame(1.0 / 60.0);
  EXPECT_NEAR(input.GetAxis("Vertical"), -0.05f, 1e-6);
  EXPECT_EQ(input.GetAxisRaw("Vertical"), -1.0f);
  // An axis name that is not known reads as 0.
  EXPECT_EQ(input.GetAxis("Sideways"), 0.0f);
}

TEST(InputKeyTest, DownAndUpHoldOnlyTheFrameOfTheTransition) {
  InputState input;
  input.InjectKey("space", true);
  input.BeginFrame(0.016);
  EXPECT_TRUE(input.GetKeyDown("space"));
  EXPECT_TRUE(input.GetKey("space"));
  EXPECT_TRUE(input.anyKeyDown());
  input.InjectKey("space", true);  // a repeat while held is no new press
  input.BeginFrame(0.016);
  EXPECT_FALSE(input.GetKeyDown("space"));
  EXPECT_TRUE(input.GetKey("space"));
  input.InjectKey("space", false);
  input.BeginFrame(0.016);
  EXPECT_TRUE(input.GetKeyUp("space"));
  EXPECT_FALSE(input.GetKey("space"));
  input.BeginFrame(0.016);
  EXPECT_FALSE(input.GetKeyUp("space"));
}

TEST(InputKeyTest, PressAndReleaseInOneFrameShowDownThenUpNextFrame) {
  InputState input;
  input.InjectKey("f9", true);
  input.InjectKey("f9", false);
  input.InjectMouseButton(0, true);
  input.InjectMouseButton(0, false);
  // Both presses and both releases are queued before this frame. It applies only the presses; the
  // releases wait for the next BeginFrame, so code polling once a frame sees the down and the up.
  input.BeginFrame(0.016);
  EXPECT_TRUE(input.GetKeyDown("f9"));
  EXPECT_TRUE(input.GetKey("f9"));
  EXPECT_FALSE(input.GetKeyUp("f9"));
  // Jump follows f9 and Fire1 follows mouse button 0, so the named buttons show the same two-frame
  // spread as their sources.
  EXPECT_TRUE(input.GetButtonDown("Jump"));
  EXPECT_TRUE(input.GetButtonDown("Fire1"));
  EXPECT_TRUE(input.GetMouseButton(0));
  input.BeginFrame(0.016);
  EXPECT_FALSE(input.GetKey("f9"));
  EXPECT_TRUE(input.GetKeyUp("f9"));
  EXPECT_TRUE(input.GetButtonUp("Jump"));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_TRUE(input.GetButtonUp("Fire1"));
  EXPECT_FALSE(input.GetButton("Fire1"));
}

TEST(InputKeyTest, ButtonsMapToLeftMouseAndF9Only) {
  InputState input;
  input.InjectMouseButton(1, true);
  input.InjectKey("space", true);
  input.BeginFrame(0.016);
  // Mouse button 1 and space are held, yet none of the named buttons reacts: neither input stands
  // in for Fire1 or Jump, and Fire2 reads as up.
  EXPECT_FALSE(input.GetButton("Fire1"));
  EXPECT_FALSE(input.GetButton("Jump"));
  EXPECT_FALSE(input.GetButton("Fire2"));
  input.InjectMouseButton(0, true);
  input.InjectKey("f9", true);
  input.BeginFrame(0.016);
  EXPECT_TRUE(input.GetButton("Fire1"));
  EXPECT_TRUE(input.GetButton("Jump"));
}

TEST(InputTouchTest, PhasesGoBeganStationaryMovedEndedThenGone) {
  InputState input;
  input.InjectTouch(3, TouchPhase::Began, {10, 20});
  input.BeginFrame(0.016);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 3);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(10, 20));

  input.BeginFrame(0.016);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

  input.InjectTouch(3, TouchPhase::Moved, {14, 21});
  input.InjectTouch(3, TouchPhase::Moved, {16, 25});
  input.BeginFrame(0.016);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(16, 25));
  // Measured from the position shown the frame before: (16, 25) - (10, 20) = (6, 5).
  EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(6, 5));  // both moves of the frame

  input.InjectTouch(3, TouchPhase::Moved, {16, 25});  // no change of place
  input.BeginFrame(0.016);
  // The phase comes from the change of place, not from having received a move event.
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(0, 0));

  input.InjectTouch(3, TouchPhase::Ended, {18, 25});
  input.BeginFrame(0.016);
  // An ended touch stays in the list for one frame so that its lift and last position can be read;
  // it is dropped by the BeginFrame after.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(18, 25));

  input.BeginFrame(0.016);
  EXPECT_EQ(input.touchCount(), 0);
}

TEST(InputTouchTest, TouchLiftedInItsFirstFrameShowsBeganThenEnded) {
  InputState input;
  input.InjectTouch(0, TouchPhase::Began, {5, 5});
  input.InjectTouch(0, TouchPhase::Moved, {7, 5});  // moves before the frame keep Began
  input.InjectTouch(0, TouchPhase::Ended, {7, 5});
  // A second finger down in the same frame. Holding back the first finger's end must not delay
  // this one, which goes on to Stationary as usual.
  input.InjectTouch(1, TouchPhase::Began, {50, 50});
  input.BeginFrame(0.016);
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(7, 5));
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
  input.BeginFrame(0.016);
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);
  input.BeginFrame(0.016);
  ASSERT_EQ(input.touchCount(), 1);
  // GetTouch takes an index into the current list, not a finger number: with finger 0 gone, finger
  // 1 moves to index 0.
  EXPECT_EQ(input.GetTouch(0).fingerId, 1);
}

TEST(InputTouchTest, FingerTouchingAgainAfterEndingShowsTheEndFirst) {
  InputState input;
  input.InjectTouch(0, TouchPhase::Began, {1, 1});
  input.BeginFrame(0.016);
  input.InjectTouch(0, TouchPhase::Ended, {1, 1});
  // The same finger comes down again before its lift has been shown. It can show one phase a
  // frame, so the new touch waits one frame; otherwise the lift would go unseen.
  input.InjectTouch(0, TouchPhase::Began, {9, 9});
  input.BeginFrame(0.016);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  input.BeginFrame(0.016);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(9, 9));
}

TEST(InputTouchTest, MovesAndEndsOfFingersThatAreNotDownAreIgnored) {
  InputState input;
  input.InjectTouch(4, TouchPhase::Moved, {1, 1});
  input.InjectTouch(5, TouchPhase::Ended, {1, 1});
  input.InjectTouch(6, TouchPhase::Began, {1, 1});
  input.BeginFrame(0.016);
  // Only finger 6 counts. Moves and ends for fingers 4 and 5, which were not down, create no
  // touch.
  EXPECT_EQ(input.touchCount(), 1);
  input.InjectTouch(6, TouchPhase::Ended, {2, 2});
  input.InjectTouch(6, TouchPhase::Moved, {3, 3});  // after the lift: no longer down
  input.InjectTouch(6, TouchPhase::Canceled, {3, 3});
  input.BeginFrame(0.016);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  // The lift at (2, 2) stands: the finger counts as up as soon as its end is queued, so the later
  // move and cancel to (3, 3) change neither position nor phase.
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(2, 2));
}

TEST(InputStateTest, ReleaseAllFreesHeldAndQueuedPresses) {
  InputState input;
  input.InjectKey("left", true);
  input.InjectMouseButton(0, true);
  input.InjectTouch(2, TouchPhase::Began, {3, 3});
  input.BeginFrame(0.1);
  input.InjectKey("up", true);  // still in the queue when focus goes
  // Queues a release for what is held and also for presses still waiting, so nothing stays stuck
  // down. As with other input, the effect shows at the next BeginFrame.
  input.ReleaseAll();
  input.BeginFrame(0.1);
  EXPECT_TRUE(input.GetKeyUp("left"));
  EXPECT_FALSE(input.GetKey("left"));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  ASSERT_EQ(input.touchCount(), 1);
  // A touch cut off this way ends as Canceled, which tells it apart from a finger that was lifted.
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(input.GetKeyDown("up"));  // shown pressed for its frame, released next
  input.BeginFrame(0.1);
  EXPECT_TRUE(input.GetKeyUp("up"));
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
  EXPECT_EQ(input.GetAxisRaw("Vertical"), 0.0f);
}

TEST(InputStateTest, MousePositionFollowsTheLastMove) {
  InputState input;
  input.InjectMouseMove({1, 2});
  input.InjectMouseMove({30, 40});
  EXPECT_EQ(input.mousePosition(), glm::vec2(0, 0));  // nothing applies before the frame
  input.BeginFrame(0.016);
  EXPECT_EQ(input.mousePosition(), glm::vec2(30, 40));
}

// The pad reads through the same two axes as the keys, keys first, then the d-pad, then the
// stick (outside its dead zone) or A and the triggers.
TEST(InputPadTest, PadDrivesTheAxesWhereNoKeyIsHeld) {
  struct Case {
    const char* what;
    // Injected before the single frame of the case; the two floats below are the raw axis values
    // expected after it.
    std::vector<std::string> keys, buttons;
    std::vector<std::pair<std::string, float>> axes;
    float horizontal, vertical;
  };
  // Stick and trigger values beyond the dead zone pass through unscaled: 0.6 stays 0.6. A source
  // higher in the order replaces the lower one instead of adding to it, so dpright with the stick
  // at -0.8 gives 1, not 0.2.
  const Case cases[] = {
      {"d-pad", {}, {"dpleft", "dpup"}, {}, -1.0f, 1.0f},
      {"stick across", {}, {}, {{"leftx", 0.6f}}, 0.6f, 0.0f},
      {"stick in its dead zone", {}, {}, {{"leftx", -0.1f}}, 0.0f, 0.0f},
      {"d-pad over the stick", {}, {"dpright"}, {{"leftx", -0.8f}}, 1.0f, 0.0f},
      {"A accelerates", {}, {"a"}, {}, 0.0f, 1.0f},
      {"right trigger", {}, {}, {{"righttrigger", 0.5f}}, 0.0f, 0.5f},
      {"left trigger brakes", {}, {}, {{"lefttrigger", 1.0f}}, 0.0f, -1.0f},
      {"keys over the pad", {"left", "s"}, {"dpright", "a"}, {}, -1.0f, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new state for each case, so that nothing held in one carries over to the next.
    InputState input;
    for (const auto& k : c.keys) input.InjectKey(k, true);
    for (const auto& b : c.buttons) input.InjectPadButton(b, true);
    for (const auto& [axis, value] : c.axes) input.SetPadAxis(axis, value);
    input.BeginFrame(1.0 / 60.0);
    // The raw value shows the chosen source at once; the smoothed one would still be on its way
    // after a single frame.
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), c.horizontal);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Vertical"), c.vertical);
  }
}

// A pad (or the arrow keys) in use stays so until the player touches or clicks; the press
// the focus makes for a button is not the player's.
TEST(InputPadTest, PadInUseUntilTheFirstRealTouchOrClick) {
  InputState input;
  const auto frame = [&input] { input.BeginFrame(1.0 / 60.0); };
  input.InjectPadButton("a", true);
  frame();
  EXPECT_TRUE(input.GetPadButtonDown("a"));
  EXPECT_TRUE(input.padInUse());
  // Acts as a press of mouse button 0 at the given point and lets go by itself a frame later,
  // without ending the pad's use.
  input.InjectFocusTap({50, 60});
  frame();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.mousePosition(), glm::vec2(50, 60));
  EXPECT_TRUE(input.padInUse()) << "a focus press";
  frame();
  EXPECT_TRUE(input.GetMouseButtonUp(0)) << "released the frame after";
  input.InjectMouseButton(0, true);
  frame();
  // Pad button a is still held here, so it is the new click that decides, not what is down.
  EXPECT_FALSE(input.padInUse()) << "a click";

  input.SetPadAxis("lefty", 0.9f);
  input.InjectKey("down", true);
  frame();
  EXPECT_TRUE(input.padInUse());
  // The down key sets this flag as well; the touch that follows clears both.
  EXPECT_TRUE(input.keysNavigating());
  input.InjectTouch(3, TouchPhase::Began, {10, 10});
  frame();
  EXPECT_FALSE(input.padInUse()) << "a touch";
  EXPECT_FALSE(input.keysNavigating());

  // Losing the focus lets go of the pad as of the keys.
  input.ReleaseAll();
  frame();
  // Button a has been held since the first frame and the stick since its 0.9 was set; neither was
  // released by an event of its own.
  EXPECT_TRUE(input.GetPadButtonUp("a"));
  EXPECT_FLOAT_EQ(input.GetPadAxis("lefty"), 0.0f);
}

}  // namespace
