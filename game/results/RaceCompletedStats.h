// The results screen on the race's game-over canvas: once a race ends it rates the finish,
// stores the level's best position and score, unlocks the next level, pays the race's score
// into the coin total and animates it all: a badge with a star burst for the first three
// places, then the statistics boxes whose coins fly into the score while the numbers count
// up. While that animation runs it freezes the race and quiets the player's engine. It
// registers as RaceCompletedStats::agent when it wakes (the canvas is shown at the finish).
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/tween/Easing.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

struct RaceFigures;

class RaceCompletedStats : public engine::Component {
 public:
  static RaceCompletedStats* agent;

  // animationFlag values: the phases of the screen.
  static constexpr int kFadingIn = 0;
  static constexpr int kBadgeShown = 1;
  static constexpr int kStatisticsRunning = 2;
  static constexpr int kDone = 3;

  // Indices of statsBoxes and coinIcons.
  static constexpr int kTotalBox = 0, kPositionBox = 1, kCoinsBox = 2, kThirdBox = 3;
  static constexpr int kTotalCoinIcon = 4;

  // Scene values.
  engine::Image* background = nullptr;
  engine::Image* background222 = nullptr;
  engine::Text* headingLabel = nullptr;
  engine::Text* totalCoinsLabel = nullptr;
  engine::Transform* badge = nullptr;
  engine::Text* positionLabel = nullptr;
  engine::Text* suffixLabel = nullptr;
  engine::Image* smallBadge = nullptr;
  engine::Text* smallPositionLabel = nullptr;
  engine::Image* thirdIcon = nullptr;
  engine::Image* coinsBar = nullptr;
  engine::Image* fuelBar = nullptr;
  std::vector<engine::Transform*> statsBoxes;  // total, position points, coins, fuel or time
  std::vector<engine::Transform*> buttons;     // 0 the next button
  std::vector<engine::Transform*> coinIcons;   // 0 total, 1..3 boxes 1..3, 4 the coin total
  engine::Transform* bestStarIcon = nullptr;
  engine::Template starPrefab;
  engine::Template coinPrefab;
  std::vector<glm::vec4> starColors;       // per position 1..3
  std::vector<std::string> positionNames;  // per position 1..3
  std::vector<engine::SpritePtr> positionIcons;  // positions 1..3, then a lost race
  engine::SpritePtr clock;
  engine::SpritePtr secondsBar;
  engine::Text* mainScore = nullptr;
  engine::Text* mainScoreMaximum = nullptr;
  engine::Text* score_1 = nullptr;
  engine::Text* scoreMaximum_1 = nullptr;
  engine::Text* score_2 = nullptr;
  engine::Text* scoreMaximum_2 = nullptr;
  engine::Text* score_3 = nullptr;

  // State.
  int animationFlag = kFadingIn;
  glm::vec3 badgeActualScale{1.0f};
  glm::vec3 nextButtonPosition{0.0f};
  int rank = 0;
  int finalScore = 0;
  int maximumScore = 0;
  std::vector<int> positionScores{30, 20, 10};

  // A results screen exists and animates (animationFlag above 0).
  static bool animating();

  void Awake() override;
  void Start() override;
  void Update() override;

  void setPositionLabel();
  void animateBadge();
  void launchButton();
  void launchButtons();
  // The next button: badge phase → statistics; done → level selection; otherwise nothing.
  void respondToNextButton();
  void launchStats();

  engine::Routine NextLevelScreen();
  engine::Routine animate2DStars();
  // The statistics of each game type: one plan, the type's table of figures.
  engine::Routine launchStats_111();
  engine::Routine launchStats_222();
  engine::Routine launchStats_333();
  engine::Routine launchStats_444();

 private:
  RaceFigures figures() const;
  engine::Routine statistics();
  engine::Routine statisticsAfterBadge();
  void slideInBox(int box);
  void flyCoin(int fromIcon, int toIcon, float seconds, engine::Ease ease);
  void raiseButton(engine::Transform* button);
  int gameType_ = 0;
  int level_ = 0;
  int reached_ = 0;
  engine::SceneSingleton<RaceCompletedStats> agentSlot_{agent};
};

}  // namespace game
