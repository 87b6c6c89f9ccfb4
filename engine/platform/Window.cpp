#include "engine/platform/Window.h"

#include <chrono>
#include <thread>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/TextureUpload.h"

namespace engine {

namespace {

constexpr Uint32 kVideo = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
constexpr Uint32 kDevices = SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR;

std::unique_ptr<Window> Fail(std::string* error, const std::string& why) {
  Log("window: ", why);
  if (error) *error = why;
  return nullptr;
}

bool g_gl = false;       // an OpenGL driver is loaded
bool g_devices = false;  // gamepad and sensor support started

// SDL's subsystems stay up for the rest of the process once started, with the GL driver kept
// loaded: shutting them down with a window would unload the driver and drop the display
// connection only for the next window (tests open several) to load them again, and the
// drivers do not free everything they made. The system takes it all back at exit.
bool StartSdl(std::string* why) {
  static bool started = false;
  if (started) return true;
  if (SDL_InitSubSystem(kVideo) != 0) {
    if (why) *why = SDL_GetError();
    return false;
  }
  g_gl = SDL_GL_LoadLibrary(nullptr) == 0;
  if (!g_gl) Log("window: cannot load OpenGL: ", SDL_GetError());
  // Tilt comes from an accelerometer where there is one, else from a gamepad or keys; neither
  // device is needed, so failing to start them only costs that input.
  g_devices = SDL_InitSubSystem(kDevices) == 0;
  if (!g_devices) Log("window: no gamepad or sensor support: ", SDL_GetError());
  started = true;
  return true;
}

// Whether the back buffer keeps the frame it showed after a swap: three near-black colours
// (no player tells them from black) cleared and swapped in turn, each read back afterwards at
// the corners and the middle. A driver that hands out another buffer after a swap, or one
// that fills it, fails on one of them.
bool BackBufferKept(SDL_Window* window, glm::ivec2 size) {
  if (size.x < 2 || size.y < 2) return false;
  const glm::ivec2 points[5] = {
      {0, 0}, {size.x - 1, 0}, {0, size.y - 1}, {size.x - 1, size.y - 1}, size / 2};
  const glm::u8vec4 colours[3] = {{3, 0, 0, 255}, {0, 3, 0, 255}, {0, 0, 3, 255}};
  bool kept = true;
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  for (const glm::u8vec4& colour : colours) {
    glClearColor(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    for (const glm::ivec2& p : points) {
      glm::u8vec4 read(0);
      glReadPixels(p.x, p.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &read);
      kept = kept && glm::ivec3(read) == glm::ivec3(colour);
    }
  }
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  return kept && glGetError() == GL_NO_ERROR;
}

// Window events after which what the back buffer held may be gone.
bool LosesPicture(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT) return false;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return true;
    default:
      return false;
  }
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds (the test script's): SDL's video start-up opens a D-Bus connection whose
// read buffer libdbus never frees; that is the library's, not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}
#endif

bool Window::DisplayAvailable() {
  return StartSdl(nullptr) && g_gl && SDL_GetNumVideoDisplays() > 0;
}

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
  std::string why;
  if (!StartSdl(&why)) return Fail(error, "no display: " + why);
  std::unique_ptr<Window> w(new Window());
  w->maxFps_ = options.maxFps;
  w->fullscreen_ = options.fullscreen;

  const int minor = options.openGlEs ? 0 : 3;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      options.openGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, options.size.x, options.size.y, flags);
  if (!w->window_) return Fail(error, std::string("cannot open a window: ") + SDL_GetError());
  w->context_ = SDL_GL_CreateContext(w->window_);
  const std::string wanted = options.openGlEs ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
  if (!w->context_) return Fail(error, "no " + wanted + " context: " + SDL_GetError());
  SDL_GL_MakeCurrent(w->window_, w->context_);
  if (epoxy_gl_version() < 30 + minor)
    return Fail(error, "got GL version " + std::to_string(epoxy_gl_version()) + ", not " + wanted);
  OnGlContextCreated();
  // Tried before vsync is on, so that the three swaps do not wait for the screen.
  SDL_GL_SetSwapInterval(0);
  w->keepsBackBuffer_ = BackBufferKept(w->window_, w->drawableSize());
  if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
    Log("window: no vsync (", SDL_GetError(), "); the frame cap paces frames");
  // Without an X11 or Wayland display SDL falls back to its "offscreen" driver: the window
  // is never seen, yet draws and reads back like any other.
  Log("window: ", options.size.x, "x", options.size.y, " on ", SDL_GetCurrentVideoDriver(),
      ", OpenGL ", reinterpret_cast<const char*>(glGetString(GL_VERSION)), ", ",
      reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
      w->keepsBackBuffer_ ? ", back buffer kept after a swap" : "");
  w->OpenDevices();
  return w;
}

Window::~Window() {
  CloseDevices();
  if (context_) {
    OnGlContextDestroyed();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  }
  if (window_) SDL_DestroyWindow(window_);
}

void Window::OpenDevices() {
  if (!g_devices) return;
  for (int i = 0; i < SDL_NumSensors() && !sensor_; ++i)
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) sensor_ = SDL_SensorOpen(i);
  events_.OpenPads();
}

void Window::CloseDevices() {
  events_.ClosePads();
  if (sensor_) SDL_SensorClose(static_cast<SDL_Sensor*>(sensor_));
  sensor_ = nullptr;
}

bool Window::PumpEvents(Engine& engine) {
  bool keepRunning = true;
  const glm::ivec2 window = windowSize();
  const glm::ivec2 pixels = drawableSize();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    pictureLost_ = pictureLost_ || LosesPicture(event);
    switch (events_.Handle(event, engine, window, pixels)) {
      case WindowEvents::Action::Quit:
        keepRunning = false;
        break;
      case WindowEvents::Action::ToggleFullscreen:
        ToggleFullscreen();
        break;
      case WindowEvents::Action::None:
        break;
    }
  }
  events_.FinishEvents(engine.input());
  return keepRunning;
}

void Window::Present() {
  SDL_GL_SwapWindow(window_);
  if (maxFps_ <= 0) return;
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 period = frequency / static_cast<Uint64>(maxFps_);
  Uint64 now = SDL_GetPerformanceCounter();
  if (nextFrame_ != 0 && now < nextFrame_) {
    std::this_thread::sleep_for(
        std::chrono::duration<double>(static_cast<double>(nextFrame_ - now) / frequency));
    now = SDL_GetPerformanceCounter();
  }
  // A frame that ran late starts the count over rather than rushing the next ones.
  nextFrame_ = (nextFrame_ == 0 || now > nextFrame_ + period) ? now + period : nextFrame_ + period;
}

bool Window::TakePictureLost() {
  const bool lost = pictureLost_;
  pictureLost_ = false;
  return lost;
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

void Window::ToggleFullscreen() {
  SetFullscreen(!fullscreen_);
}

void Window::SetFullscreen(bool fullscreen) {
  if (fullscreen == fullscreen_) return;
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log("window: cannot switch full screen ", fullscreen ? "on" : "off", " (", SDL_GetError(), ")");
    return;
  }
  fullscreen_ = fullscreen;
}

}  // namespace engine
