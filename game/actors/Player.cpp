/*
 * Turns the race controller's input into the car's forward speed, sideways movement and tilt, and
 * settles what a contact costs. Each frame the sounds are handled first, so that a pause can
 * silence them; then come speed, steering and road limits in that order, and last the recovery
 * from a side crash. Fuel, nitro and health live in GamePlay, and a hit writes directly to the
 * Opponent it touched. The flags sideHitFlag, isCrashed and reduceHealth hold back control,
 * contacts and repeated damage until a later step clears them. Pitch is tweened on a separate
 * pivot object and copied to the body.
 */
#include "game/actors/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Store.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/actors/CrashedAlert.h"
#include "game/actors/Opponent.h"
#include "game/actors/RollOn.h"
#include "game/actors/TouchEffects.h"
#include "game/garage/OppTextureManager.h"
#include "game/race/ButtonResponderPause.h"
#include "game/race/GamePlay.h"
#include "game/race/RaceUpdateOrder.h"
#include "game/results/RaceCompletedStats.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundBase.h"

namespace game {

using namespace engine;

namespace {

constexpr int kSpeedPercentDefault = 35;
constexpr int kHandlingPercentDefault = 35;
constexpr int kBrakePercentDefault = 20;
// An absolute cap, unlike the other speed limits, which scale with the car's top speed.
constexpr float kNitroTopSpeed = 5.5f;
constexpr float kNitroBurnPerFrame = 0.3f;
constexpr float kFuelLowLevel = 30.0f;
const glm::quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

bool IsLapRace(int gameType) {
  return gameType == kGameTypeRally || gameType == kGameTypeKnockOut;
}

void Show(Transform* t, bool shown) {
  if (t) t->gameObject().SetActive(shown);
}
void Show(ParticleSystem* p, bool shown) {
  if (p) p->gameObject().SetActive(shown);
}

// Half the size of the object's collision box, in world units.
glm::vec3 BoxExtents(const Transform& t) {
  auto* box = t.gameObject().GetComponent<BoxCollider>();
  return box ? box->bounds().extents : glm::vec3(0.0f);
}

}  // namespace

float SpeedBandStep(int gameType, float s, float maxSpeed) {
  const float M = maxSpeed;
  const bool smash = gameType == kGameTypeSmashAndCrash;
  if (s < 0.3f * M) return 6.0f;
  if (s < 0.6f * M) return 1.0f;
  if (s < 0.7f * M) return smash ? 1.0f : 0.75f;
  if (s < 0.9f * M) return smash ? 0.05f : 0.75f;
  if (s < M) return smash ? 0.05f : 0.3f;
  return smash ? 0.0f : 0.3f;
}

// The empty tank is tested before the knock-out, so a car that is both out of fuel and knocked out
// ends with kOutOfFuel.
int PlayerEndCode(int reached, int gameType, float s, float fuel, int isKnockedOut,
                  float gameTime) {
  if (reached != Vehicle::kRacing || s > 0.0f) return reached;
  if (fuel <= 0.0f) return Vehicle::kOutOfFuel;
  if (isKnockedOut != 1) return reached;
  if (gameType == kGameTypeCopPursuit) return Vehicle::kTimeUp;
  if (gameType == kGameTypeSmashAndCrash)
    return gameTime <= 0.0f ? Vehicle::kTimeUp : Vehicle::kBusted;
  return Vehicle::kKnockedOut;
}

Player::Player() : playerSlot_(GamePlay::player) {}

void Player::OnAwake() {
  setExecutionOrder(race_order::kPlayerCar);
  const int speedPercent =
      PlayerPrefs::GetInt(Key(kSpeedPercentPrefix, number), kSpeedPercentDefault);
  const int handlingPercent =
      PlayerPrefs::GetInt(Key(kHandlingPercentPrefix, number), kHandlingPercentDefault);
  const int brakePercent =
      PlayerPrefs::GetInt(Key(kBrakePercentPrefix, number), kBrakePercentDefault);
  Log("speedPercent ", speedPercent, " handlingPercent ", handlingPercent, " brakePercent ",
      brakePercent);

  GamePlay* race = GamePlay::agent;
  // With the default percentages the top speed is 35 / 17.5 = 2, the handling factor 35 / 20 =
  // 1.75 and the brake factor 20 / 13.33, about 1.5.
  maxSpeed = static_cast<float>(speedPercent) / 17.5f;
  if (race) {
    race->handlingMultiplier = static_cast<float>(handlingPercent) / 20.0f;
    race->brakeMultiplier = static_cast<float>(brakePercent) / 13.33f;
    Log("brakeMultiplier ", race->brakeMultiplier);
  } else {
    Log("player car: no race controller yet, so its handling and brake are not applied");
  }
  // The tweens turn this pivot and not the body, so a pitch change can run on its own while
  // applyCommonTail writes the roll to the body.
  tempObject = GameObject::Create("tempObject");
  tempObject->transform().setPosition({0.0f, 0.0f, -100.0f});
  // The unit in which manageSpeed changes the speed per frame: 0.0026 for a top speed of 2.
  acceleration = maxSpeed * 0.0013f;
  playerSlot_.Claim(this);

  // The car starts 45 units before the start line.
  if (race && race->lapArch) {
    glm::vec3 arch = race->lapArch->position();
    arch.z = transform().position().z + 45.0f;
    race->lapArch->setPosition(arch);
  }
  Show(leavesRight, false);
  Show(leavesLeft, false);
  Show(nitroEffect, false);
  fuelLowFlag = 0;
}

void Player::OnStart() {
  GamePlay* race = GamePlay::agent;
  const int gameType = race ? race->gameType : 0;

  // The race starts silent: the frame step starts the engine once the race runs.
  carSound = gameObject().AddComponent<AudioSource>();
  carSound->loop = true;
  carSound->clip = carEffect;
  carSound->volume = 1.0f;
  carSound->pitch = 1.0f;
  carSound->Stop();

  if (gameType == kGameTypeCopPursuit) {
    sirenSound = gameObject().AddComponent<AudioSource>();
    sirenSound->loop = true;
    sirenSound->clip = sirenEffect;
    sirenSound->volume = 0.5f;
    sirenSound->Play();
  }
  if (gameType != kGameTypeSmashAndCrash && blades) {
    GameObject::Destroy(&blades->gameObject());
    blades = nullptr;
  }
  // Remembers the undamaged look, because a crash swaps in blackMaterial and the recovery has to
  // put this one back.
  if (body)
    if (auto* renderer = body->gameObject().GetComponent<MeshRenderer>())
      actualMaterials = renderer->material;
  Show(dustRight, false);
  Show(dustLeft, false);
}

void Player::OnDestroy() {
  if (tempObject) GameObject::Destroy(tempObject);
}

void Player::OnUpdate() {
  GamePlay* race = GamePlay::agent;
  if (!race) return;
  manageSounds();
  // Stays below manageSounds, which is what pauses the engine and the siren.
  if (race->isPaused == 1) return;

  const bool finished = race->raceStatus == GamePlay::kFinished;
  if (carSound) carSound->setEnabled(!finished);
  if (sirenSound) sirenSound->setEnabled(!finished);

  if (race->raceStatus != GamePlay::kWaiting) {
    manageSpeed();
    // After a roadside crash the steering stays off until the flag is back at kNoSideHit, so it
    // does not fight the tween that returns the car to the road.
    if (sideHitFlag == kNoSideHit) manageSteering();
  }
  if (carSound) {
    // The throttle raises the pitch at once, before the speed follows: an input of 1 at speed 1.5
    // gives 2 + 1.5 = 3.5.
    carSound->pitch = race->inputVertical * 2.0f + speed.z;
    if (RaceCompletedStats::animating()) carSound->volume = 0.0f;
  }
  recoverFromSideHit();
  if (opponentHitFlag == kHealthResumed) setBodyMaterial(actualMaterials);
}

// Needs a race controller; OnUpdate checks for one before calling. Each sound is touched only when
// its playing state differs from the wanted one, so a running loop is not started again every
// frame.
void Player::manageSounds() {
  GamePlay* race = GamePlay::agent;
  const bool paused = race->isPaused == 1;
  const bool finished = race->raceStatus == GamePlay::kFinished;
  if (!paused && !finished && carSound && !carSound->isPlaying()) carSound->Play();
  if (paused) {
    if (carSound && carSound->isPlaying()) carSound->Pause();
    if (sirenSound && sirenSound->isPlaying()) sirenSound->Pause();
  } else if (sirenSound && !sirenSound->isPlaying() && !finished) {
    sirenSound->Play();
  }
}

// Once the crash pop-up is closed the car spins back onto the edge of the road on the side
// where it crashed.
void Player::recoverFromSideHit() {
  // Only the two resumed values start a recovery. Moving on to kRecovering makes it run once, as
  // the next frame no longer matches.
  if (sideHitFlag != kResumedRight && sideHitFlag != kResumedLeft) return;
  GamePlay* race = GamePlay::agent;
  const bool right = sideHitFlag == kResumedRight;
  setBodyMaterial(actualMaterials);
  sideHitFlag = kRecovering;
  if (innerCar)
    Tween::RotateBy(&innerCar->gameObject(), {0.0f, right ? 360.0f : -360.0f, 0.0f}, 0.5f,
                    {.ease = Ease::easeOutSine});
  glm::vec3 edge = transform().position();
  edge.x = right ? race->maxX : race->minX;
  Tween::MoveTo(&gameObject(), edge, 0.5f, {.ease = Ease::easeOutSine});
}

// Works in steps per frame, without delta time. The throttle counts only with fuel left and no
// knock-out; otherwise a held throttle falls through to the coasting branches. Braking needs no
// fuel.
void Player::manageSpeed() {
  GamePlay* race = GamePlay::agent;
  const int gameType = race->gameType;
  const float M = maxSpeed;
  const float a = acceleration;
  float& s = speed.z;

  // Cancels throttle and brake for as long as a side crash lasts, so the frame is handled as
  // coasting.
  if (sideHitFlag != kNoSideHit) race->inputVertical = 0.0f;

  if (race->inputVertical > 0.0f && race->fuel > 0.0f && isKnockedOut == 0) {
    if (race->nitro > 0.0f) {
      // Nitro adds six units of acceleration a frame until about 1.5 times top speed. The charge
      // burns even when the speed no longer rises, but no fuel is used meanwhile.
      if (s < 1.5f * M) s = std::min(s + 6.0f * a, kNitroTopSpeed);
      race->nitro -= kNitroBurnPerFrame;
      Show(nitroEffect, true);
    } else if (s > M) {
      // What is left of a nitro burst wears off.
      s -= 10.0f * a;
      Show(nitroEffect, false);
    } else {
      Show(nitroEffect, false);
      // The cap stops a step from passing top speed, which would send the next frame into the
      // wear-off branch above.
      s = std::min(s + SpeedBandStep(gameType, s, M) * a, M);
      // Fuel burns with the speed reached, not with the throttle: 0.02 a frame at speed 2.
      if (IsLapRace(gameType)) race->fuel -= s * 0.01f;
      if (race->fuel < 0.0f) race->fuel = 0.0f;

      if (IsLapRace(gameType)) {
        Text* label = race->popUpLabel;
        const bool showing = label && label->gameObject().activeSelf();
        // The warning comes once, as the flag stays set after refuelling. A label that is already
        // showing holds it back, because the flag is set only together with the warning.
        if (race->fuel <= kFuelLowLevel && !showing && fuelLowFlag == 0) {
          if (label) {
            label->text = "FUEL LOW!";
            label->gameObject().SetActive(true);
          }
          fuelLowFlag = 1;
          PlayBankSound(&SoundBase::fuelLow);
        } else if (race->fuel > kFuelLowLevel && showing) {
          label->gameObject().SetActive(false);
        }
      }

      // Pulling away lifts the nose; once under way it settles with a wobble.
      if (verFlag == kNoseDipped || verFlag == kLevel) {
        Tween::RotateTo(tempObject, glm::vec3(-4.0f, 0.0f, 0.0f), 0.5f,
                        {.ease = Ease::easeOutSine});
        verFlag = kNoseRaised;
      }
      if (verFlag == kNoseRaised && s > 0.3f * M) {
        Tween::RotateLocalTo(tempObject, glm::vec3(0.0f), 0.5f, {.ease = Ease::easeOutElastic});
        verFlag = kLevelledAfterPullAway;
        Log("Zero");
      }
    }
  } else if (race->inputVertical < 0.0f) {
    // Braking runs on into reverse until about a quarter of top speed: with maxSpeed 2 the speed
    // stops falling near -0.5.
    if (s > -0.25f * M) s -= 10.0f * a;
  } else if (gameType != kGameTypeSmashAndCrash || race->fuel <= 0.0f || isKnockedOut == 1) {
    // With the default upgrades a coasting frame takes off 0.0026 * 1.5, about 0.0039.
    if (s > 0.0f) s -= a * race->brakeMultiplier;
    if (verFlag != kNoseDipped) {
      Tween::RotateTo(tempObject, glm::vec3(3.0f, 0.0f, 0.0f), 0.5f, {.ease = Ease::easeOutSine});
      verFlag = kNoseDipped;
    }
    // The last coasting step can pass 0, so the speed is set to exactly 0. A reversing car also
    // lands here when the brake is let go, and stops at once.
    if (s < 0.0f) {
      Tween::RotateLocalTo(tempObject, glm::vec3(0.0f), 0.5f, {.ease = Ease::easeOutElastic});
      verFlag = kLevel;
      Log("Zero");
      s = 0.0f;
    }
  } else if (s > 0.5f * M) {
    // A Smash & Crash car never coasts below half its top speed.
    s = std::max(s - a * race->brakeMultiplier, 0.5f * M);
  }
  applyCommonTail();
}

// Ends every manageSpeed call, so effects and end code see this frame's speed. The roll still uses
// the steering of the frame before, since manageSteering runs later; a rotY of 10 gives a roll of
// 4 degrees.
void Player::applyCommonTail() {
  GamePlay* race = GamePlay::agent;
  const float s = speed.z;

  // Pitch from the pivot object, roll from the steering.
  if (body && tempObject)
    body->setEulerAngles(
        {tempObject->transform().eulerAngles().x, body->eulerAngles().y, rotY / 2.5f});

  if (speedLineEffect) {
    const bool lines = s > 1.5f;
    Show(speedLineEffect, lines);
    if (lines) {
      if (!speedLineEffect->isPlaying()) speedLineEffect->Play();
      speedLineEffect->startSpeed = s * 5.0f;
    }
  }

  // Comes before the knock-out below, so a car knocked out in this frame can get its end code in
  // the next frame at the earliest.
  reached = PlayerEndCode(reached, race->gameType, s, race->fuel, isKnockedOut, race->gameTime);

  // Last place is rank totalOpponents + 1: with 5 rivals left, rank 6 goes out. Clearing the flag
  // uses up the request, so it does not fire again next frame with the reduced count.
  if (race->knockOutFlag == 1 && rank == race->totalOpponents + 1) {
    isKnockedOut = 1;
    race->totalOpponents -= 1;
    race->knockOutFlag = 0;
    race->popUpKOLabel();
  }
}

void Player::manageSteering() {
  GamePlay* race = GamePlay::agent;
  const float s = speed.z;
  const float h = race->inputHorizontal;
  const float dt = Time::deltaTime();

  // The yaw grows with speed: full input gives 5 degrees at speed 1 and reaches the limit of 10 at
  // speed 2, while a standing car does not turn.
  rotY = h * 5.0f * s;
  if (race->control_type == GamePlay::Tilt) rotY *= 0.5f;
  rotY = std::clamp(rotY, -10.0f, 10.0f);

  if (innerCar) {
    // The x and z parts of the current rotation stand in for its pitch and roll: both stay
    // near 0, so this is a yaw towards rotY.
    const glm::quat q = innerCar->rotation();
    innerCar->setRotation(
        glm::slerp(q, QuatFromEuler({q.x, rotY, q.z}), std::clamp(dt * 10.0f, 0.0f, 1.0f)));
  }
  if (h != 0.0f && maxSpeed > 0.0f) {
    glm::vec3 p = transform().position();
    // The lower clamp keeps a reversing car from moving sideways. At top speed and 60 frames a
    // second t is about 0.083, so full input with a handling factor of 1.75 shifts the car about
    // 0.15 units a frame.
    const float t = std::clamp(dt * 5.0f * s / maxSpeed, 0.0f, 1.0f);
    p.x = glm::mix(p.x, p.x + race->handlingMultiplier * h, t);
    transform().setPosition(p);
  }
  const bool dust = std::abs(h) > 0.5f || race->inputVertical > 0.0f ||
                    (race->gameType == kGameTypeSmashAndCrash && !isCrashed);
  Show(dustRight, dust);
  Show(dustLeft, dust);
  // Comes after the move, so the limits are tested against the new x.
  manageLimits();
}

void Player::manageLimits() {
  GamePlay* race = GamePlay::agent;
  float& s = speed.z;
  // Off the road a lap racer loses three units of acceleration a frame. Above 0.3 of top speed
  // that outweighs the normal throttle, which adds at most 1 unit there; below it the 6-unit band
  // wins. Held at full throttle without nitro, the car therefore settles near 0.3 of top speed, or
  // 0.6 for maxSpeed 2.
  if (!isInLimits(transform()) && s > 0.25f * maxSpeed && IsLapRace(race->gameType))
    s -= 3.0f * acceleration;
  // Each emitter is tested at its own position, so leaves fly only on the side that has left the
  // road.
  for (ParticleSystem* leaves : {leavesRight, leavesLeft}) {
    if (!leaves) continue;
    Show(leaves, !isInLimits(leaves->transform()) && s > 0.1f);
    leaves->startSpeed = s * 6.0f;
  }
}

bool Player::isInLimits(const Transform& t) const {
  GamePlay* race = GamePlay::agent;
  // Without a race controller there are no limits to compare with, so every position counts as on
  // the road.
  if (!race) return true;
  const float x = t.position().x;
  return x >= race->minX - 1.0f && x <= race->maxX + 1.0f;
}

// Two cars with half-lengths of 2 count as one behind the other once their centres are more than
// (2 + 2) * 0.8 = 3.2 apart in z. The factor lets boxes that already overlap a little still count
// as a front or rear contact. A car without a box adds 0.
bool Player::isVertical(const Transform& plr, const Transform& opp) const {
  const float gap = std::abs(plr.position().z - opp.position().z);
  return gap > (BoxExtents(plr).z + BoxExtents(opp).z) * 0.8f;
}

void Player::OnTriggerEnter(Collider& other) {
  GamePlay* race = GamePlay::agent;
  if (!race) return;
  if (race->raceStatus == GamePlay::kFinished || race->winFlag == 1 || isCrashed) return;
  GameObject& touched = other.gameObject();
  if (Opponent* opp = touched.GetComponent<Opponent>()) {
    hitOpponent(*opp);
  } else if (touched.CompareTag("RoadObject")) {
    hitRoadObject(touched);
  } else {
    ApplyPlayerTouch(touched, transform(), {coinEffectPrefab, fuelEffectPrefab, nitroEffectPrefab});
  }
}

// Settles health first, then the bump shared by all race types, then the extra rules of Cop
// Pursuit and Smash & Crash. The value of behind is fixed at the top, while oppX reads the
// position anew, because the bump may shift the opponent sideways in between.
void Player::hitOpponent(Opponent& opp) {
  GamePlay* race = GamePlay::agent;
  const int gameType = race->gameType;
  const bool smash = gameType == kGameTypeSmashAndCrash;
  float& s = speed.z;
  const glm::vec3 me = transform().position();
  const glm::vec3 half = BoxExtents(transform());
  const auto oppX = [&opp] { return opp.transform().position().x; };
  const bool behind = me.z < opp.transform().position().z;

  if ((IsLapRace(gameType) || smash) && !reduceHealth) {
    reduceHealth = true;
    if (smash) {
      const int colour = ColorNumber(opp);
      // Colour 0 never counts as a match, even while targetColor is 0. A match releases the latch
      // at once, so the next car touched is judged without waiting for a reset.
      if (colour != 0 && colour == race->targetColor) {
        // Cars of the called-out colour are there to be hit.
        reduceHealth = false;
      } else {
        race->health -= 1.0f;
        if (race->health > 0.0f) {
          restartResetReduceHealth();
          Log("Wrong...");
        }
      }
    } else {
      race->health -= 1.0f;
    }
    Log("...  .health ", race->health);
    // No reset is started at zero health, so the car stays black and closed to contacts until one
    // is started from elsewhere.
    if (race->health <= 0.0f) {
      reduceHealth = true;
      setBodyMaterial(blackMaterial);
      isCrashed = true;
      opponentHitFlag = kHealthGone;
      reportCrash();
    } else if (IsLapRace(gameType)) {
      restartResetReduceHealth();
    }
  }

  if (behind) {
    if (IsLapRace(gameType)) {
      // Whichever car is behind drops to 60 percent of the speed of the one in front, which pulls
      // them apart: behind an opponent at 1.5 the player falls to 0.9.
      s = opp.speed.z * 0.6f;
      spawnDash({me.x, 1.0f, me.z + half.z});
    }
    levelPitchAfterBump(5.0f);
    if (Random::Range(0, 2) == 0) PlayBankSound(&SoundBase::horn);
  } else {
    if (IsLapRace(gameType)) {
      opp.speed.z = s * 0.6f;
      spawnDash({me.x, 0.5f, me.z - half.z});
    }
    // In every race type an opponent that is not ahead is shifted one unit to a random side, out
    // of the player's line.
    glm::vec3 p = opp.transform().position();
    p.x += Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
    opp.transform().setPosition(p);
    levelPitchAfterBump(-5.0f);
  }

  if (gameType == kGameTypeCopPursuit) {
    if (opp.type == Opponent::kTraffic) {
      // Ramming a car that is not a target ends the chase at once.
      race->health = 0.0f;
      setBodyMaterial(blackMaterial);
      opponentHitFlag = kHealthGone;
      reportCrash();
    } else {
      // From the full health of 100 a target is wrecked by the fifth hit.
      opp.health -= 20.0f;
    }
    if (opp.health <= 0.0f) {
      opp.health = 0.0f;
      opp.damageCar();
      if (auto* roll = opp.GetComponent<RollOn>()) roll->rollAwayFrom(me.x);
      race->StartRoutine(race->focusDamagedOpponent());
    } else if (isVertical(transform(), opp.transform())) {
      if (behind) {
        s = opp.speed.z * 0.85f;
        spawnDash({me.x, 0.5f, me.z + half.z});
      } else {
        opp.speed.z = s * 0.85f;
        spawnDash({me.x, 0.5f, me.z - half.z});
      }
    } else {
      const bool leftOfIt = me.x < oppX();
      spawnDash({me.x + (leftOfIt ? half.x : -half.x), 1.0f, me.z});
      // The push is handed over as a lane change away from the player: an opponent at x = 2
      // touched from its left heads for x = 5.
      opp.targetX = oppX() + (leftOfIt ? 3.0f : -3.0f);
      opp.speed.x = leftOfIt ? 0.3f : -0.3f;
    }
  }

  if (smash) {
    if (isVertical(transform(), opp.transform())) {
      // Running into an opponent with health left changes neither car's speed, except with car
      // numbers 7 and 8. In the other cases the opponent is set to half the player's speed.
      if (behind && opp.health != 0.0f && number != 7 && number != 8) {
        Log("isVerticalisVertical");
      } else {
        opp.speed.z = s * 0.5f;
        spawnDash({me.x, 0.5f, me.z - half.z});
        Log("dashdashdash");
      }
    } else {
      const bool leftOfIt = me.x < oppX();
      spawnDash({me.x + (leftOfIt ? half.x : -half.x), 1.0f, me.z});
      opp.targetX = oppX() + (leftOfIt ? 2.0f : -2.0f);
      opp.speed.x = leftOfIt ? 0.25f : -0.25f;
      Log("!isVertical");
    }
  }
  PlayBankSound(&SoundBase::playerHitsOpponent);
}

// A bump tips the nose (down when running into a car, up when hit from behind) and lets it
// wobble back level.
void Player::levelPitchAfterBump(float noseDegrees) {
  if (!tempObject) return;
  tempObject->transform().setEulerAngles({noseDegrees, 0.0f, 0.0f});
  verFlag = kBumping;
  // The tween may outlast the player, so the callback checks its Ref before touching the flag.
  // Until then kBumping keeps manageSpeed from starting a pull-away lift.
  Ref<Player> self(this);
  Tween::RotateLocalTo(tempObject, glm::vec3(0.0f), 0.5f,
                       {.ease = Ease::easeOutElastic, .onComplete = [self] {
                          if (!self) return;
                          self->verFlag = kLevel;
                          Log("Zero");
                        }});
}

void Player::hitRoadObject(GameObject& object) {
  isCrashed = true;
  object.name = "RoadObjectDead";
  const glm::vec3 me = transform().position();
  const int side = me.x > 0.0f ? kHitRight : me.x < 0.0f ? kHitLeft : kNoSideHit;
  // The side follows from the car's own x, not from the object's. While the flag still names that
  // side, another crash there is not reported again.
  if (side != kNoSideHit && sideHitFlag != side) {
    speed.z *= 0.5f;
    // The full box length. The effect appears a third of it ahead of the car's centre, 1 unit for
    // a half-length of 1.5.
    const float depth = BoxExtents(transform()).z * 2.0f;
    if (crashEffect)
      Engine::Get().world.Instantiate(crashEffect, {me.x, 1.0f, me.z + depth / 3.0f}, kNoRotation);
    setBodyMaterial(blackMaterial);
    sideHitFlag = side;
    Log(side == kHitRight ? "RightSide" : "LeftSide");
    reportCrash();
  }
  PlayBankSound(&SoundBase::playerHitsObtacles);
}

// The pop-up also polls the two crash flags, which keeps a crash during a pause waiting.
void Player::reportCrash() {
  if (CrashedAlert::agent) CrashedAlert::agent->checkCrash();
}

void Player::setBodyMaterial(const MaterialPtr& material) {
  // Without a material the current look is kept, so an unset blackMaterial does not blank the car.
  if (!body || !material) return;
  if (auto* renderer = body->gameObject().GetComponent<MeshRenderer>())
    renderer->material = material;
}

void Player::spawnDash(glm::vec3 at) {
  if (dashEffectPrefab)
    Engine::Get().world.Instantiate(dashEffectPrefab, at, kNoRotation, &transform());
}

Routine Player::ResetReduceHealth() {
  Log("ResetReduceHealth");
  co_await Wait(1.0);
  reduceHealth = false;
  isCrashed = false;
  setBodyMaterial(actualMaterials);
  Log("Reset");
}

void Player::restartResetReduceHealth() {
  // The old timer has to go first: left running, it would clear the flags before the new hit's
  // full second is over.
  StopRoutine(coResetReduceHealth);
  coResetReduceHealth = StartRoutine(ResetReduceHealth());
}

Routine Player::pauseGame() {
  co_await Wait(0.18);
  if (ButtonResponderPause::agent) ButtonResponderPause::agent->pauseGame();
}

}  // namespace game
