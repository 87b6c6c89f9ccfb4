/*
 * Passes a component's calls on to its owner object, that object's world and the engine's
 * routines, so owner_ must be set before a call that reaches for the object or the world.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Component::~Component() {
  if (Engine* e = Engine::TryGet()) e->routines.StopAll(this);
}

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name; }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(const std::string& t) const { return owner_->tag() == t; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool value) {
  if (enabled_ == value) return;
  // Set before the world is told, so isActiveAndEnabled already gives the new answer while the
  // world reacts.
  enabled_ = value;
  if (value) {
    owner_->world_.EnableIfActive(this);
  } else {
    owner_->world_.DisableIfEnabled(this);
  }
}

void Component::setExecutionOrder(int order) {
  executionOrder_ = order;
  owner_->world_.OrderChanged();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // The component's own enabled flag is not checked, so a disabled one on an active object can
  // start routines; a refusal returns an empty handle.
  if (destroyed_ || !owner_->activeInHierarchy()) {
    Log("routine not started: object '", owner_->name, "' is inactive");
    return {};
  }
  return Engine::Get().routines.Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (Engine* e = Engine::TryGet()) e->routines.Stop(handle);
}

void Component::StopAllRoutines() {
  if (Engine* e = Engine::TryGet()) e->routines.StopAll(this);
}

}  // namespace engine
