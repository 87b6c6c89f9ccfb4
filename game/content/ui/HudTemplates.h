// Templates and pictures of the race's head-up pieces: the knock-out label that pops up when
// a car is out, the mini-map's track outline, the player's arrow and an opponent's dot on it,
// and the Knock-Out last-place warning.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/render/Texture.h"

namespace game {

// A text that scales in, holds, fades out and removes itself about 2 s after it appears. It
// scales in to the scale it has when it first runs, so the race may resize it first.
engine::Template KOLabelTemplate();

// A round dot with a dark rim for the mini-map: one opponent car (the map tints it).
engine::Template RankDotTemplate();

// The level's track on the mini-map: the closed line through the waypoints (map units, the
// map's centre at 0, y up) drawn light over a dark edge, on a square `size` units across.
engine::TexturePtr MiniMapTrack(const std::vector<glm::vec2>& waypoints, float size);
// The player's arrow on the mini-map, pointing along +x (a heading of 0 degrees).
engine::TexturePtr MiniMapArrow();
// The rounded dark plate under the mini-map.
engine::TexturePtr MiniMapPlate();
// "LAST PLACE" over a warning sign, white on clear, for the Knock-Out alert.
engine::TexturePtr LastPlaceWarning();

}  // namespace game
