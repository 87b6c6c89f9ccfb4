// What the benchmarks share: frame-time counters (median, 99th percentile, peak memory), a
// 1280x720 window with the game's renderers, and the empty frame (clear and swap) of the same
// run that windowed frames are compared with.
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Config.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"

namespace bench_support {

using Clock = std::chrono::steady_clock;

inline double g_emptyMedianMs = 0.0;

inline void Report(benchmark::State& state, std::vector<double>& us) {
  if (us.empty()) {
    state.SkipWithError("no frames measured");
    return;
  }
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Installs the game's own configuration (data/config.json), as the program does before its
// first scene, so the scenes measured read the values a player's game reads.
inline void InstallGameConfig() {
  engine::ConfigLoadResult config =
      engine::LoadConfig(std::string(SKIDWAVE_DATA_DIR) + "/config.json");
  if (config.ok()) engine::Config::Install(std::move(config.values));
}

struct Screen {
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Renderer> renderer;
  std::unique_ptr<engine::UiRenderer> ui;
};

inline std::unique_ptr<Screen> OpenScreen(benchmark::State& state) {
  auto screen = std::make_unique<Screen>();
  engine::WindowOptions options;
  options.size = {1280, 720};
  options.resizable = false;
  options.vsync = false;
  options.maxFps = 0;
  std::string error;
  screen->window = engine::Window::Create(options, &error);
  if (screen->window) screen->renderer = engine::CreateGlRenderer(&error);
  if (!screen->renderer) {
    state.SkipWithError(("no window: " + error).c_str());
    return nullptr;
  }
  screen->ui = engine::MakeGlUiRenderer();
  if (screen->ui) screen->ui->SetTargetKeepsPixels(screen->window->keepsBackBuffer());
  return screen;
}

// One frame of the world drawn as the game draws it (not yet shown).
inline void DrawFrame(engine::Engine& engine, Screen& screen) {
  if (screen.ui)
    engine::DrawFrame(*screen.renderer, *screen.ui, engine.world, screen.window->drawableSize());
  else
    screen.renderer->Render(engine.world, screen.window->drawableSize());
}

// One frame of the world drawn and shown, its time in microseconds appended.
inline void TimedFrame(engine::Engine& engine, Screen& screen, std::vector<double>& us) {
  const auto start = Clock::now();
  engine.StepFixed();
  DrawFrame(engine, screen);
  screen.window->Present();
  us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
}

// Sets x_empty: the median frame against the run's empty frame.
inline void CompareWithEmpty(benchmark::State& state) {
  if (g_emptyMedianMs > 0.0)
    state.counters["x_empty"] = state.counters["median_us"] / 1000.0 / g_emptyMedianMs;
}

inline void WindowedEmptyFrame(benchmark::State& state) {
  auto screen = OpenScreen(state);
  if (!screen) return;
  engine::Engine engine;
  std::vector<double> us;
  for (auto _ : state) {
    const auto start = Clock::now();
    engine.StepFixed();
    screen->renderer->Render(engine.world, screen->window->drawableSize());
    screen->window->Present();
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  Report(state, us);
  g_emptyMedianMs = state.counters["median_us"] / 1000.0;
}

}  // namespace bench_support
