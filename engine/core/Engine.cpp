/*
 * Creates the one running engine and drives its frame. The constructor publishes the instance in a
 * file-level pointer that Get, TryGet and the Application calls read, and the destructor clears
 * it. Step advances the clock and input before game code runs, and leaves the sweep and scene
 * loads to the end of the frame.
 */
#include "engine/core/Engine.h"

#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/store/Store.h"
#include "engine/tween/Tween.h"

namespace engine {

int detail::NewTypeSlot() {
  static int next = 0;
  return next++;
}

namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(EngineOptions opts)
    : options(opts),
      random(opts.seed),
      input_(std::make_unique<InputState>()),
      physics_(std::make_unique<Physics>()),
      tweens_(std::make_unique<TweenManager>()),
      store_(MakeMemoryStore()) {
  // Throwing here skips the destructor, so g_engine still points at the first engine.
  if (g_engine) throw std::logic_error("only one engine may exist at a time");
  g_engine = this;
}

Engine::~Engine() {
  // Teardown runs while g_engine is still set, so code it triggers can still call Get().
  world.DestroyAll();
  frameHooks_.clear();
  routines.Clear();
  tweens_->Clear();
  g_engine = nullptr;
}

Engine& Engine::Get() {
  if (!g_engine) throw std::logic_error("no engine is running");
  return *g_engine;
}

Engine* Engine::TryGet() { return g_engine; }

void Engine::SetStore(std::unique_ptr<Store> store) {
  // A null store is ignored, because store() dereferences store_ without a check.
  if (store) store_ = std::move(store);
}

void Engine::Step(double realDelta) {
  clock.Advance(realDelta);
  input_->BeginFrame(clock.unscaledDeltaTime);
  // The copy lets a hook add or remove hooks during the loop. A hook removed by an earlier one
  // still runs this frame; an added one starts next frame.
  const auto hooks = frameHooks_;
  for (const auto& [id, hook] : hooks) hook();
  world.StartPending();
  // Trigger contacts are found before Update, from the positions the last frame left.
  physics_->Step(world);
  world.Update();
  routines.Tick();
  tweens_->Tick(clock.deltaTime, clock.unscaledDeltaTime);
  world.LateUpdate();
  world.Sweep();
  scenes.ProcessPending();
}

int Engine::AddFrameHook(std::function<void()> hook) {
  frameHooks_.emplace_back(nextHook_, std::move(hook));
  return nextHook_++;
}

void Engine::RemoveFrameHook(int id) {
  std::erase_if(frameHooks_, [&](const auto& h) { return h.first == id; });
}

namespace {
template <class F>
void ForEachLiveComponent(World& world, F f) {
  // Weak references are gathered first, since a callback may create or destroy objects and so
  // change the lists being walked.
  std::vector<Ref<Component>> all;
  for (const auto& o : world.objects())
    for (const auto& c : o->components()) all.emplace_back(c.get());
  for (auto& c : all)
    if (c && c->isActiveAndEnabled()) f(*c);
}
}  // namespace

void Engine::SendApplicationFocus(bool hasFocus) {
  ForEachLiveComponent(world, [&](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Engine::SendApplicationPause(bool paused) {
  ForEachLiveComponent(world, [&](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::RunFrames(long long frames) {
  for (long long i = 0; i < frames && !quitRequested; ++i) StepFixed();
}

void Application::Quit() {
  if (Engine* e = Engine::TryGet()) e->quitRequested = true;
}

void Application::Fail(const std::string& message) {
  Engine* e = Engine::TryGet();
  // The first failure wins: once exitCode is nonzero, later calls keep its message.
  if (!e || e->exitCode != 0) return;
  e->quitRequested = true;
  e->exitCode = 2;
  e->failure = message;
}

}  // namespace engine
