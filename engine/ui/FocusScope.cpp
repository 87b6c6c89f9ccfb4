#include "engine/ui/FocusScope.h"

#include "engine/core/GameObject.h"
#include "engine/ui/FocusNavigator.h"

namespace engine {

void FocusScope::Awake() {
  FocusNavigator::EnsureInstalled();
}

}  // namespace engine
