/*
 * Assembles the level selection screen and hands its parts to LevelsManager, which sits on the
 * column object. The builder makes the fixed pieces (theme picture, top bar, coin total, loading
 * overlay) and fills the manager's fields with them, along with the pictures and colours. It makes
 * no level buttons itself: the manager receives a template for them. The focus scope comes last
 * because its callback needs the manager.
 */
#include "game/scenes/LevelSelectionScene.h"

#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ui/MenuPictures.h"
#include "game/content/SoundClips.h"
#include "game/content/ui/MenuPieces.h"
#include "game/content/ui/UiPieces.h"
#include "game/menus/ButtonResponder.h"
#include "game/menus/LevelsManager.h"
#include "game/race/LevelData.h"
#include "game/scenes/AdsScene.h"
#include "game/state/PrefKeys.h"
#include "game/widgets/FocusRing.h"

namespace game {

using namespace engine;

namespace {

constexpr glm::vec2 kMiddle{0.5f, 0.5f};
constexpr glm::vec4 kWhite{1, 1, 1, 1};

}  // namespace

void BuildLevelSelectionScene(const LevelTable& levels) {
  MakeMenuCamera({0.04f, 0.05f, 0.1f, 1});
  PrepareRaceMusic();  // made while the player chooses, heard in the race
  AddAdsHandler();
  AddRewardVideoHandler();
  GameObject* canvas = MakeCanvas("LevelSelectionCanvas", 0);
  Transform& c = canvas->transform();
  MakeBackdrop(c, {0.08f, 0.12f, 0.26f, 1}, {0.02f, 0.02f, 0.06f, 1});

  // The theme of the centred level, on the right.
  // It fills the room right of the column, keeping its shape.
  Image* theme = MakeImage("ThemePicture", c, kMiddle, {210, -10}, {-460, 300}, kWhite);
  // With the anchors spread over the full width, the size of -460 means the canvas width less 460,
  // and the offset of 210 moves the centre right. On a canvas 960 wide the picture is 500 wide and
  // runs from 440 to 940; on any width it keeps 440 free on the left and 20 on the right.
  theme->rectTransform()->setAnchorMin({0, 0.5f});
  theme->rectTransform()->setAnchorMax({1, 0.5f});
  theme->preserveAspect = true;
  theme->raycastTarget = false;
  auto* frame = theme->gameObject().AddComponent<Outline>();
  frame->effectColor = {0, 0, 0, 0.6f};
  frame->effectDistance = {5, -5};
  // A child of the picture, so it stays centred on it at every canvas width.
  Image* themeLock = MakeImage("ThemeLock", theme->transform(), kMiddle, {0, 0}, {150, 150}, kWhite);
  themeLock->sprite = LockSprite();
  themeLock->raycastTarget = false;
  Text* hint = MakeText("DragHint", c, kMiddle, {210, -200}, {-460, 40},
                        "Drag the levels up and down", 24, {0.75f, 0.8f, 0.9f, 1},
                        TextAnchor::MiddleCenter);
  // The same anchors and widths as the picture keep the hint centred beneath it, 20 units below
  // its lower edge.
  hint->rectTransform()->setAnchorMin({0, 0.5f});
  hint->rectTransform()->setAnchorMax({1, 0.5f});
  hint->raycastTarget = false;

  // The column of level buttons, on the left; level 1 lowest.
  RectTransform* column = MakeRect("LevelColumn", c, {0, 0.5f}, {40, 0}, {0, 0});
  GameObject* columnObject = &column->gameObject();
  auto* manager = columnObject->AddComponent<LevelsManager>();
  manager->theme = theme;
  manager->themeLock = themeLock;
  manager->lockTexture = LockSprite();
  manager->mapBgTexture = MapBackgroundSprite();
  manager->mapBgColor = {0.22f, 0.24f, 0.3f, 1};
  // Index 0 holds the badge of first place, so a position has to be lowered by one to find its
  // badge.
  manager->badgeTextures = {BadgeSprite(1), BadgeSprite(2), BadgeSprite(3)};
  // Both lists grow by one entry per level in table order, so one index finds the map and the
  // theme of the same level. A theme used by several levels is therefore added once for each;
  // skipping repeats would shift the later entries.
  for (const LevelInfo& level : levels.levels) {
    manager->mapTextures.push_back(LevelMapSprite(level));
    manager->themeTextures.push_back(ThemeSprite(level.theme));
  }
  manager->borderColors = {{0.3f, 0.9f, 0.4f, 1},
                           {1.0f, 0.62f, 0.15f, 1},
                           {0.35f, 0.6f, 1.0f, 1},
                           {1.0f, 0.3f, 0.32f, 1}};
  // Both are only templates at this point; nothing is spawned from them here.
  manager->levelButtonPrefab = LevelButtonTemplate();
  manager->fadeLabelPrefab = LockedNoticeTemplate();

  // The top bar over the column: heading and the main-menu button.
  RectTransform* bar = MakeRect("TopBar", c, {0.5f, 1}, {0, 0}, {0, 96});
  // Anchored to both top corners, the bar takes the full canvas width from a size of 0 and is 96
  // high.
  bar->setAnchorMin({0, 1});
  bar->setAnchorMax({1, 1});
  bar->gameObject().AddComponent<Image>()->color = {0.02f, 0.03f, 0.08f, 1.0f};
  // Left empty here; the manager holds the pointer through which the text can be set.
  manager->heading = MakeText("Heading", bar->transform(), {0.5f, 0.5f}, {60, 0}, {800, 80}, "",
                              46, kWhite, TextAnchor::MiddleCenter);
  manager->heading->raycastTarget = false;
  Image* back = MakeButtonFace("MenuButton_2", bar->transform(), {0, 0.5f}, {20, 0}, {170, 70},
                               "MENU", 32, {0.35f, 0.35f, 0.45f, 1});
  auto* button = back->gameObject().AddComponent<ButtonResponder>();
  button->buttonNumber = ButtonResponder::kMainMenu;
  button->heldColor = {0.25f, 0.25f, 0.32f, 1};

  MakeCoinTotal(c);

  manager->loadingBg = MakeLoadingOverlay(c);

  // The focus starts on the level in the middle; the column scrolls to the level focused.
  FocusScope* focus = AddFocusScope(*canvas, FocusScope::kScreenLayer, "MenuButton_2");
  // The manager is captured as a pointer by value because the callback runs after this function
  // has returned and its locals are gone. The column is a child of the canvas that carries the
  // scope, so the two belong to one object tree; moving the manager elsewhere would need a check
  // that it outlives the scope.
  focus->onFocus = [manager](GameObject& focused) { manager->bringIntoView(focused); };
}

}  // namespace game
