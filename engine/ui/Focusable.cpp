/*
 * Looks for an existing mark before adding one, so repeated calls don't stack components.
 */
#include "engine/ui/Focusable.h"

#include "engine/core/GameObject.h"

namespace engine {

Focusable* Focusable::Mark(GameObject& object) {
  if (Focusable* mark = object.GetComponent<Focusable>()) return mark;
  return object.AddComponent<Focusable>();
}

}  // namespace engine
