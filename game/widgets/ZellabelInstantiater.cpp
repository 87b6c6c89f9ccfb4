/*
 * Defines the shared pointer, null until a component's Awake sets it.
 */
#include "game/widgets/ZellabelInstantiater.h"

namespace game {

ZellabelInstantiater* ZellabelInstantiater::instance = nullptr;

}  // namespace game
