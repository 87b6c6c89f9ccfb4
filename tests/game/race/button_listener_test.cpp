/*
 * Drives two on-screen buttons with a scripted pointer and checks which events they report, in
 * which order, for a touch screen and for a mouse. A script is a list of steps; Run injects the
 * input of one step and then advances the engine by one frame, so a script's length is also its
 * frame count. The buttons write their callbacks into a list that is folded into a short string
 * and compared with the expected one. The engine must take one step before the first script so
 * that the buttons have started. The remaining tests cover disabled buttons, the look of a held
 * button and its hit area.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/content/ui/UiPieces.h"
#include "game/race/ButtonListener.h"

using namespace engine;
using namespace game;

namespace {

// Writes down every event, with repeats folded: "Down Hold*3 Up Clicked".
class RecordingButton : public ButtonListener {
 public:
  std::vector<std::string> events;
  int updates = 0;

  // Only neighbouring repeats are folded, so order is kept: Down, Hold, Hold, Hold, Up gives "Down
  // Hold*3 Up", while a Hold that comes back after another event is written again.
  std::string Events() const {
    std::string out;
    for (size_t i = 0; i < events.size();) {
      size_t j = i;
      while (j < events.size() && events[j] == events[i]) ++j;
      if (!out.empty()) out += ' ';
      out += events[i];
      if (j - i > 1) out += "*" + std::to_string(j - i);
      // The inner loop passes at least the event at i itself, so i moves forward on each round and
      // the loop ends.
      i = j;
    }
    return out;
  }
  // Counted apart from the event list, because updates go on in frames where the button reports
  // nothing.
  void OnUpdate() override { ++updates; }
  void OnButtonEnter() override { events.push_back("Enter"); }
  void OnButtonDown() override { events.push_back("Down"); }
  void OnButtonHold() override { events.push_back("Hold"); }
  void OnButtonClicked() override { events.push_back("Clicked"); }
  void OnButtonUp() override { events.push_back("Up"); }
  void OnButtonExit() override { events.push_back("Exit"); }
};

// Two 100 x 100 buttons on a 1280 x 720 canvas (one canvas unit a pixel): A covers x 100..200,
// B x 300..400, both y 100..200.
class ButtonListenerTest : public ::testing::Test {
 protected:
  // The engine is a member and so exists before this body runs, which lets the canvas and buttons
  // be made here.
  ButtonListenerTest() {
    Transform& canvas = MakeCanvas("Canvas", 0)->transform();
    a = MakeButton("A", canvas, {100, 100});
    b = MakeButton("B", canvas, {300, 100});
  }

  static RecordingButton* MakeButton(const std::string& name, Transform& canvas, glm::vec2 at) {
    RectTransform* rect = MakeRect(name, canvas, {0, 0}, at, {100, 100});
    rect->gameObject().AddComponent<RawImage>();
    return rect->gameObject().AddComponent<RecordingButton>();
  }

  // One pointer, pressed through the touch list on a phone and the mouse on a desktop.
  enum class Act { Down, Move, Up, None, ShiftA };
  struct Step {
    Act act;
    glm::vec2 at{0.0f};  // ShiftA: how far button A moves
  };
  // The mouse position follows the pointer in touch mode too, while the mouse button is pressed in
  // mouse mode alone. The position is injected before the press or release, so both take place at
  // the step's own point.
  void Run(bool touch, const std::vector<Step>& steps) {
    InputState& in = engine.input();
    in.isMobilePlatform = touch;
    for (const Step& s : steps) {
      switch (s.act) {
        case Act::Down:
          if (touch) in.InjectTouch(0, TouchPhase::Began, s.at);
          in.InjectMouseMove(s.at);
          if (!touch) in.InjectMouseButton(0, true);
          break;
        case Act::Move:
          if (touch) in.InjectTouch(0, TouchPhase::Moved, s.at);
          in.InjectMouseMove(s.at);
          break;
        case Act::Up:
          if (touch) in.InjectTouch(0, TouchPhase::Ended, s.at);
          in.InjectMouseMove(s.at);
          if (!touch) in.InjectMouseButton(0, false);
          break;
        case Act::ShiftA:
          // The button moves and the pointer stays, which tests how far a button may slide from
          // under a finger at rest.
          a->transform().localPosition += glm::vec3(s.at, 0.0f);
          break;
        case Act::None:
          break;
      }
      // One frame per step: the None steps exist to let a frame pass with no new input.
      engine.StepFixed();
    }
  }

  Engine engine;
  RecordingButton* a = nullptr;
  RecordingButton* b = nullptr;
};

constexpr glm::vec2 kInA{150, 150}, kInA2{160, 150}, kInB{350, 150}, kInB2{360, 150};
// The first point lies in the gap between the buttons, which runs from x 200 to 300; the second is
// far from both.
constexpr glm::vec2 kOutside{250, 150}, kFarAway{900, 600};

void ExpectSameRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// The frame of the press reports both Down and Hold. The tap therefore gives one Hold for its
// first step and one for each of the two idle steps, three in all, before Up and Clicked. The two
// ShiftA cases bracket the allowed drift: 2 units keep the hold and 3 units end it.
TEST_F(ButtonListenerTest, EventOrderOnPhoneAndDesktop) {
  engine.StepFixed();
  using A = Act;
  const struct {
    const char* what;
    std::vector<Step> steps;
    const char* a;
    const char* bTouch;
    const char* bMouse;
    const char* aMouse = nullptr;  // when the mouse differs
  } cases[] = {
      {"tap released inside",
       {{A::Down, kInA}, {A::None}, {A::None}, {A::Up, kInA}},
       "Down Hold*3 Up Clicked",
       "",
       ""},
      {"slide out and lift outside",
       {{A::Down, kInA}, {A::Move, kOutside}, {A::None}, {A::Up, kOutside}},
       "Down Hold Exit Up",
       "",
       ""},
      {"lifted outside in the frame it left: no click and nothing stays held",
       {{A::Down, kInA}, {A::Up, kOutside}, {A::None}, {A::None}},
       "Down Hold Up Exit",
       "",
       ""},
      // The finger enters B while the press that began on A is still down; on a phone every
      // move inside is an enter, the mouse enters once.
      {"slide from A onto B",
       {{A::Down, kInA}, {A::Move, kInB}, {A::Move, kInB2}, {A::None}, {A::Up, kInB2}},
       "Down Hold Exit Up",
       "Enter Hold Enter Hold*2 Up Clicked",
       "Enter Hold*3 Up Clicked"},
      {"a press begun outside every button selects none",
       {{A::Down, kFarAway}, {A::Move, kInA}, {A::Move, kInA2}, {A::Up, kInA2}},
       "",
       "",
       ""},
      {"a held button that moves 2 units stays held",
       {{A::Down, kInA}, {A::ShiftA, {2, 0}}, {A::None}, {A::Up, kInA}},
       "Down Hold*3 Up Clicked",
       "",
       ""},
      // The mouse, still down inside, enters again on every frame but cannot hold.
      {"a held button that moves further lets go without a click",
       {{A::Down, kInA}, {A::ShiftA, {0, 3}}, {A::None}, {A::None}, {A::Up, kInA}},
       "Down Hold Exit Up",
       "",
       "",
       "Down Hold Exit Enter*2 Up"},
  };
  for (bool touch : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (touch ? " (touch)" : " (mouse)"));
      a->events.clear();
      b->events.clear();
      // The ShiftA cases leave A displaced, so it goes back to its place; otherwise the drift
      // would add up over the cases and the two input kinds.
      a->rectTransform->setAnchoredPosition({100, 100});
      Run(touch, c.steps);
      Run(touch, {{Act::None}});  // the frame after the release changes nothing
      // The mouse expectation for A falls back to the common one when a case gives none.
      EXPECT_EQ(a->Events(), !touch && c.aMouse ? c.aMouse : c.a);
      EXPECT_EQ(b->Events(), touch ? c.bTouch : c.bMouse);
      EXPECT_EQ(a->isSelected + b->isSelected, 0);
      // This flag is shared by all buttons, so a value left over from one case would carry into
      // the next.
      EXPECT_EQ(ButtonListener::isSomeoneSelected, 0);
    }
  }
}

// A button can be out of action through its flag or through a width of zero. Either way the three
// steps bring no event but exactly three updates, so work done in OnUpdate goes on while a button
// is disabled.
TEST_F(ButtonListenerTest, DisabledOrScaledToNothingIgnoresPressesButStillUpdates) {
  const struct {
    const char* what;
    bool enabled;
    float scaleX;
  } cases[] = {{"disabled", false, 1.0f}, {"scaled to zero width", true, 0.0f}};
  engine.StepFixed();
  for (bool touch : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (touch ? " (touch)" : " (mouse)"));
      a->events.clear();
      a->isEnabled = c.enabled;
      a->transform().localScale.x = c.scaleX;
      // The counter runs on over the cases, so the difference is checked and not the total.
      const int updates = a->updates;
      Run(touch, {{Act::Down, kInA}, {Act::None}, {Act::Up, kInA}});
      EXPECT_EQ(a->Events(), "");
      EXPECT_EQ(a->updates - updates, 3);
      a->isEnabled = true;
      a->transform().localScale.x = 1.0f;
    }
  }
}

TEST_F(ButtonListenerTest, HoldShrinksTintsAndSwapsThePictureThenSpringsBack) {
  // Two textures of equal size; the checks compare pointers, so they still tell them apart.
  auto normal = std::make_shared<Texture>(4, 4);
  auto held = std::make_shared<Texture>(4, 4);
  auto* picture = a->GetComponent<RawImage>();
  picture->texture = normal;
  picture->color = {0.5f, 0.5f, 0.5f, 1};
  a->heldTexture = held;
  a->heldColor = {1, 0.8f, 0, 1};
  engine.StepFixed();  // the start step takes the pictures and the colour
  // Taken before the press, as the full-size area that the hit area must still match while the
  // button is drawn at 0.8 of its scale.
  const Rect rest = a->rectTransform->screenRect();
  ExpectSameRect(a->hitRect(), rest);

  Run(true, {{Act::Down, kInA}});
  // The shrinking takes several frames, so the scale is checked after it has had time to settle.
  engine.RunFrames(60);
  EXPECT_NEAR(a->transform().localScale.x, 0.8f, 1e-4f);
  EXPECT_EQ(picture->texture, held);
  EXPECT_EQ(picture->color, a->heldColor);
  // The hit area stays the full-size button while it is drawn shrunk.
  EXPECT_LT(a->rectTransform->screenRect().width, rest.width);
  ExpectSameRect(a->hitRect(), rest);

  Run(true, {{Act::Up, kInA}});
  // Picture and colour are back in the frame of the release, whereas the scale gets 30 more frames
  // to return to 1.
  EXPECT_EQ(picture->texture, normal);
  EXPECT_EQ(picture->color, glm::vec4(0.5f, 0.5f, 0.5f, 1));
  engine.RunFrames(30);
  EXPECT_NEAR(a->transform().localScale.x, 1.0f, 1e-5f);
}

TEST_F(ButtonListenerTest, HitAreaFollowsThePivotAndTheButtonPosition) {
  engine.StepFixed();
  auto* rect = a->rectTransform;
  for (glm::vec2 pivot : {glm::vec2(0.5f), glm::vec2(1, 0), glm::vec2(0, 1)}) {
    // Gives each pivot its own number in a failure message: 5.5 for the centre, 1 for (1, 0) and
    // 10 for (0, 1).
    SCOPED_TRACE(pivot.x + pivot.y * 10);
    rect->setPivot(pivot);
    // No step runs after setPivot, so the hit area has to follow the new pivot at once and not at
    // the next frame.
    ExpectSameRect(a->hitRect(), rect->screenRect());
  }
}

}  // namespace
