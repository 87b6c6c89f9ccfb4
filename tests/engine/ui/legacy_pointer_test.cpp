/*
 * Steps the engine with injected mouse input and checks which legacy picture or text object
 * receives the press, drag and release callbacks. Objects under test carry a recorder that appends
 * the object's name and the event to one list owned by the fixture. Each simulated frame injects
 * the mouse state first and then steps once, so the list shows both who was called and in what
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/GUIText.h"
#include "engine/ui/GUITexture.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

struct PointerRecorder : Component {
  // Borrowed from the fixture, so the list must outlive every step that can deliver an event.
  std::vector<std::string>* calls;
  explicit PointerRecorder(std::vector<std::string>* c) : calls(c) {}
  void OnMouseDown() override { calls->push_back(name() + ".down"); }
  void OnMouseDrag() override { calls->push_back(name() + ".drag"); }
  void OnMouseUp() override { calls->push_back(name() + ".up"); }
};

class UiLegacyPointerTest : public uitest::UiTest {
 protected:
  // A 100 x 40 picture centred at the screen point (x, y), drawn at depth z.
  GUITexture* MakePicture(const std::string& name, float x, float y, float z = 0.0f) {
    GameObject* o = GameObject::Create(name);
    // The position is a fraction of a 1280 x 720 screen: (640, 360) becomes (0.5, 0.5), and the
    // inset then covers x 590 to 690 and y 340 to 380.
    o->transform().localPosition = {x / 1280.0f, y / 720.0f, z};
    auto* picture = o->AddComponent<GUITexture>();
    picture->pixelInset = {-50, -20, 100, 40};
    o->AddComponent<PointerRecorder>(&calls);
    return picture;
  }
  // A button of 1 presses, 0 releases, and -1 injects no button event, so a held button stays
  // held.
  void Frame(glm::vec2 mouse, int button = -1) {
    engine.input().InjectMouseMove(mouse);
    if (button >= 0) engine.input().InjectMouseButton(0, button == 1);
    engine.StepFixed();
  }
  std::vector<std::string> calls;
};

TEST_F(UiLegacyPointerTest, PressDragAndReleaseGoToThePressedPicture) {
  MakePicture("Play", 640, 360);
  Frame({600, 350}, 1);
  Frame({610, 350});
  Frame({900, 100});     // dragged off the picture: still its drag
  Frame({900, 100}, 0);  // released elsewhere: still its release
  Frame({900, 100});
  EXPECT_EQ(calls, (std::vector<std::string>{"Play.down", "Play.drag", "Play.drag", "Play.up"}));

  calls.clear();
  Frame({100, 100}, 1);  // pressed outside every picture
  // Moving onto the picture with the button already down must not start a press or a drag.
  Frame({640, 360});
  Frame({640, 360}, 0);
  EXPECT_TRUE(calls.empty());
}

TEST_F(UiLegacyPointerTest, OnlyTheTopmostEnabledElementReceivesThePress) {
  MakePicture("Back", 640, 360, 1.0f);
  GUITexture* front = MakePicture("Front", 660, 360, 2.0f);
  GameObject* textObject = GameObject::Create("Caption");
  textObject->transform().localPosition = {0.5f, 0.25f, 0.0f};
  auto* caption = textObject->AddComponent<GUIText>();
  caption->text = "Garage";
  caption->fontSize = 30;
  caption->anchor = TextAnchor::MiddleCenter;
  textObject->AddComponent<PointerRecorder>(&calls);

  // Back spans x 590 to 690 and Front 610 to 710, so x 650 lies on both and the larger z decides.
  Frame({650, 360}, 1);
  Frame({650, 360}, 0);
  Frame({640, 180}, 1);
  Frame({640, 180}, 0);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"Front.down", "Front.up", "Caption.down", "Caption.up"}));

  calls.clear();
  front->setEnabled(false);
  front->gameObject().GetComponent<PointerRecorder>()->setEnabled(false);
  Frame({650, 360}, 1);
  Frame({650, 360}, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"Back.down", "Back.up"}));
}

TEST_F(UiLegacyPointerTest, APictureDestroyedWhilePressedGetsNoMoreEvents) {
  GUITexture* picture = MakePicture("Play", 640, 360);
  Frame({640, 360}, 1);
  // Destroyed between the press and the next step, so neither a drag nor a release may follow.
  GameObject::Destroy(&picture->gameObject());
  Frame({640, 360});
  Frame({640, 360}, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"Play.down"}));
}

}  // namespace
