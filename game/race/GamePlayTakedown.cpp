// The camera's takedown sequence in Cop Pursuit: it turns onto the wrecked target, counts the
// takedown and either brings in the next target or, at the fifth, wins the race.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RawImage.h"
#include "game/actors/Opponent.h"
#include "game/race/GamePlay.h"

namespace game {

using namespace engine;

namespace {
constexpr int kTakedownsToWin = 5;
}

Routine GamePlay::focusDamagedOpponent() {
  // Once the fifth takedown is counted, further wrecks are ignored, so the win sequence cannot
  // start twice.
  if (!player || opponentsTakenDown >= kTakedownsToWin) co_return;
  Transform& cam = transform();
  // Rotation and height are taken before speedFlag is set, while the camera still has its normal
  // pose.
  const glm::quat savedRotation = cam.localRotation;
  const float savedY = cam.position().y;
  Opponent* target = nullptr;
  if (opponentsParent && opponentsTakenDown < opponentsParent->transform().childCount())
    target = opponentsParent->transform()
                 .GetChild(opponentsTakenDown)
                 ->gameObject()
                 .GetComponent<Opponent>();
  if (target) {
    target->speedBackUp = target->speed.z;
    target->speed.z = 0.3f;
  }
  // With 3, manageHPType stops the steering and turns the camera to the target but leaves out the
  // constant crawl, so the target is slowed once above.
  speedFlag = 3;
  player->speedBackUp = player->speed.z;
  // Read before the count goes up, so the first takedown shows picture 0.
  if (targetIndicator && opponentsTakenDown < static_cast<int>(targetIndicators.size()))
    targetIndicator->texture = targetIndicators[opponentsTakenDown];
  opponentsTakenDown += 1;
  co_await Wait(2.0);
  if (!player) co_return;

  cam.localRotation = savedRotation;
  const glm::vec3 at = player->transform().position();
  cam.setPosition({at.x, savedY, at.z - 8.0f});
  StartRoutine(showTakeDownPopUp());
  player->speed.z = player->speedBackUp;
  speedFlag = 0;
  if (opponentsTakenDown == kTakedownsToWin) {
    winFlag = 1;
    for (int burst = 1; burst <= 4; ++burst) {
      animateWinEffect();
      animateWinEffect();
      // The longer last wait sets kGoalReached 3 seconds after the first burst.
      co_await Wait(burst < 4 ? 0.5 : 1.5);
    }
    if (player) player->reached = Vehicle::kGoalReached;
    Log("finish");
    co_await Wait(2.0);
  } else {
    co_await Wait(2.0);
  }
  // The count is already raised, so spawnOneOpponent picks the following child. At five nothing
  // more is brought in.
  if (opponentsTakenDown < kTakedownsToWin) StartRoutine(spawnOneOpponent());
}

}  // namespace game
