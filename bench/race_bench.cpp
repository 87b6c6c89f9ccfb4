// Frame cost of whole races: headless per game type with the full field and the autopilot
// driving, and windowed at 1280x720 against an empty frame measured in the same run; the
// showroom's windowed frame against the same empty frame (still, as it opens, and with the
// turntable turning, as after a flick), and the change from the showroom to
// the first drawn race frame. RaceFrameParts draws the windowed race with parts of the picture
// left out, to show where its time goes (run it with the empty frame for its x_empty:
// --benchmark_filter='WindowedEmptyFrame|RaceFrameParts').
// Run the windowed part under a display (xvfb-run on a server); it is skipped without one.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/store/Store.h"
#include "engine/ui/UiRenderer.h"
#include "game/content/SoundClips.h"
#include "game/garage/VehicleBase.h"
#include "game/race/Autopilot.h"
#include "game/race/GamePlay.h"
#include "game/scenes/Scenes.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundBase.h"
#include "bench/BenchScreen.h"

namespace {

using namespace bench_support;

// A race of the game type on level 1 with car 1, driven by the autopilot for `warmUp` frames;
// `opponents` other cars instead of the game type's own field when given (Rally keeps it).
std::unique_ptr<engine::Engine> StartRace(int gameType, int warmUp, int opponents = -1) {
  auto engine = std::make_unique<engine::Engine>();
  std::string error;
  InstallGameConfig();
  game::RegisterScenes(engine->scenes, SKIDWAVE_DATA_DIR, error);
  engine::PlayerPrefs::SetInt(game::kGameType, gameType);
  engine::PlayerPrefs::SetInt(game::kSelectedLevel, 1);
  engine::PlayerPrefs::SetInt(game::kSelectedCar, 1);
  engine->scenes.LoadSceneNow("GamePlay");
  if (opponents >= 0 && game::GamePlay::agent) game::GamePlay::agent->totalOpponents = opponents;
  game::Autopilot::Install();
  engine->RunFrames(warmUp);
  return engine;
}

bool Racing() {
  return game::GamePlay::agent && game::GamePlay::agent->raceStatus == game::GamePlay::kRacing;
}

// Frames of the race itself: from a few seconds after the countdown until the player
// finishes (or 3,000 frames, whichever comes first).
void TimeRaceFrames(benchmark::State& state, engine::Engine& engine) {
  for (int i = 0; i < 1200 && !Racing(); ++i) engine.StepFixed();
  engine.RunFrames(120);
  std::vector<double> us;
  for (auto _ : state) {
    while (us.size() < 3000 && Racing()) {
      const auto start = Clock::now();
      engine.StepFixed();
      us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
  }
  state.counters["frames"] = static_cast<double>(us.size());
  Report(state, us);
}

void BM_HeadlessRace(benchmark::State& state) {
  auto engine = StartRace(static_cast<int>(state.range(0)), 0);
  TimeRaceFrames(state, *engine);
}
BENCHMARK(BM_HeadlessRace)->DenseRange(1, 4)->Iterations(1)->Unit(benchmark::kMillisecond);

// How a frame grows with the field: a Rally with 1 to 7 other cars.
void BM_HeadlessRallyField(benchmark::State& state) {
  auto engine = StartRace(game::kGameTypeRally, 0, static_cast<int>(state.range(0)));
  TimeRaceFrames(state, *engine);
}
BENCHMARK(BM_HeadlessRallyField)->Arg(1)->Arg(3)->Arg(5)->Arg(7)->Iterations(1)->Unit(
    benchmark::kMillisecond);

// The first race of the process, headless, as a player comes to it: the menus have made the
// sound bank and the level screen the race music, then "GamePlay" is built with its theme
// (road pieces, scenery, sky) and takes its first frame. Only the first load of a process
// pays for everything, so run this one on its own (scripts/bench.sh starts it afresh for each
// sample): --benchmark_filter=FirstRaceLoad.
void BM_FirstRaceLoad(benchmark::State& state) {
  std::vector<double> load, step, both;
  for (auto _ : state) {
    engine::Engine engine;
    std::string error;
    InstallGameConfig();
    game::RegisterScenes(engine.scenes, SKIDWAVE_DATA_DIR, error);
    engine::PlayerPrefs::SetInt(game::kGameType, static_cast<int>(state.range(0)));
    engine::PlayerPrefs::SetInt(game::kSelectedLevel, 1);
    engine::PlayerPrefs::SetInt(game::kSelectedCar, 1);
    game::PrepareRaceMusic();
    game::FillRaceMusic(*game::SoundBankTemplate()->GetComponent<game::SoundBase>());
    const auto start = Clock::now();
    engine.scenes.LoadSceneNow("GamePlay");
    const auto built = Clock::now();
    engine.StepFixed();
    const auto stepped = Clock::now();
    load.push_back(std::chrono::duration<double, std::micro>(built - start).count());
    step.push_back(std::chrono::duration<double, std::micro>(stepped - built).count());
    both.push_back(std::chrono::duration<double, std::micro>(stepped - start).count());
  }
  state.counters["load_us"] = load.front();
  state.counters["first_step_us"] = step.front();
  Report(state, both);
}
BENCHMARK(BM_FirstRaceLoad)->Arg(game::kGameTypeRally)->Iterations(1)->Unit(
    benchmark::kMillisecond);

// A won Rally after the finish line: two celebration bursts every frame until the results
// screen stops the race.
void BM_HeadlessCelebration(benchmark::State& state) {
  auto engine = StartRace(game::kGameTypeRally, 600);
  for (int i = 0; i < 6000 && Racing(); ++i) engine->StepFixed();
  engine->RunFrames(300);
  std::vector<double> us;
  for (auto _ : state) {
    const auto start = Clock::now();
    engine->StepFixed();
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  Report(state, us);
}
BENCHMARK(BM_HeadlessCelebration)->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_WindowedEmptyFrame(benchmark::State& state) { WindowedEmptyFrame(state); }
BENCHMARK(BM_WindowedEmptyFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_WindowedRace(benchmark::State& state) {
  auto screen = OpenScreen(state);
  if (!screen) return;
  auto engine = StartRace(static_cast<int>(state.range(0)), 300);
  std::vector<double> us;
  for (auto _ : state) TimedFrame(*engine, *screen, us);
  Report(state, us);
  CompareWithEmpty(state);
}
BENCHMARK(BM_WindowedRace)->DenseRange(1, 4)->Iterations(600)->Unit(benchmark::kMillisecond);

// Where the windowed race frame's time goes: the same race drawn whole and with parts of the
// picture left out, so that the floor of this renderer for this picture is known. The game
// steps outside the timed part (the step is the same in every variant); the timed part is
// the 3D pass, the interface and the swap.
enum RacePart : int {
  kWhole = 0,
  kNoHud = 1,          // the 3D view alone
  kNo3d = 2,           // the interface over the camera's clear colour
  kSkyAndGround = 3,   // the sky, the ground, the road and its kerbs, and the interface
  kHalfTriangles = 4,  // every mesh with the first half of its triangles, and the interface
};

bool IsGround(const engine::MeshRenderer& r) {
  static const char* const kGround[] = {"Road", "Land", "Beach", "Sea", "Ground", "Kerbs"};
  if (r.material && r.material->background) return true;
  const std::string& name = r.gameObject().name;
  return std::any_of(std::begin(kGround), std::end(kGround),
                     [&](const char* g) { return name == g; });
}

// Switches off, for one frame, what the variant leaves out; Restore puts it back.
class PartsLeftOut {
 public:
  PartsLeftOut(engine::World& world, RacePart part) {
    if (part == kNo3d)
      for (engine::Camera* c : world.FindObjectsOfType<engine::Camera>()) Off(c);
    if (part == kSkyAndGround) {
      for (engine::MeshRenderer* r : world.FindObjectsOfType<engine::MeshRenderer>())
        if (!IsGround(*r)) Off(r);
      for (engine::ParticleSystem* p : world.FindObjectsOfType<engine::ParticleSystem>()) Off(p);
    }
    if (part == kHalfTriangles)
      for (engine::MeshRenderer* r : world.FindObjectsOfType<engine::MeshRenderer>()) {
        swapped_.push_back({r, r->mesh, r->farMesh});
        r->mesh = Half(r->mesh);
        r->farMesh = Half(r->farMesh);
      }
  }
  ~PartsLeftOut() {
    for (engine::Component* c : off_) c->setEnabled(true);
    for (const Swap& s : swapped_) {
      s.renderer->mesh = s.mesh;
      s.renderer->farMesh = s.farMesh;
    }
  }

 private:
  struct Swap {
    engine::MeshRenderer* renderer;
    engine::MeshPtr mesh, farMesh;
  };
  void Off(engine::Component* c) {
    if (!c->enabled()) return;
    c->setEnabled(false);
    off_.push_back(c);
  }
  // The mesh with the first half of its triangles, made once per mesh.
  static engine::MeshPtr Half(const engine::MeshPtr& mesh) {
    if (!mesh) return nullptr;
    static std::map<const engine::Mesh*, std::pair<engine::MeshPtr, engine::MeshPtr>> halves;
    auto& [whole, half] = halves[mesh.get()];
    if (whole != mesh) {
      whole = mesh;
      half = std::make_shared<engine::Mesh>(*mesh);
      half->indices.resize(mesh->indices.size() / 6 * 3);
      half->MarkChanged();
    }
    return half;
  }
  std::vector<engine::Component*> off_;
  std::vector<Swap> swapped_;
};

void BM_RaceFrameParts(benchmark::State& state) {
  auto screen = OpenScreen(state);
  if (!screen) return;
  auto engine = StartRace(static_cast<int>(state.range(0)), 300);
  const auto part = static_cast<RacePart>(state.range(1));
  std::vector<double> us;
  for (auto _ : state) {
    engine->StepFixed();
    PartsLeftOut left(engine->world, part);
    const auto start = Clock::now();
    if (part != kNoHud) screen->ui->Prepare(engine->world);
    screen->renderer->Render(engine->world, screen->window->drawableSize());
    if (part != kNoHud) screen->ui->Render(engine->world);
    screen->window->Present();
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  Report(state, us);
  CompareWithEmpty(state);
}
BENCHMARK(BM_RaceFrameParts)
    ->ArgsProduct({{game::kGameTypeRally, game::kGameTypeSmashAndCrash},
                   {kWhole, kNoHud, kNo3d, kSkyAndGround, kHalfTriangles}})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

// The showroom on a first run, as it opens.
std::unique_ptr<engine::Engine> OpenShowroom() {
  auto engine = std::make_unique<engine::Engine>();
  std::string error;
  InstallGameConfig();
  game::RegisterScenes(engine->scenes, SKIDWAVE_DATA_DIR, error);
  engine::PlayerPrefs::SetInt(game::kGameType, game::kGameTypeRally);
  engine::PlayerPrefs::SetInt(game::kSelectedLevel, 1);
  engine->scenes.LoadSceneNow("VehicleSelection");
  engine->RunFrames(30);
  return engine;
}

void StepAndShow(Screen& screen, engine::Engine& engine) {
  engine.StepFixed();
  DrawFrame(engine, screen);
  screen.window->Present();
}

// Argument: 0 the showroom as it opens (the car standing still on the turntable), 1 the
// turntable turning a degree a step, as a flick leaves it (only the car's part of the screen
// drawn again), 2 turning where the back buffer is not counted on (every frame drawn whole).
void BM_WindowedShowroom(benchmark::State& state) {
  auto screen = OpenScreen(state);
  if (!screen) return;
  auto engine = OpenShowroom();
  const bool turning = state.range(0) >= 1;
  if (state.range(0) == 2) screen->ui->SetTargetKeepsPixels(false);
  auto turn = [&] {
    if (!turning) return;
    for (game::VehicleBase* base : engine->world.FindObjectsOfType<game::VehicleBase>())
      base->speed = 1.01f;  // a degree a step once the step's decay is taken off
  };
  for (int i = 0; i < 30; ++i) {  // pictures uploaded, shaders warm
    turn();
    StepAndShow(*screen, *engine);
  }
  std::vector<double> us;
  for (auto _ : state) {
    turn();
    const auto start = Clock::now();
    StepAndShow(*screen, *engine);
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  Report(state, us);
  if (g_emptyMedianMs > 0.0)
    state.counters["x_empty"] = state.counters["median_us"] / 1000.0 / g_emptyMedianMs;
}
BENCHMARK(BM_WindowedShowroom)->DenseRange(0, 2)->Iterations(600)->Unit(benchmark::kMillisecond);

// From the frame in which play is pressed to the end of the first drawn race frame: the
// showroom goes, the race and its theme are built, and the race's first frame is drawn.
void BM_ShowroomToFirstRaceFrame(benchmark::State& state) {
  auto screen = OpenScreen(state);
  if (!screen) return;
  std::vector<double> us;
  for (auto _ : state) {
    auto engine = OpenShowroom();
    for (int i = 0; i < 5; ++i) StepAndShow(*screen, *engine);
    const auto start = Clock::now();
    engine->scenes.LoadScene("GamePlay");
    StepAndShow(*screen, *engine);  // the race is built at the end of this frame and drawn
    StepAndShow(*screen, *engine);  // its first own frame
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  Report(state, us);
}
BENCHMARK(BM_ShowroomToFirstRaceFrame)->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace
