/*
 * Runs tweens as a list of heap records. A starting call builds a record with Make, fills in its
 * end values and hands it to Start, which numbers and lists it. Tick advances each clock, lets
 * Begin capture the start value once the delay is over, and writes the eased value through Apply.
 * Stopping, replacing and finishing only set `done`; the outermost Tick erases marked records at
 * its end, so callbacks may start and stop tweens during the walk. The static Tween calls at the
 * bottom forward to the running engine's manager.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Frame times are summed in doubles while durations come in as floats: a tween of 0.1 s must
// still end on its sixth 1/60 s frame, not a frame late for want of a few nanoseconds.
constexpr double kTimeEpsilon = 1e-6;

// Returns `to` itself at e == 1, because from + (to - from) can miss it in floats: from 1e8 to 1
// the sum gives 0. Other values of e extrapolate, so 0 to 10 at e = 1.1 gives 11.
glm::vec3 Mix(const glm::vec3& from, const glm::vec3& to, float e) {
  return e == 1.0f ? to : from + (to - from) * e;
}

glm::quat Slerp(const glm::quat& from, const glm::quat& to, float e) {
  // glm's slerp also extrapolates, which back and elastic curves need.
  return e == 1.0f ? to : glm::normalize(glm::slerp(from, to, e));
}

// A random offset of up to `amplitude` either way on each axis, drawn x, y, z in turn from the
// engine's seeded generator.
glm::vec3 Jitter(const glm::vec3& amplitude) {
  // Separate statements fix the draw order. As constructor arguments the three calls could run in
  // any order, and one seed could then give different shakes on different compilers.
  const float x = Random::Range(-1.0f, 1.0f);
  const float y = Random::Range(-1.0f, 1.0f);
  const float z = Random::Range(-1.0f, 1.0f);
  return amplitude * glm::vec3(x, y, z);
}

}  // namespace

// The record of one tween, from Start until Tick or Clear removes it. `hasTarget` remembers that
// an object was given, so TargetGone can tell a Value tween without an owner from one whose object
// has died.
struct TweenManager::Active {
  TweenId id = TweenId::None;
  TweenKind kind = TweenKind::Position;
  // Read for Position and Rotation only; the other kinds have a single form.
  bool local = false;
  Ref<GameObject> target;
  bool hasTarget = false;
  double duration = 0.0;
  double delay = 0.0;
  Ease ease = Ease::linear;
  bool ignoreTimeScale = false;
  std::function<void()> onComplete;

  // Counts from the start of the tween, delay included; Tick subtracts the delay.
  double elapsed = 0.0;
  // Set once the start values are captured. Drop checks it so that a shake still in its delay does
  // not write its unset rest pose to the object.
  bool begun = false;
  bool paused = false;
  // Ended, stopped or replaced: the record stays listed but is skipped until it is erased.
  bool done = false;

  // Positions, scales, Euler amounts and shake amplitudes.
  glm::vec3 fromVector{0.0f};
  glm::vec3 toVector{0.0f};
  glm::quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat toRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fromValue = 0.0f;
  float toValue = 0.0f;
  std::function<void(float)> onUpdate;

  bool TargetGone() const { return hasTarget && (!target || target->isDestroyed()); }
  bool IsShake() const {
    return kind == TweenKind::ShakePosition || kind == TweenKind::ShakeRotation;
  }
};

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

// Clamps negative durations and delays to 0 and takes over the completion callback. The record has
// no id and is not listed yet; the caller sets the end values and passes it to Start.
std::unique_ptr<TweenManager::Active> TweenManager::Make(TweenKind kind, GameObject* target,
                                                         float duration, TweenOptions&& options) {
  auto tween = std::make_unique<Active>();
  tween->kind = kind;
  tween->target = target;
  tween->hasTarget = target != nullptr;
  tween->duration = std::max(0.0f, duration);
  tween->delay = std::max(0.0f, options.delay);
  tween->ease = options.ease;
  tween->ignoreTimeScale = options.ignoreTimeScale;
  tween->onComplete = std::move(options.onComplete);
  return tween;
}

// Only Value tweens may go without an object. A refused tween returns None before an id is used
// up. Without a delay the start value is captured here, but nothing is written to the tween's own
// object until a Tick, even for a duration of 0.
TweenId TweenManager::Start(std::unique_ptr<Active> tween) {
  if (tween->kind != TweenKind::Value && !tween->hasTarget) return TweenId::None;
  if (tween->TargetGone()) return TweenId::None;
  // Ids count up from 1, which leaves 0 for None and makes a smaller id mean an older tween, as
  // Begin relies on.
  tween->id = TweenId{nextId_++};
  if (tween->delay <= 0.0) Begin(*tween);
  // Copied out before the move below empties the pointer.
  const TweenId id = tween->id;
  tweens_.push_back(std::move(tween));
  return id;
}

// Takes over the object for this kind, then records where the motion starts. An older tween gives
// way even while still in its delay: if tween 3 waits two seconds and tween 4 of the same kind
// starts at once, 3 is dropped. If 4 is the delayed one, 3 runs until 4 begins. Value tweens
// sharing an owner replace each other in the same way.
void TweenManager::Begin(Active& tween) {
  tween.begun = true;
  if (!tween.hasTarget) return;
  for (const auto& other : tweens_) {
    if (other->done || other.get() == &tween || other->kind != tween.kind) continue;
    // Ids grow with age: only older tweens give way.
    if (other->id < tween.id && other->target == tween.target) Drop(*other);
  }
  // Read only after the drops above: a dropped shake has just put the object back at rest, so a
  // new shake captures the true rest pose and not a shaken one.
  Transform& t = tween.target->transform();
  switch (tween.kind) {
    case TweenKind::Position:
      tween.fromVector = tween.local ? t.localPosition : t.position();
      break;
    case TweenKind::Rotation:
      tween.fromRotation = tween.local ? t.localRotation : t.rotation();
      break;
    case TweenKind::RotateBy:
    case TweenKind::ShakeRotation:
      tween.fromRotation = t.localRotation;
      break;
    case TweenKind::Scale:
      tween.fromVector = t.localScale;
      break;
    case TweenKind::ShakePosition:
      tween.fromVector = t.localPosition;
      break;
    case TweenKind::Value:
      break;
  }
}

// Ends a tween early without its completion call. The first check keeps a second drop from writing
// a shake's rest pose again after something else has moved the object.
void TweenManager::Drop(Active& tween) {
  if (tween.done) return;
  tween.done = true;
  // A shake is an offset around a rest pose, so it never leaves the object shaken off it.
  if (tween.begun && tween.IsShake() && !tween.TargetGone()) Apply(tween, 1.0f);
}

// Writes the state at eased fraction e, where exactly 1 means the end value. Kinds other than
// Value need a live target, which callers check first.
void TweenManager::Apply(Active& tween, float e) {
  // Handled before the transform is fetched, since a Value tween may have no object.
  if (tween.kind == TweenKind::Value) {
    if (tween.onUpdate)
      tween.onUpdate(e == 1.0f ? tween.toValue
                               : tween.fromValue + (tween.toValue - tween.fromValue) * e);
    return;
  }
  Transform& t = tween.target->transform();
  switch (tween.kind) {
    case TweenKind::Position: {
      const glm::vec3 p = Mix(tween.fromVector, tween.toVector, e);
      if (tween.local)
        t.localPosition = p;
      else
        t.setPosition(p);
      break;
    }
    case TweenKind::Rotation: {
      const glm::quat r = Slerp(tween.fromRotation, tween.toRotation, e);
      if (tween.local)
        t.localRotation = r;
      else
        t.setRotation(r);
      break;
    }
    case TweenKind::RotateBy:
      // Scales the angles instead of blending two poses, which is what keeps whole turns: 360
      // degrees at e = 0.25 is a quarter turn, while a blend between the equal start and end poses
      // would not move at all.
      t.localRotation = tween.fromRotation * QuatFromEuler(tween.toVector * e);
      break;
    case TweenKind::Scale:
      t.localScale = Mix(tween.fromVector, tween.toVector, e);
      break;
    case TweenKind::ShakePosition:
      // Each frame's offset is taken from the rest position, not from the last frame, so offsets
      // do not add up. With an amount of 0.2, e = 0.75 leaves at most 0.05 either way.
      t.localPosition =
          e == 1.0f ? tween.fromVector : tween.fromVector + Jitter(tween.toVector * (1.0f - e));
      break;
    case TweenKind::ShakeRotation:
      // The offset is multiplied on the right, so it turns about the object's own axes.
      t.localRotation =
          e == 1.0f ? tween.fromRotation
                    : tween.fromRotation * QuatFromEuler(Jitter(tween.toVector * (1.0f - e)));
      break;
    case TweenKind::Value:
      break;
  }
}

void TweenManager::Tick(double deltaTime, double unscaledDeltaTime) {
  // A callback may call Tick again. Only the outermost call may erase, because the outer walk
  // still holds an index and a reference into the list.
  const bool outermost = !ticking_;
  ticking_ = true;
  // Tweens started by callbacks during this step join the list behind `count` and wait for
  // the next frame. Entries are never removed while the list is walked, only marked done.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Refers to the heap record, not the vector slot, so it stays valid when a callback's new
    // tween makes the vector grow.
    Active& tween = *tweens_[i];
    if (tween.done) continue;
    // Tested before the pause, so paused tweens of destroyed objects are cleared too.
    if (tween.TargetGone()) {
      tween.done = true;
      continue;
    }
    if (tween.paused) continue;

    tween.elapsed += tween.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    // Time past the delay carries over into the motion: with a delay of 0.5 and a duration of 1,
    // an elapsed time of 0.75 gives a progress of 0.25. Negative means still waiting.
    const double active = tween.elapsed - tween.delay;
    if (!tween.begun) {
      if (active < -kTimeEpsilon) continue;
      Begin(tween);
    }
    // A duration of 0 counts as finished as soon as the tween has begun, so the division below
    // never sees a zero.
    const bool finished = active >= tween.duration - kTimeEpsilon;
    const float progress =
        finished ? 1.0f : static_cast<float>(std::max(active, 0.0) / tween.duration);
    Apply(tween, finished ? 1.0f : ApplyEase(tween.ease, progress));
    // A value callback may have stopped its own tween.
    if (!finished || tween.done) continue;
    // Marked before the callback runs, so a follow-up tween of the same kind finds nothing to
    // replace and a Stop inside the callback has no effect on this one.
    tween.done = true;
    if (tween.onComplete) {
      // Moved to a local so that the function outlives the call whatever happens to the record.
      const auto onComplete = std::move(tween.onComplete);
      onComplete();
    }
  }
  if (outermost) {
    ticking_ = false;
    std::erase_if(tweens_, [](const std::unique_ptr<Active>& t) { return t->done; });
  }
}

// During a Tick the records are only marked, since the walk still uses them; that Tick erases
// them. Neither path goes through Drop, so no transform is written.
void TweenManager::Clear() {
  if (ticking_) {
    for (const auto& tween : tweens_) tween->done = true;
  } else {
    tweens_.clear();
  }
}

TweenId TweenManager::MoveTo(GameObject* target, glm::vec3 worldPosition, float duration,
                             TweenOptions options) {
  auto tween = Make(TweenKind::Position, target, duration, std::move(options));
  tween->toVector = worldPosition;
  return Start(std::move(tween));
}

TweenId TweenManager::MoveLocalTo(GameObject* target, glm::vec3 localPosition, float duration,
                                  TweenOptions options) {
  // Same kind as MoveTo, so the two replace each other; `local` decides which position Begin reads
  // and Apply writes.
  auto tween = Make(TweenKind::Position, target, duration, std::move(options));
  tween->local = true;
  tween->toVector = localPosition;
  return Start(std::move(tween));
}

TweenId TweenManager::RotateTo(GameObject* target, glm::vec3 worldEulerDegrees, float duration,
                               TweenOptions options) {
  // The angles become a pose here, so 360 degrees means no turn; RotateBy keeps whole turns.
  return RotateTo(target, QuatFromEuler(worldEulerDegrees), duration, std::move(options));
}

TweenId TweenManager::RotateTo(GameObject* target, glm::quat worldRotation, float duration,
                               TweenOptions options) {
  auto tween = Make(TweenKind::Rotation, target, duration, std::move(options));
  // Slerp returns this value unchanged at the end, so it has to be of unit length already.
  tween->toRotation = glm::normalize(worldRotation);
  return Start(std::move(tween));
}

TweenId TweenManager::RotateLocalTo(GameObject* target, glm::vec3 localEulerDegrees, float duration,
                                    TweenOptions options) {
  auto tween = Make(TweenKind::Rotation, target, duration, std::move(options));
  tween->local = true;
  tween->toRotation = QuatFromEuler(localEulerDegrees);
  return Start(std::move(tween));
}

// The end depends on the rotation when the tween begins. A second 90 degree turn about the same
// axis, started halfway through a linear first one, replaces it at 45 and ends at 135.
TweenId TweenManager::RotateBy(GameObject* target, glm::vec3 eulerDegrees, float duration,
                               TweenOptions options) {
  auto tween = Make(TweenKind::RotateBy, target, duration, std::move(options));
  tween->toVector = eulerDegrees;
  return Start(std::move(tween));
}

TweenId TweenManager::ScaleTo(GameObject* target, glm::vec3 localScale, float duration,
                              TweenOptions options) {
  auto tween = Make(TweenKind::Scale, target, duration, std::move(options));
  tween->toVector = localScale;
  return Start(std::move(tween));
}

// The owner may be null. The first value arrives in a Tick, not during this call, and the last is
// exactly `to`. With an empty onUpdate the tween still runs its time and completes.
TweenId TweenManager::ValueTo(GameObject* owner, float from, float to, float duration,
                              std::function<void(float)> onUpdate, TweenOptions options) {
  auto tween = Make(TweenKind::Value, owner, duration, std::move(options));
  tween->fromValue = from;
  tween->toValue = to;
  tween->onUpdate = std::move(onUpdate);
  return Start(std::move(tween));
}

TweenId TweenManager::ShakePosition(GameObject* target, glm::vec3 amount, float duration,
                                    TweenOptions options) {
  auto tween = Make(TweenKind::ShakePosition, target, duration, std::move(options));
  tween->toVector = amount;
  return Start(std::move(tween));
}

TweenId TweenManager::ShakeRotation(GameObject* target, glm::vec3 amountDegrees, float duration,
                                    TweenOptions options) {
  auto tween = Make(TweenKind::ShakeRotation, target, duration, std::move(options));
  tween->toVector = amountDegrees;
  return Start(std::move(tween));
}

// Drop marks records without changing the list, so this may be called from a tween callback.
// Outside a Tick, stopped records stay listed until the next one ends.
void TweenManager::Stop(GameObject* target) {
  if (!target) return;
  for (const auto& tween : tweens_)
    if (tween->hasTarget && tween->target == target) Drop(*tween);
}

void TweenManager::Stop(GameObject* target, TweenKind kind) {
  if (!target) return;
  for (const auto& tween : tweens_)
    if (tween->kind == kind && tween->hasTarget && tween->target == target) Drop(*tween);
}

// None matches nothing, because listed tweens have ids from 1 up.
void TweenManager::Stop(TweenId id) {
  for (const auto& tween : tweens_)
    if (tween->id == id) Drop(*tween);
}

// Paused tweens keep their place in the delay or the motion, and can still be stopped or replaced.
void TweenManager::PauseAll() {
  for (const auto& tween : tweens_) tween->paused = true;
}

void TweenManager::ResumeAll() {
  for (const auto& tween : tweens_) tween->paused = false;
}

// Checks `done` and the target because finished, stopped and orphaned records can stay listed
// until a Tick removes them.
bool TweenManager::IsTweening(const GameObject* target) const {
  if (!target) return false;
  return std::any_of(tweens_.begin(), tweens_.end(), [target](const std::unique_ptr<Active>& t) {
    return !t->done && t->hasTarget && t->target.get() == target && !t->TargetGone();
  });
}

bool TweenManager::IsRunning(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [id](const std::unique_ptr<Active>& t) {
    return !t->done && t->id == id && !t->TargetGone();
  });
}

int TweenManager::count() const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(),
                    [](const std::unique_ptr<Active>& t) { return !t->done && !t->TargetGone(); }));
}

// The facade: the same calls on the engine of this run.

namespace {
// Looked up on each call instead of being cached, so calls follow whatever engine Engine::Get
// returns.
TweenManager& Tweens() {
  return Engine::Get().tweens();
}
}  // namespace

TweenId Tween::MoveTo(GameObject* target, glm::vec3 worldPosition, float duration,
                      TweenOptions options) {
  return Tweens().MoveTo(target, worldPosition, duration, std::move(options));
}
TweenId Tween::MoveLocalTo(GameObject* target, glm::vec3 localPosition, float duration,
                           TweenOptions options) {
  return Tweens().MoveLocalTo(target, localPosition, duration, std::move(options));
}
TweenId Tween::RotateTo(GameObject* target, glm::vec3 worldEulerDegrees, float duration,
                        TweenOptions options) {
  return Tweens().RotateTo(target, worldEulerDegrees, duration, std::move(options));
}
TweenId Tween::RotateTo(GameObject* target, glm::quat worldRotation, float duration,
                        TweenOptions options) {
  return Tweens().RotateTo(target, worldRotation, duration, std::move(options));
}
TweenId Tween::RotateLocalTo(GameObject* target, glm::vec3 localEulerDegrees, float duration,
                             TweenOptions options) {
  return Tweens().RotateLocalTo(target, localEulerDegrees, duration, std::move(options));
}
TweenId Tween::RotateBy(GameObject* target, glm::vec3 eulerDegrees, float duration,
                        TweenOptions options) {
  return Tweens().RotateBy(target, eulerDegrees, duration, std::move(options));
}
TweenId Tween::ScaleTo(GameObject* target, glm::vec3 localScale, float duration,
                       TweenOptions options) {
  return Tweens().ScaleTo(target, localScale, duration, std::move(options));
}
TweenId Tween::ValueTo(GameObject* owner, float from, float to, float duration,
                       std::function<void(float)> onUpdate, TweenOptions options) {
  return Tweens().ValueTo(owner, from, to, duration, std::move(onUpdate), std::move(options));
}
TweenId Tween::ShakePosition(GameObject* target, glm::vec3 amount, float duration,
                             TweenOptions options) {
  return Tweens().ShakePosition(target, amount, duration, std::move(options));
}
TweenId Tween::ShakeRotation(GameObject* target, glm::vec3 amountDegrees, float duration,
                             TweenOptions options) {
  return Tweens().ShakeRotation(target, amountDegrees, duration, std::move(options));
}
void Tween::Stop(GameObject* target) {
  Tweens().Stop(target);
}
void Tween::Stop(GameObject* target, TweenKind kind) {
  Tweens().Stop(target, kind);
}
void Tween::Stop(TweenId id) {
  Tweens().Stop(id);
}
void Tween::PauseAll() {
  Tweens().PauseAll();
}
void Tween::ResumeAll() {
  Tweens().ResumeAll();
}
bool Tween::IsTweening(const GameObject* target) {
  return Tweens().IsTweening(target);
}

}  // namespace engine
