// A level button on the level screen: shows its level locked or open, with its map, badges,
// score and full-score star; a tap on an open level starts it through the showroom, a tap on
// a locked one shows a notice. The button of the level just finished replays its badges and
// score before the next level unlocks.
#pragma once

#include <vector>

#include "engine/core/Routine.h"
#include "game/ads/RewardedLevelButton.h"
#include "game/race/ButtonListener.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class ButtonResponderLevels : public ButtonListener, public RewardedLevelButton {
 public:
  int buttonNumber = 0;  // the level
  engine::Image* mapIcon = nullptr;
  engine::Image* mapBg = nullptr;
  std::vector<engine::Image*> badgeIcons;  // three slots
  engine::GameObject* scoreLabelSet = nullptr;
  engine::GameObject* levelLockedSet = nullptr;
  engine::Text* levelNumberLabel = nullptr;
  engine::Text* scoreLabel = nullptr;
  engine::GameObject* fullScoreStar = nullptr;
  engine::GameObject* watchVideoButton = nullptr;
  int islevelUnlocked = 0;

  ButtonResponderLevels() { scaleOnHold = true; }
  void OnStart() override;
  void OnUpdate() override;
  void OnButtonDown() override {}
  void OnButtonClicked() override { respondToButtonClick(); }

  void respondToButtonClick();
  void unlockLevel();
  engine::Routine animateLevelBadgesAndUnlockLevel();
  void playBadgeSound();
  void WatchVideoAd();
  // A rewarded video unlocked this level (its rank key is already stored): shown open.
  void OnRewaredAdUnlockLevel() override;

 private:
  void setUp();
  void showScoreAndBadges(int gameType);
  void showBadgeSlots(bool shown);
  engine::Routine animateBadge(int slot, float from);
};

// The watch-video button on a locked level's button.
class WatchVideoButton : public ButtonListener {
 public:
  ButtonResponderLevels* level = nullptr;
  void OnButtonClicked() override {
    if (level) level->WatchVideoAd();
  }
};

}  // namespace game
