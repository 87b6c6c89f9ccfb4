// Frame cost of the 3D pass at 1280x720: an empty frame (clear and swap) and a scene of 300
// lit boxes on a bent road, each frame rendered and presented. Each frame is timed on its own;
// median and p99 are reported as counters in milliseconds, and the box scene also reports its
// median over the empty frame's (x_empty), which holds better across machines than the times.
// Needs a display (run under xvfb-run); vsync and the frame cap are off so the cost shows.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/BendController.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

namespace {

using namespace engine;

constexpr int kWarmUpFrames = 10;  // the first frames pay for shader compilation
double g_emptyMedianMs = 0.0;

struct Stage {
  Engine engine;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<UiRenderer> ui;
};

std::unique_ptr<Stage> OpenStage(benchmark::State& state) {
  auto stage = std::make_unique<Stage>();
  WindowOptions options;
  options.title = "render bench";
  options.size = {1280, 720};
  options.resizable = false;
  options.vsync = false;
  options.maxFps = 0;
  std::string error;
  stage->window = Window::Create(options, &error);
  if (stage->window) stage->renderer = CreateGlRenderer(&error);
  if (stage->renderer) stage->ui = MakeGlUiRenderer();
  if (!stage->renderer) {
    state.SkipWithError(("no window: " + error).c_str());
    return nullptr;
  }
  return stage;
}

Camera* AddRaceCamera(World& world) {
  GameObject* eye = world.CreateObject("camera");
  eye->transform().localPosition = {0, 4, -10};
  eye->transform().setLocalEulerAngles({10, 0, 0});
  auto* camera = eye->AddComponent<Camera>();
  camera->fieldOfView = 40.0f;
  camera->fog = Fog{true, {0.7f, 0.8f, 0.9f}, 150.0f, 400.0f};
  camera->backgroundColor = glm::vec4(camera->fog.color, 1.0f);
  auto* bend = eye->AddComponent<BendController>();
  bend->sidewaysStrength = 0.6f;
  bend->verticalStrength = 0.01f;
  bend->bendBias = 20.0f;
  return camera;
}

// The box scene: camera with bend and fog, a sun, ground and road, and `boxes` lit boxes in
// rows along both sides of the road, a few materials shared between them as a level would.
// Over it the UI's share of a race frame: 40 images and 10 texts on a canvas.
void BuildBoxScene(World& world, int boxes) {
  AddRaceCamera(world);
  GameObject* sun = world.CreateObject("sun");
  sun->transform().setLocalEulerAngles({50, -30, 0});
  sun->AddComponent<DirectionalLight>();

  auto solid = [](glm::vec3 colour) {
    auto m = std::make_shared<Material>();
    m->color = glm::vec4(colour, 1.0f);
    return m;
  };
  // The road is split every 1.5 units along z for the bend; the plain ground every 3.
  world.CreateObject("ground")->AddComponent<MeshRenderer>(Mesh::Plane(400, 420, 20, 140),
                                                           solid({0.2f, 0.55f, 0.2f}));
  GameObject* road = world.CreateObject("road");
  road->transform().localPosition = {0, 0.02f, 0};
  road->AddComponent<MeshRenderer>(Mesh::Plane(10, 420, 1, 280), solid({0.4f, 0.4f, 0.42f}));

  const std::vector<MaterialPtr> paints = {solid({0.8f, 0.2f, 0.2f}), solid({0.2f, 0.3f, 0.8f}),
                                           solid({0.9f, 0.8f, 0.2f}), solid({0.9f, 0.9f, 0.9f})};
  const MeshPtr box = Mesh::Box({2, 2, 2});
  for (int i = 0; i < boxes; ++i) {
    GameObject* o = world.CreateObject("box");
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    const int row = i / 2;
    o->transform().localPosition = {side * (8.0f + static_cast<float>(row % 3) * 4.0f), 1.0f,
                                    static_cast<float>(row / 3) * 4.0f};
    o->transform().setLocalEulerAngles({0, static_cast<float>(i * 17 % 90), 0});
    o->AddComponent<MeshRenderer>(box, paints[static_cast<size_t>(i / 2) % paints.size()]);
  }

  GameObject* canvas = world.CreateObject("hud");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  const auto place = [&](const std::string& name, glm::vec2 at, glm::vec2 size) {
    GameObject* o = world.CreateObject(name, &canvas->transform());
    auto* rect = o->AddComponent<RectTransform>();
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({0, 0});
    rect->setAnchoredPosition(at);
    rect->sizeDelta = size;
    return o;
  };
  for (int i = 0; i < 40; ++i) {
    auto* image = place("image", {40.0f + (i % 10) * 120.0f, 60.0f + (i / 10) * 70.0f}, {100, 50})
                      ->AddComponent<Image>();
    image->color = {0.1f, 0.1f, 0.1f, 0.6f};
    if (i % 4 == 0) image->fillAmount = 0.6f;
  }
  for (int i = 0; i < 10; ++i) {
    auto* text = place("text", {60.0f + i * 120.0f, 660.0f}, {110, 40})->AddComponent<Text>();
    text->text = "Lap " + std::to_string(i + 1) + "/3";
    text->fontSize = 24;
  }
}

// Returns the median frame time in milliseconds.
double TimeFrames(benchmark::State& state, Stage& stage) {
  const glm::ivec2 size = stage.window->drawableSize();
  auto frame = [&] {
    if (stage.ui) stage.ui->Prepare(stage.engine.world);
    stage.renderer->Render(stage.engine.world, size);
    if (stage.ui) stage.ui->Render(stage.engine.world);
    stage.window->Present();
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  std::sort(ms.begin(), ms.end());
  const double median = ms[ms.size() / 2];
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  return median;
}

void BM_EmptyFrame(benchmark::State& state) {
  auto stage = OpenStage(state);
  if (!stage) return;
  AddRaceCamera(stage->engine.world);
  g_emptyMedianMs = TimeFrames(state, *stage);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_BoxScene(benchmark::State& state) {
  auto stage = OpenStage(state);
  if (!stage) return;
  BuildBoxScene(stage->engine.world, static_cast<int>(state.range(0)));
  const double median = TimeFrames(state, *stage);
  if (g_emptyMedianMs > 0.0) state.counters["x_empty"] = median / g_emptyMedianMs;
}
BENCHMARK(BM_BoxScene)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
