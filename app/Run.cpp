#include "app/Run.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Config.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Platform.h"
#include "engine/store/Store.h"
#include "game/scenes/Scenes.h"

namespace app {

namespace {

int Fail(int code, const std::string& message) {
  std::cerr << "skidwave: " << message << "\n";
  return code;
}

// Screen centre of a visible, named UI object for tap-object and hold-object. No UI objects
// exist yet, so every such event is skipped with a log line.
std::optional<glm::vec2> FindUiObjectCentre(const std::string& /*name*/) {
  return std::nullopt;
}

void PrintPrefs(const engine::Store& store) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, value] : store.All())
    std::visit([&out, &key](const auto& v) { out[key] = v; }, value);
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
  if (!game::RegisterScenes(engine.scenes, SKIDWAVE_DATA_DIR, dataError))
    return Fail(2, dataError);
  // Without --scene the run starts at the first scene of the build.
  const std::string scene = options.scene.empty() && engine.scenes.sceneCount() > 0
                                ? engine.scenes.NameOf(0)
                                : options.scene;
  const bool emptyWorld = scene.empty();
  if (!emptyWorld && !engine.scenes.HasScene(scene))
    return Fail(2, "unknown scene '" + scene + "'");

  std::unique_ptr<engine::Store> store = engine::OpenSqliteStore(prefsPath);
  if (!store) return Fail(1, "cannot open the store " + prefsPath);
  engine.SetStore(std::move(store));
  for (const auto& [key, value] : options.sets) engine.store().SetInt(key, value);
  // Every run is headless until a window backend exists: the recording URL opener and the
  // offline web client, never a browser or the network.
  engine::InstallPlatformServices(engine, dataDir, true);
  engine::Screen::SetSize(options.width, options.height);

  if (emptyWorld)
    engine::Log("no scenes are registered; running an empty world");
  else
    engine.scenes.LoadSceneNow(scene);

  // No window backend exists yet: a windowed run steps the same frames headless, paced to
  // real time so it lasts as long as it would on screen.
  bool paced = !options.headless;
  if (paced) engine::Log("no window backend is built yet; running headless");
  if (options.autopilot) engine::Log("autopilot: there is no race to drive yet");

  engine::ScriptPlayer player(std::move(scriptEvents), FindUiObjectCentre);
  const double step = engine.options.fixedStep;
  const std::optional<long long> limit = FrameLimit(options, step);
  const bool endWithScript = options.headless && !limit;
  const auto start = std::chrono::steady_clock::now();

  while (!limit || engine.clock.frameCount < *limit) {
    // Events are due by the time of the frame about to run, so they show in that frame.
    player.Update(engine.clock.realtimeSinceStartup + step, engine.input());
    engine.Step(step);
    for (const Screenshot& shot : options.screenshots)
      if (shot.frame == engine.clock.frameCount)
        engine::Log("screenshot ", shot.frame, ":", shot.path,
                    " not taken: no renderer is built yet");
    if (engine.quitRequested || player.quitRequested()) break;
    if (endWithScript && player.finished()) break;
    if (paced)
      std::this_thread::sleep_until(start +
                                    std::chrono::duration<double>(engine.clock.frameCount * step));
  }

  if (options.printPrefs) PrintPrefs(engine.store());
  if (engine.exitCode != 0) return Fail(engine.exitCode, engine.failure);
  return 0;
}

}  // namespace app
