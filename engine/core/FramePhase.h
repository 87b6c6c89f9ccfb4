// The named phases of one engine frame, in the order `Engine::Step` runs them. Each phase does
// the engine's own work for it (if any) and then runs the frame hooks installed in it, so a
// service placed in a phase always runs at the same point, whenever it was first touched.
#pragma once

namespace engine {

enum class FramePhase {
  Input,       // the events injected since the last frame are folded into the input state
  Interface,   // canvases are laid out; pointer presses reach the pictures under them
  Network,     // finished web requests deliver their replies
  Start,       // Start of components enabled before this frame
  Physics,     // trigger-enter for overlaps that began, from the positions the last frame left
  Update,      // Update, by execution order, then creation order
  Routines,    // routines whose waits are over resume, in the order they were started
  Tweens,      // tweens advance; their completions run
  LateUpdate,  // LateUpdate, in the same order as Update
  Sweep,       // objects and components destroyed during the frame go (OnDisable, OnDestroy)
  SceneLoad,   // scene loads asked for during the frame run
  Audio,       // the sources' state of this frame reaches the sound device
  Render,      // the world and the interface are drawn (windowed and screenshot runs)
};

inline constexpr int kFramePhaseCount = static_cast<int>(FramePhase::Render) + 1;

const char* FramePhaseName(FramePhase phase);

}  // namespace engine
