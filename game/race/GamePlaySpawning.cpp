// The cars other than the player: the starting grid with its speeds and mini-map dots, and
// in Cop Pursuit the traffic stream and the fly-by that brings in each target.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/Opponent.h"
#include "game/race/GamePlay.h"
#include "game/race/MapManager.h"
#include "game/race/SpawnRules.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

namespace {

void Show(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// The bar's parent is switched off rather than the bar itself, so whatever else sits under that
// parent goes with it.
void HideHealthBar(Opponent& car) {
  if (car.healthBar && car.healthBar->parent())
    car.healthBar->parent()->gameObject().SetActive(false);
}

// Finds a car by its place among the parent's children, which createOpponents fills in grid order.
// The result is null for a missing parent, an index out of range or a child without an Opponent,
// so callers must test it.
Opponent* CarAt(GameObject* parent, int index) {
  if (!parent || index < 0 || index >= parent->transform().childCount()) return nullptr;
  return parent->transform().GetChild(index)->gameObject().GetComponent<Opponent>();
}

}  // namespace

// Places 1 to n are the opponents and n + 1 to total are the extra cars, marked as traffic. The
// pursuit routines later pick cars by child index, so the order of creation matters here.
void GamePlay::createOpponents() {
  const int n = totalOpponents;
  const int total = n + extraOpponents;
  if (!opponentsParent || total < 1) return;
  World& world = Engine::Get().world;
  const int templates = static_cast<int>(opponentPrefabs.size());
  // Scales the speed bands to the level: a levelSpeed of 17.5 gives 1 and 35 gives 2, which
  // doubles each speed drawn from a band.
  const float V = levelSpeed / 17.5f;
  Transform* miniMap = MapManager::agent ? &MapManager::agent->transform() : nullptr;

  for (int i = 1; i <= total; ++i) {
    const TemplateRange range = GridTemplateRange(i, n, templates);
    // first equal to last already counts as empty, so last lies one past the final usable
    // template.
    if (range.first >= range.last) {
      Log("grid place ", i, " has no car template");
      continue;
    }
    const int index = Random::Range(range.first, range.last);
    const glm::vec2 spot = GridSpot(i);
    // The grid spot is a point on the ground, so its second coordinate becomes the world z.
    GameObject* object = world.Instantiate(opponentPrefabs[index], {spot.x, 0.0f, spot.y},
                                           glm::quat(1, 0, 0, 0), &opponentsParent->transform());
    auto* car = object->GetComponent<Opponent>();
    if (!car) continue;

    const SpeedBand band = GridSpeedBand(i, n);
    car->maxSpeed = V * Random::Range(band.lo, band.hi);
    switch (gameType) {
      case kGameTypeRally:
      case kGameTypeKnockOut:
        car->acceleration = car->maxSpeed * 0.003f;
        break;
      case kGameTypeCopPursuit:
        if (player) {
          // Replaces the speed drawn from the band: a pursuit car gets the player's acceleration
          // but only 95% of the top speed, so a player at full speed can close in on it.
          car->maxSpeed = player->maxSpeed * 0.95f;
          car->acceleration = player->acceleration;
          // The pursuit starts rolling, without a countdown.
          player->speed.z = player->maxSpeed * 0.5f;
        }
        break;
      case kGameTypeSmashAndCrash:
        if (player) car->maxSpeed = player->maxSpeed * Random::Range(0.5f, 0.7f);
        car->acceleration = car->maxSpeed * 0.0015f;
        break;
      default:
        break;
    }
    if (i > n) car->type = Opponent::kTraffic;

    if (rankDot && miniMap) {
      GameObject* dot = world.Instantiate(rankDot, miniMap);
      if (auto* rect = dot->GetComponent<RectTransform>()) rect->setAnchoredPosition({0, 0});
      car->rankDot = dot;
    }
    if (gameType == kGameTypeSmashAndCrash) {
      Show(car->rankDot, false);
      // Spreads the cars along the road ahead, and gives currDistance the same figure as the shift
      // so that the count goes with the move.
      const int d = Random::Range(100, 550);
      object->transform().Translate({0, 0, static_cast<float>(d)}, Transform::Space::World);
      car->currDistance = static_cast<float>(d);
    }
  }
}

// Parks the cars inactive at z 1000 with a matching currDistance. spawnTraffic and
// spawnOneOpponent switch them on again one at a time and give them fresh positions and distances.
void GamePlay::hideOpponents() {
  if (!opponentsParent) return;
  for (Transform* child : opponentsParent->transform().children()) {
    child->gameObject().SetActive(false);
    glm::vec3 p = child->position();
    child->setPosition({p.x, p.y, 1000.0f});
    if (auto* car = child->gameObject().GetComponent<Vehicle>()) {
      Show(car->rankDot, false);
      car->currDistance = 1000.0f;
    }
  }
}

// Sends the cars from child 5 onwards down the road, one about every 6 seconds. The parent, its
// child count and the player are looked up again on each pass, since the race may have changed
// during the wait. A child that is skipped costs no wait.
Routine GamePlay::spawnTraffic() {
  Log("spawnTraffic");
  // Children 0..4 are the pursuit targets; the traffic follows them.
  for (int j = 5; opponentsParent && j < opponentsParent->transform().childCount(); ++j) {
    Opponent* car = CarAt(opponentsParent, j);
    if (!car || !player) continue;
    // A car of the stream is reused whatever its state.
    car->gameObject().SetActive(false);
    car->gameObject().SetActive(true);
    const glm::vec3 at = car->transform().position();
    // The car appears between 80 and 150 units ahead of the player.
    const float z = player->transform().position().z + 100.0f + Random::Range(-20, 50);
    car->transform().setPosition({Random::Range(minX, maxX), at.y, z});
    Log("oppX: ", car->transform().position().x);
    car->lap = player->lap;
    // One draw sets both values, so the car enters already at its top speed. At 20 to 40% of the
    // player's top speed it is soon caught.
    car->maxSpeed = car->speed.z = player->maxSpeed * Random::Range(0.2f, 0.4f);
    Show(car->rankDot, false);
    HideHealthBar(*car);
    if (car->pointer) car->pointer->gameObject().SetActive(false);

    // After the car's own start, which takes its distance from where it stands.
    co_await Wait(0.02);
    if (!player) co_return;
    // A single draw serves both counters, which puts them the same amount ahead of the player's
    // own.
    const float b = 1000.0f + Random::Range(0, 500);
    car->currDistance = player->currDistance + b;
    car->distance = player->distance + b;
    co_await Wait(6.0);
  }
}

Routine GamePlay::enableSpawningOpponents() {
  co_await Wait(3.0);
  oppSpawnFlag = 1;
}

// Brings in the next target and shows it off with a camera flight of about 5 seconds.
// opponentsTakenDown doubles as the child index, so after two takedowns child 2 is the next
// target.
Routine GamePlay::spawnOneOpponent() {
  if (!player) co_return;
  if (targetOpponent) targetOpponent->gameObject().SetActive(false);
  Opponent* target = CarAt(opponentsParent, opponentsTakenDown);
  if (!target) co_return;
  targetOpponent = &target->transform();
  target->gameObject().SetActive(true);
  const glm::vec3 at = target->transform().position();
  target->transform().setPosition({0.0f, at.y, player->transform().position().z + 100.0f});
  Show(target->rankDot, true);
  Log("oppScript.distance: ", target->distance);
  target->lap = player->lap;
  target->speed.z = player->speed.z * 0.9f;
  co_await Wait(0.02);
  if (!player) co_return;

  // Written after the short wait for the same reason as in spawnTraffic: the car's own start would
  // replace figures set earlier.
  target->currDistance = player->currDistance + 300.0f;
  target->distance = player->distance + 300.0f;
  co_await Wait(1.0);

  // The camera rides on the player's car: fly it over to the target and back.
  Transform& cam = transform();
  const glm::quat savedRotation = cam.localRotation;
  const glm::vec3 targetAt = target->transform().position();
  Tween::MoveTo(&gameObject(), {targetAt.x, cam.position().y + 2.0f, targetAt.z - 8.0f}, 1.0f,
                {.ease = Ease::easeOutExpo});
  // The speed must be saved before speedFlag becomes 2, because manageHPType then holds the player
  // at 0.3 on each frame and the real speed would be lost.
  player->speedBackUp = player->speed.z;
  speedFlag = 2;
  co_await Wait(1.0);
  if (!player) co_return;

  if (whiteAlertBg) whiteAlertBg->gameObject().SetActive(true);
  co_await Wait(2.0);
  if (!player) co_return;

  const glm::vec3 playerAt = player->transform().position();
  // Comes down by the 2 units the first move added, so the camera ends at the height it started
  // from.
  Tween::MoveTo(&gameObject(), {playerAt.x, cam.position().y - 2.0f, playerAt.z - 8.0f}, 1.0f,
                {.ease = Ease::easeOutExpo});
  co_await Wait(1.0);
  if (!player) co_return;

  player->speed.z = player->speedBackUp;
  // The flag is cleared before the rotation is restored; while it is set, manageHPType keeps
  // turning the camera to the target.
  speedFlag = 0;
  cam.localRotation = savedRotation;
  // The target resumes at half the player's speed, which lets the player gain on it.
  target->speed.z = player->speed.z * 0.5f;
}

}  // namespace game
