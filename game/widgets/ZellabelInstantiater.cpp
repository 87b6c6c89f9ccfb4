/*
 * Defines the shared instance pointer, null until something sets it.
 */
#include "game/widgets/ZellabelInstantiater.h"

namespace game {

using namespace engine;

ZellabelInstantiater* ZellabelInstantiater::instance = nullptr;

}  // namespace game
