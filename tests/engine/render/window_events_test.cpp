// SDL events turned into engine input and application events, without a display.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/WindowEvents.h"

using namespace engine;

namespace {

using engine::TouchPhase;
using engine::WindowEvents;

// Both sizes go into every Handle call. A mouse position is in window units, so it is scaled by
// 800 / 400 = 2 and its y is turned round against the 600 rows of pixels.
constexpr glm::ivec2 kWindow{400, 300};
constexpr glm::ivec2 kPixels{800, 600};  // a high-density screen: two pixels per unit

// Keeps the calls in the order they came, so a test can compare the whole sequence and notice a
// doubled or misplaced one.
struct Recorder : engine::Component {
  std::vector<std::string> calls;
  void OnApplicationFocus(bool focus) override { calls.push_back(focus ? "focus" : "blur"); }
  void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
};

// Hand-made SDL events go in through Send, Frame ends the batch, and the engine's input is read
// back. The engine and the events object live through a whole test, so held keys, touches and pads
// carry over from one step to the next.
class WindowEventsTest : public ::testing::Test {
 protected:
  WindowEvents::Action Send(SDL_Event e) { return events.Handle(e, engine, kWindow, kPixels); }
  // One turn of a main loop: the batch of events is closed before the step runs, so what the
  // events added up to is in the input when the frame reads it.
  void Frame() {
    events.FinishEvents(engine.input());
    engine.StepFixed();
  }
  static SDL_Event Key(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  // SDL keeps the position of a motion and of a button press in different members of the event
  // union, so the type decides which one is filled. The button argument has no effect on a motion.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                         Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = button;
      e.button.which = which;
    }
    return e;
  }
  // SDL gives a finger's place as a fraction of the window counted from the top left, so 0.25
  // across means pixel 200 of 800.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }
  engine::InputState& input() { return engine.input(); }

  engine::Engine engine;
  WindowEvents events;
};

TEST_F(WindowEventsTest, KeysUseTheEngineNames) {
  EXPECT_EQ(WindowEvents::KeyName(SDLK_a), "a");
  EXPECT_EQ(WindowEvents::KeyName(SDLK_LEFT), "left");
  EXPECT_EQ(WindowEvents::KeyName(SDLK_LSHIFT), "left shift");
  EXPECT_EQ(WindowEvents::KeyName(SDLK_RETURN), "return");
  EXPECT_EQ(WindowEvents::KeyName(SDLK_F9), "f9");
  EXPECT_EQ(WindowEvents::KeyName(SDLK_SPACE), "space");
  EXPECT_EQ(WindowEvents::KeyName(SDLK_7), "7");
  // A phone's back button arrives as its own SDL key and shares the name of the escape key.
  EXPECT_EQ(WindowEvents::KeyName(SDLK_AC_BACK), "escape");

  Send(Key(SDLK_F9, true));
  Send(Key(SDLK_F9, true, true));  // a repeat is not a new press
  Frame();
  EXPECT_TRUE(input().GetButtonDown("Jump"));
  Send(Key(SDLK_F9, false));
  Frame();
  EXPECT_TRUE(input().GetButtonUp("Jump"));
  // Fullscreen is asked for through the return value of Handle, so no Frame is needed to see it.
  EXPECT_EQ(Send(Key(SDLK_F11, true)), WindowEvents::Action::ToggleFullscreen);
}

// Mouse in pixels from the lower left; with the mobile setting the left button is a touch too.
TEST_F(WindowEventsTest, MouseIsInPixelsFromTheLowerLeftAndATouchOnMobile) {
  Send(Mouse(SDL_MOUSEMOTION, 100, 0));
  Frame();
  // The top unit lands in the highest row: 600 - 1 - 0 * 2 = 599.
  EXPECT_EQ(input().mousePosition(), glm::vec2(200, 599));
  // A press carries its own position, so the pointer moves without a motion event: y becomes 600 -
  // 1 - 299 * 2 = 1. SDL's right button is number 3 and the engine's is 1.
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 299, SDL_BUTTON_RIGHT));
  Frame();
  EXPECT_TRUE(input().GetMouseButtonDown(1));
  EXPECT_EQ(input().mousePosition(), glm::vec2(20, 1));
  EXPECT_EQ(input().touchCount(), 0) << "no touches off the mobile setting";

  input().isMobilePlatform = true;
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 50, 50));
  Frame();
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input().GetTouch(0).position, glm::vec2(100, 499));
  // The touch comes on top of the mouse button and does not replace it.
  EXPECT_TRUE(input().GetButton("Fire1"));
  Send(Mouse(SDL_MOUSEMOTION, 60, 50));
  Frame();
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
  Send(Mouse(SDL_MOUSEBUTTONUP, 60, 50));
  Frame();
  // An ended touch stays listed for the frame it ended in; the count of zero below shows that it
  // is gone one frame later.
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
  // A mouse that SDL made up from a real touch does not add a second touch.
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  Frame();
  EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(WindowEventsTest, FingersBecomeNumberedTouches) {
  // SDL's finger ids are arbitrary numbers, so the engine hands out its own, from 0 in order of
  // arrival.
  Send(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.0f));
  Send(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
  Frame();
  ASSERT_EQ(input().touchCount(), 2);
  EXPECT_EQ(input().GetTouch(0).fingerId, 0);
  // A fraction is turned round without the mouse's minus one: a y of 0 gives 600, not 599.
  EXPECT_EQ(input().GetTouch(0).position, glm::vec2(200, 600));
  EXPECT_EQ(input().GetTouch(1).fingerId, 1);
  EXPECT_EQ(input().GetTouch(1).position, glm::vec2(400, 300));
  Send(Finger(SDL_FINGERUP, 9001, 0.25f, 0.0f));
  Send(Finger(SDL_FINGERMOTION, 42, 0.75f, 0.5f));
  Frame();
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input().GetTouch(1).phase, TouchPhase::Moved);
  // The freed number is the next finger's.
  Send(Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f));
  Frame();
  ASSERT_EQ(input().touchCount(), 2);
  // Place in the list and finger number are different things: finger 42 keeps number 1 and moves
  // up to place 0, while the new finger stands at place 1 with number 0.
  EXPECT_EQ(input().GetTouch(1).fingerId, 0);
}

TEST_F(WindowEventsTest, FocusAndMinimizeReachComponents) {
  auto* recorder = engine.world.CreateObject("listener")->AddComponent<Recorder>();
  Send(Key(SDLK_UP, true));
  Frame();
  ASSERT_TRUE(input().GetKey("up"));

  Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  Frame();
  EXPECT_FALSE(input().GetKey("up")) << "held keys are let go with the focus";
  Send(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  // The repeated minimize must not pause a second time; the expected list holds one "pause" before
  // the "resume".
  Send(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  Send(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  SDL_Event background{};
  background.type = SDL_APP_DIDENTERBACKGROUND;
  Send(background);
  SDL_Event foreground{};
  foreground.type = SDL_APP_DIDENTERFOREGROUND;
  Send(foreground);
  // No Frame has run since the focus was lost, so Handle itself must make the later calls. Going
  // to the background pauses without a "blur".
  EXPECT_EQ(recorder->calls,
            (std::vector<std::string>{"blur", "pause", "resume", "focus", "pause", "resume"}));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(Send(quit), WindowEvents::Action::Quit);
}

// "," and "." tilt fully; the left stick tilts in between; tilt is sent only on change, so a
// scripted tilt stays.
TEST_F(WindowEventsTest, TiltIsEmulatedByKeysAndStick) {
  Send(Key(SDLK_PERIOD, true));
  Frame();
  EXPECT_FLOAT_EQ(input().acceleration().x, 1.0f);
  // One key is let go and the other pressed within the same frame; only the state at the end of
  // the batch counts.
  Send(Key(SDLK_PERIOD, false));
  Send(Key(SDLK_COMMA, true));
  Frame();
  EXPECT_FLOAT_EQ(input().acceleration().x, -1.0f);
  Send(Key(SDLK_COMMA, false));
  Frame();
  EXPECT_EQ(input().acceleration(), glm::vec3(0, 0, -1));

  SDL_Event stick{};
  stick.type = SDL_CONTROLLERAXISMOTION;
  stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  // Half of the stick's way: 16384 / 32767 is about 0.5.
  stick.caxis.value = 16384;
  Send(stick);
  Frame();
  EXPECT_NEAR(input().acceleration().x, 0.5f, 0.01f);
  // Tilt turns the gravity vector and does not lengthen it, so with x at 0.5 the rest must make up
  // about 0.866.
  EXPECT_NEAR(glm::length(input().acceleration()), 1.0f, 1e-4f);

  // The stick is still held at half here. Since it has not changed, the next frame must not write
  // its tilt over the scripted one.
  input().SetAcceleration({-0.3f, 0, -0.95f});
  Frame();
  EXPECT_FLOAT_EQ(input().acceleration().x, -0.3f);

  SDL_Event sensor{};
  sensor.type = SDL_SENSORUPDATE;
  // A sensor reports the push against gravity in metres per second squared, so the value is
  // divided by standard gravity and its sign flipped: -0.5 g reads as 0.5 and 0.8 g as -0.8.
  sensor.sensor.data[0] = -SDL_STANDARD_GRAVITY * 0.5f;
  sensor.sensor.data[2] = SDL_STANDARD_GRAVITY * 0.8f;
  Send(sensor);
  EXPECT_NEAR(input().acceleration().x, 0.5f, 1e-4f);
  EXPECT_NEAR(input().acceleration().z, -0.8f, 1e-4f);
}

// Two pads count as one: a button is held while either holds it and an axis follows the pad
// pushed furthest; a pad pulled out lets go of what it held, and a device that is no game
// controller is not opened.
TEST_F(WindowEventsTest, PadsAreMergedAndAPadPulledOutLetsGo) {
  const auto button = [](SDL_JoystickID pad, Uint8 b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = b;
    return e;
  };
  const auto axis = [](SDL_JoystickID pad, Uint8 a, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = a;
    e.caxis.value = value;
    return e;
  };
  const auto device = [](Uint32 type, Sint32 which) {
    SDL_Event e{};
    e.type = type;
    e.cdevice.which = which;
    return e;
  };
  // In an added event SDL's number is a device index, while in a removed event it is the id of the
  // pad itself.
  Send(device(SDL_CONTROLLERDEVICEADDED, 57));
  EXPECT_EQ(events.padCount(), 0) << "no such device";

  // Pads 1 and 2 were never announced as added; their events count all the same, kept apart by the
  // id in each event.
  Send(button(1, SDL_CONTROLLER_BUTTON_A, true));
  Send(button(2, SDL_CONTROLLER_BUTTON_A, true));
  Send(button(2, SDL_CONTROLLER_BUTTON_DPAD_UP, true));
  Send(axis(1, SDL_CONTROLLER_AXIS_LEFTX, -8000));
  Send(axis(2, SDL_CONTROLLER_AXIS_LEFTX, 24000));
  Send(axis(2, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
  Frame();
  EXPECT_TRUE(input().GetPadButton("a"));
  EXPECT_TRUE(input().GetPadButton("dpup"));
  // Furthest means the greatest distance from the middle, whatever the sign: 24000 beats -8000.
  EXPECT_NEAR(input().GetPadAxis("leftx"), 24000 / 32767.0f, 1e-4f);
  EXPECT_FLOAT_EQ(input().GetPadAxis("righttrigger"), 1.0f);
  EXPECT_TRUE(input().padInUse());

  Send(button(1, SDL_CONTROLLER_BUTTON_A, false));
  Frame();
  EXPECT_TRUE(input().GetPadButton("a")) << "the other pad still holds it";

  Send(device(SDL_CONTROLLERDEVICEREMOVED, 2));
  Frame();
  EXPECT_FALSE(input().GetPadButton("a"));
  EXPECT_FALSE(input().GetPadButton("dpup"));
  // With pad 2 gone the axis falls back to the value pad 1 sent earlier, about -0.244, without a
  // new event from it.
  EXPECT_NEAR(input().GetPadAxis("leftx"), -8000 / 32767.0f, 1e-4f) << "the pad left in";
  EXPECT_FLOAT_EQ(input().GetPadAxis("righttrigger"), 0.0f);
  EXPECT_NEAR(input().acceleration().x, -8000 / 32767.0f, 1e-3f) << "the stick's tilt too";
}

}  // namespace
