// The rules that make the four game types differ: the knock-out label, the last-place alert,
// the low-time warning, the per-frame pursuit and smash rules, the win orbit and sequence,
// and the takedown pop-up.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/Opponent.h"
#include "game/actors/RollOn.h"
#include "game/race/GamePlay.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundBase.h"
#include "game/widgets/UIBlink.h"

namespace game {

using namespace engine;

namespace {
// GamePlayTakedown.cpp holds its own copy of this number, which decides the win. Change both
// together, or the pop-up text and the end of the race will disagree.
constexpr int kTakedownsToWin = 5;
constexpr float kLowTimeSeconds = 10.0f;
}  // namespace

void GamePlay::popUpKOLabel() {
  if (!koLabelPrefab || gamePlayCanvases.empty() || !gamePlayCanvases[0]) return;
  GameObject* label = Engine::Get().world.Instantiate(koLabelPrefab);
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  // A canvas's world units are screen pixels.
  label->transform().setPosition({w * 0.5f, h * 0.85f, 0.0f});
  label->transform().SetParent(gamePlayCanvases[0], true);
  // The label is sized for a screen 768 pixels high: at 1080 it grows by about 1.41.
  label->transform().localScale *= h / 768.0f;
  Text* text = label->GetComponentInChildren<Text>(true);
  if (!text) return;
  if (player && player->isKnockedOut == 1) {
    text->text = "knocked-out";
    text->color = {1, 0, 0, 1};
  } else {
    // totalOpponents is already one down: this shows the field before the knock-out.
    text->text = "opponent " + std::to_string(totalOpponents + 1) + " knocked-out";
    text->color = {0, 1, 0, 1};
  }
}

void GamePlay::managePositionAlert() {
  if (!player) return;
  // The field is the player plus totalOpponents cars, so with 5 opponents rank 6 is last. Each
  // knock-out that lowers totalOpponents moves the last place up with it.
  const bool last = player->rank == totalOpponents + 1;
  for (Image* alert : {positionAlert, positionAlertBg}) {
    if (!alert) continue;
    auto* blink = alert->GetComponent<UIBlink>();
    if (last) {
      // The blinker is added only when there is none, so repeated calls while the player stays
      // last don't stack several on one image.
      if (!blink) alert->gameObject().AddComponent<UIBlink>();
    } else {
      if (blink) GameObject::Destroy(blink);
      alert->setEnabled(false);
    }
  }
}

// Warns once when gameTime falls to 10 seconds or less, with fuelLowFlag as the latch that stops
// the text and sound from repeating. A label already showing another message holds the warning
// back until it is free. If gameTime climbs above 10 again while the label is up, the label is
// hidden.
void GamePlay::manageLowTime() {
  if (!player || !popUpLabel) return;
  const bool showing = popUpLabel->gameObject().activeSelf();
  if (gameTime <= kLowTimeSeconds) {
    if (!showing && player->fuelLowFlag == 0) {
      popUpLabel->text = "Time's up";
      popUpLabel->gameObject().SetActive(true);
      player->fuelLowFlag = 1;
      PlayBankSound(&SoundBase::fuelLow);
    }
  } else if (player->fuelLowFlag == 1 && showing) {
    popUpLabel->gameObject().SetActive(false);
  }
}

void GamePlay::manageHPType() {
  if (!player) return;
  if (oppSpawnFlag == 1) {
    // enableSpawningOpponents raises the flag to 1. Moving it on to 2 here keeps the next frames
    // from starting the fly-by again.
    oppSpawnFlag = 2;
    StartRoutine(spawnOneOpponent());
  }
  auto* target = targetOpponent ? targetOpponent->gameObject().GetComponent<Opponent>() : nullptr;
  // spawnOneOpponent sets 2 for its fly-by and focusDamagedOpponent sets 3 for a takedown; both
  // put 0 back when the camera returns. Only 2 forces the crawl on each frame.
  if (speedFlag != 0) {
    // A camera sequence runs: no steering, both cars crawl while the camera watches the target.
    inputHorizontal = 0.0f;
    if (speedFlag == 2) {
      player->speed.z = 0.3f;
      if (target) target->speed.z = 0.3f;
    }
    // While the target is in the air the crawl applies under either flag. A non-null roll implies
    // a non-null target, so target needs no test of its own inside.
    const RollOn* roll = target ? target->GetComponent<RollOn>() : nullptr;
    if (roll && roll->isInAir == 1) {
      player->speed.z = 0.3f;
      target->speed.z = 0.3f;
    }
    // This overwrites the camera's rotation on each frame of a sequence, which is why both
    // sequences save the rotation beforehand and restore it after clearing speedFlag.
    if (targetOpponent) transform().LookAt(targetOpponent->position());
  }
  manageLowTime();
  if (opponentBackPointer) {
    const bool behind = target &&
                        target->transform().position().z < player->transform().position().z &&
                        target->health > 0.0f;
    opponentBackPointer->gameObject().SetActive(behind);
    if (behind) {
      // Only x is taken from the target: the marker slides sideways to show which side it is on
      // and keeps its own height and depth.
      glm::vec3 p = opponentBackPointer->position();
      p.x = target->transform().position().x;
      opponentBackPointer->setPosition(p);
    }
  }
  if (winFlag == 1) winOrbit();
}

void GamePlay::manageSmashAndCrash() {
  if (!player) return;
  manageLowTime();
  // displaySmashCrashStats raises winFlag as its first step, which closes this test so that the
  // celebration runs once. With toBeDestroyed at 0 the goal counts as met straight away.
  if (totalDestroyed >= toBeDestroyed && winFlag == 0) StartRoutine(displaySmashCrashStats());
  if (winFlag == 1) {
    inputHorizontal = 0.0f;
    winOrbit();
  }
  if (player->isKnockedOut == 1) inputHorizontal = 0.0f;
}

void GamePlay::winOrbit() {
  if (!player) return;
  inputVertical = 1.0f;
  Transform& car = player->transform();
  // The turn is one degree per call and not scaled by frame time, so a full circle takes 360
  // calls, or 6 seconds at 60 frames a second.
  car.Rotate({0, 1, 0}, 1.0f, Transform::Space::World);
  if (directionalLight) {
    glm::vec3 sun = directionalLight->eulerAngles();
    // Only the light's heading follows the car, so the car stays lit from the same side as it
    // turns, while the light's height is kept.
    sun.y = car.eulerAngles().y;
    directionalLight->setEulerAngles(sun);
  }
  // The camera rides on the car: it circles with it and slowly backs away.
  transform().localPosition.z -= 0.002f;
}

// The bursts come at 0, 0.5, 1 and 1.5 seconds. The last has no half-second wait after it, so
// kGoalReached is set 2.5 seconds after the start, and winOrbit turns the car in the meantime.
Routine GamePlay::displaySmashCrashStats() {
  winFlag = 1;
  for (int burst = 1; burst <= 4; ++burst) {
    animateWinEffect();
    animateWinEffect();
    if (burst < 4) co_await Wait(0.5);
  }
  co_await Wait(1.0);
  if (player) player->reached = Vehicle::kGoalReached;
}

Routine GamePlay::showTakeDownPopUp() {
  if (!lapPopUpLabel) co_return;
  // focusDamagedOpponent has already counted the new takedown, so after the second one this reads
  // "Takedowns: 2" and "3 remaining".
  lapPopUpLabel->text = opponentsTakenDown == kTakedownsToWin
                            ? "All Takedowns Complete"
                            : "Takedowns: " + std::to_string(opponentsTakenDown) + "\n" +
                                  std::to_string(kTakedownsToWin - opponentsTakenDown) +
                                  " remaining";
  lapPopUpLabel->gameObject().SetActive(true);
  co_await Wait(3.0);
  if (lapPopUpLabel) lapPopUpLabel->gameObject().SetActive(false);
}

}  // namespace game
