// The game's window on the desktop: an SDL2 window with an OpenGL 3.3 core context (through
// libepoxy), the event pump that feeds the engine's input, and frame presentation with vsync
// and a frame-rate cap. F11 switches between a window and the desktop's full screen.
//
// A run loop uses it as:
//   auto window = engine::Window::Create(options, &error);   // null: no display or no GL 3.3
//   auto renderer = engine::CreateGlRenderer(&error);         // after the window, freed before it
//   auto ui = engine::MakeGlUiRenderer();                     // engine/ui/UiRenderer.h
//   ui->SetTargetKeepsPixels(window->keepsBackBuffer());
//   while (window->PumpEvents(engine) && !engine.quitRequested) {
//     if (window->TakePictureLost()) ui->ForgetTarget();
//     engine.Step(dt);
//     DrawFrame(*renderer, *ui, engine.world, window->drawableSize());
//     ... screenshots ...
//     window->Present();
//   }
// How events become input is told in engine/platform/WindowEvents.h.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/platform/WindowEvents.h"

struct SDL_Window;

namespace engine {

class Engine;

struct WindowOptions {
  std::string title = "Skidwave";
  glm::ivec2 size{1280, 720};  // window units (pixels, but for high-density screens)
  bool resizable = true;
  bool vsync = true;
  int maxFps = 60;  // Present waits so frames come no faster; 0 leaves it to vsync alone
  bool fullscreen = false;
  bool hidden = false;  // for offscreen rendering: draw into an OffscreenTarget
  // An OpenGL ES 3.0 context, as phones have, instead of desktop 3.3 core; the shaders switch
  // to GLSL ES 3.00 by themselves.
  bool openGlEs = false;
};

class Window {
 public:
  // Null, with the reason in error, when there is no display or no such GL context.
  static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error = nullptr);
  // Whether a GL window can be opened at all. Without an X11 or Wayland display SDL uses its
  // offscreen driver (EGL): such a window is never seen but renders and reads back the same,
  // so windowed tests and screenshots still work; the log line of Create names the driver.
  static bool DisplayAvailable();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // Moves the pending events into the engine's input and sends focus and pause changes to
  // its components. False once the player closed the window (or the system asked to quit).
  bool PumpEvents(Engine& engine);
  // Shows the drawn frame, then waits for the frame-rate cap.
  void Present();
  // Whether the back buffer still holds the frame last shown after Present (tried once when
  // the window opens: the driver is not asked, as not every one can tell). Where it does, a
  // frame that shows the same picture again need not draw anything before Present.
  bool keepsBackBuffer() const { return keepsBackBuffer_; }
  // True once after the window was exposed, resized, shown or restored since the last call:
  // what the back buffer holds may be gone.
  bool TakePictureLost();

  glm::ivec2 drawableSize() const;  // pixels: the size to render at
  glm::ivec2 windowSize() const;    // window units, as mouse events count them
  void ToggleFullscreen();
  void SetFullscreen(bool fullscreen);
  // The state last asked for (the window manager may take a moment to follow).
  bool fullscreen() const { return fullscreen_; }
  void SetMaxFps(int fps) { maxFps_ = fps; }

 private:
  Window() = default;
  void OpenDevices();
  void CloseDevices();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  void* sensor_ = nullptr;
  int maxFps_ = 60;
  bool fullscreen_ = false;
  bool keepsBackBuffer_ = false;
  bool pictureLost_ = false;
  unsigned long long nextFrame_ = 0;  // performance-counter time the next frame may start
  WindowEvents events_;
};

}  // namespace engine
