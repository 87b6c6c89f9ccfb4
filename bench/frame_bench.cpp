// Cost of one engine frame with many live objects, headless.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

struct Spinner : engine::Component {
  float angle = 0.0f;
  void Update() override {
    angle += engine::Time::deltaTime() * 90.0f;
    transform().localPosition.z -= 0.1f;
  }
};

void BM_FrameOfObjects(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < state.range(0); ++i)
    engine::GameObject::Create("o")->AddComponent<Spinner>();
  // One frame runs before timing starts, which keeps the first-frame cost of new objects out of
  // the result.
  engine.StepFixed();
  for (auto _ : state) engine.StepFixed();
  // Items are objects times frames, so the reported rate is object updates per second.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
