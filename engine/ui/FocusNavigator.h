// Moves the focus of the d-pad and the keys over the buttons of the live focus scope, once a
// frame in the interface phase (after the frame's input, before Update):
//
// 1. The scope: of the active FocusScopes, the one of the highest layer (ties: made last).
// 2. Its buttons: the Focusable objects below it that are active and shown on screen, in the
//    order they were made. The focus starts on the scope's first focus; a focused button that
//    hides passes the focus to the button nearest where it was.
// 3. The player: arrows, the d-pad or the left stick (pushed past half way) move the focus to
//    the next button that way (FocusStep), again after 0.4 s held and every 0.15 s on; Enter or A press the focused button, Escape or B
//    the scope's back button, as a tap on their middle would (InputState::InjectFocusTap), so
//    every kind of button takes them as it takes a finger. A push on from a button the scope
//    names in pressedByPushingOn, where nothing more lies that way, presses it.
//
// The ring shows while the pad is in use or the keys navigate (InputState), and only then do
// presses act: the first arrow, d-pad or A after a touch or a click just brings the ring
// back. Back acts at once. Reads the input state itself, so a window over the game (a
// full-screen ad) that blocks the game's input still takes the pad.
//
// The first scope that wakes installs it on the running engine; it lives as long as the engine.
#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace engine {

class Engine;
class FocusScope;
class GameObject;

class FocusNavigator {
 public:
  static void EnsureInstalled();
  // The running engine's navigator, or null before any scope woke.
  static FocusNavigator* Current();

  explicit FocusNavigator(Engine& engine) : engine_(engine) {}

  // The focused button of the live scope, or null.
  GameObject* focused() const { return focused_.get(); }
  // Where the ring goes: the focused button's screen rectangle, when the ring shows.
  std::optional<Rect> ringRect() const;
  bool ringShown() const { return shown_ && focused_; }

  void Frame();

 private:
  struct Buttons;
  Buttons Collect(FocusScope& scope) const;
  void SetFocus(FocusScope& scope, GameObject* button, bool byPlayer);

  Engine& engine_;
  Ref<FocusScope> scope_;
  Ref<GameObject> focused_;
  glm::vec2 lastCentre_{0.0f};
  glm::vec2 lastStick_{0.0f};
  glm::vec2 holding_{0.0f};  // the way held on
  double repeatIn_ = 0.0;    // seconds until it moves the focus again
  bool shown_ = false;
};

}  // namespace engine
