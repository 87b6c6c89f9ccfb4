/*
 * Makes objects, switches them on and off, gives them components and hands their destruction to
 * the world. Creation and searches go through the running engine, whose Get throws when there is
 * none; the other calls use the object's own world. SetActive changes only the object's own flag,
 * and PropagateActive then works out the effective state and carries it down the tree.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(world), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
  return Engine::Get().world.CreateObject(name, parent);
}

GameObject* GameObject::Find(const std::string& name) { return Engine::Get().world.Find(name); }

// The object joins the world's list at its first real tag and is noted only once: inTagList_ stays
// set when the tag goes back to Untagged, so a later tag adds no duplicate.
void GameObject::setTag(const std::string& tag) {
  tag_ = tag;
  if (!inTagList_ && tag_ != kUntagged) {
    inTagList_ = true;
    world_.NoteTagged(this);
  }
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  return Engine::Get().world.FindWithTag(tag);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  return Engine::Get().world.FindAllWithTag(tag);
}

bool GameObject::activeInHierarchy() const {
  return activeInHierarchy_;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  // Read before the flag changes, because PropagateActive compares the new state with it.
  const bool wasActive = activeInHierarchy();
  activeSelf_ = value;
  PropagateActive(wasActive);
}

void GameObject::PropagateActive(bool wasActive) {
  const Transform* parent = transform_.parent();
  const bool nowActive = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  // Switching an object on under an inactive parent ends here: it was inactive and still is.
  if (wasActive == nowActive) return;
  // Walk this object and every descendant whose own flag lets the change through.
  std::vector<GameObject*> affected;
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Descendants whose own flag is off stay inactive either way.
    if (o != this && !o->activeSelf_) continue;
    affected.push_back(o);
    o->activeInHierarchy_ = nowActive;
    const auto& kids = o->transform_.children();
    // Pushed in reverse, so the stack yields children in their own order, each subtree before the
    // next sibling.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  // All flags are final before the first component is told. The inner loop goes by index because
  // components_ may grow meanwhile.
  for (GameObject* o : affected) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->destroyed_) continue;
      if (nowActive) {
        world_.Awaken(c);
        world_.EnableIfActive(c);
      } else {
        world_.DisableIfEnabled(c);
        // Deactivating an object ends the routines of its components.
        c->StopAllRoutines();
      }
    }
  }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  components_.push_back(std::move(component));
  // A remembered null for this type would otherwise hide the new component from GetComponent.
  ForgetLookups();
  world_.ComponentAdded(c);
}

void GameObject::Destroy(GameObject* object) {
  if (object) object->world_.Destroy(object);
}

void GameObject::Destroy(Component* component) {
  if (component) component->gameObject().world_.Destroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Only a root survives, with everything under it.
  Transform* root = &object->transform_;
  while (root->parent()) root = root->parent();
  std::vector<Transform*> stack{root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject().sceneHandle = -1;
    for (Transform* child : t->children()) stack.push_back(child);
  }
}

}  // namespace engine
