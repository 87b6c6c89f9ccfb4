// Base of every touch button of the game: an interface rectangle that follows the touches (or
// the mouse on a desktop) by itself, every frame, and turns them into six events (enter, down,
// hold, clicked, up, exit) for derived buttons to override. It also gives the standard press
// feedback: it shrinks while held and springs back, swaps its picture and tints itself.
//
// Every button is a stop of the focus ring (engine::Focusable) wherever a focus scope holds it.
//
// Derived buttons override OnAwake, OnStart and OnUpdate instead of the engine's Awake, Start
// and Update, which run the button's own steps around them.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"

namespace engine {
class Image;
class RawImage;
class RectTransform;
}  // namespace engine

namespace game {

class ButtonListener : public engine::Component {
 public:
  bool scaleOnHold = true;
  engine::TexturePtr heldTexture;  // shown while entered, pressed or held
  glm::vec4 heldColor{0.0f};    // tint while held; alpha 0: no tint
  glm::vec4 normalColor{1.0f};  // the button's own colour, taken at start
  engine::Image* imageComponent = nullptr;
  bool isEnabled = true;
  engine::TexturePtr buttonEnter, buttonDown, buttonHold;
  engine::TexturePtr buttonClicked, buttonUp, buttonExit;
  // The button's full size in screen pixels, taken at start (and again when the screen
  // size or the button's own size changes, so the hit area stays on the button).
  float ActualHeight = 0.0f;
  float ActualWidth = 0.0f;
  glm::vec3 PositionBackUp{0.0f};  // where the button was when the current hold began
  glm::vec3 ActualScale{1.0f};
  engine::RectTransform* rectTransform = nullptr;
  engine::RawImage* rawImageComponent = nullptr;
  int isRecting = 0;    // 1: a pointer is inside this frame
  int isSelected = 0;   // 1: held
  int wasSelected = 0;  // 1 from the start of a hold until a pointer is lifted
  int mouseStatus = 0;  // 1 while the mouse button is down (desktop)
  // 1 while some press that began on a button is down; shared by every button.
  static int isSomeoneSelected;

  virtual void OnAwake() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnButtonEnter() {}
  virtual void OnButtonDown() {}
  virtual void OnButtonHold() {}
  virtual void OnButtonClicked() {}
  virtual void OnButtonUp() {}
  virtual void OnButtonExit() {}

  void Awake() final;
  void Start() final;
  void Update() final;

  // The area that takes presses, in screen pixels: the button's full-size rectangle at its
  // current position, so shrinking while held does not pull the edge from under a finger.
  engine::Rect hitRect() const;

 protected:
  // The race's on-screen buttons hide their picture while a gamepad drives the car; they take
  // presses all the same, so the first touch brings them back.
  void showOnlyWithoutPad();

 private:
  void measure();
  void readTouches(const engine::Rect& hit);
  void readMouse(const engine::Rect& hit);
  void pressBegan(glm::vec2 p, const engine::Rect& hit);
  void pointerUp();
  void holdOrLeave();
  void leave();
  void releaseAnimation();
  void click();
  void show(const engine::TexturePtr& picture);
  void tint(const glm::vec4& colour);

  glm::ivec2 measuredScreen_{0};
  glm::vec2 measuredSize_{0.0f};
};

}  // namespace game
