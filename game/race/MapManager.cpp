/*
 * Turns distances driven on the track into places on the mini-map's waypoint loop, and walks the
 * same loop to schedule bends. Start measures the loop once into totalDistance_, on which both
 * uses depend. Each frame the opponents and then the player go through LapPercent, totalDistance_
 * and PlaceOnMap to get a point and a heading. loadNextBend runs on request, not per frame: it
 * keeps its place in bendStartIndex_ and dummyLap_, judges the bend's side from playerPointDummy,
 * and hands the angle and distances to GamePlay.
 */
#include "game/race/MapManager.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/Vehicle.h"
#include "game/race/BendSchedule.h"
#include "game/race/GamePlay.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

MapManager* MapManager::agent = nullptr;

void MapManager::Awake() {
  agentSlot_.Claim(this);
  if (smashCount <= 4) smashCount = 5;
  if (smashColor == 0) smashColor = Random::Range(1, 6);
  if (trackLength < 4000) trackLength = 4000;
}

int MapManager::waypointCount() const {
  return waypointsParent ? waypointsParent->transform().childCount() : 0;
}

// Needs waypointsParent and an index below waypointCount(); that count is 0 without a parent, so
// checking it first covers both.
RectTransform* MapManager::waypoint(int index) const {
  return waypointsParent->transform().GetChild(index)->gameObject().GetComponent<RectTransform>();
}

std::vector<glm::vec2> MapManager::waypointPositions() const {
  std::vector<glm::vec2> points;
  if (waypointsParent) waypointsParent->childAnchoredPositions(points);
  return points;
}

void MapManager::Start() {
  totalDistance_ = ClosedPathLength(waypointPositions());
  dummyLap_ = 1;
  const bool pursuit = GamePlay::agent && GamePlay::agent->gameType == kGameTypeCopPursuit;
  for (int i = 0; i < waypointCount(); ++i)
    if (i > 0 || pursuit) waypoint(i)->gameObject().SetActive(false);
}

void MapManager::Update() { setVehiclesOnMap(); }

bool MapManager::whetherOnRight(RectTransform* pivot, RectTransform* target) const {
  const float rotZ = pivot->transform().localEulerAngles().z;
  const glm::vec2 p = pivot->anchoredPosition();
  const glm::vec2 t = target->anchoredPosition();
  const bool right = WhetherOnRight(rotZ, p, t);
  Log("rotZ: ", rotZ);
  // The angle is worked out here only for the log; the answer comes from WhetherOnRight.
  Log("diff: ", rotZ - std::atan((t.y - p.y) / (t.x - p.x)) * 57.29578f);
  return right;
}

void MapManager::loadNextBend() {
  GamePlay* race = GamePlay::agent;
  const int n = waypointCount();
  if (!race || n == 0) return;
  const BendSpan span = NextBendSpan(bendStartIndex_, n, dummyLap_);
  // The start index and lap are stored so that the next call goes on from this span.
  bendStartIndex_ = span.startIndex;
  dummyLap_ = span.dummyLap;
  bendStartPoint = waypoint(span.startIndex);
  bendEndPoint = waypoint(span.endIndex);

  // The dummy carries the heading without smoothing; playerPoint lags behind it and could give the
  // wrong side.
  const bool onRight = whetherOnRight(playerPointDummy, bendEndPoint);
  const float angle =
      BendAngleFor(bendStartPoint->anchoredPosition(), bendEndPoint->anchoredPosition(), onRight);
  Log(onRight ? "onRight" : "onLeft");
  Log("bendAngle: ", angle);
  race->bendAngle = angle;

  const std::vector<glm::vec2> points = waypointPositions();
  race->bendStartDistance = BendTrackDistance(PathDistanceTo(points, span.startIndex),
                                              totalDistance_, race->lapLength, dummyLap_);
  race->bendEndDistance = BendTrackDistance(PathDistanceTo(points, span.endIndex),
                                            totalDistance_, race->lapLength, dummyLap_);
  race->setBend();
}

float LapPercent(float currDistance, int lapLength) {
  // With a lap of 4000, distance 5000 gives 125 and folds to 25; -40 gives -1 and reads 99.
  float p = currDistance / lapLength * 100.0f;
  if (p > 100.0f) p -= 100.0f;
  if (p < 0.0f) p += 100.0f;
  return p;
}

MapPlace PlaceOnMap(const std::vector<glm::vec2>& w, float d) {
  const int n = static_cast<int>(w.size());
  float c = 0.0f, s = 0.0f;
  for (int k = 0; k < n; ++k) {
    const glm::vec2 prev = w[k == 0 ? 0 : k - 1];
    const glm::vec2 cur = w[k];
    const glm::vec2 next = w[k + 1 < n ? k + 1 : 0];
    // At k = 0 prev is cur, so c stays 0 while s is already the first segment's length. On a
    // square of side 10, d = 15 fails at k = 0 (0 to 10) and matches at k = 1 (10 to 20), halfway
    // along.
    c += glm::distance(cur, prev);
    s += glm::distance(next, cur);
    if (!(c < d && d < s)) continue;
    float e = std::atan((next.y - cur.y) / (next.x - cur.x)) * 57.29578f;
    // atan yields only -90 to 90, so a segment running left needs half a turn more: a step of (-1,
    // 1) gives -45 and becomes 135.
    if (e < 0 && next.y > cur.y) e += 180.0f;
    if (e > 0 && next.y < cur.y) e += 180.0f;
    if (e == 0 && next.x < cur.x) e += 180.0f;
    return {true, cur + (next - cur) * (d - c) / (s - c), e};
  }
  // Callers leave the marker where it stands when nothing is found.
  return {};
}

void MapManager::setVehiclesOnMap() {
  GamePlay* race = GamePlay::agent;
  // LapPercent divides by lapLength, so nothing is placed until it is positive.
  if (!race || race->lapLength <= 0 || waypointCount() < 2) return;
  const std::vector<glm::vec2> w = waypointPositions();
  for (Vehicle* car : race->opponents()) setDotOnMap(*car, w);
  setPlayerOnMap(w);
}

void MapManager::setDotOnMap(Vehicle& car, const std::vector<glm::vec2>& w) {
  GamePlay* race = GamePlay::agent;
  currentPathPercent = LapPercent(car.currDistance, race->lapLength);
  coveredDistance = totalDistance_ * currentPathPercent / 100.0f;
  if (!car.rankDot) return;
  auto* rect = car.rankDot->GetComponent<RectTransform>();
  const MapPlace place = PlaceOnMap(w, coveredDistance);
  if (place.found && rect) rect->setAnchoredPosition(place.point);

  auto* dot = car.rankDot->GetComponent<Image>();
  if (!dot || dot->color == kDotBlack) return;
  const bool ahead = GamePlay::player && GamePlay::player->rank == car.rank + 1;
  if (ahead) {
    // Only on the change, so the marker moves once per new car ahead.
    if (dot->color == kDotRed) return;
    dot->color = kDotRed;
    car.rankDot->transform().localScale = glm::vec3(kAheadDotScale);
    race->setPointer(&car.transform());
  } else {
    dot->color = kDotGrey;
    car.rankDot->transform().localScale = glm::vec3(1.0f);
  }
}

void MapManager::setPlayerOnMap(const std::vector<glm::vec2>& w) {
  Vehicle* player = GamePlay::player;
  if (!player || !playerPoint || !playerPointDummy) return;
  currentPathPercent = LapPercent(player->currDistance, GamePlay::agent->lapLength);
  coveredDistance = totalDistance_ * currentPathPercent / 100.0f;
  const MapPlace place = PlaceOnMap(w, coveredDistance);
  if (!place.found) return;
  playerPoint->setAnchoredPosition(place.point);
  playerPointDummy->setAnchoredPosition(place.point);
  const float mapAngle = transform().localEulerAngles().z;
  const glm::quat target = QuatFromEuler({0, 0, place.heading + mapAngle});
  // Closes a share of the gap each frame, about 8% at 60 frames a second; the clamp stops a frame
  // longer than 0.2 s from overshooting.
  const float t = glm::clamp(Time::deltaTime() * 5.0f, 0.0f, 1.0f);
  playerPoint->transform().localRotation =
      glm::slerp(playerPoint->transform().localRotation, target, t);
  playerPointDummy->transform().localRotation = QuatFromEuler({0, 0, place.heading});
}

}  // namespace game
