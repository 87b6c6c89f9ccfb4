/*
 * Runs one race from set-up to finish. Awake reads the level, controls and game type from the
 * preferences and loads the theme scene; Start applies the rules of the game type, then builds the
 * road, the opponents and the coins. From then on Update drives the frame in a fixed order: clock,
 * road, inputs, camera, ranks, finish, bends. The road and the lap arch are moved towards the car
 * by its speed, while progress is measured by the player's distance. raceStatus steers it all: it
 * starts as kWaiting, becomes kRacing at set-up in pursuit and Smash & Crash or through the
 * countdown otherwise, and ends as kFinished.
 */
#include "game/race/GamePlay.h"

#include <cmath>
#include <sstream>

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Analytics.h"
#include "engine/render/BendController.h"
#include "engine/render/Camera.h"
#include "engine/store/Store.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalGradientEffect.h"
#include "game/actors/Vehicle.h"
#include "game/ads/AdsHandler.h"
#include "game/ads/JCBridge.h"
#include "game/garage/OppTextureManager.h"
#include "game/menus/ThemeHolder.h"
#include "game/race/BendSchedule.h"
#include "game/race/MapManager.h"
#include "game/race/RaceRules.h"
#include "game/race/RaceUpdateOrder.h"
#include "game/results/RaceCompletedStats.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundBase.h"

namespace game {

using namespace engine;

GamePlay* GamePlay::agent = nullptr;
Player* GamePlay::player = nullptr;

namespace {
// Scene references may be left unset, so showing or hiding a null one does nothing.
void SetShown(Transform* t, bool shown) {
  if (t) t->gameObject().SetActive(shown);
}
template <class T>
void SetShown(T* graphic, bool shown) {
  if (graphic) graphic->gameObject().SetActive(shown);
}
}  // namespace

void GamePlay::Awake() {
  setExecutionOrder(race_order::kRaceController);
  camera_ = gameObject().GetComponent<Camera>();
  currentLevel = PlayerPrefs::GetInt(kSelectedLevel);
  Time::setTargetFrameRate(60);
  const std::string theme = "ThemeHolder_" + std::to_string(currentLevel);
  if (!Engine::Get().scenes.HasScene(theme)) {
    Application::Fail("race: there is no theme scene '" + theme + "' for level " +
                      std::to_string(currentLevel));
  } else {
    Engine::Get().scenes.LoadSceneAdditive(theme);
  }
  control_type = PlayerPrefs::GetInt(kControlsType) == kControlsTilt ? Tilt : Touch;
  gameType = PlayerPrefs::GetInt(kGameType);
  // Zero checkpoints make the loop in placeCoinsAndCheckpoints place none outside Knock-Out.
  if (gameType != kGameTypeKnockOut) totalCheckpoints = 0;
  agentSlot_.Claim(this);
  raceStatus = kWaiting;
  isPaused = 0;
  controller = gameObject().GetComponent<BendController>();
  opponentsParent = GameObject::Create("Opponents");
  signBoardsParent = GameObject::Create("SignBoards");
  if (popUpLabel) popUpLabel->text = "Level " + std::to_string(currentLevel);
  SetShown(whiteAlertBg, false);
  StartRoutine(hideLevelLabel());
  OppTextureManager::textureNumber = 0;
  Log("control_type -----  ", static_cast<int>(control_type));
}

Routine GamePlay::hideLevelLabel() {
  co_await Wait(3.5);
  SetShown(popUpLabel, false);
}

void GamePlay::Start() {
  MapManager* map = MapManager::agent;
  Analytics::Progression(ProgressionStatus::Start, "gameType " + std::to_string(gameType) +
                                                       "LevelStart_" +
                                                       std::to_string(currentLevel));
  SetShown(gameOverCanvas, false);
  // Stored before applyGameTypeSettings, which starts the target pop-up in Smash & Crash:
  // popUpLapLabel sets the scale to zero and grows the label back to this value.
  if (lapPopUpLabel) lapPopUpLabelScale = lapPopUpLabel->transform().localScale;
  SetShown(smashCountHelp, false);

  applyGameTypeSettings();

  fuel = 105.0f;
  health = actualHealth = gameType == kGameTypeSmashAndCrash ? 3.0f : 2.0f;
  Log("Hea ", health);
  for (Transform* canvas : gamePlayCanvases) SetShown(canvas, true);

  if (skyMaterial) {
    skyMaterial->mainTextureOffset = {0.0f, skyMaterial->mainTextureOffset.y};
    if (ThemeHolder::agent) skyMaterial->mainTexture = ThemeHolder::agent->skyTexture;
  }

  buildRoads();
  createOpponents();

  if (rankLine && rankLineParent && player) {
    GameObject* marker = Engine::Get().world.Instantiate(rankLine, rankLineParent);
    if (auto* rect = marker->GetComponent<RectTransform>()) {
      rect->setAnchoredPosition({5.0f, -300.0f});
      rect->sizeDelta.x *= 2.0f;
    }
    if (auto* image = marker->GetComponent<Image>()) image->color = {0, 1, 0, 1};
    player->rankLine = marker;
  }

  if (gameType == kGameTypeCopPursuit) {
    hideOpponents();
    StartRoutine(spawnTraffic());
  }
  // The camera is this object: it follows the car whether or not the world bends.
  if (player) transform().SetParent(&player->transform(), true);

  // Has to follow buildRoads, which works out the lapLength that the coins and checkpoints are
  // spread over. The map is tested here because the method uses it without a test of its own.
  if (map) placeCoinsAndCheckpoints();
  if (animateCamera) animateCameraAtBeginning();
  StartRoutine(startMusicAndBends());
  JCBridge::LaunchAdBannerBottom();
  Log("gameType ", gameType);
}

// Sets the rules in which the game types differ, before Start builds anything from them. Pursuit
// and Smash & Crash have no countdown, so they go straight to kRacing, skip the camera intro and
// hide the lap arch; their 100 laps keep the lap count from mattering much. Rally and Knock-Out
// run one lap and stay in kWaiting until the countdown ends.
void GamePlay::applyGameTypeSettings() {
  MapManager* map = MapManager::agent;
  const bool pursuit = gameType == kGameTypeCopPursuit;
  const bool smash = gameType == kGameTypeSmashAndCrash;
  totalLaps = pursuit || smash ? 100 : 1;
  if (pursuit) {
    totalOpponents = 5;
    extraOpponents = 2;
  }
  if (smash) totalOpponents = 10;
  const int smashCount = map ? map->smashCount : 5;
  // Smash & Crash allows 20 seconds for each car to smash, so 5 cars give 100 seconds; pursuit has
  // a fixed 300.
  gameTime = pursuit ? 300.0f : smash ? 20.0f * smashCount : 0.0f;
  if (pursuit) {
    raceStatus = kRacing;
    Log("raceStatus ", raceStatus);
  }
  if (smash) {
    Log("raceStatus ", raceStatus);
    raceStatus = kRacing;
  }
  if (pursuit || smash) animateCamera = false;
  if (pursuit) StartRoutine(enableSpawningOpponents());
  if (!pursuit) {
    SetShown(targetIndicator, false);
    SetShown(opponentBackPointer, false);
  }
  if (pursuit || smash) SetShown(lapArch, false);
  if ((pursuit || smash) && lapPopUpLabel) {
    if (pursuit) SetShown(lapPopUpLabel, false);
    lapPopUpLabel->fontSize = static_cast<int>(lapPopUpLabel->fontSize * 0.75f);
    // The smash pop-ups show the called-out colour, which a gradient would paint over.
    if (smash)
      if (auto* gradient = lapPopUpLabel->GetComponent<VerticalGradientEffect>())
        gradient->setEnabled(false);
  }
  if (smash) {
    toBeDestroyed = smashCount;
    totalDestroyed = 0;
    targetColor = map ? map->smashColor : 1;
    // Started once the target numbers, the colour and gameTime are set, since the pop-up puts them
    // into its text.
    StartRoutine(showSmashedPopUp());
    // Doubles the sideways pull that updateBendProgress applies in bends.
    handlingMultiplier *= 2.0f;
  }
}

// Needs a theme and an index within its road prefabs; buildRoads and moveRoads both check for an
// empty or absent list before they call it.
GameObject* GamePlay::buildRoadPiece(int templateIndex, glm::vec3 position) {
  const auto& prefabs = ThemeHolder::agent->roadPrefabs;
  return Engine::Get().world.Instantiate(prefabs[templateIndex], position, glm::quat(1, 0, 0, 0));
}

// Lays three pieces in a row: road_333_ behind, road_111_ starting at the lap arch and road_222_
// ahead, overlapping by 0.3 to hide the seams. With the arch at z 0 and pieces 200 long they stand
// at -99.7, 100 and 299.7. On the early return the pieces stay null, and moveRoads then does
// nothing.
void GamePlay::buildRoads() {
  ThemeHolder* theme = ThemeHolder::agent;
  MapManager* map = MapManager::agent;
  if (!theme || theme->roadPrefabs.empty() || !lapArch) {
    Log("race set-up: no theme or no lap arch; the road is not built");
    return;
  }
  const int n = static_cast<int>(theme->roadPrefabs.size());
  const auto nextTemplate = [&] {
    const int index = roadBlockNumber;
    if (++roadBlockNumber >= n) roadBlockNumber = 0;
    return index;
  };
  // The length can be measured only on a built piece, so the first one is made at the origin and
  // moved once its collider has given the length. The fraction is cut off, which keeps the cycle
  // below a whole number.
  road_111_ = buildRoadPiece(nextTemplate(), {0, 0, 0});
  auto* box = road_111_->GetComponent<BoxCollider>();
  roadPieceLength_ = box ? std::trunc(box->bounds().size().z) : 0.0f;
  const float L = roadPieceLength_;
  road_111_->transform().setPosition({0, 0, lapArch->position().z + L / 2});

  // The length of one pass through all the road templates, from which LapLengthFor works out the
  // lap together with the map's track length, or 4000 without a map.
  const int cycle = n * static_cast<int>(L);
  levelSpeed = map ? static_cast<float>(map->levelPlayerSpeed) : 0.0f;
  lapLength = LapLengthFor(map ? map->trackLength : 4000, cycle);
  nextLapEnd = lapLength;

  const glm::vec3 first = road_111_->transform().position();
  road_222_ = buildRoadPiece(nextTemplate(), {first.x, first.y, first.z - 0.3f + L});
  // The piece behind uses the last template, so the one after it, number 0, follows on as it does
  // whenever the sequence wraps round.
  road_333_ = buildRoadPiece(n - 1, {first.x, first.y, 0});
  auto* behindBox = road_333_->GetComponent<BoxCollider>();
  const float behindLength = behindBox ? std::trunc(behindBox->bounds().size().z) : L;
  road_333_->transform().setPosition({first.x, first.y, first.z + 0.3f - behindLength});
}

// Spreads the coin groups and then the checkpoints over the first lap, counting both from 1. The
// caller makes sure there is a map and a lapLength.
void GamePlay::placeCoinsAndCheckpoints() {
  MapManager* map = MapManager::agent;
  World& world = Engine::Get().world;
  const int m = static_cast<int>(map->coinSets.size());
  for (int i = 1; i <= m; ++i) {
    const float z = static_cast<float>(EvenLapSpot(lapLength, m, i));
    GameObject* group = world.Instantiate(map->coinSets[i - 1], {0, 0, z}, glm::quat(1, 0, 0, 0));
    Transform& t = group->transform();
    // The first child's tag stands for the whole group: if it is a coin, all the group's children
    // are added to totalCoins.
    if (t.childCount() > 0 && t.GetChild(0)->gameObject().CompareTag("Coin"))
      totalCoins += t.childCount();
  }
  if (!checkpointPrefab) return;
  for (int i = 1; i <= totalCheckpoints; ++i) {
    const float z = static_cast<float>(EvenLapSpot(lapLength, totalCheckpoints, i));
    world.Instantiate(checkpointPrefab, {0, 2.5f, z}, glm::quat(1, 0, 0, 0));
  }
}

Routine GamePlay::startMusicAndBends() {
  co_await Wait(0.1);
  if (MapManager::agent) MapManager::agent->loadNextBend();
  SoundBase* bank = SoundBase::Instance;
  if (!bank || !bank->raceMusic) co_return;
  if (AudioSource* source = bank->audio()) {
    source->clip = bank->raceMusic;
    source->loop = true;
    source->Play();
  }
}

void GamePlay::Update() {
  // The results screen's animation freezes the race.
  if (RaceCompletedStats::animating()) isPaused = 1;
  // Leaves before the clock step, so paused time is not taken off the race time.
  if (isPaused == 1) return;

  if (raceStatus == kRacing) {
    const ClockStep step = StepRaceClock(gameType, gameTime, Time::deltaTime(), winFlag);
    gameTime = step.gameTime;
    if (step.timeUp && player) player->isKnockedOut = 1;
  }
  // While waiting for the start the road stands still; after the finish it keeps scrolling
  // with the car.
  if (raceStatus != kWaiting) moveRoads();
  // Inputs are read while waiting too, but no longer after the finish, so the inputHorizontal that
  // checkWhetherReached sets to zero is not overwritten from here.
  if (raceStatus != kFinished) setInputs();
  setCamera();
  setRanks();
  // The end is seen after the ranking, so the results read this frame's position.
  checkWhetherReached();
  updateBendProgress();
  if (gameType == kGameTypeCopPursuit) manageHPType();
  if (gameType == kGameTypeSmashAndCrash) manageSmashAndCrash();
  if (Input::GetButtonDown("Jump")) shakeCamera();
}

// Moves the road by the car's speed, which counts as units per call and is not scaled by the frame
// time. Pieces left far behind are replaced by new ones in front, so three are enough for a track
// of any length.
void GamePlay::moveRoads() {
  if (!road_111_ || !road_222_ || !road_333_ || !lapArch) return;
  const float s = player ? player->speed.z : 0.0f;
  const float P = player ? player->distance : 0.0f;
  for (GameObject* piece : {road_111_, road_222_, road_333_})
    piece->transform().Translate({0, 0, -s}, Transform::Space::World);
  lapArch->Translate({0, 0, -s}, Transform::Space::World);

  glm::vec3 arch = lapArch->position();
  if (arch.z <= -10.0f) {
    // Once 10 units behind, the arch jumps ahead to the next lap end. At distance 15 with
    // nextLapEnd 4000 it goes to z 3985, and nextLapEnd becomes 4000 plus the lap length. Working
    // from the distance instead of the arch's old place keeps small errors from adding up over the
    // laps.
    arch.z = static_cast<float>(nextLapEnd) - P;
    lapArch->setPosition(arch);
    nextLapEnd += lapLength;
  }

  const int n = ThemeHolder::agent ? static_cast<int>(ThemeHolder::agent->roadPrefabs.size()) : 0;
  if (n == 0) return;
  const float L = roadPieceLength_;
  // Takes the piece by reference so that the member points at the new object once the old one is
  // destroyed. With a length of 200 a piece is replaced when its z falls below -300.
  const auto recycle = [&](GameObject*& piece, GameObject* front) {
    if (piece->transform().position().z >= -(L / 2 + 200.0f)) return;
    const glm::vec3 f = front->transform().position();
    GameObject::Destroy(piece);
    piece = buildRoadPiece(roadBlockNumber, {f.x, f.y, f.z + L - 0.3f});
    if (++roadBlockNumber >= n) roadBlockNumber = 0;
  };
  // Each piece has a fixed neighbour to be placed in front of. At the start road_333_ is the
  // rearmost and goes ahead of road_222_; next road_111_ goes ahead of road_333_, then road_222_
  // ahead of road_111_, and so on. Other pairs would put a new piece on top of a standing one.
  recycle(road_111_, road_333_);
  recycle(road_222_, road_111_);
  recycle(road_333_, road_222_);
}

// Hands the current bend to the bend controller and puts up its sign boards. The bend's angle and
// its start and end distances must be set before the call.
void GamePlay::setBend() {
  const BendSetup setup = SetUpBend(bendAngle, bend, minX, maxX);
  bend = setup.bend;
  if (controller) {
    controller->verticalStrength = 0.01f;
    controller->sidewaysStrength = bend;
  }
  const float P = player ? player->distance : 0.0f;
  // Subtracting the car's distance turns a place on the track into a world z: a bend starting at
  // 1500 with the car at 1200 begins at z 300.
  const float d1 = bendStartDistance - P;
  const float d2 = bendEndDistance - P;
  Log("bendStartDistance: ", (d1 + 100.0f + d2) * 0.5f);
  if (!signBoardPrefab) return;
  World& world = Engine::Get().world;
  const glm::quat facing =
      setup.boardX > 0 ? QuatFromEuler({0, 180, 0}) : glm::quat(1, 0, 0, 0);
  for (float z : SignBoardSpots(d1, d2))
    world.Instantiate(signBoardPrefab, {setup.boardX, 0, z}, facing,
                      signBoardsParent ? &signBoardsParent->transform() : nullptr);
}

// Takes the car through the current bend. Before the start it only updates the bias with the
// distance left. On reaching the start, bend drops to 0 at forward speed, and from the next frame
// the sign of the controller's sideways strength tells which side the bend is on. That strength
// then fades with the distance: for a bend from 1000 to 1500 it is 0.5 at 1250, or -0.5 on the
// left-hand side. Past the end its sign flips, which loads the next bend.
void GamePlay::updateBendProgress() {
  if (!player) return;
  const float P = player->distance;
  const float s = player->speed.z;
  const float M = player->maxSpeed;
  float S = controller ? controller->sidewaysStrength : 0.0f;
  const auto setBias = [&](float value) {
    if (controller) controller->bendBias = value;
  };
  const auto scrollSky = [&](float by) {
    if (skyMaterial) skyMaterial->mainTextureOffset.x += by;
  };
  // Pulls the car sideways by a share of dx that grows with its speed. At top speed and 60 frames
  // a second the share is 4/60, so a dx of 3 moves it 0.2. The test on M also keeps the division
  // from meeting a zero top speed, and the clamp keeps a long frame from moving the car further
  // than dx.
  const auto drift = [&](float dx) {
    if (raceStatus != kRacing || winFlag != 0 || M <= 0.0f) return;
    const float t = glm::clamp(Time::deltaTime() * 4.0f * s / M, 0.0f, 1.0f);
    glm::vec3 p = player->transform().position();
    p.x = glm::mix(p.x, p.x + dx, t);
    player->transform().setPosition(p);
  };
  const auto nextBend = [&] {
    if (MapManager::agent) MapManager::agent->loadNextBend();
    setBias(bendStartDistance - P);
    // S is written back to the controller at the end of the method, so it has to take the new
    // bend's value here; otherwise the spent strength of the old bend would replace it.
    S = bend;
  };

  if (bendStartDistance - P > 0.0f) {
    setBias(bendStartDistance - P);
    return;
  }
  const float span = bendEndDistance - bendStartDistance;
  // Right-hand side, then left-hand side: a bend loaded at the end of a right-hand one is
  // already seen by the left-hand steps of the same frame.
  if (bend > 0.0f) {
    // The bend has just been reached.
    bend = std::max(0.0f, -s / 50.0f);
    scrollSky(s / 1000.0f);
  } else if (bend == 0.0f && S > 0.0f) {
    S = (bendEndDistance - P) / span;
    scrollSky(s / 1000.0f);
    drift(handlingMultiplier);
    if (S < 0.0f) nextBend();
  }
  if (bend < 0.0f) {
    bend = std::min(0.0f, s / 50.0f);
    scrollSky(-s / 1000.0f);
  } else if (bend == 0.0f && S < 0.0f) {
    S = -(bendEndDistance - P) / span;
    scrollSky(-s / 1000.0f);
    drift(-handlingMultiplier);
    if (S > 0.0f) nextBend();
  }
  if (controller) controller->sidewaysStrength = S;
}

// Ranks all cars by distance first and lets the game type overrule the result afterwards. The
// ranks in others stand in the same order as cars, so both are walked with one index.
void GamePlay::setRanks() {
  if (!player) return;
  std::vector<Vehicle*> cars = opponents();
  std::vector<float> distances;
  for (Vehicle* car : cars) distances.push_back(car->distance);
  const Ranking ranking = RankByDistance(player->distance, distances);
  player->rank = ranking.player;
  for (size_t i = 0; i < cars.size(); ++i) cars[i]->rank = ranking.others[i];

  // A previousRank of 0 means no ranking has been stored yet. Taking over the first rank as it is
  // keeps the position pop-up from starting on the first frame.
  if (previousRank == 0) {
    previousRank = player->rank;
    SetShown(positionPopUpLabel, false);
  }
  if (gameType == kGameTypeRally || gameType == kGameTypeKnockOut) {
    if (player->rank != previousRank) {
      restartPositionPopUp();
      previousRank = player->rank;
    }
    if (player->lap != previousLap) {
      restartLapPopUp();
      previousLap = player->lap;
    }
  }
  if (gameType == kGameTypeKnockOut && raceStatus == kRacing) managePositionAlert();

  // Rank overrides of the game types.
  switch (gameType) {
    case kGameTypeRally:
    case kGameTypeKnockOut:
      // Set after the comparison with previousRank, which therefore keeps the rank by distance,
      // and running out of fuel does not set off a position pop-up by itself.
      if (player->reached == Vehicle::kOutOfFuel) player->rank = 10;
      break;
    case kGameTypeCopPursuit:
      // Distance does not decide these two game types: the player counts as 2 while the chase is
      // on, 1 once the goal is reached and 10 when the race is lost.
      player->rank = 2;
      if (targetOpponent)
        if (auto* target = targetOpponent->gameObject().GetComponent<Vehicle>()) target->rank = 1;
      if (player->reached == Vehicle::kTimeUp) player->rank = 10;
      if (player->reached == Vehicle::kGoalReached) player->rank = 1;
      break;
    case kGameTypeSmashAndCrash:
      player->rank = 2;
      if (player->reached == Vehicle::kTimeUp || player->reached == Vehicle::kBusted) {
        gameTime = 0.0f;
        player->rank = 10;
      }
      if (player->reached == Vehicle::kGoalReached) player->rank = 1;
      break;
    default:
      break;
  }
}

// Collected anew from the children of the opponents' parent on each call, so no list has to be
// updated when cars come or go. Children without a Vehicle are skipped.
std::vector<Vehicle*> GamePlay::opponents() const {
  std::vector<Vehicle*> cars;
  if (!opponentsParent) return cars;
  cars.reserve(opponentsParent->transform().children().size());
  for (Transform* child : opponentsParent->transform().children())
    if (auto* car = child->gameObject().GetComponent<Vehicle>()) cars.push_back(car);
  return cars;
}

// The win effect comes before the status test and so repeats in each frame after the finish in
// Rally and Knock-Out, two bursts at a time. The rest runs once, because raceStatus leaves kRacing
// there.
void GamePlay::checkWhetherReached() {
  if (!player || player->reached == Vehicle::kRacing) return;
  if (gameType == kGameTypeRally || gameType == kGameTypeKnockOut) {
    animateWinEffect();
    animateWinEffect();
  }
  if (raceStatus != kRacing) return;
  raceStatus = kFinished;
  inputHorizontal = 0.0f;
  for (Transform* canvas : gamePlayCanvases) SetShown(canvas, false);
  Log("gameOverCanvasgameOverCanvasgameOverCanvas");
  if (AdsHandler* ads = AdsHandler::instance) ads->DestroyBannerAd();
  SetShown(gameOverCanvas, true);
}

void GamePlay::knockOutLastOne() {
  knockOutFlag = 1;
  Log("knockOutLastOne...");
  PlayBankSound(&SoundBase::checkpoint);
}

// With 2 of 5 cars smashed the lines read "Smashed 2", the colour and "cars", then "3 remaining".
// A targetColor outside the list leaves the name blank.
std::string GamePlay::smashCounterText() const {
  const std::string colour =
      targetColor >= 1 && targetColor <= static_cast<int>(colorNames.size())
          ? colorNames[targetColor - 1]
          : "";
  return "Smashed " + std::to_string(totalDestroyed) + " " + colour + " cars \n" +
         std::to_string(toBeDestroyed - totalDestroyed) + " remaining";
}

// Picks the wording by state: "Busted" for a knocked-out player, the score once a car has been
// smashed, and the task with its time limit before that. A counter already on screen is brought up
// to date first, so it does not lag behind while the pop-up shows.
Routine GamePlay::showSmashedPopUp() {
  Log("showSmashedPopUp: ", player ? player->isKnockedOut : 0);
  const bool colourKnown = targetColor >= 1 && targetColor <= static_cast<int>(colors.size());
  if (gameType == kGameTypeSmashAndCrash && smashCountHelp &&
      smashCountHelp->gameObject().activeInHierarchy())
    smashCountHelp->text = smashCounterText();
  if (!lapPopUpLabel) co_return;
  if (colourKnown) lapPopUpLabel->color = colors[targetColor - 1];
  if (player && player->isKnockedOut == 1) {
    lapPopUpLabel->fontSize = static_cast<int>(lapPopUpLabel->fontSize * 1.5f);
    lapPopUpLabel->text = "Busted";
  } else if (totalDestroyed > 0) {
    lapPopUpLabel->text = totalDestroyed == toBeDestroyed
                              ? "Target\nAccomplished"
                              : "Smashed: " + std::to_string(totalDestroyed) + "\n" +
                                    std::to_string(toBeDestroyed - totalDestroyed) + " remaining";
  } else {
    std::ostringstream seconds;
    seconds << gameTime;  // 100 reads "100", fractions keep their decimals
    lapPopUpLabel->text = "Smash " + std::to_string(toBeDestroyed) + " " +
                          (colourKnown ? colorNames[targetColor - 1] : std::string()) +
                          " cars\n in " + seconds.str() + " seconds.";
  }
  co_await popUpLapLabel(Ease::easeOutBack);
  SetShown(smashCountHelp, false);
  if (gameType == kGameTypeSmashAndCrash && smashCountHelp) {
    // Runs after the pop-up has gone. The colour is read from the map again, as it may have
    // changed during the wait, and the counter takes both its name and its tint from the new
    // value.
    if (MapManager::agent) targetColor = MapManager::agent->smashColor;
    smashCountHelp->gameObject().SetActive(true);
    smashCountHelp->text = smashCounterText();
    if (targetColor >= 1 && targetColor <= static_cast<int>(colors.size()))
      smashCountHelp->color = colors[targetColor - 1];
  }
}

Routine GamePlay::showWrongSmashedPopUp() {
  Log("showSmashedPopUp: ", player ? player->isKnockedOut : 0);
  if (!lapPopUpLabel) co_return;
  lapPopUpLabel->color = {1, 0, 0, 1};
  lapPopUpLabel->text =
      "Wrong Smash!\n" + std::to_string(toBeDestroyed - totalDestroyed) + " remaining";
  co_await popUpLapLabel(Ease::easeOutElastic);
}

// Needs a label, which both callers check. The scale is set to zero before the label is switched
// on, so it does not flash at full size; the growth takes 0.7 of the 3 seconds it stays up.
Routine GamePlay::popUpLapLabel(Ease ease) {
  lapPopUpLabel->transform().localScale = glm::vec3(0.0f);
  lapPopUpLabel->gameObject().SetActive(true);
  Tween::ScaleTo(&lapPopUpLabel->gameObject(), lapPopUpLabelScale, 0.7f, {.ease = ease});
  co_await Wait(3.0);
  SetShown(lapPopUpLabel, false);
}

// Scatters the bursts at random around the car, up to 4 units to either side, 2 to 4.5 above and
// up to 3 ahead or behind, so repeated calls do not pile up in one spot.
void GamePlay::animateWinEffect() {
  if (!winEffect || !player) return;
  const glm::vec3 at = player->transform().position() +
                       glm::vec3(Random::Range(-4.0f, 4.0f), Random::Range(2.0f, 4.5f),
                                 Random::Range(-3.0f, 3.0f));
  Engine::Get().world.Instantiate(winEffect, at, glm::quat(1, 0, 0, 0));
}

}  // namespace game
