// A named, tagged object in the world: a transform and a list of components.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeSlot.h"

namespace engine {

class World;

class GameObject {
 public:
  GameObject(World& world, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  // Creates an object in the current world, under the given parent.
  static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  std::string name;
  static constexpr const char* kUntagged = "Untagged";
  const std::string& tag() const { return tag_; }
  // The world keeps a list of the tagged objects, so a search by tag passes the rest over.
  void setTag(const std::string& tag);
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return world_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool value);
  bool CompareTag(const std::string& t) const { return tag_ == t; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  // The answer per type is remembered until a component is added or destroyed: the race
  // asks for the same components every frame.
  template <class T>
  T* GetComponent() const {
    const int slot = TypeSlot<T>();
    for (const Lookup& l : lookups_)
      if (l.slot == slot) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
        found = t;
        break;
      }
    lookups_.push_back({slot, found});
    return found;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  // Searches this object and its descendants, depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Destruction takes effect at the end of the frame, children included.
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);
  static void DontDestroyOnLoad(GameObject* object);
  bool isDestroyed() const { return destroyed_; }

  Lifetime& lifetime() { return lifetime_; }
  const Lifetime& lifetime() const { return lifetime_; }

  // Scene that owns the object; -1 for objects that survive scene loads.
  int sceneHandle = 0;
  unsigned long long creationIndex() const { return creationIndex_; }

 private:
  friend class World;
  friend class Component;
  friend class Transform;
  void Attach(std::unique_ptr<Component> component);
  void ForgetLookups() const { lookups_.clear(); }
  void PropagateActive(bool wasActive);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().CollectInChildren<T>(out, includeInactive);
  }

  World& world_;
  Transform transform_;
  bool activeSelf_ = true;
  // Own flag and every ancestor's, kept up to date by SetActive and SetParent.
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool inTagList_ = false;  // in the world's list of tagged objects
  std::string tag_ = kUntagged;
  unsigned long long creationIndex_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
  struct Lookup {
    int slot;
    void* found;
  };
  mutable std::vector<Lookup> lookups_;
  Lifetime lifetime_;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine
