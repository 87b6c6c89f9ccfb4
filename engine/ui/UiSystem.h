// The interface's per-frame work, run in the engine's interface phase of every frame (after
// input, before Start and Update), so components see this frame's layout and events:
//
// 1. Layout: every canvas is laid out again for the current screen size and scale factor.
// 2. Legacy pointer events: when the left mouse button goes down over a legacy screen element
//    (GUITexture, GUIText; the topmost one under the pointer), OnMouseDown goes to every
//    enabled component of its object; on the following frames while the button is held,
//    OnMouseDrag; when it is released, wherever that is, OnMouseUp. Only the mouse drives
//    them: input-script taps press it along with the touch, and a touch screen reaches them
//    where the platform turns touches into mouse presses.
//
// The first canvas or legacy element that wakes installs it on the running engine, so no
// set-up call is needed; it lives as long as the engine.
#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Engine;
class GameObject;

class UiSystem {
 public:
  static void EnsureInstalled();

  explicit UiSystem(Engine& engine) : engine_(engine) {}

 private:
  void FrameStart();
  void DispatchPointer();

  Engine& engine_;
  Ref<GameObject> pressed_;
};

}  // namespace engine
