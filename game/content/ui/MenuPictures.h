// The pictures of the menus and the results screen, painted in code once per run and shared:
// gold, silver and bronze badges (and the lost-race flag), the empty badge slot, the star,
// the lock, the coin, the clock and bar of the time box, each level's map picture (its track
// outline) and each theme's picture (its sky, ground and scenery).
#pragma once

#include <string>

#include "engine/render/Texture.h"

namespace game {

struct LevelInfo;

// place 1, 2, 3: gold, silver, bronze with the number; 4: the flag of a lost race.
engine::SpritePtr BadgeSprite(int place);
engine::SpritePtr EmptyBadgeSprite();
engine::SpritePtr StarSprite();
engine::SpritePtr LockSprite();
engine::SpritePtr CoinSprite();
engine::SpritePtr ClockSprite();
engine::SpritePtr SecondsBarSprite();
// White with a soft round edge: the backdrop of an unlocked level's map, tinted per look.
engine::SpritePtr MapBackgroundSprite();

// The level's track outline, light on clear, drawn from its waypoints.
engine::SpritePtr LevelMapSprite(const LevelInfo& level);
// A little landscape of the theme: its sky, a road through its ground, its scenery. An
// unknown theme gives a plain sky.
engine::SpritePtr ThemeSprite(const std::string& theme);

}  // namespace game
