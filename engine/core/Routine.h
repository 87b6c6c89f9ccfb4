// Timed routines: C++20 coroutines owned by a component and resumed once per frame.
//
//   Routine Blink(Image* image) {
//     for (;;) { image->enabled = !image->enabled; co_await Wait(0.5f); }
//   }
//
// A routine runs at once up to its first wait. Waits resume on the first frame at or after
// their end, never in the frame they began. A routine may co_await another Routine, which
// then runs to its end before the caller goes on.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct RoutineState;
class Component;

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<promise_type> parent;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> done) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a routine from another one runs it as a nested step.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle caller) noexcept;
  void await_resume() noexcept {}

 private:
  Handle handle_;
};

// What a suspended routine is waiting for.
struct RoutineState {
  enum class WaitKind { None, GameTime, RealTime, NextFrame, Until };
  Routine::Handle root;
  Routine::Handle current;  // innermost nested routine, the one to resume
  WaitKind wait = WaitKind::None;
  double until = 0.0;
  long long startedFrame = 0;
  std::function<bool()> predicate;
  bool finished = false;
  // The component the routine belongs to, held through its lifetime token: once the
  // component is destroyed (or only marked for the end-of-frame sweep) the routine is over.
  const Component* owner = nullptr;
  std::shared_ptr<bool> ownerAlive;
  unsigned id = 0;
};

struct WaitAwaiter {
  RoutineState::WaitKind kind;
  double seconds;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

// Waits the given seconds of game time (scaled by the time scale).
inline WaitAwaiter Wait(double seconds) { return {RoutineState::WaitKind::GameTime, seconds, {}}; }
// Waits the given seconds of real time (unscaled).
inline WaitAwaiter WaitRealtime(double seconds) {
  return {RoutineState::WaitKind::RealTime, seconds, {}};
}
// Resumes on the next frame.
inline WaitAwaiter NextFrame() { return {RoutineState::WaitKind::NextFrame, 0.0, {}}; }
// Resumes on the first frame (after this one) in which the predicate holds.
inline WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  return {RoutineState::WaitKind::Until, 0.0, std::move(predicate)};
}

// Handle to a started routine; stays valid (as a no-op) after the routine ends.
struct RoutineHandle {
  unsigned id = 0;
  explicit operator bool() const { return id != 0; }
};

// Runs every started routine; one per engine.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineHandle Start(const Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  int RunningCount(const Component* owner) const;
  // Resumes every routine whose wait is over.
  void Tick();
  void Clear();

 private:
  void Resume(RoutineState& state);
  // Frees the frames of finished routines.
  void Collect();
  static void DestroyState(RoutineState& state);
  std::vector<std::unique_ptr<RoutineState>> routines_;
  unsigned nextId_ = 1;
  bool ticking_ = false;
  bool collecting_ = false;
};

}  // namespace engine
