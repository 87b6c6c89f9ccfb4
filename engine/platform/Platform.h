// The application services the game asks the platform for: the screen size, which platform
// it runs on, the per-install device identifier, opening an address outside the game and
// copying a text to the clipboard. InstallPlatformServices sets up every platform backend of
// a run (the device identifier, the web client, the analytics sink, the URL opener and the
// clipboard) from the data directory and the run's mode.
//
//   float w = Screen::width();
//   std::string id = SystemInfo::deviceUniqueIdentifier();
//   Platform::OpenURL(rateus_url);
#pragma once

#include <string>

#include <glm/glm.hpp>

namespace engine {

class Engine;

// An engine service; SystemInfo and Screen read it.
struct PlatformServices {
  glm::ivec2 screenSize{1280, 720};
  bool fullScreen = false;
  std::string deviceId;  // a fresh one per run unless installed from the data directory
};

// Headless runs get the recording URL opener (never a browser), the recording clipboard and
// the offline web client; windowed runs the desktop opener, SDL's clipboard and the curl
// client. The device identifier lives in
// <dataDir>/device-id and analytics go to <dataDir>/analytics.jsonl; with an empty dataDir
// the identifier lasts the run and analytics are only recorded.
void InstallPlatformServices(Engine& engine, const std::string& dataDir, bool headless);

// Game-facing views.

// The screen size in pixels of the running engine. The app sets it when the window is made or
// resized (and for offscreen screenshots); headless runs keep 1280 x 720.
struct Screen {
  static int width();
  static int height();
  static void SetSize(int width, int height);
  // Whether the game fills the screen. Setting it asks a windowed run's window to switch at
  // the end of the frame (F11 does the same and shows here); headless runs only keep it.
  static bool fullScreen();
  static void SetFullScreen(bool fullScreen);
};

struct SystemInfo {
  static std::string deviceUniqueIdentifier();
};

struct Platform {
  // "mobile" or "desktop", from the --platform setting (InputState::isMobilePlatform).
  static std::string name();
  static bool isMobilePlatform();
  // Opens an http or https address with the platform's handler; other addresses are refused
  // with a log line.
  static void OpenURL(const std::string& url);
  // Puts text on the system clipboard; false when the platform refused it (logged).
  static bool SetClipboardText(const std::string& text);
};

}  // namespace engine
