// Frame cost of the menus, windowed at 1280x720 against an empty frame of the same run, and
// the cost of a whole process that shows one frame of the main menu and exits, headless and
// windowed. Run under a display (xvfb-run on a server); the windowed parts skip without one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchScreen.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalGradientEffect.h"
#include "engine/store/Store.h"
#include "game/scenes/Scenes.h"
#include "game/state/PrefKeys.h"

namespace {

using namespace bench_support;

void BM_WindowedEmptyFrame(benchmark::State& state) { WindowedEmptyFrame(state); }
BENCHMARK(BM_WindowedEmptyFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

// The floor of every still menu: a frame that shows one opaque picture over the whole screen
// (a backdrop, nothing on it), which is not drawn again where the window keeps its back
// buffer, else copied from the interface's kept layer each frame.
void BM_WindowedStillBackdrop(benchmark::State& state) {
  auto screen = OpenScreen(state);
  if (!screen) return;
  engine::Engine engine;
  engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
  engine::GameObject* canvas = engine::GameObject::Create("canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* back = engine::GameObject::Create("backdrop", &canvas->transform());
  auto* rect = back->AddComponent<engine::RectTransform>();
  rect->setAnchorMin({0, 0});
  rect->setAnchorMax({1, 1});
  rect->sizeDelta = {0, 0};
  back->AddComponent<engine::Image>();
  auto* gradient = back->AddComponent<engine::VerticalGradientEffect>();
  gradient->topColor = {0.1f, 0.16f, 0.36f, 1};
  gradient->bottomColor = {0.03f, 0.03f, 0.08f, 1};
  std::vector<double> us;
  for (int i = 0; i < 10; ++i) TimedFrame(engine, *screen, us);
  us.clear();
  for (auto _ : state) TimedFrame(engine, *screen, us);
  Report(state, us);
  CompareWithEmpty(state);
}
BENCHMARK(BM_WindowedStillBackdrop)->Iterations(600)->Unit(benchmark::kMillisecond);

// range 0: "MainMenu"; 1: "LevelSelection" of Rally with a few levels open.
// range 1: what changes from frame to frame and how the menu reaches the screen. 0: nothing,
// as the game runs (nothing is drawn where the window keeps its back buffer after a swap, only
// swapped); 1: a dot in a corner changes colour every frame, as a small change does (the
// focus ring moving, a counter ticking): only its part is redrawn over the kept picture; 2:
// the dot comes and goes every frame, so the interface's triangles no longer line up with the
// last frame's and the whole menu is drawn afresh each frame; 3: nothing, with the window's back buffer not counted on, so the kept picture of
// the interface is copied to the screen every frame (drivers that do not keep it).
void BM_WindowedMenu(benchmark::State& state) {
  auto screen = OpenScreen(state);
  if (!screen) return;
  const int path = static_cast<int>(state.range(1));
  if (path == 3) screen->ui->SetTargetKeepsPixels(false);
  engine::Engine engine;
  std::string error;
  InstallGameConfig();
  game::RegisterScenes(engine.scenes, SKIDWAVE_DATA_DIR, error);
  engine::PlayerPrefs::SetInt(game::kGameType, game::kGameTypeRally);
  for (int level = 1; level <= 3; ++level)
    engine::PlayerPrefs::SetInt(game::RankKey(game::kGameTypeRally, level), 1);
  engine.scenes.LoadSceneNow(state.range(0) == 0 ? "MainMenu" : "LevelSelection");
  engine::Image* changing = nullptr;
  if (path == 1 || path == 2) {
    engine::GameObject* canvas = engine::GameObject::Create("bench canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 1000;
    engine::GameObject* o = engine::GameObject::Create("bench change", &canvas->transform());
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({0, 0});
    rect->sizeDelta = {2, 2};
    changing = o->AddComponent<engine::Image>();
  }
  std::vector<double> us;
  // Past the title's slide-in and the column's first snap, as a player looks at the screen.
  for (int i = 0; i < 240; ++i) TimedFrame(engine, *screen, us);
  us.clear();
  for (auto _ : state) {
    if (changing && path == 1) changing->color.g = changing->color.g > 0.5f ? 0.0f : 1.0f;
    if (changing && path == 2) changing->setEnabled(!changing->enabled());
    TimedFrame(engine, *screen, us);
  }
  Report(state, us);
  CompareWithEmpty(state);
}
BENCHMARK(BM_WindowedMenu)
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3}})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

// range 0: headless; 1: windowed (needs a display).
void BM_ProcessShowsOneMainMenuFrame(benchmark::State& state) {
  const bool windowed = state.range(0) == 1;
  if (windowed && !std::getenv("DISPLAY")) {
    state.SkipWithError("no display");
    return;
  }
  const std::string command = std::string("ALSOFT_DRIVERS=null ") + SKIDWAVE_BINARY +
                              (windowed ? "" : " --headless") +
                              " --frames 1 --prefs /tmp/skidwave_menu_bench.sqlite >/dev/null 2>&1";
  std::vector<double> us;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("the game failed");
      return;
    }
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::remove("/tmp/skidwave_menu_bench.sqlite");
  Report(state, us);
}
BENCHMARK(BM_ProcessShowsOneMainMenuFrame)->Arg(0)->Arg(1)->Iterations(20)->Unit(
    benchmark::kMillisecond);

}  // namespace
