#include "app/Run.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/Display.h"
#include "app/RunTrace.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Config.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Platform.h"
#include "engine/render/TextureUpload.h"
#include "engine/store/Store.h"
#include "engine/ui/FontLocator.h"
#include "engine/ui/UiWorld.h"
#include "game/ads/AdNetworkSetup.h"
#include "game/race/Autopilot.h"
#include "game/scenes/Scenes.h"
#include "game/state/PlayerSettings.h"

namespace app {

namespace {

// Set by SIGINT or SIGTERM in a run without a window: the run ends after its frame, as a
// window's close or a script's quit ends it (trace figures, stored settings, exit 0). A window
// hears those signals through its own events.
volatile std::sig_atomic_t g_stopAsked = 0;
void AskToStop(int) {
  g_stopAsked = 1;
}

int Fail(int code, const std::string& message) {
  std::cerr << "skidwave: " << message << "\n";
  return code;
}

void PrintPrefs(const engine::Store& store) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& entry : store.All())
    std::visit([&out, &entry](const auto& v) { out[entry.first] = v; }, entry.second);
  std::cout << out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

// Frames to run, when the options bound the run: the first frame whose game time reaches
// --seconds ends it, and so does --frames, whichever comes first.
std::optional<long long> FrameLimit(const Options& options, double step) {
  std::optional<long long> limit = options.frames;
  if (options.seconds) {
    auto bySeconds = static_cast<long long>(std::ceil(*options.seconds / step - 1e-9));
    if (!limit || bySeconds < *limit) limit = bySeconds;
  }
  return limit;
}

}  // namespace

int FrameCap(bool windowed, int targetFrameRate) {
  constexpr int kDefaultCap = 60;
  if (!windowed) return 0;
  return targetFrameRate > 0 ? targetFrameRate : kDefaultCap;
}

std::string DefaultDataDir() {
  // Relative XDG paths are to be ignored, as the base-directory rules say.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return (std::filesystem::path(xdg) / "skidwave").string();
  if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
    return (std::filesystem::path(home) / ".local" / "share" / "skidwave").string();
  return "";
}

int RunGame(const Options& options) {
  if (!options.logPath.empty() && !engine::SetLogFile(options.logPath))
    return Fail(1, "cannot open the log file " + options.logPath);
  std::unique_ptr<RunTrace> trace;
  if (!options.tracePath.empty()) {
    std::string why;
    trace = RunTrace::Create(options.tracePath, &why);
    if (!trace) return Fail(1, "cannot create the trace file " + options.tracePath + ": " + why);
  }
  struct LogCloser {
    ~LogCloser() { engine::SetLogFile(""); }
  } logCloser;

  // Configuration, script and start scene are checked before anything is written, so a bad
  // run leaves the store as it was.
  engine::ConfigLoadResult config =
      engine::LoadConfig(std::string(SKIDWAVE_DATA_DIR) + "/config.json", options.configPath);
  if (!config.ok()) return Fail(2, config.error);
  // Installed before the engine exists and cleared after it is gone, so objects can read it
  // from their first Awake to their last OnDestroy.
  engine::Config::Install(std::move(config.values));
  struct ConfigClearer {
    ~ConfigClearer() { engine::Config::Clear(); }
  } configClearer;
  std::vector<engine::ScriptEvent> scriptEvents;
  if (!options.scriptPath.empty()) {
    engine::ScriptParseResult script = engine::LoadInputScript(options.scriptPath);
    if (!script.ok()) return Fail(2, script.error);
    scriptEvents = std::move(script.events);
  }

  // --prefs moves the store alone; the device id and analytics stay in the data directory.
  const std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  std::string prefsPath = options.prefsPath;
  if (prefsPath.empty()) {
    if (dataDir.empty())
      return Fail(1, "cannot find the user's data directory; give --data-dir or --prefs");
    prefsPath = (std::filesystem::path(dataDir) / "prefs.sqlite").string();
  }

  engine::EngineOptions engineOptions;
  engineOptions.seed = options.seed;
  engineOptions.headless = true;
  engine::Engine engine(engineOptions);
  engine.input().isMobilePlatform = options.mobile;

  std::string dataError;
  if (!game::RegisterScenes(engine.scenes, SKIDWAVE_DATA_DIR, dataError)) return Fail(2, dataError);
  // Without --scene the run starts at the first scene of the build.
  const std::string scene = options.scene.empty() && engine.scenes.sceneCount() > 0
                                ? engine.scenes.NameOf(0)
                                : options.scene;
  const bool emptyWorld = scene.empty();
  if (!emptyWorld && !engine.scenes.HasScene(scene))
    return Fail(2, "unknown scene '" + scene + "'");

  // A store that cannot be used runs on memory; only another program's database named with
  // --prefs stops the run, so that a mistyped path never takes over someone else's file.
  std::string refusal;
  std::unique_ptr<engine::Store> store =
      engine::OpenSqliteStore(prefsPath, options.prefsPath.empty() ? nullptr : &refusal);
  if (!store) return Fail(2, "--prefs " + refusal);
  engine.SetStore(std::move(store));
  for (const auto& [key, value] : options.sets) engine.store().SetInt(key, value);
  engine::Screen::SetSize(options.width, options.height);

  // A windowed run opens its window first; without a display it carries on headless.
  std::unique_ptr<Display> display;
  bool windowed = !options.headless;
  if (windowed) {
    std::string why;
    display = Display::OpenWindow({options.width, options.height}, &why);
    if (!display) {
      engine::Log("no window (", why, "); running headless");
      windowed = false;
    }
  } else if (!options.screenshots.empty()) {
    std::string why;
    display = Display::OpenOffscreen({options.width, options.height}, &why);
    if (!display) engine::Log("screenshots cannot be taken: ", why);
  }
  // Headless runs never open a browser, reach the network or play sound.
  engine::InstallPlatformServices(engine, dataDir, !windowed);
  // Headless runs too: scripts tap the house ads and watch videos on the game clock.
  game::InstallAdNetwork(engine);
  engine::InstallAudio(engine, !windowed);
  engine::FontLocator::SetDataDir(SKIDWAVE_DATA_DIR);
  // Volumes, frame cap and full screen as the player left them, before the first scene.
  game::ApplySettings(game::PlayerSettings::Read());

  if (emptyWorld)
    engine::Log("no scenes are registered; running an empty world");
  else
    engine.scenes.LoadSceneNow(scene);
  if (options.autopilot) game::Autopilot::Install();

  engine::ScriptPlayer player(std::move(scriptEvents), [](const std::string& name) {
    return engine::FindVisibleUiObject(name);
  });
  player.setFocusHandler([&engine](bool hasFocus) { engine.SendApplicationFocus(hasFocus); });
  const double fixedStep = engine.options.fixedStep;
  const std::optional<long long> limit = FrameLimit(options, fixedStep);
  const bool endWithScript = !windowed && !limit;
  if (!windowed) {
    std::signal(SIGINT, AskToStop);
    std::signal(SIGTERM, AskToStop);
  }
  auto last = std::chrono::steady_clock::now();

  // Windowed runs draw every frame; offscreen ones only the frames a screenshot is asked of.
  if (display)
    engine.AddFrameHook(engine::FramePhase::Render, [&] {
      const long long frame = engine.clock.frameCount;
      bool shotDue = false;
      for (const Screenshot& shot : options.screenshots) shotDue |= shot.frame == frame;
      if (!windowed && !shotDue) return;
      display->Draw(engine);
      display->SetFrameCap(FrameCap(windowed, engine.clock.targetFrameRate));
      for (const Screenshot& shot : options.screenshots)
        if (shot.frame == frame && display->SaveScreenshot(shot.path))
          engine::Log("screenshot ", shot.frame, " saved to ", shot.path);
      display->Present();
    });

  while (!limit || engine.clock.frameCount < *limit) {
    const auto frameStart = std::chrono::steady_clock::now();
    if (windowed && !display->PumpEvents(engine)) break;
    // A window runs on real time; headless runs step exactly 1/60 s.
    double step = fixedStep;
    if (windowed) {
      const auto now = std::chrono::steady_clock::now();
      step = std::min(0.1, std::chrono::duration<double>(now - last).count());
      last = now;
    }
    // Events are due by the time of the frame about to run, so they show in that frame.
    player.Update(engine.clock.realtimeSinceStartup + step, engine.input());
    engine.Step(step);
    if (trace)
      trace->AfterFrame(engine, std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - frameStart)
                                    .count());
    if (engine.quitRequested || player.quitRequested() || g_stopAsked) break;
    if (endWithScript && player.finished()) break;
  }

  // Reading the world's pictures back from the GPU as the window closes would only raise the
  // run's peak memory at its very end.
  engine::EndGpuOnlyPicturesWithTheContext();
  if (trace) trace->Finish();
  if (options.printPrefs) PrintPrefs(engine.store());
  if (engine.exitCode != 0) return Fail(engine.exitCode, engine.failure);
  return 0;
}

}  // namespace app
