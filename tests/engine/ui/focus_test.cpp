// The focus of the d-pad and the keys: the step rule on a table of rectangles, and the
// navigator on a small screen with a window over it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusRules.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Focusable.h"
#include "engine/ui/UiWorld.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

// Three in a row, one under the middle, one lower right and a small one just under the
// gap between the first two (pixels, y up).
const std::vector<Rect> kLayout = {{0, 0, 100, 50},      {200, 0, 100, 50},    {400, 0, 100, 50},
                                   {200, -200, 100, 50}, {520, -120, 100, 50}, {120, -75, 30, 30}};

TEST(FocusRulesTest, StepsToTheNearestRectangleAheadWeighingSidewaysGaps) {
  struct Case {
    int from;
    glm::vec2 direction;
    int expected;
  };
  const Case cases[] = {
      {0, {1, 0}, 1},    // the next in the row, not the one after nor the nearer one below
      {2, {-1, 0}, 1},   // and back
      {1, {0, -1}, 3},   // straight down beats a nearer one off to the side
      {2, {0, -1}, 4},   // a small step sideways beats a long one down
      {0, {0, -1}, 5},   // nothing right below: the least ahead-plus-sideways
      {5, {0, -1}, 3},   // and on down
      {3, {0, 1}, 1},    // up again to the one above
      {4, {-1, 0}, 5},   // left from the lower right: the one in line beats a nearer one
      {0, {0, 1}, -1},   // nothing above
      {0, {-1, 0}, -1},  // nothing further left
      {7, {1, 0}, -1},   // no such start
  };
  for (const Case& c : cases)
    EXPECT_EQ(FocusStep(kLayout, c.from, c.direction), c.expected)
        << "from " << c.from << " towards " << c.direction.x << "," << c.direction.y;
  EXPECT_EQ(NearestFocus(kLayout, {480, -80}), 4);
  EXPECT_EQ(NearestFocus({}, {0, 0}), -1);
}

// A button that counts the presses it gets: a left-button release over it, as taps end.
struct CountingButton : Component {
  int presses = 0;
  void Awake() override { Focusable::Mark(gameObject()); }
  void Update() override {
    InputState& input = Engine::Get().input();
    const auto rect = VisibleOnScreenRect(gameObject());
    if (rect && input.GetMouseButtonUp(0) && rect->Contains(input.mousePosition())) ++presses;
  }
};

class FocusNavigatorTest : public uitest::UiTest {
 protected:
  FocusNavigatorTest() {
    screen = uitest::MakeCanvas("Screen");
    for (const auto& [name, at] : std::map<std::string, glm::vec2>{{"Left", {-400, 200}},
                                                                   {"Middle", {0, 200}},
                                                                   {"Right", {400, 200}},
                                                                   {"Below", {0, -200}}})
      buttons[name] = Button(name, screen, at);
    auto* scope = screen->AddComponent<FocusScope>();
    scope->firstFocus = {"Missing", "Middle"};
    scope->backButton = "Left";
    scope->onFocus = [this](GameObject& focused) { told += focused.name + " "; };
  }
  CountingButton* Button(const std::string& name, GameObject* parent, glm::vec2 at) {
    uitest::RectSpec spec;
    spec.anchoredPosition = at;
    spec.sizeDelta = {200, 100};
    return uitest::MakeRect(name, parent, spec)->gameObject().AddComponent<CountingButton>();
  }
  void Frame() { engine.StepFixed(); }
  void Key(const std::string& key) {
    engine.input().InjectKey(key, true);
    engine.input().InjectKey(key, false);
    Frame();
  }
  void Pad(const std::string& button) {
    engine.input().InjectPadButton(button, true);
    engine.input().InjectPadButton(button, false);
    Frame();
  }
  std::string Focused() {
    GameObject* f = FocusNavigator::Current()->focused();
    return f ? f->name : "";
  }
  int Presses(const std::string& name) {
    Frame();
    Frame();
    return buttons[name]->presses;
  }

  GameObject* screen = nullptr;
  std::map<std::string, CountingButton*> buttons;
  std::string told;
};

TEST_F(FocusNavigatorTest, ArrowsAndDpadMoveByDirectionAndEnterOrAPresses) {
  Frame();
  EXPECT_EQ(Focused(), "Middle") << "the first focus that is there";
  EXPECT_FALSE(FocusNavigator::Current()->ringShown());
  Key("right");
  EXPECT_EQ(Focused(), "Middle") << "the first arrow only shows the ring";
  EXPECT_TRUE(FocusNavigator::Current()->ringShown());
  Key("right");
  EXPECT_EQ(Focused(), "Right");
  Pad("dpleft");
  Pad("dpleft");
  EXPECT_EQ(Focused(), "Left");
  Key("left");
  EXPECT_EQ(Focused(), "Left") << "nothing further";
  EXPECT_EQ(Presses("Left"), 0) << "not pressed by pushing on";
  // The stick moves once each time it is pushed past half way.
  engine.input().SetPadAxis("lefty", 0.8f);
  Frame();
  Frame();
  EXPECT_EQ(Focused(), "Below");
  engine.input().SetPadAxis("lefty", 0.0f);
  EXPECT_EQ(told, "Right Middle Left Below ") << "the player's moves";
  Key("up");
  Key("left");
  ASSERT_EQ(Focused(), "Left");
  // Held on, a direction moves again after a wait.
  engine.input().InjectPadButton("dpright", true);
  Frame();
  EXPECT_EQ(Focused(), "Middle");
  engine.RunFrames(20);
  EXPECT_EQ(Focused(), "Middle");
  engine.RunFrames(10);
  EXPECT_EQ(Focused(), "Right");
  engine.input().InjectPadButton("dpright", false);
  Frame();
  Key("down");

  Key("return");
  EXPECT_EQ(Presses("Below"), 1);
  Pad("a");
  EXPECT_EQ(Presses("Below"), 2);
  Pad("b");
  EXPECT_EQ(Presses("Left"), 1) << "the back button";
  EXPECT_EQ(buttons["Middle"]->presses + buttons["Right"]->presses, 0);
}

// A window of a higher layer holds the focus while it shows, even without a button, and the
// screen gets its own focus back when it hides; a focused button that hides hands the focus
// to its nearest; after a touch the ring hides and the first press only brings it back.
TEST_F(FocusNavigatorTest, WindowsHoldTheFocusAndHiddenButtonsHandItOn) {
  Frame();
  Key("right");
  Key("right");
  ASSERT_EQ(Focused(), "Right");

  GameObject* window = uitest::MakeCanvas("Window");
  auto* scope = window->AddComponent<FocusScope>();
  scope->layer = FocusScope::kWindowLayer;
  scope->backButton = "Ok";
  Frame();
  EXPECT_EQ(Focused(), "") << "a window with nothing to focus";
  Key("return");
  Key("left");
  CountingButton* ok = Button("Ok", window, {0, -400});
  Frame();
  EXPECT_EQ(Focused(), "Ok");
  Key("escape");
  Frame();
  Frame();
  EXPECT_EQ(ok->presses, 1);
  EXPECT_EQ(buttons["Right"]->presses + buttons["Left"]->presses, 0) << "nothing behind it";

  window->SetActive(false);
  Frame();
  EXPECT_EQ(Focused(), "Right") << "the screen's focus as it was";
  buttons["Right"]->gameObject().SetActive(false);
  Frame();
  EXPECT_EQ(Focused(), "Middle");

  engine.input().InjectTouch(0, TouchPhase::Began, {10, 10});
  engine.input().InjectTouch(0, TouchPhase::Ended, {10, 10});
  Frame();
  EXPECT_FALSE(FocusNavigator::Current()->ringShown());
  Key("return");
  EXPECT_EQ(Presses("Middle"), 0) << "the ring came back, nothing pressed";
  EXPECT_TRUE(FocusNavigator::Current()->ringShown());
  Key("return");
  EXPECT_EQ(Presses("Middle"), 1);
}

}  // namespace
