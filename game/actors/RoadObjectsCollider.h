// Marks a roadside object's collision volume; carries nothing.
#pragma once

#include "engine/core/Component.h"

namespace game {

class RoadObjectsCollider : public engine::Component {};

}  // namespace game
