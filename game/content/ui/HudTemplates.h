// Templates of the race's head-up pieces that come and go: the knock-out label that pops up
// when a car is out, and an opponent's dot on the mini-map.
#pragma once

#include "engine/core/World.h"

namespace game {

// A text that scales in, holds, fades out and removes itself about 2 s after it appears. It
// scales in to the scale it has when it first runs, so the race may resize it first.
engine::Template KOLabelTemplate();

// A small red square for the mini-map: one opponent car.
engine::Template RankDotTemplate();

}  // namespace game
