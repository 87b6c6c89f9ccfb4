// Builders of the race scene "GamePlay" and of the per-level theme scenes "ThemeHolder_N".
#pragma once

namespace game {

class GamePlay;
struct LevelTable;

// The race: camera with the race controller and the world bend, sun, sky, lap arch, the
// per-level mini-maps, the head-up canvas and the sound bank.
void BuildRaceScene(const LevelTable& levels);

// Fills the race controller's knock-out label, mini-map dot and car templates.
void SetUpModeTemplates(GamePlay& race);

// The theme of one level: its sky, its road pieces, its light and fog.
void BuildThemeScene(const LevelTable& levels, int level);

}  // namespace game
