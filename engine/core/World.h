// The live set of game objects and the per-frame dispatch of their components.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"

namespace engine {

// A template (what scene data calls a prefab) builds a configured hierarchy and returns
// its root. Components it adds are woken only once the whole template is built.
using Template = std::function<GameObject*()>;

class World {
 public:
  World() = default;
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
  // Builds the template, places its root at the world position and rotation under parent.
  GameObject* Instantiate(const Template& tmpl, const glm::vec3& position,
                          const glm::quat& rotation, Transform* parent = nullptr);
  // Builds the template under parent, keeping the root's local placement.
  GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);

  // While a build is open, new components wait for its end before their Awake/OnEnable.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  struct BuildScope {
    explicit BuildScope(World& w) : world(w) { world.BeginBuild(); }
    ~BuildScope() { world.EndBuild(); }
    World& world;
  };

  void Destroy(GameObject* object);
  void Destroy(Component* component);

  GameObject* Find(const std::string& name) const;
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType() const {
    for (const auto& o : objects_)
      if (!o->destroyed_ && o->activeInHierarchy())
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    // GetComponent remembers its answer, so most objects are passed over without a search.
    for (const auto& o : objects_)
      if (!o->destroyed_ && o->activeInHierarchy() && o->GetComponent<T>())
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
  }

  // Frame phases, in the order the engine runs them.
  void StartPending();
  void Update();
  void LateUpdate();
  void Sweep();

  // Destroys every object of the given scene (or all but survivors when handle is 0).
  void DestroyScene(int sceneHandle);
  void DestroyAll();

  int objectCount() const { return static_cast<int>(objects_.size()); }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // Scene that new objects belong to.
  int currentSceneHandle = 1;

 private:
  friend class GameObject;
  friend class Component;
  void Awaken(Component* c);
  void EnableIfActive(Component* c);
  void DisableIfEnabled(Component* c);
  void MarkDestroyed(GameObject* object);
  void ComponentAdded(Component* c);
  void OrderChanged() { orderDirty_ = true; }
  // Puts the update lists back in update order after a change of execution order.
  void SortUpdateLists();
  void RunPhase(std::vector<Component*>& list, bool late);

  void NoteTagged(GameObject* object);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> tagged_;  // every object ever given a tag, in creation order
  // Components in update order (execution order, then creation order), less those whose
  // Update (or LateUpdate) turned out to be the empty one of Component: a frame walks only
  // the components that do something in it.
  std::vector<Component*> updating_;
  std::vector<Component*> lateUpdating_;
  std::vector<Component*> snapshot_;  // the list a frame phase walks, kept for its capacity
  std::vector<Component*> pendingAwake_;
  std::vector<Component*> pendingStart_;
  bool orderDirty_ = false;
  bool pendingDestroy_ = false;
  int buildDepth_ = 0;
  unsigned long long nextCreation_ = 1;
};

}  // namespace engine
