#include "game/scenes/Scenes.h"

#include <memory>

#include "game/content/RoadObjectTemplates.h"
#include "game/content/themes/Themes.h"
#include "game/race/LevelData.h"
#include "game/scenes/LevelSelectionScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/RaceScene.h"
#include "game/scenes/VehicleSelectionScene.h"

namespace game {

using namespace engine;

bool RegisterScenes(engine::SceneManager& scenes, const std::string& dataDir, std::string& error) {
  const LevelContent content{
      // Checked from the recipes: the themes themselves are built when a race needs one.
      [](const std::string& theme) -> std::optional<int> {
        const int pieces = RoadPieceCount(theme);
        if (pieces == 0) return std::nullopt;
        return pieces * static_cast<int>(kRoadPieceLength);
      },
      [](const std::string& name) { return HasCoinSet(name); }};
  std::optional<LevelTable> table = LoadLevelTable(dataDir + "/levels.json", content, error);
  if (!table) return false;
  // Shared by the builders for the rest of the run.
  auto levels = std::make_shared<const LevelTable>(std::move(*table));

  // "MainMenu" is first: a plain start opens it.
  scenes.Register("MainMenu", [levels] { BuildMainMenuScene(*levels); });
  scenes.Register("LevelSelection", [levels] { BuildLevelSelectionScene(*levels); });
  scenes.Register("VehicleSelection", [] { BuildVehicleSelectionScene(); });
  scenes.Register("GamePlay", [levels] { BuildRaceScene(*levels); });
  for (int level = 1; level <= kLevelCount; ++level)
    scenes.Register("ThemeHolder_" + std::to_string(level),
                    [levels, level] { BuildThemeScene(*levels, level); });
  return true;
}

}  // namespace game
