// Draws the interface over the 3D view, after the 3D pass of the same frame: the legacy screen
// elements first, then every enabled canvas in sort order with its elements in hierarchy
// order, alpha blended, no scissoring. It draws at the size of engine::Screen
// (engine/platform/Platform.h), which the app keeps equal to the size of what it draws into.
// The OpenGL backend needs a current OpenGL 3.3 core context for its whole life; the null twin
// draws nothing, for headless runs. BuildUiDrawList is what both share: the frame's triangles
// in screen pixels, in drawing order, batched by texture.
//
//   auto ui = MakeGlUiRenderer();      // once the window's context exists
//   ... draw the 3D view ...
//   ui->Render(Engine::Get().world);   // then swap
#pragma once

#include <memory>
#include <vector>

#include "engine/ui/UiMesh.h"

namespace engine {

class World;

struct UiDrawList {
  // In drawing order; positions in screen pixels, origin lower left.
  std::vector<UiMeshPart> batches;
};
UiDrawList BuildUiDrawList(World& world);

class UiRenderer {
 public:
  virtual ~UiRenderer() = default;
  virtual void Render(World& world) = 0;
};

// Null when the context lacks what the renderer needs (the reason is logged).
std::unique_ptr<UiRenderer> MakeGlUiRenderer();
std::unique_ptr<UiRenderer> MakeNullUiRenderer();

}  // namespace engine
