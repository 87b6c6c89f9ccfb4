/*
 * Exercises small animated widgets on real engine objects: buttons that shrink or glow while
 * pressed, effects that fade out, and a driver who leans with the steering. Button tests call the
 * mouse handlers directly after one engine step, while the fades and the lean are driven by
 * counted frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GUITexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/race/GamePlay.h"
#include "game/widgets/AnimationPlaying.h"
#include "game/widgets/UIFade.h"
#include "game/widgets/ZoomingGUIButtons.h"
#include "game/widgets/ZoomingGUINew.h"

using namespace engine;
using namespace game;

namespace {

class PiecesFixture : public ::testing::Test {
 protected:
  // Builds a button of the given type on an object that already has its picture; the picture is
  // added and filled in before the button component.
  template <class Button>
  Button* MakeButton(Rect inset) {
    GameObject* object = GameObject::Create("Button");
    auto* picture = object->AddComponent<GUITexture>();
    picture->texture = normal;
    picture->pixelInset = inset;
    return object->AddComponent<Button>();
  }
  GUITexture* Picture(Component* c) { return c->gameObject().GetComponent<GUITexture>(); }

  Engine engine;
  // Both textures have the same size and are told apart by pointer alone.
  TexturePtr normal = std::make_shared<Texture>(4, 4);
  TexturePtr glow = std::make_shared<Texture>(4, 4);
};

TEST_F(PiecesFixture, ZoomingNewShrinksByFiveAndAHalfPercentWhilePressed) {
  auto* button = MakeButton<ZoomingGUINew>({10, 20, 100, 40});
  engine.StepFixed();
  button->OnMouseDown();
  const Rect pressed = Picture(button)->pixelInset;
  // 100 * 0.945 = 94.5 and 40 * 0.945 = 37.8. The position stays at 10, so the button shrinks
  // towards its corner and not its middle.
  EXPECT_FLOAT_EQ(pressed.width, 94.5f);
  EXPECT_FLOAT_EQ(pressed.height, 37.8f);
  EXPECT_FLOAT_EQ(pressed.x, 10.0f);
  button->OnMouseUp();
  EXPECT_EQ(Picture(button)->pixelInset, (Rect{10, 20, 100, 40}));
  EXPECT_EQ(Picture(button)->texture, normal);
}

TEST_F(PiecesFixture, ZoomingButtonsGlowUnlessTheGarageTurnedThemOff) {
  auto* button = MakeButton<ZoomingGUIButtons>({0, 0, 100, 40});
  button->glowTexture = glow;
  engine.StepFixed();
  button->OnMouseDown();
  EXPECT_EQ(Picture(button)->texture, glow);
  EXPECT_EQ(Picture(button)->pixelInset, (Rect{0, 0, 100, 40})) << "glows without shrinking";
  button->OnMouseUp();
  EXPECT_EQ(Picture(button)->texture, normal);

  // With flag set to 1, pressing must leave the normal texture in place.
  button->flag = 1;
  button->OnMouseDown();
  EXPECT_EQ(Picture(button)->texture, normal);
}

TEST_F(PiecesFixture, FadedEffectsAreRemovedButAnImageOfPointSevenStays) {
  struct Case {
    bool image;  // else a raw image
    float duration;
    int framesToFade;
    bool removed;
  } cases[] = {{true, 0.0f, 60, true}, {false, 0.0f, 60, true}, {true, 0.7f, 42, false}};
  for (const Case& c : cases) {
    GameObject* object = GameObject::Create("Effect");
    // The cast gives both branches of the conditional the common type Graphic*.
    Graphic* graphic = c.image ? static_cast<Graphic*>(object->AddComponent<Image>())
                               : object->AddComponent<RawImage>();
    auto* fade = object->AddComponent<UIFade>();
    fade->duration = c.duration;
    // Turns false once the object is gone, so removal can be tested without touching the raw
    // pointer.
    Ref<GameObject> alive(object);
    // Stops 2 frames short of the end and then runs 3 more: a fade of 60 frames is checked at 58
    // and 61, one of 42 at 40 and 43.
    engine.RunFrames(c.framesToFade - 2);
    EXPECT_FALSE(object->isDestroyed()) << "still fading";
    EXPECT_GT(graphic->color.a, 0.0f);
    engine.RunFrames(3);
    if (c.removed) {
      EXPECT_FALSE(alive) << "removed once faded";
      // The object no longer exists here, so the checks below must not read its graphic.
      continue;
    }
    EXPECT_LE(graphic->color.a, 0.0f);
    EXPECT_FALSE(object->isDestroyed());
    engine.RunFrames(60);
    EXPECT_FALSE(object->isDestroyed()) << "kept, invisible";
  }
}

TEST_F(PiecesFixture, FadingTextDriftsUpAndGoes) {
  GameObject* object = GameObject::Create("Score");
  object->AddComponent<Text>();
  auto* fade = object->AddComponent<UIFade>();
  fade->shouldRotate = false;
  engine.RunFrames(10);
  // Ten frames give 10 units, a drift of one unit per frame.
  EXPECT_FLOAT_EQ(object->transform().position().y, 10.0f);
  EXPECT_FLOAT_EQ(object->transform().localScale.x, 1.0f) << "texts are not resized";
  // 65 frames in all, past the 60 that a fade of default duration takes.
  engine.RunFrames(55);
  EXPECT_EQ(engine.world.Find("Score"), nullptr);
}

TEST_F(PiecesFixture, DriverLeanSettlesAtFullLeanWithTheSteering) {
  GamePlay race;
  race.inputHorizontal = 1.0f;
  // The widget reads the steering through this static pointer. It refers to a local object, so it
  // has to be cleared before the test returns.
  GamePlay::agent = &race;
  auto* lean = GameObject::Create("Driver")->AddComponent<AnimationPlaying>();
  engine.RunFrames(120);
  EXPECT_FLOAT_EQ(lean->inputSteer, 1.0f);
  // The two leans end at opposite signs for the same steering: -1 on the left and 1 on the right.
  EXPECT_FLOAT_EQ(lean->leanLeft.normalizedTime, -1.0f);
  EXPECT_FLOAT_EQ(lean->leanRight.normalizedTime, 1.0f);
  EXPECT_EQ(lean->leanLeft.layer, 10);
  EXPECT_TRUE(lean->leanRight.additive && lean->leanRight.clampForever);
  GamePlay::agent = nullptr;
}

}  // namespace
