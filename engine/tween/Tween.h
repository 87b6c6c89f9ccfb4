// Tweens: timed moves, turns, scalings, value ramps and shakes of game objects, eased with the
// standard Penner curves and advanced by the engine once per frame, after Update.
//
//   Tween::ScaleTo(label, glm::vec3(1.0f), 0.7f, {.ease = Ease::easeOutBack});
//   Tween::MoveTo(car, {maxX, y, z}, 0.5f, {.ease = Ease::easeOutSine, .onComplete = finish});
//
// Rules the game relies on:
// - A tween begins when its delay is over (at once without one): that is when it takes the
//   object's current value as its start and takes over its kind on the object, dropping any
//   older tween of the same kind there without calling its completion.
// - It advances in every engine frame from the one it was started in, on game time or, with
//   ignoreTimeScale, on real time, and lands exactly on its target in its last frame.
// - Completion calls run inside the frame's tween step, never inside the call that started the
//   tween; they may start and stop tweens and destroy objects. Tweens they start begin
//   advancing in the next frame.
// - A tween whose object is destroyed (or waiting for the end-of-frame sweep) is dropped
//   silently.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Easing.h"

namespace engine {

class GameObject;

// What a tween drives. The world and local forms of a move or a turn write the same transform
// field, so they are one kind and replace each other.
enum class TweenKind { Position, Rotation, RotateBy, Scale, Value, ShakePosition, ShakeRotation };

// Names one started tween; None when nothing was started (no object, or a destroyed one).
enum class TweenId : std::uint64_t { None = 0 };

struct TweenOptions {
  Ease ease = Ease::linear;
  // Seconds before the tween begins.
  float delay = 0.0f;
  // Called once when the tween reaches its end; not when it is stopped or replaced.
  std::function<void()> onComplete = {};
  // Runs on real time, unaffected by the time scale.
  bool ignoreTimeScale = false;
};

class TweenManager {
 public:
  TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  ~TweenManager();

  // Durations are in seconds; rotations in degrees, Euler angles applied z, then x, then y.
  TweenId MoveTo(GameObject* target, glm::vec3 worldPosition, float duration,
                 TweenOptions options = {});
  TweenId MoveLocalTo(GameObject* target, glm::vec3 localPosition, float duration,
                      TweenOptions options = {});
  // Turns along the shortest way to the given world rotation.
  TweenId RotateTo(GameObject* target, glm::vec3 worldEulerDegrees, float duration,
                   TweenOptions options = {});
  TweenId RotateTo(GameObject* target, glm::quat worldRotation, float duration,
                   TweenOptions options = {});
  TweenId RotateLocalTo(GameObject* target, glm::vec3 localEulerDegrees, float duration,
                        TweenOptions options = {});
  // Turns by the given angles about the object's own axes; whole turns (360) are kept.
  TweenId RotateBy(GameObject* target, glm::vec3 eulerDegrees, float duration,
                   TweenOptions options = {});
  TweenId ScaleTo(GameObject* target, glm::vec3 localScale, float duration,
                  TweenOptions options = {});
  // Ramps a number from `from` to `to`, handing each frame's value to onUpdate. With an owner
  // the ramp belongs to that object (stopped with it, dropped when it dies); without one it
  // runs until it ends or its id is stopped.
  TweenId ValueTo(GameObject* owner, float from, float to, float duration,
                  std::function<void(float)> onUpdate, TweenOptions options = {});
  // Shakes move the object off its local position (or turn it off its local rotation) by a
  // random amount of up to `amount` on each axis, every frame, shrinking to nothing by the
  // end (the easing shapes the shrinking); the end, a stop or a replacement puts it back
  // where it was.
  TweenId ShakePosition(GameObject* target, glm::vec3 amount, float duration,
                        TweenOptions options = {});
  TweenId ShakeRotation(GameObject* target, glm::vec3 amountDegrees, float duration,
                        TweenOptions options = {});

  // Stopped tweens stay where they are (shakes go back to rest) and do not complete.
  void Stop(GameObject* target);
  void Stop(GameObject* target, TweenKind kind);
  void Stop(TweenId id);
  // Pauses the tweens that exist now; tweens started later run.
  void PauseAll();
  void ResumeAll();

  // True while the object has a tween that has not ended or been stopped, counting tweens
  // still in their delay and paused ones.
  bool IsTweening(const GameObject* target) const;
  bool IsRunning(TweenId id) const;
  int count() const;

  // Called by the engine once per frame, after Update.
  void Tick(double deltaTime, double unscaledDeltaTime);
  // Drops every tween without completing it.
  void Clear();

 private:
  struct Active;

  std::unique_ptr<Active> Make(TweenKind kind, GameObject* target, float duration,
                               TweenOptions&& options);
  TweenId Start(std::unique_ptr<Active> tween);
  void Begin(Active& tween);
  void Drop(Active& tween);
  static void Apply(Active& tween, float eased);

  // Held by pointer so callbacks can start tweens while the list is walked.
  std::vector<std::unique_ptr<Active>> tweens_;
  std::uint64_t nextId_ = 1;
  bool ticking_ = false;
};

// Game-facing calls on the running engine's tweens.
struct Tween {
  static TweenId MoveTo(GameObject* target, glm::vec3 worldPosition, float duration,
                        TweenOptions options = {});
  static TweenId MoveLocalTo(GameObject* target, glm::vec3 localPosition, float duration,
                             TweenOptions options = {});
  static TweenId RotateTo(GameObject* target, glm::vec3 worldEulerDegrees, float duration,
                          TweenOptions options = {});
  static TweenId RotateTo(GameObject* target, glm::quat worldRotation, float duration,
                          TweenOptions options = {});
  static TweenId RotateLocalTo(GameObject* target, glm::vec3 localEulerDegrees, float duration,
                               TweenOptions options = {});
  static TweenId RotateBy(GameObject* target, glm::vec3 eulerDegrees, float duration,
                          TweenOptions options = {});
  static TweenId ScaleTo(GameObject* target, glm::vec3 localScale, float duration,
                         TweenOptions options = {});
  static TweenId ValueTo(GameObject* owner, float from, float to, float duration,
                         std::function<void(float)> onUpdate, TweenOptions options = {});
  static TweenId ShakePosition(GameObject* target, glm::vec3 amount, float duration,
                               TweenOptions options = {});
  static TweenId ShakeRotation(GameObject* target, glm::vec3 amountDegrees, float duration,
                               TweenOptions options = {});

  static void Stop(GameObject* target);
  static void Stop(GameObject* target, TweenKind kind);
  static void Stop(TweenId id);
  static void PauseAll();
  static void ResumeAll();
  static bool IsTweening(const GameObject* target);
};

}  // namespace engine
