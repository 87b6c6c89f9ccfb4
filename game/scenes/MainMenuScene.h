// Builder of "MainMenu", the scene a plain start opens: the title, the four mode buttons and
// the coin total, with the menu camera, its ears and the sound bank.
#pragma once

namespace game {

void BuildMainMenuScene();

}  // namespace game
