// The slot behind a scene singleton: a static pointer such as `GamePlay::agent` that names the
// live object of its kind. The owner claims the static when it wakes; the slot clears it again
// when the owner is destroyed (the slot goes with its component), but only while it still
// points at that owner, so a newer object that took the static over keeps it.
//
//   class MapManager : public Component {
//    public:
//     static MapManager* agent;
//     void Awake() override { agentSlot_.Claim(this); }
//    private:
//     SceneSingleton<MapManager> agentSlot_{agent};
//   };
//
// Callers read the static as a plain pointer and test it before use.
#pragma once

namespace engine {

template <class T>
class SceneSingleton {
 public:
  explicit SceneSingleton(T*& slot) : slot_(slot) {}
  SceneSingleton(const SceneSingleton&) = delete;
  SceneSingleton& operator=(const SceneSingleton&) = delete;
  ~SceneSingleton() { Release(); }

  // The static points at `self` from now on.
  void Claim(T* self) {
    owner_ = self;
    slot_ = self;
  }
  // For a singleton that lives on across scenes and keeps its first copy: claims the static
  // unless another object holds it; false then, and the caller removes itself.
  bool ClaimFirst(T* self) {
    if (slot_ && slot_ != self) return false;
    Claim(self);
    return true;
  }
  // Clears the static if it still points at the owner; nothing otherwise.
  void Release() {
    if (owner_ && slot_ == owner_) slot_ = nullptr;
    owner_ = nullptr;
  }

 private:
  T*& slot_;
  T* owner_ = nullptr;
};

}  // namespace engine
