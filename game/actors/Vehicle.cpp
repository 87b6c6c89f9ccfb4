/*
 * Keeps each traveller's place on the track as numbers: speed.z adds to distance every frame, and
 * the lap, the progress marker and the finish are worked out from that. Awake, Start and Update
 * each call a hook, which is where derived kinds add their own work. The order inside Update
 * matters, because the lap distance is taken before the lap number moves on.
 */
#include "game/actors/Vehicle.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/race/GamePlay.h"
#include "game/race/RaceRules.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

namespace {
// Progress-marker colour of laps 1..5; later laps keep the colour of lap 5.
const glm::vec4 kLapColours[] = {{1, 1, 1, 1}, {0, 1, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1},
                                 {1, 0, 1, 1}};
}  // namespace

void Vehicle::Awake() { OnAwake(); }

void Vehicle::Start() {
  reached = kRacing;
  lap = 1;
  const float archZ = GamePlay::agent && GamePlay::agent->lapArch
                          ? GamePlay::agent->lapArch->position().z
                          : 0.0f;
  distance = transform().position().z - archZ;
  // The first frame's lap-seam placement reads the lap distance before the frame updates it:
  // left at 0 it would put every new car and gate on the arch for a frame, all touching.
  currDistance = distance;
  OnStart();
}

void Vehicle::Update() {
  // Runs before the pause check, so a derived step that should stop during a pause has to test for
  // it; a speed it sets counts in this same frame.
  OnUpdate();
  GamePlay* race = GamePlay::agent;
  if (!race || race->isPaused == 1) return;

  distance += speed.z;
  const float lapLength = static_cast<float>(race->lapLength);
  // Uses the lap number of the previous frame: with a lap of 1000, reaching 1005 gives 1005 on
  // this frame, and the count restarts near 0 on the next.
  currDistance = distance - lapLength * (lap - 1);
  if (wheelsParent) {
    // At 60 frames a second the time factor is 1, so a speed of 2 turns the wheels by 60 degrees
    // in the frame.
    const float degrees = speed.z * 30.0f * Time::deltaTime() * 60.0f;
    for (Transform* wheel : wheelsParent->children()) wheel->Rotate({degrees, 0, 0});
  }
  // The cast rounds toward zero, so a start just before the arch is still lap 1: with a lap of
  // 1000, -60 gives 1 and 2500 gives 3.
  if (lapLength > 0) lap = static_cast<int>(distance / lapLength) + 1;

  RectTransform* marker = rankLine ? rankLine->GetComponent<RectTransform>() : nullptr;
  if (marker && lapLength > 0)
    marker->setAnchoredPosition({5.0f, currDistance / lapLength * 600.0f - 300.0f});
  // Leaving kRacing makes this a one-time step, so a finishing car asks for only one knock-out
  // here.
  if (lap > race->totalLaps && reached == kRacing && isKnockedOut == 0) {
    reached = kAllLapsDriven;
    if (race->gameType == kGameTypeKnockOut) race->knockOutLastOne();
  }
  if (Image* image = rankLine ? rankLine->GetComponent<Image>() : nullptr)
    if (lap >= 1 && lap <= 5) image->color = kLapColours[lap - 1];
}

bool Vehicle::whetherOnBorder() const {
  return GamePlay::agent && WhetherOnBorder(static_cast<float>(GamePlay::agent->lapLength), currDistance);
}

void Vehicle::placeOnLapSeam() {
  GamePlay* race = GamePlay::agent;
  Vehicle* player = GamePlay::player;
  if (!race || !race->lapArch) return;
  glm::vec3 p = transform().position();
  p.z = LapSeamZ(race->lapArch->position().z, static_cast<float>(race->lapLength), currDistance,
                 player ? player->currDistance : 0.0f);
  transform().setPosition(p);
}

}  // namespace game
