/*
 * Lists each scope from construction to destruction, in the order made, which ties between layers
 * rely on.
 */
#include "engine/ui/FocusScope.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/FocusNavigator.h"

namespace engine {

namespace {
std::vector<FocusScope*>& Registry() {
  static std::vector<FocusScope*> scopes;
  return scopes;
}
}  // namespace

FocusScope::FocusScope() { Registry().push_back(this); }

// Without this, All() would hand out a dangling pointer.
FocusScope::~FocusScope() { std::erase(Registry(), this); }

const std::vector<FocusScope*>& FocusScope::All() { return Registry(); }

void FocusScope::Awake() {
  FocusNavigator::EnsureInstalled();
}

}  // namespace engine
