/*
 * Owns the game objects and drives their components through Awake, OnEnable, Start, the update
 * phases, OnDisable and OnDestroy. New components enter both update lists at once, but they wake
 * only when no template is being built, and are updated only after StartPending() has started
 * them. Destruction has two steps: Destroy() only sets flags, so raw pointers held by running
 * loops stay usable, and Sweep() later runs the callbacks, clears the lists and frees the memory.
 * Creation indices from one counter settle the order wherever execution order does not.
 */
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

// Tears down in the destructor body, while the lists and counters are still alive, because
// OnDisable and OnDestroy callbacks can call back into the world.
World::~World() { DestroyAll(); }

GameObject* World::CreateObject(const std::string& name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, name);
  GameObject* o = owned.get();
  o->creationIndex_ = nextCreation_++;
  o->sceneHandle = currentSceneHandle;
  objects_.push_back(std::move(owned));
  if (parent) {
    o->transform_.SetParent(parent, false);
    // A scene handle of -1 marks an object that outlives scene changes, so a child created under
    // such a parent takes it over instead of the current scene's handle.
    if (parent->gameObject().sceneHandle == -1) o->sceneHandle = -1;
  }
  return o;
}

GameObject* World::Instantiate(const Template& tmpl, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent) {
  // Declared first so that it ends last: the root has its parent, position and rotation before the
  // components wake. The setters come after SetParent because they convert world values into the
  // parent's space.
  BuildScope scope(*this);
  GameObject* root = tmpl();
  if (!root) return nullptr;
  root->transform_.SetParent(parent, false);
  root->transform_.setPosition(position);
  root->transform_.setRotation(rotation);
  return root;
}

// Unlike the overload above, this one leaves the template's local position and rotation as built,
// now read in the parent's space.
GameObject* World::Instantiate(const Template& tmpl, Transform* parent) {
  BuildScope scope(*this);
  GameObject* root = tmpl();
  if (root && parent) root->transform_.SetParent(parent, false);
  return root;
}

// Only the outermost build wakes anything: a template instantiated inside another takes the depth
// from 2 to 1 and returns here.
void World::EndBuild() {
  if (--buildDepth_ > 0) return;
  // Awake and OnEnable run once the whole template exists, in the order components were added.
  while (!pendingAwake_.empty()) {
    std::vector<Component*> batch;
    // Swapping the list out lets Awake instantiate further templates, which fill and drain
    // pendingAwake_ themselves without disturbing this walk.
    batch.swap(pendingAwake_);
    for (Component* c : batch) {
      if (c->destroyed_) continue;
      Awaken(c);
      EnableIfActive(c);
    }
  }
}

namespace {
// Lower execution order goes first, and equal orders fall back to age: (order 0, index 7) comes
// after (-5, 9) and (0, 3).
bool RunsBefore(const Component* a, const Component* b) {
  if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
  return a->creationIndex() < b->creationIndex();
}
}  // namespace

void World::ComponentAdded(Component* c) {
  c->creationIndex_ = nextCreation_++;
  // Kept in update order as components come, so a frame that adds some sorts nothing.
  for (std::vector<Component*>* list : {&updating_, &lateUpdating_}) {
    // A dirty list may be unsorted, which rules out the binary search below; the component is
    // appended and SortUpdateLists() puts it in place before the next phase.
    if (orderDirty_) {
      list->push_back(c);
    } else {
      list->insert(std::upper_bound(list->begin(), list->end(), c, RunsBefore), c);
    }
  }
  if (buildDepth_ > 0) {
    pendingAwake_.push_back(c);
    return;
  }
  Awaken(c);
  EnableIfActive(c);
}

void World::Awaken(Component* c) {
  if (c->awoken_ || c->destroyed_ || buildDepth_ > 0 || !c->owner_->activeInHierarchy()) return;
  // Set before the call, so that anything Awake does which leads back here cannot wake the
  // component twice.
  c->awoken_ = true;
  c->Awake();
}

void World::EnableIfActive(Component* c) {
  if (!c->awoken_ || c->enabledCalled_ || c->destroyed_ || !c->enabled_ ||
      !c->owner_->activeInHierarchy())
    return;
  // This flag pairs each OnEnable with one OnDisable; DisableIfEnabled() and Sweep() act only
  // while it is set.
  c->enabledCalled_ = true;
  // A component switched off and on before its first Start is queued twice; StartPending() skips
  // the second entry through started_.
  if (!c->started_) pendingStart_.push_back(c);
  c->OnEnable();
}

void World::DisableIfEnabled(Component* c) {
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  c->OnDisable();
}

// Flags the object and all its descendants with their components, using an explicit stack instead
// of recursion. It runs no callbacks and frees nothing, so marking the same tree again is
// harmless, and Sweep() relies on that.
void World::MarkDestroyed(GameObject* object) {
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroyed_ = true;
    for (auto& c : o->components_) c->destroyed_ = true;
    o->ForgetLookups();
    for (Transform* child : o->transform_.children()) stack.push_back(&child->gameObject());
  }
}

void World::Destroy(GameObject* object) {
  if (!object || object->destroyed_) return;
  // Callbacks see the object until the sweep; its components stop updating now.
  MarkDestroyed(object);
  pendingDestroy_ = true;
}

void World::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  component->destroyed_ = true;
  component->owner_->ForgetLookups();
  pendingDestroy_ = true;
}

void World::SortUpdateLists() {
  if (!orderDirty_) return;
  std::stable_sort(updating_.begin(), updating_.end(), RunsBefore);
  std::stable_sort(lateUpdating_.begin(), lateUpdating_.end(), RunsBefore);
  orderDirty_ = false;
}

void World::StartPending() {
  if (pendingStart_.empty()) return;
  // Components added while Start runs wait for the next frame.
  std::vector<Component*> batch;
  batch.swap(pendingStart_);
  std::sort(batch.begin(), batch.end(), RunsBefore);
  for (Component* c : batch) {
    if (c->started_ || c->destroyed_) continue;
    // Dropped from the queue without being lost: EnableIfActive() queues it again as long as
    // started_ is false.
    if (!c->isActiveAndEnabled()) continue;  // started when it is next enabled
    c->started_ = true;
    c->Start();
  }
}

void World::RunPhase(std::vector<Component*>& list, bool late) {
  SortUpdateLists();
  // Walks a copy (components added meanwhile wait for the next frame), then drops from the
  // list those that turned out to have nothing to do in this phase.
  std::vector<Component*> snapshot;
  // Borrows the buffer kept in snapshot_ to avoid an allocation each frame, and the swap at the
  // end hands it back.
  snapshot.swap(snapshot_);  // a phase run from inside a phase gets a list of its own
  snapshot.assign(list.begin(), list.end());
  bool idle = false;
  for (Component* c : snapshot) {
    // Tested at the moment of each call, so a component disabled by an earlier one in the same
    // phase is already skipped.
    if (!c->started_ || !c->isActiveAndEnabled()) continue;
    if (late) {
      c->LateUpdate();
      idle = idle || c->idleLateUpdate_;
    } else {
      c->Update();
      idle = idle || c->idleUpdate_;
    }
  }
  if (idle)
    std::erase_if(list, [&](const Component* c) {
      return late ? c->idleLateUpdate_ : c->idleUpdate_;
    });
  snapshot.swap(snapshot_);
}

void World::Update() { RunPhase(updating_, false); }

void World::LateUpdate() { RunPhase(lateUpdating_, true); }

void World::Sweep() {
  while (pendingDestroy_) {
    pendingDestroy_ = false;
    // Objects created under a doomed parent during the frame go with it.
    for (auto& o : objects_)
      if (o->destroyed_) MarkDestroyed(o.get());

    // Collected before any callback runs, because callbacks can add objects or components and so
    // invalidate iterators into the owning vectors.
    std::vector<Component*> doomed;
    for (auto& o : objects_)
      for (auto& c : o->components_)
        if (c->destroyed_) doomed.push_back(c.get());
    // All doomed components get OnDisable before the first gets OnDestroy. Those that were never
    // enabled or never woken miss the matching callback.
    for (Component* c : doomed) {
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
    for (Component* c : doomed) {
      c->StopAllRoutines();
      if (c->awoken_) c->OnDestroy();
    }
    // OnDestroy may destroy more; those are swept by the next pass of the loop.
    for (std::vector<Component*>* list : {&updating_, &lateUpdating_})
      std::erase_if(*list, [](const Component* c) { return c->destroyed_; });
    // The raw pointers in the waiting lists must go before the components are freed below, or the
    // next frame would follow dangling ones.
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](const Component* c) { return c->destroyed_; }),
                        pendingStart_.end());
    pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(),
                                       [](const Component* c) { return c->destroyed_; }),
                        pendingAwake_.end());
    for (auto& o : objects_) {
      auto& comps = o->components_;
      for (auto& c : comps)
        if (c->destroyed_) c->lifetime_.End();
      comps.erase(std::remove_if(comps.begin(), comps.end(),
                                 [](const std::unique_ptr<Component>& c) { return c->destroyed_; }),
                  comps.end());
    }
    for (auto& o : objects_) {
      if (!o->destroyed_) continue;
      o->lifetime_.End();
      Transform* parent = o->transform_.parent();
      // Only the top of a doomed tree has to leave its parent's child list; below it, parent and
      // child are freed together.
      if (parent && !parent->gameObject().destroyed_) o->transform_.DetachFromParent();
    }
    // tagged_ holds plain pointers, so it is cleaned before objects_ releases the objects.
    std::erase_if(tagged_, [](const GameObject* o) { return o->destroyed_; });
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; }),
                   objects_.end());
  }
}

void World::DestroyScene(int sceneHandle) {
  for (auto& o : objects_) {
    const bool survivor = o->sceneHandle == -1;
    // Handle 0 means every scene except survivors: with objects in scenes 2, 3 and -1, passing 3
    // marks the second and passing 0 the first two. Marking goes down the tree, so a survivor
    // parented under a marked object goes with it.
    if (sceneHandle == 0 ? !survivor : o->sceneHandle == sceneHandle) MarkDestroyed(o.get());
  }
  pendingDestroy_ = true;
  Sweep();
}

// Takes survivors with handle -1 too, unlike DestroyScene(0).
void World::DestroyAll() {
  if (objects_.empty()) return;
  for (auto& o : objects_) MarkDestroyed(o.get());
  pendingDestroy_ = true;
  Sweep();
}

// Objects are appended and erased in order, so among equal names the oldest active object is
// returned.
GameObject* World::Find(const std::string& name) const {
  for (const auto& o : objects_)
    if (!o->destroyed_ && o->name == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

// Keeps tagged_ in creation order, not tagging order: an object with index 7 tagged last still
// lands between 4 and 9. FindWithTag() thus returns the oldest match.
void World::NoteTagged(GameObject* object) {
  tagged_.insert(std::upper_bound(tagged_.begin(), tagged_.end(), object,
                                  [](const GameObject* a, const GameObject* b) {
                                    return a->creationIndex_ < b->creationIndex_;
                                  }),
                 object);
}

namespace {
// The tag is compared again on each lookup, since tagged_ mixes objects of different tags.
bool TaggedAndLive(const GameObject& o, const std::string& tag) {
  return !o.isDestroyed() && o.tag() == tag && o.activeInHierarchy();
}
}  // namespace

GameObject* World::FindWithTag(const std::string& tag) const {
  // Untagged objects are looked up in the full list, which makes this query slower than one for a
  // real tag.
  if (tag == GameObject::kUntagged) {
    for (const auto& o : objects_)
      if (TaggedAndLive(*o, tag)) return o.get();
    return nullptr;
  }
  for (GameObject* o : tagged_)
    if (TaggedAndLive(*o, tag)) return o;
  return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  if (tag == GameObject::kUntagged) {
    for (const auto& o : objects_)
      if (TaggedAndLive(*o, tag)) out.push_back(o.get());
    return out;
  }
  out.reserve(tagged_.size());
  for (GameObject* o : tagged_)
    if (TaggedAndLive(*o, tag)) out.push_back(o);
  return out;
}

}  // namespace engine
