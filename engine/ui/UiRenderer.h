// Draws the interface over the 3D view, after the 3D pass of the same frame: the legacy screen
// elements first, then every enabled canvas in sort order with its elements in hierarchy
// order, alpha blended, no scissoring. It draws at the size of engine::Screen
// (engine/platform/Platform.h), which the app keeps equal to the size of what it draws into.
// The OpenGL backend needs a current OpenGL 3.3 core context for its whole life; the null twin
// draws nothing, for headless runs. BuildUiDrawList is what both share: the frame's triangles
// in screen pixels, in drawing order, batched by texture.
//
//   auto ui = MakeGlUiRenderer();      // once the window's context exists
//   ui->SetTargetKeepsPixels(window->keepsBackBuffer());
//   DrawFrame(*renderer, *ui, Engine::Get().world, size);   // then screenshots, then swap
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/ViewChanges.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Renderer;
class World;

struct UiDrawList {
  // In drawing order; positions in screen pixels, origin lower left.
  std::vector<UiMeshPart> batches;
};
UiDrawList BuildUiDrawList(World& world);

class UiRenderer {
 public:
  virtual ~UiRenderer() = default;
  // Builds the frame's interface and hands its pictures to the GPU, ready for Render. Called
  // before the 3D pass it keeps those uploads out of the way of the 3D drawing: a software
  // renderer makes an upload to a picture wait until every draw queued before it is done.
  virtual void Prepare(World& /*world*/) {}
  // Draws the interface prepared for this frame (preparing it first when Prepare was not
  // called since the last Render); draws nothing when the target already shows it.
  virtual void Render(World& world) = 0;

  // What the renderer draws into keeps its pixels from one frame to the next (an offscreen
  // picture, or a window whose driver leaves the back buffer as it was shown): a still menu
  // is then not drawn again at all. Off at first.
  virtual void SetTargetKeepsPixels(bool /*keeps*/) {}
  // The target's pixels may no longer be the last frame's (the window was exposed or
  // resized, or something else drew into it): the next frame is drawn in full.
  virtual void ForgetTarget() {}
  // After Prepare: the interface begins with an opaque picture over the whole screen (a menu
  // backdrop), so nothing the 3D pass would draw can show.
  virtual bool HidesView() const { return false; }
  // After Prepare, for a frame over the 3D view: the pixels (x, y, width, height) to draw
  // again, given what changed in the view since the last frame, where the target still holds
  // the last frame (the view and this interface over it, as DrawFrame drew them); nothing when
  // the frame is to be drawn whole. A box of no pixels: nothing changed at all.
  virtual std::optional<glm::ivec4> PartOverView(const ViewChange& /*view*/) {
    return std::nullopt;
  }
  // Render, touching only the pixels of the box PartOverView gave.
  virtual void RenderWithin(World& world, glm::ivec4 /*box*/) { Render(world); }
};

// One frame into the bound target: the interface prepared, the 3D view unless the interface
// hides it, the interface over it; where the target still holds the last frame, only what
// changed is drawn (nothing, for a still menu). size: the target's pixels. Frames drawn into
// the target in any other way make it forget what it holds (UiRenderer::ForgetTarget).
void DrawFrame(Renderer& renderer, UiRenderer& ui, World& world, glm::ivec2 size);

// Null when the context lacks what the renderer needs (the reason is logged).
std::unique_ptr<UiRenderer> MakeGlUiRenderer();
std::unique_ptr<UiRenderer> MakeNullUiRenderer();

}  // namespace engine
