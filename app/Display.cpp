/*
 * Opens a window, visible or hidden, attaches the world and interface renderers to it and carries
 * each frame from events to the screen. Whether offscreen_ is set decides the mode: with it,
 * events and presenting are skipped and drawing goes to the offscreen picture. RunGame pumps
 * events before the engine steps, then draws, saves screenshots and presents, in that order. Size
 * and full screen pass between window and game through engine::Screen.
 */
#include "app/Display.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UiRenderer.h"

namespace app {

namespace {
// The world renderer is required, while a missing interface renderer is replaced by the null one,
// so that Display can use ui_ without testing it.
bool AttachRenderers(std::unique_ptr<engine::Renderer>& renderer,
                     std::unique_ptr<engine::UiRenderer>& ui, std::string* error) {
  renderer = engine::CreateGlRenderer(error);
  if (!renderer) return false;
  ui = engine::MakeGlUiRenderer();
  if (!ui) ui = engine::MakeNullUiRenderer();
  return true;
}
}  // namespace

std::unique_ptr<Display> Display::OpenWindow(glm::ivec2 size, std::string* error) {
  engine::WindowOptions options;
  options.size = size;
  auto window = engine::Window::Create(options, error);
  if (!window) return nullptr;
  // The constructor is private, out of make_unique's reach. From here on an early return destroys
  // the half-built Display, and the window with it.
  std::unique_ptr<Display> display(new Display());
  display->window_ = std::move(window);
  if (!AttachRenderers(display->renderer_, display->ui_, error)) return nullptr;
  display->ui_->SetTargetKeepsPixels(display->window_->keepsBackBuffer());
  return display;
}

std::unique_ptr<Display> Display::OpenOffscreen(glm::ivec2 size, std::string* error) {
  engine::WindowOptions options;
  options.size = size;
  options.hidden = true;
  // No vsync and no frame cap, so the hidden window does not slow a headless run.
  options.vsync = false;
  options.maxFps = 0;
  auto window = engine::Window::Create(options, error);
  if (!window) return nullptr;
  std::unique_ptr<Display> display(new Display());
  display->window_ = std::move(window);
  display->offscreen_ = engine::OffscreenTarget::Create(size);
  if (!display->offscreen_) {
    if (error) *error = "cannot make an offscreen picture";
    return nullptr;
  }
  if (!AttachRenderers(display->renderer_, display->ui_, error)) return nullptr;
  display->ui_->SetTargetKeepsPixels(true);  // nothing else draws into the offscreen picture
  return display;
}

// Also runs for a Display whose opening failed halfway, when some of these pointers are still
// null; reset does nothing for them.
Display::~Display() {
  ui_.reset();
  renderer_.reset();
  offscreen_.reset();
  window_.reset();
}

bool Display::PumpEvents(engine::Engine& engine) {
  // A hidden window takes no player input: the run is driven by its script.
  if (offscreen_) return true;
  // Read before the events, which may switch the mode. Only a change is passed on, so a switch the
  // game has asked for, and which Present has yet to apply, is not overwritten.
  const bool wasFullScreen = window_->fullscreen();
  const bool open = window_->PumpEvents(engine);
  if (window_->TakePictureLost()) ui_->ForgetTarget();
  // F11 switched: the game sees the new state.
  if (window_->fullscreen() != wasFullScreen) engine::Screen::SetFullScreen(window_->fullscreen());
  const glm::ivec2 size = window_->drawableSize();
  engine::Screen::SetSize(size.x, size.y);
  return open;
}

void Display::Draw(engine::Engine& engine) {
  glm::ivec2 size = window_->drawableSize();
  if (offscreen_) {
    offscreen_->Bind();
    size = offscreen_->size();
  }
  engine::DrawFrame(*renderer_, *ui_, engine.world, size);
}

bool Display::SaveScreenshot(const std::string& path) {
  return engine::SaveScreenshot(path);
}

void Display::Present() {
  if (offscreen_) return;
  window_->SetFullscreen(engine::Screen::fullScreen());
  window_->Present();
}

void Display::SetFrameCap(int fps) {
  // frameCap_ starts at -1, so the first call gets through even with 0. RunGame calls this for
  // each frame it draws, and this test keeps repeats out of the log.
  if (fps == frameCap_) return;
  frameCap_ = fps;
  window_->SetMaxFps(fps);
  engine::Log("frame cap ", fps, " fps");
}

}  // namespace app
