// A weak reference to an engine object: reads as empty once the object is destroyed,
// the way game code expects a destroyed object to compare equal to nothing.
#pragma once

#include <memory>

namespace engine {

// Anything that can be destroyed while others still point at it carries a lifetime token.
class Lifetime {
 public:
  Lifetime() : alive_(std::make_shared<bool>(true)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  ~Lifetime() { *alive_ = false; }

  void End() { *alive_ = false; }
  bool Alive() const { return *alive_; }
  const std::shared_ptr<bool>& Token() const { return alive_; }

 private:
  std::shared_ptr<bool> alive_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : object_(object) {
    if (object) alive_ = object->lifetime().Token();
  }
  template <class U>
  Ref(const Ref<U>& other) : object_(other.get()) {
    if (object_) alive_ = other.token();
  }

  T* get() const { return alive_ && *alive_ ? object_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  const std::shared_ptr<bool>& token() const { return alive_; }

 private:
  T* object_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine
