/*
 * Assembles the main menu in code: camera, ads handler, then one canvas on which the title, the
 * mode buttons and the other pieces hang. The four mode buttons come from one table, and a click
 * on one goes through its ActionButton to a method of the GUIEvents component they share. MainMenu
 * and GUIEvents are added early and receive pointers to the title and the loading overlay once
 * those exist. Building order matters, since later children of the canvas draw over earlier ones.
 */
#include "game/scenes/MainMenuScene.h"

#include <algorithm>
#include <string>

#include "engine/core/Config.h"
#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ui/MenuPictures.h"
#include "game/content/ui/MenuPieces.h"
#include "game/content/ui/OptionsPieces.h"
#include "game/content/ui/PromoTemplates.h"
#include "game/content/ui/UiPieces.h"
#include "game/menus/ActionButton.h"
#include "game/menus/ButtonResponderDummyMaps.h"
#include "game/menus/GUIEvents.h"
#include "game/menus/MainMenu.h"
#include "game/menus/OptionsPanel.h"
#include "game/promo/CheckInternet.h"
#include "game/race/LevelData.h"
#include "game/scenes/AdsScene.h"
#include "game/state/PrefKeys.h"
#include "game/widgets/FocusRing.h"

namespace game {

using namespace engine;

namespace {

constexpr glm::vec2 kMiddle{0.5f, 0.5f};
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kGold{1.0f, 0.85f, 0.2f, 1};

// One mode button. `name` becomes the object name and the stem of its two texts' names, `label`
// and `hint` may hold line breaks, and `action` is the GUIEvents method a click calls.
struct ModeLook {
  const char* name;
  const char* label;
  const char* hint;
  glm::vec4 colour;
  void (GUIEvents::*action)();
};

// Table order is the order on screen, left to right, and the first row's name is also handed to
// the menu's focus scope. The loop that reads the table runs to a fixed 4 and centres on 1.5, so a
// new row needs both changed.
const ModeLook kModes[] = {
    {"PlayRally", "RALLY", "Beat the field\nin one lap", {0.12f, 0.6f, 0.25f, 1},
     &GUIEvents::PlayRally},
    {"PlayKnockOut", "KNOCK-OUT", "Last car out\nat every gate", {0.92f, 0.5f, 0.08f, 1},
     &GUIEvents::PlayKnockOut},
    {"PlayHP", "COP\nPURSUIT", "Take down five\ncars in time", {0.15f, 0.35f, 0.85f, 1},
     &GUIEvents::PlayHP},
    {"PlaySmashAndCrash", "SMASH &\nCRASH", "Smash the cars\nof one colour", {0.82f, 0.16f, 0.2f, 1},
     &GUIEvents::PlaySmashAndCrash},
};

// The quick-race map pickers, a development aid: a row of eight map tiles along the top, left
// of the options button and above the title, headed on their left, each starting its level's
// race at once.
void MakeMapPickers(Transform& canvas, const LevelTable& levels) {
  constexpr float kTile = 50.0f, kStep = 56.0f, kRight = -230.0f - kTile / 2;  // left of the options
  // Clamped both ways: no tile gets a number above kHighestLevel, and levels.levels[i] stays
  // inside the table. An empty table gives no tiles, only the heading.
  const int count =
      std::min<int>(ButtonResponderDummyMaps::kHighestLevel, static_cast<int>(levels.levels.size()));
  const float rowLeft = kRight - (count - 1) * kStep - kTile / 2;
  MakeText("QuickRaceHeading", canvas, {1, 1}, {rowLeft - 8 - 70, -8 - kTile / 2}, {140, 24},
           "QUICK RACE", 18, kWhite, TextAnchor::MiddleRight)
      ->raycastTarget = false;
  for (int i = 0; i < count; ++i) {
    const int level = i + 1;
    // Counted back from the right, so a shorter table keeps the row's right end in place and
    // shortens its left. With eight tiles x runs from -255 - 7 * 56 = -647 to -255.
    const glm::vec2 position{kRight - (count - 1 - i) * kStep, -8.0f - kTile / 2};
    Image* face = MakeImage("MapButton_" + std::to_string(level), canvas, {1, 1}, position,
                            {kTile, kTile}, {0.22f, 0.24f, 0.3f, 1});
    face->sprite = MapBackgroundSprite();
    Image* map = MakeImage("MapPicture", face->transform(), kMiddle, {0, 0},
                           {kTile - 6, kTile - 6}, kWhite);
    map->sprite = LevelMapSprite(levels.levels[i]);
    // The picture and the number let presses pass through, so the face, which carries the
    // responder, receives them.
    map->raycastTarget = false;
    MakeText("MapNumber", face->transform(), {0, 1}, {10, -11}, {20, 20}, std::to_string(level),
             16, kGold, TextAnchor::MiddleCenter)
        ->raycastTarget = false;
    auto* picker = face->gameObject().AddComponent<ButtonResponderDummyMaps>();
    picker->buttonNumber = level;
    picker->heldColor = {0.14f, 0.15f, 0.2f, 1};
  }
}

}  // namespace

void BuildMainMenuScene(const LevelTable& levels) {
  MakeMenuCamera({0.05f, 0.06f, 0.12f, 1});
  AddAdsHandler();
  GameObject* canvas = MakeCanvas("MainMenuCanvas", 0);
  Transform& c = canvas->transform();
  MakeBackdrop(c, {0.1f, 0.16f, 0.36f, 1}, {0.03f, 0.03f, 0.08f, 1});
  // The top 70 units of the screen hold the notice that progress cannot be saved.
  MakeSaveNotice(c, {0.5f, 1.0f}, {0.0f, -35.0f});

  auto* menu = canvas->AddComponent<MainMenu>();
  menu->deletePrefs = Config::GetBool("dev.deletePrefs");
  menu->unlockAllCars = Config::GetBool("dev.unlockAllCars");
  menu->unlockAllLevels = Config::GetBool("dev.unlockAllLevels");

  // The title slides in from the left edge.
  RectTransform* title = MakeRect("Title", c, {0.5f, 1}, {0, -80}, {900, 210});
  Image* ribbon = MakeImage("TitleRibbon", title->transform(), kMiddle, {0, -8}, {860, 150},
                            {0, 0, 0, 0.35f});
  ribbon->raycastTarget = false;
  Text* name = MakeText("TitleText", title->transform(), kMiddle, {0, 18}, {900, 160}, "SKIDWAVE",
                        124, kGold, TextAnchor::MiddleCenter);
  name->horizontalOverflow = Text::HorizontalOverflow::Overflow;
  name->verticalOverflow = Text::VerticalOverflow::Overflow;
  name->raycastTarget = false;
  MakeText("TitleTagline", title->transform(), kMiddle, {0, -62}, {900, 40},
           "ARCADE ROAD RACING", 30, {0.85f, 0.9f, 1.0f, 1}, TextAnchor::MiddleCenter)
      ->raycastTarget = false;
  // The parent goes to MainMenu, so moving this one transform carries the ribbon, the name and the
  // tagline together.
  menu->title = &title->transform();

  auto* events = canvas->AddComponent<GUIEvents>();
  constexpr float kButtonWidth = 222.0f, kGap = 12.0f;
  for (int i = 0; i < 4; ++i) {
    const ModeLook& mode = kModes[i];
    // The step is 222 + 12 = 234, so the four positions fall at -351, -117, 117 and 351, evenly
    // about the middle.
    const float x = (i - 1.5f) * (kButtonWidth + kGap);
    Image* face = MakeButtonFace(mode.name, c, kMiddle, {x, -90}, {kButtonWidth, 210}, "", 30,
                                 mode.colour);
    MakeText(std::string(mode.name) + "Title", face->transform(), kMiddle, {0, 44}, {214, 80},
             mode.label, 26, kWhite, TextAnchor::MiddleCenter)
        ->horizontalOverflow = Text::HorizontalOverflow::Overflow;
    MakeText(std::string(mode.name) + "Hint", face->transform(), kMiddle, {0, -30}, {210, 90},
             mode.hint, 21, {1, 1, 1, 0.9f}, TextAnchor::MiddleCenter)
        ->raycastTarget = false;
    auto* button = face->gameObject().AddComponent<ActionButton>();
    button->heldColor = glm::vec4(glm::vec3(mode.colour) * 0.75f, 1.0f);
    // The closure copies both pointers, so it does not depend on the loop's variables. `events` is
    // not owned by it: the component lives on the same canvas the buttons hang from.
    button->onClicked = [events, action = mode.action] { (events->*action)(); };
  }

  // The coin total and the keys, along the bottom.
  MakeCoinTotal(c);
  MakeText("KeysHint", c, {0, 0}, {30, 26}, {900, 40},
           "Arrows or WASD steer, Space nitro, P pause, F11 full screen", 20,
           {0.75f, 0.8f, 0.9f, 1}, TextAnchor::MiddleLeft)
      ->raycastTarget = false;

  // Other games of the studio in the top left corner, the outside links above the keys, and
  // the connectivity probe, which runs once as the menu starts.
  AddPromoPlaceholder(c, {0, 1}, {105, -75}, {180, 120});
  AddOutsideLinks(c, {0.5f, 0}, {0, 110});
  canvas->AddComponent<CheckInternet>();

  if (Config::GetBool("dev.quickRaceMaps")) MakeMapPickers(c, levels);

  // Made after the mode buttons and the map tiles so that it covers them. GUIEvents was added
  // before the overlay existed, so its pointer is filled in here.
  events->loading = MakeLoadingOverlay(c);

  // The settings, in a window over the menu: while it is open it holds the focus, and B or
  // Escape close it.
  OptionsPanel* options = BuildOptionsPanel();
  MakeOptionsButton(c, *options);
  // Taking the name from the table keeps it equal to that of the first button face, "PlayRally".
  AddFocusScope(*canvas, FocusScope::kScreenLayer, "", {kModes[0].name});
  AddFocusScope(options->gameObject(), FocusScope::kWindowLayer, "OptionsClose");
}

}  // namespace game
