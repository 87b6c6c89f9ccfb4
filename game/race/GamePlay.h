// The race controller, on the race camera: reads the chosen game type and level, sets the
// race up (road, cars, coins, checkpoints, per-type counters) and runs the frame loop that
// scrolls the road, ranks the cars, watches for the end of the race and bends the world.
// Every race object reads its fields through GamePlay::agent.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/tween/Easing.h"
#include "game/actors/Player.h"

namespace engine {
class BendController;
class Camera;
class Image;
class RawImage;
class Text;
}  // namespace engine

namespace game {

class GamePlay : public engine::Component {
 public:
  // The live race controller and the player's car.
  static GamePlay* agent;
  static Player* player;

  enum CONTROLS_TYPE { Touch = 0, Tilt = 1 };

  // raceStatus values.
  static constexpr int kWaiting = 0;
  static constexpr int kRacing = 1;
  static constexpr int kFinished = 2;

  // Configuration and references (scene values).
  bool animateCamera = true;
  CONTROLS_TYPE control_type = Tilt;
  int totalOpponents = 0;
  int extraOpponents = 0;
  int totalCheckpoints = 0;
  std::vector<glm::vec4> colors;
  std::vector<std::string> colorNames;
  std::vector<engine::Transform*> gamePlayCanvases;
  engine::Transform* gameOverCanvas = nullptr;
  engine::Transform* directionalLight = nullptr;
  engine::Text* popUpLabel = nullptr;
  engine::Text* positionPopUpLabel = nullptr;
  engine::Text* lapPopUpLabel = nullptr;
  engine::Text* lapLabelInfo = nullptr;
  engine::Text* smashCountHelp = nullptr;
  engine::Image* positionAlert = nullptr;
  engine::Image* positionAlertBg = nullptr;
  engine::Image* whiteAlertBg = nullptr;
  engine::Transform* opponentBackPointer = nullptr;
  engine::RawImage* targetIndicator = nullptr;
  std::vector<engine::TexturePtr> targetIndicators;
  std::vector<engine::Template> opponentPrefabs;  // 0..7 opponents, 8 on traffic
  engine::Template signBoardPrefab;
  engine::Template checkpointPrefab;
  engine::Template koLabelPrefab;
  engine::Template winEffect;
  engine::Transform* pointer = nullptr;
  engine::Transform* rankLineParent = nullptr;
  engine::Template rankLine;
  engine::Template rankDot;
  engine::Transform* lapArch = nullptr;
  engine::MaterialPtr skyMaterial;
  engine::BendController* controller = nullptr;
  float minX = -7.0f;
  float maxX = 7.0f;
  engine::GameObject* opponentsParent = nullptr;
  engine::GameObject* signBoardsParent = nullptr;

  // Race state.
  int gameType = 0;
  int currentLevel = 0;
  int raceStatus = kWaiting;
  int isPaused = 0;
  int lapLength = 0;
  int totalLaps = 1;
  int nextLapEnd = 0;
  int roadBlockNumber = 0;
  float bendStartDistance = 0.0f;
  float bendEndDistance = 0.0f;
  float bendAngle = 0.0f;
  float bend = 0.0f;
  float levelSpeed = 0.0f;
  float gameTime = 0.0f;
  float inputVertical = 0.0f;
  float inputHorizontal = 0.0f;
  float inputRLButtons = 0.0f;
  int inputFlag = 0;
  float handlingMultiplier = 1.0f;
  float brakeMultiplier = 1.0f;
  float fuel = 105.0f;
  float health = 2.0f;
  float actualHealth = 2.0f;
  float nitro = 0.0f;
  int nitroCount = 0;
  int coinsCollected = 0;
  int totalCoins = 0;
  int previousRank = 0;
  int previousLap = 0;
  int knockOutFlag = 0;
  int toBeDestroyed = 0;
  int totalDestroyed = 0;
  int targetColor = 0;
  int oppSpawnFlag = 0;
  int opponentsTakenDown = 0;
  int speedFlag = 0;
  int winFlag = 0;
  engine::Transform* targetOpponent = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Cars other than the player, in creation order.
  std::vector<Vehicle*> opponents() const;
  // Length of one road piece along z and the live pieces, back to front.
  float roadPieceLength() const { return roadPieceLength_; }
  engine::GameObject* road_111() const { return road_111_; }
  engine::GameObject* road_222() const { return road_222_; }
  engine::GameObject* road_333() const { return road_333_; }

  // Scrolls the road and the arch by the player's speed and recycles pieces left behind.
  void moveRoads();
  void setInputs();  // the controls: tilt or steering buttons on a phone, keys on a desktop
  // Sets up the bend loaded by the mini-map: its side, the world bend and its sign boards.
  void setBend();
  // A car reached a gate first, or finished in Knock-Out: the last car is to go.
  void knockOutLastOne();
  // Two celebration effects around the player's car.
  void animateWinEffect();
  // Smash & Crash pop-ups: the goal and progress, or a car of the wrong colour.
  engine::Routine showSmashedPopUp();
  engine::Routine showWrongSmashedPopUp();
  // "Smashed N <colour> cars \n M remaining".
  std::string smashCounterText() const;

  // Cars other than the player: the starting grid and its mini-map dots; in Cop Pursuit the
  // hiding, the traffic stream, the first-target timer and the target fly-by.
  void createOpponents();
  void hideOpponents();
  engine::Routine spawnTraffic();
  engine::Routine enableSpawningOpponents();
  engine::Routine spawnOneOpponent();
  // Mode rules: the knock-out label, the last-place alert, the per-frame pursuit and smash
  // rules, the win orbit and the mode pop-ups.
  void popUpKOLabel();
  void managePositionAlert();
  void manageHPType();
  void manageSmashAndCrash();
  void manageLowTime();
  void winOrbit();
  engine::Routine displaySmashCrashStats();
  engine::Routine showTakeDownPopUp();
  // The camera's takedown sequence on a wrecked pursuit target.
  engine::Routine focusDamagedOpponent();
  // Camera: the zoom with the accelerator, the intro flight and the development shake.
  void setCamera();
  void animateCameraAtBeginning();
  void shakeCamera();
  // Display: the position and lap pop-ups (restarted on each change), the floating marker
  // over car t and the Smash & Crash target line.
  engine::Routine showPositionPopUp();
  engine::Routine showLapPopUp();
  void restartPositionPopUp();
  void restartLapPopUp();
  void setPointer(engine::Transform* t);
  void ShowTargetOppInfo();

 private:
  void applyGameTypeSettings();
  void buildRoads();
  engine::GameObject* buildRoadPiece(int templateIndex, glm::vec3 position);
  void placeCoinsAndCheckpoints();
  void setRanks();
  void checkWhetherReached();
  void updateBendProgress();
  engine::Routine hideLevelLabel();
  engine::Routine startMusicAndBends();
  // The end both smash pop-ups share: the lap pop-up label, already written, scales in with
  // the given easing and hides 3 s later.
  engine::Routine popUpLapLabel(engine::Ease ease);

  glm::vec3 lapPopUpLabelScale{1.0f};
  float lastKeyVertical_ = 0.0f;
  engine::GameObject* road_111_ = nullptr;
  engine::GameObject* road_222_ = nullptr;
  engine::GameObject* road_333_ = nullptr;
  float roadPieceLength_ = 0.0f;
  engine::Camera* camera_ = nullptr;
  float zoomValue = 0.0f;
  engine::RoutineHandle positionPopUpRoutine_;
  engine::RoutineHandle lapPopUpRoutine_;
  engine::SceneSingleton<GamePlay> agentSlot_{agent};
};

}  // namespace game
