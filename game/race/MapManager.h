// The level's mini-map: its waypoints are a scaled picture of one lap, and walking them four
// segments at a time gives the schedule of the race's bends. Also moves the player's arrow
// and the other cars' dots along the map, the car directly ahead of the player in red.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/World.h"

namespace engine {
class RectTransform;
}

namespace game {

class Vehicle;

// A car's share of its lap in percent, folded into 0..100 (before the line it reads near 100).
float LapPercent(float currDistance, int lapLength);

// Where map distance d lies on the closed polyline of waypoints w: the segment cur -> next
// with c < d < s (c, s: the distances from w0 to cur and to next), the point on it, and its
// heading in degrees. A d exactly at a waypoint lies on no segment.
struct MapPlace {
  bool found = false;
  glm::vec2 point{0.0f};
  float heading = 0.0f;
};
MapPlace PlaceOnMap(const std::vector<glm::vec2>& w, float d);

class MapManager : public engine::Component {
 public:
  static MapManager* agent;

  int trackLength = 4000;
  int levelPlayerSpeed = 35;
  int smashCount = 5;
  int smashColor = 0;
  engine::RectTransform* waypointsParent = nullptr;
  engine::RectTransform* playerPoint = nullptr;
  engine::RectTransform* playerPointDummy = nullptr;
  float currentPathPercent = 0.0f;
  float coveredDistance = 0.0f;
  engine::RectTransform* bendStartPoint = nullptr;
  engine::RectTransform* bendEndPoint = nullptr;
  std::vector<engine::Template> coinSets;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Dot colours: grey for every car, red (and larger) for the one directly ahead of the
  // player; a wrecked car's dot is black and stays so.
  static constexpr glm::vec4 kDotGrey{0.6f, 0.6f, 0.6f, 1.0f};
  static constexpr glm::vec4 kDotRed{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr glm::vec4 kDotBlack{0.0f, 0.0f, 0.0f, 1.0f};
  static constexpr float kAheadDotScale = 1.3f;

  // Moves every car's dot and the player's arrow to their places on the map.
  void setVehiclesOnMap();

  // Schedules the next bend and has the race controller set it up.
  void loadNextBend();
  bool whetherOnRight(engine::RectTransform* pivot, engine::RectTransform* target) const;

  int bendStartIndex() const { return bendStartIndex_; }
  int dummyLap() const { return dummyLap_; }
  float totalDistance() const { return totalDistance_; }
  int waypointCount() const;
  engine::RectTransform* waypoint(int index) const;

 private:
  std::vector<glm::vec2> waypointPositions() const;
  // Moves the player's arrow (and its unsmoothed twin) to the player's place on the map.
  void setPlayerOnMap(const std::vector<glm::vec2>& w);
  void setDotOnMap(Vehicle& car, const std::vector<glm::vec2>& w);

  int bendStartIndex_ = 0;
  float totalDistance_ = 0.0f;
  int dummyLap_ = 1;
  engine::SceneSingleton<MapManager> agentSlot_{agent};
};

}  // namespace game
