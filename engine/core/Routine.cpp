/*
 * Runs coroutines on the game's clock on behalf of components. Start executes a routine up to its
 * first wait, the awaiter records in the RoutineState what it waits for, and Tick resumes it once
 * that is met. Nested routines share one state, whose current handle names the innermost one.
 * Stopping only marks a state finished; its frame is destroyed later, when no routine is
 * executing, because a coroutine must be suspended before it can be destroyed.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

namespace {
// The routine whose body is executing now; stopping it is deferred until it suspends.
RoutineState* g_running = nullptr;
}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> done) noexcept {
  promise_type& p = done.promise();
  // A nested routine hands control straight back to the one awaiting it. A root has no parent, so
  // it is marked finished and control returns to Resume; its frame stays until DestroyState.
  if (p.parent) {
    p.state->current = p.parent;
    return p.parent;
  }
  p.state->finished = true;
  return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
  RoutineState* state = caller.promise().state;
  // The nested routine takes over the caller's state, so its own waits land where Tick looks.
  handle_.promise().state = state;
  handle_.promise().parent = caller;
  state->current = handle_;
  return handle_;
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  RoutineState* state = h.promise().state;
  const Clock& clock = Engine::Get().clock;
  state->wait = kind;
  // Tick skips the routine while the frame count is not past this one, so even a wait of zero
  // seconds lasts until the next frame.
  state->startedFrame = clock.frameCount;
  state->predicate = std::move(predicate);
  switch (kind) {
    case RoutineState::WaitKind::GameTime:
      state->until = clock.time + seconds;
      break;
    case RoutineState::WaitKind::RealTime:
      state->until = clock.realtimeSinceStartup + seconds;
      break;
    default:
      state->until = 0.0;
  }
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

namespace {
bool OwnerLives(const RoutineState& state) {
  // The token is tested first: once it reads false, the owner pointer may dangle and must not be
  // followed.
  return state.ownerAlive && *state.ownerAlive && !state.owner->isDestroyed();
}
}  // namespace

void RoutineScheduler::DestroyState(RoutineState& state) {
  if (state.root) {
    Routine::Handle root = state.root;
    // Cleared before destroy, which runs the destructors of the frame's locals, so a nested call
    // cannot destroy the frame twice.
    state.root = {};
    root.destroy();
  }
}

void RoutineScheduler::Resume(RoutineState& state) {
  state.wait = RoutineState::WaitKind::None;
  state.predicate = nullptr;
  // A routine may start another from its body, so the outer one is put back afterwards.
  RoutineState* outer = g_running;
  g_running = &state;
  state.current.resume();
  g_running = outer;
}

RoutineHandle RoutineScheduler::Start(const Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  auto state = std::make_unique<RoutineState>();
  state->root = state->current = h;
  state->owner = &owner;
  state->ownerAlive = owner.lifetime().Token();
  state->id = nextId_++;
  h.promise().state = state.get();
  // The state lives on the heap, so this pointer holds even if the body starts more routines and
  // the vector reallocates.
  RoutineState* raw = state.get();
  routines_.push_back(std::move(state));
  // Runs at once up to its first wait.
  Resume(*raw);
  const RoutineHandle handle{raw->id};
  // A routine that ended without waiting is dropped at once, unless a tick or another routine is
  // under way; then Collect removes it later.
  if (raw->finished && !ticking_ && g_running == nullptr) {
    DestroyState(*raw);
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [&](const auto& s) { return s.get() == raw; }),
                    routines_.end());
  }
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  // A routine that stops itself still runs on to its next suspension.
  for (auto& s : routines_)
    if (s->id == handle.id) s->finished = true;
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto& s : routines_)
    if (s->owner == owner) s->finished = true;
  if (!ticking_ && g_running == nullptr) Collect();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (const auto& s : routines_)
    if (s->id == handle.id) return !s->finished;
  return false;
}

int RoutineScheduler::RunningCount(const Component* owner) const {
  int n = 0;
  for (const auto& s : routines_)
    if (s->owner == owner && !s->finished) ++n;
  return n;
}

void RoutineScheduler::Tick() {
  ticking_ = true;
  const Clock& clock = Engine::Get().clock;
  const size_t count = routines_.size();  // routines started now wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    RoutineState& s = *routines_[i];
    if (!s.finished && !OwnerLives(s)) s.finished = true;
    // A routine that began waiting in frame 5 is passed over by frame 5's tick and can resume in
    // frame 6 at the earliest.
    if (s.finished || clock.frameCount <= s.startedFrame) continue;
    bool ready = false;
    switch (s.wait) {
      case RoutineState::WaitKind::GameTime:
        // The tolerance keeps rounding in the summed frame times from costing an extra frame.
        ready = clock.time >= s.until - 1e-9;
        break;
      case RoutineState::WaitKind::RealTime:
        ready = clock.realtimeSinceStartup >= s.until - 1e-9;
        break;
      case RoutineState::WaitKind::Until:
        ready = s.predicate && s.predicate();
        break;
      default:
        ready = true;
    }
    if (ready) Resume(s);
  }
  ticking_ = false;
  if (g_running == nullptr) Collect();  // else an outer routine is still executing
}

void RoutineScheduler::Collect() {
  // Destroying a frame can run code that calls StopAll and so comes back here; erasing then would
  // break the loop below.
  if (collecting_) return;
  collecting_ = true;
  for (auto& s : routines_)
    if (s->finished) DestroyState(*s);
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const auto& s) { return s->finished; }),
                  routines_.end());
  collecting_ = false;
}

void RoutineScheduler::Clear() {
  // Keeps Collect from changing the list while the frames are destroyed.
  collecting_ = true;
  for (auto& s : routines_) DestroyState(*s);
  routines_.clear();
  collecting_ = false;
}

}  // namespace engine
