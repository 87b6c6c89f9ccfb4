// The engine context of one run: clock, random generator, world, scenes, routines, input,
// physics, tweens and store, and the frame step that drives them through the named phases of
// `FramePhase.h`, always in that order.
// Game code reaches it through the static views (Time, Random, Input, PlayerPrefs, ...).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/FramePhase.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeSlot.h"
#include "engine/core/World.h"

namespace engine {

class InputState;
class Physics;
class TweenManager;
class Store;

struct EngineOptions {
  std::uint64_t seed = 0;
  bool headless = true;
  double fixedStep = 1.0 / 60.0;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  // The engine of this run. Exactly one exists at a time.
  static Engine& Get();
  static Engine* TryGet();

  // One frame: the clock advances by the step, then every phase runs in order. Headless runs
  // pass the fixed step.
  void Step(double realDelta);
  void StepFixed() { Step(options.fixedStep); }
  // Steps fixed frames until the count is reached or a quit is asked.
  void RunFrames(long long frames);

  void SetStore(std::unique_ptr<Store> store);
  Store& store() { return *store_; }

  EngineOptions options;
  Clock clock;
  RandomGenerator random;
  World world;
  SceneManager scenes{world};
  RoutineScheduler routines;
  InputState& input() { return *input_; }
  Physics& physics() { return *physics_; }
  TweenManager& tweens() { return *tweens_; }

  // Backends and platform services (audio device, web client, ...) by type. Each module
  // supplies its own default when none was set, so headless runs need no set-up.
  template <class T>
  T* service() const {
    const auto slot = static_cast<size_t>(TypeSlot<T>());
    return slot < services_.size() ? static_cast<T*>(services_[slot].get()) : nullptr;
  }
  template <class T>
  T& setService(std::shared_ptr<T> service) {
    T& ref = *service;
    const auto slot = static_cast<size_t>(TypeSlot<T>());
    if (slot >= services_.size()) services_.resize(slot + 1);
    services_[slot] = std::move(service);
    return ref;
  }
  // Work run in every frame at the end of the given phase (after the engine's own work for
  // it); hooks of one phase run in the order they were added.
  int AddFrameHook(FramePhase phase, std::function<void()> hook);
  void RemoveFrameHook(int id);

  // Window focus and background changes, delivered to every live component.
  void SendApplicationFocus(bool hasFocus);
  void SendApplicationPause(bool paused);

  bool quitRequested = false;
  // Set by Application::Fail: the run ends with this exit code and message.
  int exitCode = 0;
  std::string failure;

 private:
  std::vector<std::shared_ptr<void>> services_;  // by TypeSlot of the service type
  // Runs one phase: its own work, then its hooks. Phases must come in their declared order.
  template <class Work>
  void RunPhase(FramePhase phase, Work work);

  struct FrameHook {
    int id;
    FramePhase phase;
    std::function<void()> run;
  };
  std::vector<FrameHook> frameHooks_;
  int nextHook_ = 1;
  int lastPhase_ = -1;

  std::unique_ptr<InputState> input_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<Store> store_;
};

// Asks the run to end after the current frame.
struct Application {
  static void Quit();
  // Bad data found while running (a missing scene, a level out of range): ends the run after
  // this frame with exit code 2; the app reports the one-line message.
  static void Fail(const std::string& message);
};

}  // namespace engine
