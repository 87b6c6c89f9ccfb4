// The level's mini-map: its waypoints are a scaled picture of one lap, and walking them four
// segments at a time gives the schedule of the race's bends. Also moves the player's arrow
// along the map.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {
class RectTransform;
}

namespace game {

using namespace engine;

class MapManager : public Component {
 public:
  static MapManager* agent;

  int trackLength = 4000;
  int levelPlayerSpeed = 35;
  int smashCount = 5;
  int smashColor = 0;
  RectTransform* waypointsParent = nullptr;
  RectTransform* playerPoint = nullptr;
  RectTransform* playerPointDummy = nullptr;
  float currentPathPercent = 0.0f;
  float coveredDistance = 0.0f;
  RectTransform* bendStartPoint = nullptr;
  RectTransform* bendEndPoint = nullptr;
  std::vector<Template> coinSets;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Schedules the next bend and has the race controller set it up.
  void loadNextBend();
  bool whetherOnRight(RectTransform* pivot, RectTransform* target) const;

  int bendStartIndex() const { return bendStartIndex_; }
  int dummyLap() const { return dummyLap_; }
  float totalDistance() const { return totalDistance_; }
  int waypointCount() const;
  RectTransform* waypoint(int index) const;

 private:
  std::vector<glm::vec2> waypointPositions() const;
  // Moves the player's arrow (and its unsmoothed twin) to the player's place on the map.
  void setPlayerOnMap();

  int bendStartIndex_ = 0;
  float totalDistance_ = 0.0f;
  int dummyLap_ = 1;
};

}  // namespace game
