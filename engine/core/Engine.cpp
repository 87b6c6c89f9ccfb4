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
  if (g_engine) throw std::logic_error("only one engine may exist at a time");
  g_engine = this;
  // A frame's writes to the store are saved together once the frame's work is done, before
  // it is drawn; what could not be saved is tried again now and then on the game's clock.
  AddFrameHook(FramePhase::Input, [this] { store_->BeginGroup(); });
  AddFrameHook(FramePhase::Render, [this] { store_->EndGroup(clock.unscaledTime); });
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

const char* FramePhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::Input: return "input";
    case FramePhase::Interface: return "interface";
    case FramePhase::Network: return "network";
    case FramePhase::Start: return "start";
    case FramePhase::Physics: return "physics";
    case FramePhase::Update: return "update";
    case FramePhase::Routines: return "routines";
    case FramePhase::Tweens: return "tweens";
    case FramePhase::LateUpdate: return "late update";
    case FramePhase::Sweep: return "sweep";
    case FramePhase::SceneLoad: return "scene load";
    case FramePhase::Audio: return "audio";
    case FramePhase::Render: return "render";
  }
  return "?";
}

void Engine::Step(double realDelta) {
  clock.Advance(realDelta);
  lastPhase_ = -1;
  RunPhase(FramePhase::Input, [&] { input_->BeginFrame(clock.unscaledDeltaTime); });
  RunPhase(FramePhase::Interface, [] {});
  // Replies come before Start and Update, so this frame's game code sees them; an object
  // destroyed last frame is already swept and gets none.
  RunPhase(FramePhase::Network, [] {});
  RunPhase(FramePhase::Start, [&] { world.StartPending(); });
  // Trigger contacts are found before Update, from the positions the last frame left.
  RunPhase(FramePhase::Physics, [&] { physics_->Step(world); });
  RunPhase(FramePhase::Update, [&] { world.Update(); });
  // After Update: a routine sees the values of this frame's Update and may act on them.
  RunPhase(FramePhase::Routines, [&] { routines.Tick(); });
  RunPhase(FramePhase::Tweens, [&] { tweens_->Tick(clock.deltaTime, clock.unscaledDeltaTime); });
  RunPhase(FramePhase::LateUpdate, [&] { world.LateUpdate(); });
  RunPhase(FramePhase::Sweep, [&] { world.Sweep(); });
  RunPhase(FramePhase::SceneLoad, [&] { scenes.ProcessPending(); });
  // Sound and picture show the frame as it ends, with the new scene if one was loaded.
  RunPhase(FramePhase::Audio, [] {});
  RunPhase(FramePhase::Render, [] {});
}

template <class Work>
void Engine::RunPhase(FramePhase phase, Work work) {
  if (static_cast<int>(phase) != lastPhase_ + 1)
    throw std::logic_error(std::string("frame phase out of order: ") + FramePhaseName(phase));
  lastPhase_ = static_cast<int>(phase);
  work();
  // A hook may add or remove hooks; the ones that exist when the phase begins run.
  std::vector<std::function<void()>> due;
  for (const FrameHook& hook : frameHooks_)
    if (hook.phase == phase) due.push_back(hook.run);
  for (const auto& run : due) run();
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
  frameHooks_.push_back({nextHook_, phase, std::move(hook)});
  return nextHook_++;
}

void Engine::RemoveFrameHook(int id) {
  std::erase_if(frameHooks_, [&](const FrameHook& h) { return h.id == id; });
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
