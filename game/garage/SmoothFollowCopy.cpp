/*
 * Places the camera on its circle each LateUpdate, easing towards the point that the shared zCor
 * asks for and then turning to the target.
 */
#include "game/garage/SmoothFollowCopy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"

namespace game {

using namespace engine;

float SmoothFollowCopy::zCor = 10.0f;

OrbitPlace OrbitPlaceFor(float zCor, float distance) {
  // For distance 13, zCor 5 gives height 12, and zCor cannot pass 12.74.
  const float z = std::min(std::max(zCor, 0.5f), distance * 0.98f);
  return {z, std::sqrt(distance * distance - z * z)};
}

void SmoothFollowCopy::LateUpdate() {
  if (!target) return;
  const OrbitPlace place = OrbitPlaceFor(zCor, distance);
  // Writing the held value back stops drags beyond the limit from piling up.
  zCor = place.zCor;
  const glm::vec3 from = transform().position();
  const glm::vec3 to{from.x, place.y, -place.zCor};
  const float t = std::clamp(Time::deltaTime(), 0.0f, 1.0f);
  transform().setPosition(from + (to - from) * t);
  transform().LookAt(target->position());
}

}  // namespace game
