/*
 * Dresses one level button from the stored ranks and scores, and replays the result of the race
 * that unlocked a new level. setUp chooses between the locked look, the open look and the replay,
 * by the rank and the fresh-level key. The replay blocks input through
 * LevelsManager::animationFlag, shows badges, score and star in turn, then calls
 * scrollToNextLevel. When that scroll ends, LevelsManager calls unlockLevel on the fresh level's
 * button, which lifts the block. Taps read the stored rank again, not the look on screen.
 */
#include "game/menus/ButtonResponderLevels.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/Platform.h"
#include "engine/store/Store.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "game/ads/CSJSDelegate.h"
#include "game/ads/RewardVideoHandler.h"
#include "game/menus/LevelRules.h"
#include "game/menus/LevelsManager.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundBase.h"

namespace game {

using namespace engine;

namespace {

void Show(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// The theme lock belongs to LevelsManager and is shared by the level buttons, so it is reached
// through the agent.
void ShowThemeLock(bool shown) {
  if (LevelsManager* levels = LevelsManager::agent; levels && levels->themeLock)
    levels->themeLock->gameObject().SetActive(shown);
}

}  // namespace

void ButtonResponderLevels::OnStart() {
  setUp();
}

// Also runs again after a rewarded unlock, so both looks set what the other may have left behind.
// An invalid game type leaves the button untouched.
void ButtonResponderLevels::setUp() {
  const int gameType = PlayerPrefs::GetInt(kGameType);
  if (!IsGameType(gameType)) return;
  LevelsManager* levels = LevelsManager::agent;
  const int level = buttonNumber;
  const int fresh = PlayerPrefs::GetInt(kFreshLevelUnlocked);

  if (level == 1) Show(watchVideoButton, false);
  // Game types count from 1 and the colours from 0, so type 1 takes borderColors[0]. A type
  // without a colour keeps the outline as it was.
  if (levels && static_cast<size_t>(gameType - 1) < levels->borderColors.size())
    if (auto* edge = gameObject().GetComponent<Outline>())
      edge->effectColor = levels->borderColors[gameType - 1];
  // Level 1 needs no unlocking: whichever button runs first stores it as open, before its own rank
  // is read below.
  if (PlayerPrefs::GetInt(RankKey(gameType, 1)) == kRankLocked)
    PlayerPrefs::SetInt(RankKey(gameType, 1), kRankUnlocked);
  if (levelNumberLabel) levelNumberLabel->text = std::to_string(level);

  const int rank = PlayerPrefs::GetInt(RankKey(gameType, level));
  if (rank == kRankLocked || fresh == level) {
    // The fresh level keeps the locked look until the replay opens it.
    ShowThemeLock(false);
    // Only Rally shows the lock set; the other game types show the locked state through the map
    // icon and background.
    Show(levelLockedSet, gameType == kGameTypeRally);
    Show(scoreLabelSet, false);
    Show(fullScoreStar, false);
    showBadgeSlots(false);
    if (mapIcon && levels) mapIcon->sprite = levels->lockTexture;
    if (mapBg) {
      mapBg->sprite = nullptr;
      if (levels) mapBg->color = levels->mapBgColor;
    }
    return;
  }

  // Stops OnUpdate from bringing the watch-video button back on an open level.
  islevelUnlocked = 1;
  Show(watchVideoButton, false);
  Show(scoreLabelSet, true);
  if (mapIcon && levels && static_cast<size_t>(level - 1) < levels->mapTextures.size())
    mapIcon->sprite = levels->mapTextures[level - 1];
  Show(levelLockedSet, false);
  ShowThemeLock(false);
  if (mapBg) {
    if (levels) mapBg->sprite = levels->mapBgTexture;
    // White clears the mapBgColor tint that the locked look may have left.
    mapBg->color = glm::vec4(1.0f);
  }
  // The level before the fresh one plays the replay. With fresh at 5, button 5 takes the locked
  // look above and button 4 starts the routine, which shows badges and score itself, hence the
  // return.
  if (fresh != 0 && fresh == level + 1) {
    StartRoutine(animateLevelBadgesAndUnlockLevel());
    return;
  }
  Show(levelLockedSet, false);
  showBadgeSlots(true);
  showScoreAndBadges(gameType);
}

void ButtonResponderLevels::showBadgeSlots(bool shown) {
  for (Image* slot : badgeIcons)
    if (slot) slot->gameObject().SetActive(shown);
}

// With a best of 40 out of 50 and rank 2, the label reads "40/50", the star stays hidden and slots
// 0 and 1 get badge sprites. Slots past the earned count keep the sprite they had.
void ButtonResponderLevels::showScoreAndBadges(int gameType) {
  const int best = PlayerPrefs::GetInt(FinalScoreKey(gameType, buttonNumber));
  const int maximum = PlayerPrefs::GetInt(Key(kMaximumScorePrefix, buttonNumber));
  if (scoreLabel) scoreLabel->text = ScoreText(best, maximum);
  Show(fullScoreStar, ShowsFullScoreStar(best, maximum));
  const LevelsManager* levels = LevelsManager::agent;
  const int badges = EarnedBadges(PlayerPrefs::GetInt(RankKey(gameType, buttonNumber)));
  for (int i = 0; i < badges && levels; ++i)
    if (static_cast<size_t>(i) < badgeIcons.size() && badgeIcons[i] &&
        static_cast<size_t>(i) < levels->badgeTextures.size())
      badgeIcons[i]->sprite = levels->badgeTextures[i];
}

// Polled each frame because both the unlock block and the loaded state of the video can change
// while the screen is open.
void ButtonResponderLevels::OnUpdate() {
  if (const LevelsManager* levels = LevelsManager::agent)
    isEnabled = levels->animationFlag != LevelsManager::kUnlocking;
  if (!watchVideoButton) return;
  // With no handler the button is hidden. Otherwise a locked level other than 1 follows the loaded
  // state, while an open level is left as setUp or unlockLevel set it.
  if (CSJSDelegate::RewardVideoHandler_Instance == 0) {
    watchVideoButton->SetActive(false);
  } else if (buttonNumber != 1 && islevelUnlocked == 0) {
    watchVideoButton->SetActive(CSJSDelegate::rewardBasedVideoIsLoaded);
  }
}

void ButtonResponderLevels::respondToButtonClick() {
  PlayBankSound(&SoundBase::click);
  const int gameType = PlayerPrefs::GetInt(kGameType);
  if (!IsGameType(gameType)) return;
  LevelsManager* levels = LevelsManager::agent;
  // The rank comes from the store, so a level opened since setUp ran also starts.
  if (PlayerPrefs::GetInt(RankKey(gameType, buttonNumber)) != kRankLocked) {
    // Remembered per game type, apart from kSelectedLevel, which holds one level for the whole
    // game. Both are stored before the scene changes.
    PlayerPrefs::SetInt(Key(kLastLevelPlayedPrefix, gameType), buttonNumber);
    if (levels) levels->loading();
    PlayerPrefs::SetInt(kSelectedLevel, buttonNumber);
    Engine::Get().scenes.LoadScene("VehicleSelection");
  } else if (levels) {
    // Above the button's x, at 40% of the screen height: 400 on a screen 1000 high.
    levels->popUpLabel({transform().position().x, 0.4f * static_cast<float>(Screen::height())});
  }
}

// Shrinks one badge from the given scale to its normal size. A missing slot ends at once, without
// the wait.
Routine ButtonResponderLevels::animateBadge(int slot, float from) {
  if (static_cast<size_t>(slot) >= badgeIcons.size() || !badgeIcons[slot]) co_return;
  GameObject& badge = badgeIcons[slot]->gameObject();
  badge.SetActive(true);
  badge.transform().localScale = glm::vec3(from);
  // The tween can outlive this button, so its callback holds a Ref and checks it before playing
  // the sound.
  Ref<ButtonResponderLevels> self(this);
  Tween::ScaleTo(&badge, glm::vec3(1.0f), 0.25f, {.ease = Ease::easeInSine, .onComplete = [self] {
                                                     if (self) self->playBadgeSound();
                                                   }});
  // As long as the tween, so the caller's loop starts the next badge only once this one has
  // landed.
  co_await Wait(0.25);
}

// Started by setUp on the button before the fresh level. It sets kUnlocking but does not clear it:
// the block has to last through the scroll that follows, until unlockLevel runs on the next
// button.
Routine ButtonResponderLevels::animateLevelBadgesAndUnlockLevel() {
  const int gameType = PlayerPrefs::GetInt(kGameType);
  LevelsManager* levels = LevelsManager::agent;
  const int best = PlayerPrefs::GetInt(FinalScoreKey(gameType, buttonNumber));
  const int maximum = PlayerPrefs::GetInt(Key(kMaximumScorePrefix, buttonNumber));
  const std::string ofMaximum = "/" + std::to_string(maximum);

  // 1. Lock the screen and clear the button.
  if (levels) levels->animationFlag = LevelsManager::kUnlocking;
  Log("NewLevel");
  islevelUnlocked = 1;
  Show(watchVideoButton, false);
  Show(levelLockedSet, false);
  showBadgeSlots(true);
  Show(fullScoreStar, false);
  if (scoreLabel) scoreLabel->text = "0" + ofMaximum;
  co_await Wait(1.0);

  // 2. The badges the rank earned land one by one.
  const int badges = EarnedBadges(PlayerPrefs::GetInt(RankKey(gameType, buttonNumber)));
  // A first place, with its three badges, drops them from a larger size than the other ranks.
  const float from = badges == 3 ? 2.5f : 2.0f;
  for (int i = 0; i < badges; ++i) {
    if (levels && static_cast<size_t>(i) < levels->badgeTextures.size() &&
        static_cast<size_t>(i) < badgeIcons.size() && badgeIcons[i])
      badgeIcons[i]->sprite = levels->badgeTextures[i];
    co_await animateBadge(i, from);
  }
  co_await Wait(0.7);

  // 3. The score counts up.
  if (maximum >= 1) {
    // One point and one tick per step, so the time grows with the score: a best of 200 takes at
    // least two seconds.
    for (int i = 1; i <= best; ++i) {
      if (scoreLabel) scoreLabel->text = std::to_string(i) + ofMaximum;
      PlayBankSound(&SoundBase::tickSound);
      co_await Wait(0.01);
    }
  }

  // 4. The full-score star.
  if (maximum > 0 && best >= maximum && fullScoreStar) {
    fullScoreStar->SetActive(true);
    // Starts at nothing and grows to full size while turning once. The wait below covers the
    // growth; the second half of the turn runs into the pause of step 5.
    fullScoreStar->transform().localScale = glm::vec3(0.0f);
    Tween::ScaleTo(fullScoreStar, glm::vec3(1.0f), 0.25f, {.ease = Ease::easeInSine});
    Tween::RotateBy(fullScoreStar, {0.0f, 0.0f, 360.0f}, 0.5f, {.ease = Ease::easeOutSine});
    PlayBankSound(&SoundBase::bestStar);
    co_await Wait(0.25);
  }

  // 5. On to the fresh level.
  co_await Wait(1.0);
  Log("Next");
  if (LevelsManager* live = LevelsManager::agent) live->scrollToNextLevel();
}

// Called by LevelsManager::unlockFreshLevel when the scroll arrives. It leaves the map icon alone;
// the caller replaces the lock picture afterwards.
void ButtonResponderLevels::unlockLevel() {
  Show(levelLockedSet, false);
  Show(scoreLabelSet, true);
  showBadgeSlots(true);
  LevelsManager* levels = LevelsManager::agent;
  if (mapBg) {
    if (levels) mapBg->sprite = levels->mapBgTexture;
    mapBg->color = glm::vec4(1.0f);
  }
  Show(watchVideoButton, false);
  islevelUnlocked = 1;
  Log("Frst ", buttonNumber);
  const int gameType = PlayerPrefs::GetInt(kGameType);
  if (IsGameType(gameType)) showScoreAndBadges(gameType);
  // Ends the block set by the replay, so the column can be dragged and the buttons pressed again.
  if (levels) levels->animationFlag = LevelsManager::kIdle;
  PlayBankSound(&SoundBase::unlockLevel);
}

void ButtonResponderLevels::playBadgeSound() {
  Log("playBadgeSound");
  PlayBankSound(&SoundBase::badgeHit);
}

// Passes the level and this button's object with the request, so the reward can be tied to this
// level. Without a handler nothing is requested.
void ButtonResponderLevels::WatchVideoAd() {
  Log("WV_UN_", buttonNumber);
  if (RewardVideoHandler* video = RewardVideoHandler::instance)
    video->ShowVideoRequest(RewardVideoHandler::kLevelRequest, buttonNumber, &gameObject());
}

// The rank is already stored open, so running setUp again takes the open path and hides the video
// button.
void ButtonResponderLevels::OnRewaredAdUnlockLevel() {
  setUp();
  Log("ButtonNum requsted ", buttonNumber);
}

}  // namespace game
