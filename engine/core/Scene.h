// Scenes are registered builders, known by name and by build index (registration order).
// LoadScene replaces the current scene at the end of the frame; LoadSceneAdditive adds one.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class World;

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
  int handle = 0;
  bool isValid() const { return buildIndex >= 0; }
};

class SceneManager {
 public:
  using Builder = std::function<void()>;
  using LoadedListener = std::function<void(const SceneInfo&)>;

  explicit SceneManager(World& world) : world_(world) {}

  int Register(const std::string& name, Builder builder);
  bool HasScene(const std::string& name) const;
  int BuildIndexOf(const std::string& name) const;
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  const std::string& NameOf(int buildIndex) const { return scenes_.at(buildIndex).name; }

  // Queue a load for the end of the frame. Unknown scenes are logged and ignored.
  bool LoadScene(const std::string& name);
  bool LoadScene(int buildIndex);
  bool LoadSceneAdditive(const std::string& name);
  // Loads at once (used for the first scene of a run and by tests).
  bool LoadSceneNow(const std::string& name);
  // Runs queued loads; the engine calls this at the end of every frame.
  void ProcessPending();

  // The scene loaded last by LoadScene (not additive): what a restart reloads.
  const SceneInfo& GetActiveScene() const { return active_; }
  const std::vector<SceneInfo>& loadedScenes() const { return loaded_; }
  bool IsLoaded(const std::string& name) const;

  // Called after each load, additive ones included. Returns an id for removal.
  int AddLoadedListener(LoadedListener listener);
  void RemoveLoadedListener(int id);

 private:
  struct Entry {
    std::string name;
    Builder builder;
  };
  struct Pending {
    int index;
    bool additive;
  };
  void Load(int index, bool additive);

  World& world_;
  std::vector<Entry> scenes_;
  std::vector<Pending> pending_;
  std::vector<SceneInfo> loaded_;
  SceneInfo active_;
  std::vector<std::pair<int, LoadedListener>> listeners_;
  int nextHandle_ = 1;
  int nextListener_ = 1;
};

}  // namespace engine
