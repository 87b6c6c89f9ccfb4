/*
 * Joins static calls such as Screen::width() and Platform::OpenURL() to service objects held by
 * the running engine. InstallPlatformServices puts the set in place for a run; where a service is
 * absent, the lookup helpers create a default on first use and store it in the engine, so later
 * calls find the same object. Screen also answers without an engine, while the device identifier
 * and the platform name need one.
 */
#include "engine/platform/Platform.h"

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/DeviceId.h"
#include "engine/platform/UrlOpener.h"
#include "engine/web/WebAddress.h"
#include "engine/web/WebClient.h"

namespace engine {

namespace {

// Nothing is written to disk here: the fallback gets a random identifier that lasts as long as the
// service does.
PlatformServices& Services() {
  Engine& engine = Engine::Get();
  if (PlatformServices* services = engine.service<PlatformServices>()) return *services;
  auto services = std::make_shared<PlatformServices>();
  services->deviceId = NewDeviceId();
  return engine.setService<PlatformServices>(std::move(services));
}

UrlOpener& Opener() {
  Engine& engine = Engine::Get();
  if (UrlOpener* opener = engine.service<UrlOpener>()) return *opener;
  // Only a windowed run may reach a browser.
  if (engine.options.headless)
    return engine.setService<UrlOpener>(std::make_shared<RecordingUrlOpener>());
  return engine.setService<UrlOpener>(MakeDesktopUrlOpener());
}

Clipboard& SystemClipboard() {
  Engine& engine = Engine::Get();
  if (Clipboard* clipboard = engine.service<Clipboard>()) return *clipboard;
  if (engine.options.headless)
    return engine.setService<Clipboard>(std::make_shared<RecordingClipboard>());
  return engine.setService<Clipboard>(MakeDesktopClipboard());
}

}  // namespace

void InstallPlatformServices(Engine& engine, const std::string& dataDir, bool headless) {
  namespace fs = std::filesystem;
  auto services = std::make_shared<PlatformServices>();
  // The screen size may have been set before this call, on a fallback object that is about to be
  // replaced; carrying it and the full-screen flag over keeps Screen from going back to 1280 x
  // 720.
  if (const PlatformServices* before = engine.service<PlatformServices>())
    services->screenSize = before->screenSize, services->fullScreen = before->fullScreen;
  if (dataDir.empty()) {
    services->deviceId = NewDeviceId();
    engine.setService<AnalyticsSink>(std::make_shared<RecordingAnalytics>());
    Log("no data directory: the device id lasts this run and analytics are not kept");
  } else {
    services->deviceId = LoadOrCreateDeviceId((fs::path(dataDir) / "device-id").string());
    engine.setService<AnalyticsSink>(
        MakeAnalyticsFile((fs::path(dataDir) / "analytics.jsonl").string()));
  }
  engine.setService<PlatformServices>(std::move(services));
  if (headless) {
    engine.setService<UrlOpener>(std::make_shared<RecordingUrlOpener>());
    engine.setService<Clipboard>(std::make_shared<RecordingClipboard>());
    engine.setService<WebClient>(std::make_shared<RecordingWebClient>(engine));
  } else {
    engine.setService<UrlOpener>(MakeDesktopUrlOpener());
    engine.setService<Clipboard>(MakeDesktopClipboard());
    engine.setService<WebClient>(MakeCurlWebClient(engine));
  }
}

// Without an engine (a bare UI test) the screen keeps its headless size.
int Screen::width() {
  return Engine::TryGet() ? Services().screenSize.x : 1280;
}
int Screen::height() {
  return Engine::TryGet() ? Services().screenSize.y : 720;
}
void Screen::SetSize(int width, int height) {
  // Each side is at least 1, so a window reported as 0 x 600 is kept as 1 x 600 and divisions by
  // the size stay defined. Without an engine the call does nothing.
  if (Engine::TryGet()) Services().screenSize = {width > 0 ? width : 1, height > 0 ? height : 1};
}

bool Screen::fullScreen() {
  return Engine::TryGet() && Services().fullScreen;
}
void Screen::SetFullScreen(bool fullScreen) {
  if (Engine::TryGet()) Services().fullScreen = fullScreen;
}

std::string SystemInfo::deviceUniqueIdentifier() {
  return Services().deviceId;
}

std::string Platform::name() {
  return isMobilePlatform() ? "mobile" : "desktop";
}
bool Platform::isMobilePlatform() {
  return Engine::Get().input().isMobilePlatform;
}

void Platform::OpenURL(const std::string& url) {
  // CheckWebAddress gives an empty string for an acceptable address and the reason otherwise; the
  // check comes before Opener(), so a refused address creates no opener.
  if (std::string problem = CheckWebAddress(url); !problem.empty()) {
    Log("refused to open url ", url, ": ", problem);
    return;
  }
  Opener().Open(url);
}

bool Platform::SetClipboardText(const std::string& text) {
  return SystemClipboard().SetText(text);
}

}  // namespace engine
