/*
 * Defines the shared pointer, null until a holder's Awake sets it.
 */
#include "game/menus/ThemeHolder.h"

namespace game {

ThemeHolder* ThemeHolder::agent = nullptr;

}  // namespace game
