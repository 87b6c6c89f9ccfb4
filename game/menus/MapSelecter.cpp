/*
 * Walks the maps once, switching on the one whose index plus one equals the stored level and
 * destroying the others; a stored level outside the list leaves no map.
 */
#include "game/menus/MapSelecter.h"

#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

void MapSelecter::Awake() {
  const int selected = PlayerPrefs::GetInt(kSelectedLevel);
  for (size_t i = 0; i < maps.size(); ++i) {
    if (static_cast<int>(i) + 1 == selected) {
      maps[i]->SetActive(true);
    } else {
      GameObject::Destroy(maps[i]);
    }
  }
}

}  // namespace game
