/*
 * Keeps the registered scenes and loads them by index. The LoadScene calls only queue a request,
 * which the frame step carries out through ProcessPending, while LoadSceneNow loads directly. Both
 * paths end in Load, which replaces or adds a scene, runs its builder and then tells the
 * listeners.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

int SceneManager::Register(const std::string& name, Builder builder) {
  scenes_.push_back({name, std::move(builder)});
  // The index is the position in registration order, so the first scene registered gets 0.
  return static_cast<int>(scenes_.size()) - 1;
}

bool SceneManager::HasScene(const std::string& name) const { return BuildIndexOf(name) >= 0; }

int SceneManager::BuildIndexOf(const std::string& name) const {
  // When a name is registered twice the first entry wins; the later one can be loaded only by its
  // index.
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool SceneManager::LoadScene(const std::string& name) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    Log("scene '", name, "' is not registered; load ignored");
    return false;
  }
  pending_.push_back({index, false});
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    Log("scene build index ", buildIndex, " is out of range; load ignored");
    return false;
  }
  pending_.push_back({buildIndex, false});
  return true;
}

bool SceneManager::LoadSceneAdditive(const std::string& name) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    Log("scene '", name, "' is not registered; additive load ignored");
    return false;
  }
  pending_.push_back({index, true});
  return true;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
  const int index = BuildIndexOf(name);
  if (index < 0) return false;
  Load(index, false);
  // Also carries out requests queued before this call. They run after the named scene, so a queued
  // replacing load takes its place.
  ProcessPending();
  return true;
}

void SceneManager::ProcessPending() {
  while (!pending_.empty()) {
    std::vector<Pending> batch;
    // Builders and listeners may queue further loads while the batch runs. Those go into the
    // emptied pending_ and are handled by the next pass of the outer loop, in the same call.
    batch.swap(pending_);
    for (const Pending& p : batch) Load(p.index, p.additive);
  }
}

void SceneManager::Load(int index, bool additive) {
  if (!additive) {
    world_.DestroyScene(0);
    loaded_.clear();
  }
  SceneInfo info{scenes_[index].name, index, nextHandle_++};
  // An additive load leaves the active scene as it was.
  if (!additive) active_ = info;
  loaded_.push_back(info);
  // With active handle 5, an additive load given handle 6 builds its objects under 6, and the
  // handle returns to 5 afterwards.
  world_.currentSceneHandle = info.handle;
  {
    // The block ends the build scope before any listener is called.
    World::BuildScope scope(world_);
    scenes_[index].builder();
  }
  // Objects made at run time belong to the active scene.
  world_.currentSceneHandle = active_.handle;
  // Copied so that a listener can add or remove listeners during the loop; one removed meanwhile
  // still gets this call.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) listener(info);
}

bool SceneManager::IsLoaded(const std::string& name) const {
  return std::any_of(loaded_.begin(), loaded_.end(),
                     [&](const SceneInfo& s) { return s.name == name; });
}

int SceneManager::AddLoadedListener(LoadedListener listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void SceneManager::RemoveLoadedListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [&](const auto& l) { return l.first == id; }),
                   listeners_.end());
}

}  // namespace engine
