// A small number per type, handed out on first use: a cheap key for per-type lookups (the
// components of an object, the engine's services) where hashing type names would cost more
// than the lookup saves.
#pragma once

namespace engine {

namespace detail {
int NewTypeSlot();
}  // namespace detail

template <class T>
int TypeSlot() {
  static const int slot = detail::NewTypeSlot();
  return slot;
}

}  // namespace engine
