/*
 * Defines the shared agent pointer, null until a holder's Awake claims it.
 */
#include "game/menus/ThemeHolder.h"

namespace game {

using namespace engine;

ThemeHolder* ThemeHolder::agent = nullptr;

}  // namespace game
