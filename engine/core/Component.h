// Base of every behaviour attached to a game object.
//
// Lifecycle: Awake when the object is first active (after its template has been built),
// OnEnable each time it becomes active and enabled, Start once before its first Update,
// Update and LateUpdate every frame, OnDisable when it stops being active or enabled,
// OnDestroy when it is destroyed at the end of a frame.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A component that does not override these is called once, then left out of the phase (so
  // an override never calls these).
  virtual void Update() { idleUpdate_ = true; }
  virtual void LateUpdate() { idleLateUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  // Pointer events sent to the components of an object whose picture or collider is
  // under the pointer.
  virtual void OnMouseDown() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseDrag() {}
  // The window gained or lost focus; the app went to the background (true) or came back.
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool value);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  // Destroyed, or marked for the sweep at the end of this frame.
  bool isDestroyed() const { return destroyed_; }

  // Update order: lower runs first; ties keep creation order.
  int executionOrder() const { return executionOrder_; }
  void setExecutionOrder(int order);
  unsigned long long creationIndex() const { return creationIndex_; }

  // The routine ends with this component: it never resumes once the component is destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  template <class T>
  T* GetComponent() const;

  Lifetime& lifetime() { return lifetime_; }
  const Lifetime& lifetime() const { return lifetime_; }

 private:
  friend class GameObject;
  friend class World;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable still owed
  bool destroyed_ = false;
  bool idleUpdate_ = false;  // its Update is the empty one above
  bool idleLateUpdate_ = false;
  int executionOrder_ = 0;
  unsigned long long creationIndex_ = 0;
  Lifetime lifetime_;
};

}  // namespace engine
