/*
 * Builds the column of level buttons and moves it, by finger or by tween. The tweens never move
 * the column itself: they move dummyObj, and Update copies its height while centerFlag is 0. A
 * drag sets centerFlag, so the finger takes over until ScrollColumn reports a snap. After a race
 * that unlocked a level, the finished level's button runs its replay and calls scrollToNextLevel,
 * whose tween ends in unlockFreshLevel. During that time animationFlag keeps touches out.
 */
#include "game/menus/LevelsManager.h"

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/store/Store.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/ButtonResponderLevels.h"
#include "game/menus/MainMenu.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

LevelsManager* LevelsManager::agent = nullptr;

namespace {

constexpr float kButtonX = 180.0f;

}  // namespace

// Makes the buttons and picks the starting height, normally that of the highest open level. With
// no open level, level 0 gives 400, which the clamp turns into level 1's height of 0.
void LevelsManager::Awake() {
  const int gameType = PlayerPrefs::GetInt(kGameType);
  int level = 0;
  if (IsGameType(gameType)) {
    std::array<int, kLevelsPerGameType> ranks{};
    for (int i = 0; i < kLevelsPerGameType; ++i) ranks[i] = PlayerPrefs::GetInt(RankKey(gameType, i + 1));
    level = HighestOpenLevel(ranks);
    if (heading) {
      heading->text = LevelHeading(gameType);
      if (static_cast<size_t>(gameType - 1) < borderColors.size())
        heading->color = borderColors[gameType - 1];
    }
  }

  agentSlot_.Claim(this);
  totalLevels = static_cast<int>(mapTextures.size());
  rectTransform = gameObject().GetComponent<RectTransform>();

  // One button per map texture, added in level order; unlockFreshLevel finds a level by its child
  // index, so this order matters.
  for (int i = 1; i <= totalLevels && levelButtonPrefab; ++i) {
    GameObject* made = Engine::Get().world.Instantiate(levelButtonPrefab, &transform());
    made->name = "LevelButton_" + std::to_string(i);
    tempButton = made->GetComponent<RectTransform>();
    // A button's place is the opposite of the column height that centres it: level 3 sits at 800
    // and the column moves to -800.
    if (tempButton) tempButton->setAnchoredPosition({kButtonX, kLevelSpacing * (i - 1)});
    if (auto* button = made->GetComponent<ButtonResponderLevels>()) {
      button->buttonNumber = i;
      if (button->mapIcon) button->mapIcon->sprite = mapTextures[i - 1];
      if (button->watchVideoButton) button->watchVideoButton->name = "LevelVideo_" + std::to_string(i);
    }
  }

  // With a fresh level waiting, the column starts at the selected level, so the finished level's
  // replay is in view before the scroll.
  if (PlayerPrefs::GetInt(kFreshLevelUnlocked) != 0) level = PlayerPrefs::GetInt(kSelectedLevel);
  setColumnHeight(ClampColumnHeight(ColumnHeightFor(level), totalLevels));
  targetTheme = CentredLevel(columnHeight());
}

void LevelsManager::Start() {
  dummyObj = GameObject::Create("LevelColumnMotion");
  // centerFlag starts at 0, so the first Update copies this height; placing the motion at the
  // column keeps it from jumping.
  dummyObj->transform().localPosition = {0.0f, columnHeight(), 0.0f};
  PlayMenuMusic();
  if (themeLock) themeLock->gameObject().SetActive(false);
}

float LevelsManager::columnHeight() const {
  return rectTransform ? rectTransform->anchoredPosition().y : 0.0f;
}

void LevelsManager::setColumnHeight(float y) {
  if (!rectTransform) return;
  rectTransform->setAnchoredPosition({rectTransform->anchoredPosition().x, y});
}

void LevelsManager::Update() {
  // The pointer in canvas units, so the column moves exactly with the finger.
  const Canvas* canvas = rectTransform ? rectTransform->canvas() : nullptr;
  // With a scale factor of 2, a pointer at 600 pixels is at 300 canvas units. A missing or zero
  // scale counts as 1, which avoids dividing by zero.
  const float scale = canvas && canvas->scaleFactor > 0.0f ? canvas->scaleFactor : 1.0f;
  PointerFrame pointer;
  pointer.blocked = animationFlag == kUnlocking;
  if (Input::isMobilePlatform()) {
    if (Input::touchCount() > 0) {
      const Touch touch = Input::GetTouch(0);
      pointer.down = touch.phase == TouchPhase::Began;
      pointer.up = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
      pointer.y = touch.position.y / scale;
    }
  } else {
    pointer.down = Input::GetMouseButtonDown(0);
    pointer.up = Input::GetMouseButtonUp(0);
    pointer.y = Input::mousePosition().y / scale;
  }

  // ScrollColumn works on a copy of the drag state, which is written back below before snap reads
  // the column's height.
  ColumnScroll s{isTouched, prevX, scrollSpeed, centerFlag, columnHeight()};
  const float motion = dummyObj ? dummyObj->transform().localPosition.y : s.height;
  const bool snapNow = ScrollColumn(s, pointer, motion, totalLevels);
  isTouched = s.isTouched;
  prevX = s.prevX;
  scrollSpeed = s.scrollSpeed;
  centerFlag = s.centerFlag;
  setColumnHeight(s.height);
  // Runs before targetTheme is worked out again. A snapping frame adds no speed, so the column
  // still stands where the last frame measured it.
  if (snapNow) snap();

  targetTheme = CentredLevel(columnHeight());
  // currentTheme starts at 0, which is no level, so the first frame sets a theme. A level without
  // a theme texture keeps the previous picture.
  if (targetTheme != currentTheme) {
    currentTheme = targetTheme;
    const size_t index = static_cast<size_t>(targetTheme - 1);
    if (theme && index < themeTextures.size()) theme->sprite = themeTextures[index];
  }
}

// Sends the motion from the column's present height to targetTheme's. easeOutBack runs past the
// goal and returns; at the first and last level the clamp in ScrollColumn cuts that overshoot off.
void LevelsManager::snap() {
  if (!dummyObj) return;
  dummyObj->transform().localPosition = {0.0f, columnHeight(), 0.0f};
  Tween::MoveLocalTo(dummyObj, {0.0f, ColumnHeightFor(targetTheme), 0.0f}, 0.5f,
                     {.ease = Ease::easeOutBack});
}

// Called at the end of the replay. A fresh level 5 sends the motion to -1600 in 1.5 seconds, and
// the level opens only when the tween completes.
void LevelsManager::scrollToNextLevel() {
  Log("scrollToNextLevel");
  if (dummyObj) {
    dummyObj->transform().localPosition = {0.0f, columnHeight(), 0.0f};
    const float to = ColumnHeightFor(PlayerPrefs::GetInt(kFreshLevelUnlocked));
    // The callback does nothing if the manager is gone by the time the tween ends.
    Ref<LevelsManager> self(this);
    Tween::MoveLocalTo(dummyObj, {0.0f, to, 0.0f}, 1.5f,
                       {.ease = Ease::easeOutQuad, .onComplete = [self] {
                          if (self) self->unlockFreshLevel();
                        }});
  }
  if (themeLock) themeLock->gameObject().SetActive(true);
  // Makes Update follow the motion rather than the last drag.
  centerFlag = 0;
}

// Opens the fresh level's button and then clears the key, so the replay does not run again on the
// next visit. The key is read for the index first, since clearing it loses the level.
void LevelsManager::unlockFreshLevel() {
  const int k = FreshLevelButtonIndex(PlayerPrefs::GetInt(kFreshLevelUnlocked));
  const auto& children = transform().children();
  ButtonResponderLevels* button =
      k >= 0 && static_cast<size_t>(k) < children.size()
          ? children[k]->gameObject().GetComponent<ButtonResponderLevels>()
          : nullptr;
  if (button) {
    button->unlockLevel();
    // setUp put the lock picture here and unlockLevel does not change it.
    if (button->mapIcon && static_cast<size_t>(k) < mapTextures.size())
      button->mapIcon->sprite = mapTextures[k];
  }
  if (themeLock) themeLock->gameObject().SetActive(false);
  PlayerPrefs::SetInt(kFreshLevelUnlocked, 0);
  Log("UnlockFresh");
  if (button && button->watchVideoButton) button->watchVideoButton->SetActive(false);
}

// Made a child of the column's parent, so the notice stays put while the column scrolls.
void LevelsManager::popUpLabel(glm::vec2 pos) {
  if (!fadeLabelPrefab) return;
  // The notice sits on the screen's canvas, which already scales it with the screen.
  Engine::Get().world.Instantiate(fadeLabelPrefab, {pos.x, pos.y, 0.0f}, glm::quat(1, 0, 0, 0),
                                  transform().parent());
}

void LevelsManager::bringIntoView(const GameObject& button) {
  // A level's watch-video button brings its level.
  const ButtonResponderLevels* level = nullptr;
  // Climbs from the given object through its parents until a level button is found, so a child
  // such as the video button also counts.
  for (const Transform* t = &button.transform(); t && !level; t = t->parent())
    level = t->gameObject().GetComponent<ButtonResponderLevels>();
  // Neither the unlock scroll nor a finger on the column is interrupted.
  if (!level || !dummyObj || animationFlag == kUnlocking || isTouched != 0) return;
  // snap takes its goal from targetTheme; the next Update sets it back to the level the column is
  // passing.
  targetTheme = level->buttonNumber;
  snap();
}

void LevelsManager::loading() {
  if (loadingBg) loadingBg->SetActive(true);
}

}  // namespace game
