// The car the player drives. It stays near z = 0 and only moves sideways while the road
// scrolls by its forward speed. It turns the race controller's control values into speed,
// steering, pitch and roll, burns fuel and nitro, plays the engine (and, on a police car, the
// siren), decides what every contact does (other cars, roadside objects, pick-ups) and sets
// its end-of-race code `reached`.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "game/actors/Vehicle.h"

namespace engine {
class AudioSource;
class Collider;
class ParticleSystem;
}  // namespace engine

namespace game {

class Opponent;

// What one accelerating frame below or at top speed adds to the forward speed s, in units of
// the car's acceleration: the speed bands of each game type (Smash & Crash pulls hard low down
// and crawls near the top).
float SpeedBandStep(int gameType, float s, float maxSpeed);

// The end code a car that is racing with code `reached` takes this frame: 2 once stopped with
// an empty tank; once stopped after a knock-out 3, or in Cop Pursuit -4, or in Smash & Crash
// -4 with no time left and -5 with time left. A code once set stays.
int PlayerEndCode(int reached, int gameType, float s, float fuel, int isKnockedOut, float gameTime);

class Player : public Vehicle {
 public:
  // sideHitFlag values.
  static constexpr int kNoSideHit = 0;
  static constexpr int kHitRight = 1;
  static constexpr int kHitLeft = -1;
  static constexpr int kResumedRight = 2;
  static constexpr int kResumedLeft = -2;
  static constexpr int kRecovering = 3;
  // opponentHitFlag values.
  static constexpr int kNoOpponentHit = 0;
  static constexpr int kHealthGone = 1;
  static constexpr int kHealthResumed = 2;
  // verFlag values.
  static constexpr int kNoseDipped = -1;
  static constexpr int kLevel = 0;
  static constexpr int kNoseRaised = 1;
  static constexpr int kLevelledAfterPullAway = 2;
  static constexpr int kBumping = 100;

  int number = 1;                 // selects the stored upgrade keys
  engine::Transform* body = nullptr;  // its mesh's material shows the crash state
  // yaws with the steering, spins back after a roadside crash
  engine::Transform* innerCar = nullptr;
  engine::Template coinEffectPrefab;
  engine::Template fuelEffectPrefab;
  engine::Template nitroEffectPrefab;
  engine::Template dashEffectPrefab;
  engine::ParticleSystem* leavesRight = nullptr;
  engine::ParticleSystem* leavesLeft = nullptr;
  engine::ParticleSystem* dustRight = nullptr;
  engine::ParticleSystem* dustLeft = nullptr;
  engine::Transform* nitroEffect = nullptr;
  engine::ParticleSystem* speedLineEffect = nullptr;
  engine::AudioSource* carSound = nullptr;  // made at start
  engine::AudioClip carEffect;
  engine::AudioSource* sirenSound = nullptr;  // made at start, Cop Pursuit only
  engine::AudioClip sirenEffect;
  engine::GameObject* tempObject = nullptr;  // pivot whose x rotation is the body's pitch
  int verFlag = kLevel;
  int sideHitFlag = kNoSideHit;
  int opponentHitFlag = kNoOpponentHit;
  int fuelLowFlag = 0;
  float rotY = 0.0f;  // steering yaw, -10..10 degrees
  engine::Template crashEffect;
  engine::Transform* blades = nullptr;  // kept only in Smash & Crash
  engine::MaterialPtr blackMaterial;
  engine::MaterialPtr actualMaterials;
  bool reduceHealth = false;  // a car-to-car hit cannot cost health again yet
  engine::RoutineHandle coResetReduceHealth;
  bool isCrashed = false;  // every contact is ignored until the health reset

  // Registers as GamePlay::player when it wakes.
  Player();

  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnDestroy() override;

  void manageSpeed();
  void manageSteering();
  void manageLimits();
  // x within [minX - 1, maxX + 1].
  bool isInLimits(const engine::Transform& t) const;
  // One car behind the other rather than side by side.
  bool isVertical(const engine::Transform& plr, const engine::Transform& opp) const;
  // One second after a hit (or after resuming from the crash pop-up) the car takes contacts
  // again and loses its burnt look.
  engine::Routine ResetReduceHealth();
  // Stops a pending health reset and starts a new one.
  void restartResetReduceHealth();
  // Opens the pause screen 0.18 s later.
  engine::Routine pauseGame();

 private:
  void manageSounds();
  void recoverFromSideHit();
  void applyCommonTail();
  void levelPitchAfterBump(float noseDegrees);
  void hitOpponent(Opponent& opp);
  void hitRoadObject(engine::GameObject& object);
  void setBodyMaterial(const engine::MaterialPtr& material);
  void spawnDash(glm::vec3 at);
  // Opens the crash pop-up, when the race has one.
  void reportCrash();

  engine::SceneSingleton<Player> playerSlot_;
};

}  // namespace game
