// Builder of "LevelSelection": the column of level buttons of the current game type, the
// picture of the centred level's theme, the heading and the main-menu button.
#pragma once

namespace game {

struct LevelTable;

void BuildLevelSelectionScene(const LevelTable& levels);

}  // namespace game
