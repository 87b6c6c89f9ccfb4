// The game's scenes ("MainMenu", "LevelSelection", "VehicleSelection", "GamePlay" and the
// per-level "ThemeHolder_N"), registered with the engine by name in build-index order.
#pragma once

#include <string>

#include "engine/core/Scene.h"

namespace game {

// Loads and checks the game's data (data/levels.json under dataDir) and registers every
// scene. On bad data returns false with a one-line error naming the file and the field.
bool RegisterScenes(engine::SceneManager& scenes, const std::string& dataDir, std::string& error);

}  // namespace game
