// Builder of "MainMenu", the scene a plain start opens: the title, the four mode buttons and
// the coin total, with the menu camera, its ears and the sound bank. With the development
// switch "dev.quickRaceMaps" it also shows the quick-race map pickers of levels 1..8.
#pragma once

namespace game {

struct LevelTable;

void BuildMainMenuScene(const LevelTable& levels);

}  // namespace game
