/*
 * Drives the cars that race against or around the player: speed, lane changes, knock-out, wreck
 * and return. Each OnUpdate places the car on the lap, lets manageSpeed follow the player through
 * RubberBandTarget and RubberBandStep, moves it sideways and applies the rules of the current
 * mode. Lane changes pass through targetX and speed.x: timerFunction or manageTrafficCollision
 * sets them, and moveInLane carries them out and clears both on arrival. OnUpdate does nothing
 * while the race is paused or, in Smash & Crash, while the car rolls.
 */
#include "game/actors/Opponent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/actors/RollOn.h"
#include "game/actors/TouchEffects.h"
#include "game/garage/OppTextureManager.h"
#include "game/race/GamePlay.h"
#include "game/race/RaceUpdateOrder.h"
#include "game/state/PrefKeys.h"
#include "game/widgets/UIFade.h"

namespace game {

using namespace engine;

namespace {

const glm::quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);
constexpr float kRayLength = 30.0f;

void Show(Transform* t, bool shown) {
  if (t) t->gameObject().SetActive(shown);
}

void ResetAngles(Transform* t) {
  if (t) t->setLocalEulerAngles(glm::vec3(0.0f));
}

bool IsLapRace(int gameType) {
  return gameType == kGameTypeRally || gameType == kGameTypeKnockOut;
}

}  // namespace

// A positive distanceFromPlayer raises the target, by 5% of maxSpeed per 100 units in lap races
// and 10% in pursuits; a negative one lowers it, down to half of maxSpeed. In a rally with
// maxSpeed 2, a distance of 200 gives 2.2, while -1200 gives 0.8, which is lifted to 1.
float RubberBandTarget(int gameType, float maxSpeed, float distanceFromPlayer, int isKnockedOut) {
  const float M = maxSpeed;
  float T = M;
  if (IsLapRace(gameType)) T = M + distanceFromPlayer / 100.0f * M * 0.05f;
  if (gameType == kGameTypeCopPursuit) T = M + distanceFromPlayer / 100.0f * M * 0.1f;
  T = std::max(T, 0.5f * M);
  // Comes after the lower limit, which would otherwise keep a knocked-out car at half speed.
  if (isKnockedOut == 1) T = 0.0f;
  return T;
}

float RubberBandStep(float s, float T, float a, float health) {
  if (s < T && health > 0.0f) return std::min(s + (s < 0.3f * T ? 3.0f * a : a), T);
  if (s > T) return std::max(s - 3.0f * a, T);
  return s;
}

void Opponent::OnAwake() {
  setExecutionOrder(race_order::kOpponentCars);
}

void Opponent::OnStart() {
  // health starts at 100 from its declaration; a value set before the first frame stands.
  if (pointer) pointerScale = pointer->localScale;
  // Only pursuit targets carry a health bar and a pointer (the traffic stream hides those of
  // the traffic cars itself).
  const GamePlay* race = GamePlay::agent;
  const bool target = race && race->gameType == kGameTypeCopPursuit && type != kTraffic;
  if (!race || race->gameType != kGameTypeCopPursuit || target) {
    if (healthBar && healthBar->parent()) Show(healthBar->parent(), target);
    Show(pointer, target);
  }
  rollOn = GetComponent<RollOn>();
  // Remembered so that manageSCType can put it back when the car returns; a material assigned
  // earlier is kept.
  if (body && !actualMaterial)
    if (auto* renderer = body->gameObject().GetComponent<MeshRenderer>())
      actualMaterial = renderer->material;
}

void Opponent::OnUpdate() {
  GamePlay* race = GamePlay::agent;
  if (!race || race->isPaused == 1) return;
  const int gameType = race->gameType;
  if (gameType == kGameTypeSmashAndCrash && rollOn && rollOn->rollFlag) return;

  // Cars pushed off the road drift back onto it.
  glm::vec3 p = transform().position();
  // A car lifted off the ground is left alone. The pull is 0.05 a frame, so being 1 unit outside
  // takes about 20 frames to undo.
  if (p.y == 0.0f) {
    if (p.x > race->maxX) p.x -= 0.05f;
    if (p.x < race->minX) p.x += 0.05f;
    transform().setPosition(p);
  }
  placeOnLapSeam();

  // Until the race starts, speed and lane movement are skipped, but the mode rules below still
  // run.
  if (race->raceStatus != GamePlay::kWaiting) {
    manageSpeed();
    if (IsLapRace(gameType)) manageTimer(kLapRaceLanes);
    moveInLane();
  }
  if (gameType == kGameTypeCopPursuit) {
    manageHPType();
    manageTimer(kPursuitAndSmashLanes);
  } else if (gameType == kGameTypeSmashAndCrash) {
    manageSCType();
    manageTimer(kPursuitAndSmashLanes);
  }
}

// Works only when the sign of speed.x points toward targetX. The car stops on the step that
// reaches or passes the target and is not snapped to it: from 0 with targetX 1 and speed.x 0.3 it
// ends at 1.2. Clearing targetX is what lets timerFunction start another change.
void Opponent::moveInLane() {
  glm::vec3 p = transform().position();
  if (speed.x > 0.0f && p.x < targetX) {
    p.x += speed.x;
    if (p.x >= targetX) targetX = speed.x = 0.0f;
  } else if (speed.x < 0.0f && p.x > targetX) {
    p.x += speed.x;
    if (p.x <= targetX) targetX = speed.x = 0.0f;
  } else {
    return;
  }
  transform().setPosition(p);
}

void Opponent::manageSpeed() {
  GamePlay* race = GamePlay::agent;
  Player* player = GamePlay::player;
  if (!race || !player) return;
  const int gameType = race->gameType;
  const float M = maxSpeed;

  // Measured to a mark 20 units ahead of the player, so the car is drawn to run slightly in front:
  // with the player at 500, a car at 520 gets 0.
  distanceFromPlayer = player->distance + 20.0f - distance;
  if (gameType == kGameTypeCopPursuit && distanceFromPlayer != 0.0f) {
    // Only the drawn place moves; the next frame places the car from its distance again.
    glm::vec3 p = transform().position();
    p.z += distanceFromPlayer < 0.0f ? -0.1f : 0.1f;
    transform().setPosition(p);
  }
  const float T = RubberBandTarget(gameType, M, distanceFromPlayer, isKnockedOut);
  speed.z = RubberBandStep(speed.z, T, acceleration, health);

  // After the win the field pulls away from the orbiting camera.
  if (gameType == kGameTypeSmashAndCrash && race->winFlag == 1 &&
      transform().position().z > player->transform().position().z)
    speed.z = player->maxSpeed;

  knockOutIfLast();
}

// The last place is totalOpponents + 1 because the player is ranked too: with 5 opponents, rank 6
// goes out. race is not checked here, as manageSpeed has done so before calling.
void Opponent::knockOutIfLast() {
  GamePlay* race = GamePlay::agent;
  if (race->knockOutFlag != 1 || rank != race->totalOpponents + 1) return;
  if (rankDot) rankDot->AddComponent<UIFade>()->shouldScale = true;
  isKnockedOut = 1;
  // Out of the container, out of the ranking.
  transform().SetParent(nullptr, true);
  race->totalOpponents -= 1;
  // Cleared at once so that one flag removes one car. The count has just dropped, so the car
  // ranked 5 in that example would otherwise match as last in turn.
  race->knockOutFlag = 0;
  race->popUpKOLabel();
}

// Counts calls, not seconds, and starts over even when timerFunction declines to act. With
// everyFrames at 100, every 101st call gets through.
void Opponent::manageTimer(const LaneChangeRule& rule) {
  if (++timerDelay > rule.everyFrames) {
    timerDelay = 0;
    timerFunction(rule);
  }
}

void Opponent::timerFunction(const LaneChangeRule& rule) {
  const GamePlay* race = GamePlay::agent;
  if (!race) return;
  const glm::vec3 p = transform().position();
  // A change starts only inside the rule's depth window, past the first 100 units of distance and
  // with no other change under way, which a targetX of 0 stands for.
  if (p.z <= rule.nearZ || p.z >= rule.farZ || distance <= 100.0f || targetX != 0.0f) return;
  if (p.x > 0.0f || (p.x == 0.0f && rule.middleMovesLeft)) {
    // A car on the right picks a place between the left limit and itself and gets a negative step;
    // the left half mirrors this. Target and step must agree in direction, or moveInLane would not
    // move the car.
    targetX = Random::Range(race->minX, p.x);
    speed.x = Random::Range(-rule.maxStep, -rule.minStep);
  } else if (p.x < 0.0f) {
    targetX = Random::Range(p.x, race->maxX);
    speed.x = Random::Range(rule.minStep, rule.maxStep);
  }
}

void Opponent::manageHPType() {
  GamePlay* race = GamePlay::agent;
  Player* player = GamePlay::player;
  if (!race) return;
  if (healthBar && race->raceStatus != GamePlay::kWaiting)
    healthBar->localScale.x = health / 100.0f;
  // Stops a car without health at ten times its acceleration per frame; the limit at 0 keeps it
  // from reversing.
  if (health <= 0.0f && speed.z > 0.0f) speed.z = std::max(speed.z - 10.0f * acceleration, 0.0f);

  glm::vec3 p = transform().position();
  // Reuses a traffic car that has fallen more than 15 units behind by sending it at least 600
  // units past the player in a random lane. lap, currDistance and distance are set together so
  // that they describe the same spot.
  if (type == kTraffic && p.z < -15.0f && !whetherOnBorder() && player) {
    p.x = Random::Range(race->minX, race->maxX);
    transform().setPosition(p);
    lap = player->lap;
    const float e = static_cast<float>(Random::Range(0, 800) + 600);
    currDistance = player->currDistance + e;
    distance = player->distance + e;
  }
  if (pointer) {
    // Enlarges the pointer with distance from the race object: up to 70 units gives 1, 140 gives
    // 2, and 280 or more gives 4. It scales pointerScale, saved in OnStart, because scaling the
    // current size would compound every frame.
    const float k = std::clamp(std::abs(p.z - race->transform().position().z) / 70.0f, 1.0f, 4.0f);
    pointer->localScale = pointerScale * k;
    pointer->Rotate({0.0f, 3.0f, 0.0f});
  }
  if (type != kTraffic) manageTrafficCollision();
}

// Steers around a car within 30 units ahead, replacing any lane change under way. The new target
// is 3 units to this car's own side of the other: at x = 1 behind one at x = 2, it heads for -1.
// Equal x values, or a first hit that is not an Opponent, change nothing.
void Opponent::manageTrafficCollision() {
  auto* box = GetComponent<BoxCollider>();
  const float width = box ? box->size.x : 0.0f;
  const glm::vec3 p = transform().position();
  const glm::vec3 ahead = transform().forward();
  // The middle ray first, then the two edges: the first that hits decides.
  const glm::vec3 origins[] = {{p.x, p.y + 1.0f, p.z},
                               {p.x + (width - 0.05f), p.y + 1.0f, p.z},
                               {p.x + (-width + 0.05f), p.y + 1.0f, p.z}};
  RaycastHit hit;
  if (Physics::RaycastFirst(origins, ahead, hit, kRayLength) < 0) return;
  if (const Opponent* other = hit.collider->gameObject().GetComponent<Opponent>()) {
    const float theirX = other->transform().position().x;
    if (p.x < theirX) {
      targetX = theirX - 3.0f;
      speed.x = -0.1f;
    } else if (p.x > theirX) {
      targetX = theirX + 3.0f;
      speed.x = 0.1f;
    }
  }
}

// Brings back a racer more than 50 units behind, at least 400 units past the player, and undoes
// what the wreck left: turned body, changed material, disabled box and smoke.
void Opponent::manageSCType() {
  Player* player = GamePlay::player;
  const GamePlay* race = GamePlay::agent;
  if (!race || !player || type != kRacer) return;
  const glm::vec3 p = transform().position();
  if (p.z >= -50.0f || whetherOnBorder()) return;

  transform().setPosition({Random::Range(race->minX, race->maxX), 0.0f, p.z});
  lap = player->lap;
  const float e = static_cast<float>(Random::Range(0, 800) + 400);
  currDistance = player->currDistance + e;
  distance = player->distance + e;
  ResetAngles(body);
  ResetAngles(center);
  if (body && actualMaterial)
    if (auto* renderer = body->gameObject().GetComponent<MeshRenderer>())
      renderer->material = actualMaterial;
  // Health is left as it is: a smashed car comes back unable to speed up.
  if (auto* paint = GetComponent<OppTextureManager>()) paint->setRandomTexture();
  if (auto* box = GetComponent<BoxCollider>()) box->setEnabled(true);
  showVehicle();
  if (GameObject* wreck = smokeEffect.get()) GameObject::Destroy(wreck);
  smokeEffect = nullptr;
}

void Opponent::damageCar() {
  const glm::vec3 p = transform().position();
  // Kept in smokeEffect so that manageSCType or hideVehicle can remove it later; as a child of the
  // car it travels along.
  if (crashEffect)
    smokeEffect = Engine::Get().world.Instantiate(crashEffect, {p.x, 1.0f, p.z + 1.0f}, kNoRotation,
                                                  &transform());
  if (healthBar && healthBar->parent()) Show(healthBar->parent(), false);
  // A wreck takes no more contacts through this box until manageSCType switches it on again.
  if (auto* box = GetComponent<BoxCollider>()) box->setEnabled(false);
  Show(pointer, false);
  if (rankDot) {
    if (auto* dot = rankDot->GetComponent<Image>()) dot->color = {0.0f, 0.0f, 0.0f, 1.0f};
    rankDot->transform().localScale = glm::vec3(0.5f);
  }
}

void Opponent::showVehicle() {
  Show(center, true);
  Show(shadow, true);
  ResetAngles(body);
  ResetAngles(center);
  Log("Center");
}

void Opponent::hideVehicle() {
  Show(center, false);
  Show(shadow, false);
  // The smoke hangs on the car itself, not on center, so hiding center would leave it in view.
  if (GameObject* wreck = smokeEffect.get()) GameObject::Destroy(wreck);
  smokeEffect = nullptr;
  ResetAngles(body);
  ResetAngles(center);
}

void Opponent::OnTriggerEnter(Collider& other) {
  const GamePlay* race = GamePlay::agent;
  if (!race) return;
  GameObject& touched = other.gameObject();
  const glm::vec3 p = transform().position();
  if (const Opponent* ahead = touched.GetComponent<Opponent>()) {
    // Only the car behind reacts; the one in front handles its own side.
    if (p.z >= ahead->transform().position().z) return;
    auto* box = GetComponent<BoxCollider>();
    const float halfDepth = box ? box->size.z * 0.5f : 0.0f;
    if (dashEffectPrefab)
      Engine::Get().world.Instantiate(dashEffectPrefab, {p.x, 1.0f, p.z + halfDepth}, kNoRotation,
                                      &transform());
    // The bump drops this car below the speed of the one ahead so that they part: behind a car at
    // 2 it gets 1.6 in a pursuit and 1.2 elsewhere. RubberBandStep then wins the speed back.
    speed.z = ahead->speed.z * (race->gameType == kGameTypeCopPursuit ? 0.8f : 0.6f);
  } else if (touched.CompareTag("Checkpoint") && touched.transform().position().z > 0.0f) {
    PassCheckpoint(touched);
  }
}

// Hops in half-second legs, each finished tween starting the next until rollFlag is kHopDone.
// Starting from 1, the four legs change the height by 2, 0.5, -0.5 and -2, so the car lands at its
// starting height, 4 units to the right and 12 further on.
void Opponent::rollInAir() {
  if (rollFlag == kHopDone) return;
  const glm::vec3 p = transform().position();
  glm::vec3 to(0.0f);
  switch (rollFlag) {
    case 1:
      to = p + glm::vec3(1.0f, 2.0f, 3.0f);
      break;
    case 2:
      to = p + glm::vec3(1.0f, 0.5f, 3.0f);
      break;
    case 3:
      to = p + glm::vec3(1.0f, -0.5f, 3.0f);
      break;
    case 4:
      to = p + glm::vec3(1.0f, -2.0f, 3.0f);
      break;
    default:
      break;
  }
  // The car may be gone before the tween ends; the callback tests the Ref instead of using a bare
  // this.
  Ref<Opponent> self(this);
  Tween::MoveTo(&gameObject(), to, 0.5f, {.ease = Ease::linear, .onComplete = [self] {
                                            if (self) self->rollInAir();
                                          }});
  // Advanced here so that the callback, run when this leg ends, finds the number of the next one.
  rollFlag += 1;
}

}  // namespace game
