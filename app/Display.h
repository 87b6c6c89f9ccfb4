// What the player sees: the window with the 3D pass and the interface drawn over it, and
// screenshots of chosen frames. Headless runs have no window; asked for screenshots, they draw
// those frames into an offscreen picture of a hidden window when a display exists.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class Engine;
class OffscreenTarget;
class Renderer;
class UiRenderer;
class Window;
}  // namespace engine

namespace app {

class Display {
 public:
  // A visible window; null (with the reason) when none can be opened.
  static std::unique_ptr<Display> OpenWindow(glm::ivec2 size, std::string* error);
  // A hidden window drawing into an offscreen picture of the given size, for screenshots of
  // headless runs; null when there is no display.
  static std::unique_ptr<Display> OpenOffscreen(glm::ivec2 size, std::string* error);
  ~Display();

  // Feeds window events to the engine; false once the player closed the window.
  bool PumpEvents(engine::Engine& engine);
  // Draws the world and the interface.
  void Draw(engine::Engine& engine);
  bool SaveScreenshot(const std::string& path);
  // Shows the frame (windowed), switches full screen as the game asks (Screen::fullScreen)
  // and waits for the frame cap.
  void Present();
  // Frames per second the window lets through at most; 0 leaves them to vsync. A change is
  // logged.
  void SetFrameCap(int fps);
  bool visible() const { return offscreen_ == nullptr; }

 private:
  Display() = default;
  // Order matters: GL objects go before the window that holds their context.
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::OffscreenTarget> offscreen_;
  std::unique_ptr<engine::Renderer> renderer_;
  std::unique_ptr<engine::UiRenderer> ui_;
  int frameCap_ = -1;  // as last set; logged when it changes
};

}  // namespace app
