// Creates the player's car of the race from the stored choice: the selected car's template
// of the game type (police cars in Cop Pursuit), standing at the origin.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace game {

class CarSelector : public engine::Component {
 public:
  std::vector<engine::Template> carPrefabs;    // game types 1, 2 and 4; index = car - 1
  std::vector<engine::Template> carPrefabsHP;  // game type 3

  // The car is created here, so it exists (and has registered itself as the race's player)
  // before any Start of the race scene runs.
  void Awake() override;
};

}  // namespace game
