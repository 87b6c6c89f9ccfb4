// Draws the 3D world: every active camera's view of the visible mesh renderers and particle
// systems, into whatever framebuffer is bound (the window's, or an OffscreenTarget's). The GL
// renderer needs the window's OpenGL 3.3 core context to be current; the null renderer draws
// nothing and needs no GL, for headless runs and tests.
//
// A frame: window.PumpEvents(engine); engine.Step(dt); renderer.Render(world, size);
// then the UI pass; then SaveScreenshot if one is due; then window.Present().
//
// Where the target keeps its pixels from one frame to the next, a frame that changed only in
// a part of the view is drawn only there (engine/render/ViewChanges.h): DrawFrame
// (engine/ui/UiRenderer.h) asks PrepareView, then draws the part with RenderWithin.
//
// GL state left by GlRenderer::Render for the passes drawn after it (the UI): the bound
// framebuffer is the one bound on entry; viewport (0, 0, size); no program, no vertex array,
// no array buffer; texture unit 0 active with no 2D texture bound; depth test, blending, face
// culling and scissor test off; depth writes on; front face GL_CCW; blend function
// (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA). The depth buffer holds the 3D scene's depths.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/ViewChanges.h"

namespace engine {

class World;

class Renderer {
 public:
  virtual ~Renderer() = default;
  // size: the framebuffer's size in pixels. With no active camera the frame is cleared black.
  virtual void Render(const World& world, glm::ivec2 size) = 0;

  // Collects the frame's view ahead of drawing it and tells what of its picture differs from
  // the last frame drawn (the whole of it where the renderer cannot tell). Render or
  // RenderWithin, next, draws what was collected here.
  virtual ViewChange PrepareView(const World& /*world*/, glm::ivec2 /*size*/) {
    return ViewChange::Whole();
  }
  // Render, touching only the pixels of the box (x, y, width, height) and leaving the rest of
  // the target as it is; a box of no pixels draws nothing.
  virtual void RenderWithin(const World& world, glm::ivec2 size, glm::ivec4 /*box*/) {
    Render(world, size);
  }
};

// Null when the shaders cannot be built (the reason goes to error and the log).
std::unique_ptr<Renderer> CreateGlRenderer(std::string* error = nullptr);
std::unique_ptr<Renderer> CreateNullRenderer();

}  // namespace engine
