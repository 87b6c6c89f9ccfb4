/*
 * Builds the results canvas as a tree of images, labels and buttons and files the parts in a
 * RaceCompletedStats component on the canvas. Nothing is counted or animated here: values start at
 * "0" or empty and the bars at zero, for that component to fill in. The small helpers make one
 * kind of part each, and StatsBox also appends to the component's lists, so the order of its calls
 * fixes the order of those lists. The game type changes only the captions of two boxes.
 */
#include "game/scenes/ResultsScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ui/MenuPictures.h"
#include "game/content/ui/MenuPieces.h"
#include "game/content/ui/UiPieces.h"
#include "game/menus/ButtonResponder.h"
#include "game/results/RaceCompletedStats.h"
#include "game/state/PrefKeys.h"
#include "game/widgets/FocusRing.h"

namespace game {

using namespace engine;

namespace {

// Anchors are fractions of the parent, x from the left edge and y from the bottom, so {0.5, 1} is
// the middle of the top edge.
constexpr glm::vec2 kMiddle{0.5f, 0.5f}, kLeft{0, 0.5f}, kRight{1, 0.5f};
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kGold{1.0f, 0.85f, 0.2f, 1};
constexpr glm::vec4 kPale{0.8f, 0.86f, 0.96f, 1};
// The rows below are 110 apart, so boxes 96 high leave a gap of 14; a taller box needs wider rows.
constexpr glm::vec2 kBoxSize{600, 96};
// The boxes' rows, top to bottom: total, position points, coins, fuel or time.
constexpr float kBoxRows[4] = {175, 65, -45, -155};

// Keeps the sprite's proportions inside the given size, and takes no presses, so an icon can't
// block a button under it.
Image* Icon(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
            glm::vec2 size, const SpritePtr& sprite) {
  Image* image = MakeImage(name, parent, anchor, position, size, kWhite);
  image->sprite = sprite;
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

// Text wider than its size runs on instead of wrapping, so the size mainly serves the alignment. A
// label that should wrap has to be switched back after this call.
Text* Label(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
            glm::vec2 size, const std::string& text, int fontSize, glm::vec4 colour,
            TextAnchor alignment) {
  Text* label = MakeText(name, parent, anchor, position, size, text, fontSize, colour, alignment);
  label->raycastTarget = false;
  label->horizontalOverflow = Text::HorizontalOverflow::Overflow;
  return label;
}

// A statistics box: a panel with its coin icon and caption on the left.
RectTransform* StatsBox(const std::string& name, Transform& panel, float row,
                        const std::string& caption, RaceCompletedStats& stats) {
  // Appends the box to statsBoxes and its coin to coinIcons, one entry each per call, which keeps
  // the two lists in step while only this helper adds to them.
  Image* box = MakeImage(name, panel, kMiddle, {0, row}, kBoxSize, {0.1f, 0.12f, 0.2f, 0.92f});
  box->raycastTarget = false;
  Transform& t = box->transform();
  stats.coinIcons.push_back(
      &Icon(name + "Coin", t, kLeft, {16, 0}, {58, 58}, CoinSprite())->transform());
  Label(name + "Caption", t, kLeft, {88, 18}, {260, 40}, caption, 26, kPale,
        TextAnchor::MiddleLeft);
  stats.statsBoxes.push_back(&t);
  return box->gameObject().GetComponent<RectTransform>();
}

// A value and its "/maximum" on the right of a box.
void BoxValue(Transform& box, const std::string& name, Text*& value, Text** maximum, int size) {
  // With a maximum, the value is set back by 130, the maximum's margin of 20 plus its width of
  // 110; without one it sits 24 from the edge. Both pointers are written straight into the
  // caller's fields.
  value = Label(name, box, kRight, {maximum ? -130.0f : -24.0f, 0}, {200, 70}, "0", size, kWhite,
                TextAnchor::MiddleRight);
  if (maximum)
    *maximum = Label(name + "Maximum", box, kRight, {-20, -4}, {110, 60}, "", 30, kPale,
                     TextAnchor::MiddleLeft);
}

// The fill is 246 wide in a track of 250, which leaves a rim of 2 at both ends. Its length comes
// from fillAmount, 0 to 1 from the left: 0.5 shows 123 units.
Image* Bar(const std::string& name, Transform& box, glm::vec4 colour) {
  Image* track = MakeImage(name + "Track", box, kLeft, {88, -22}, {250, 18}, {0, 0, 0, 0.55f});
  track->raycastTarget = false;
  Image* fill = MakeImage(name, track->transform(), kLeft, {2, 0}, {246, 12}, colour);
  fill->raycastTarget = false;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillOrigin = Image::kOriginLeft;
  fill->fillAmount = 0.0f;
  return fill;
}

// The held colour is the face colour at three quarters, with full alpha: {0.2, 0.4, 0.85} becomes
// {0.15, 0.3, 0.6375}. The number tells the ButtonResponder which action to run.
Transform* ResultsButton(const std::string& name, Transform& panel, glm::vec2 position,
                         const std::string& label, glm::vec4 colour, int number) {
  Image* face = MakeButtonFace(name, panel, {0.5f, 0}, position, {210, 80}, label, 34, colour);
  auto* button = face->gameObject().AddComponent<ButtonResponder>();
  button->buttonNumber = number;
  button->heldColor = glm::vec4(glm::vec3(colour) * 0.75f, 1.0f);
  return &face->transform();
}

}  // namespace

Transform* BuildGameOverCanvas(int gameType) {
  GameObject* canvas = MakeCanvas("GameOverCanvas", 10);
  // Laid out across a 16:9 canvas: a narrower screen (4:3) keeps the canvas 1280 units wide
  // and gains height instead, so the badge, the boxes and the buttons keep their places.
  if (Screen::width() * kReferenceHeight < Screen::height() * kReferenceWidth)
    canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = 0.0f;
  // Hidden before the component is added, so the results don't start until the race shows the
  // canvas, when the fields below are filled.
  canvas->SetActive(false);
  Transform& c = canvas->transform();
  auto* stats = canvas->AddComponent<RaceCompletedStats>();
  const bool timed = gameType == kGameTypeCopPursuit || gameType == kGameTypeSmashAndCrash;

  // A flash of the finish fades out while the backdrop fades in over the race.
  stats->background = MakeBackdrop(c, {0.06f, 0.1f, 0.2f, 1}, {0.02f, 0.03f, 0.08f, 1});
  stats->background->gameObject().name = "ResultsBackground";
  Image* flash = MakeImage("ResultsFlash", c, kMiddle, {0, 0}, {0, 0}, {1, 1, 1, 0.7f});
  // With the anchors in opposite corners, a size of {0, 0} means no margin, so the flash covers
  // the canvas whatever its shape.
  flash->rectTransform()->setAnchorMin({0, 0});
  flash->rectTransform()->setAnchorMax({1, 1});
  flash->raycastTarget = false;
  stats->background222 = flash;

  // Stretched over the whole canvas too, so the anchors of its children are fractions of the
  // screen: 0.18 across 1280 units is 230.4 from the left.
  RectTransform* panel = MakeRect("ResultsPanel", c, kMiddle, {0, 0}, {0, 0});
  panel->setAnchorMin({0, 0});
  panel->setAnchorMax({1, 1});
  Transform& p = panel->transform();

  stats->headingLabel = Label("ResultsHeading", p, {0.5f, 1}, {0, -24}, {900, 80},
                              "Race Complete", 60, kGold, TextAnchor::MiddleCenter);
  stats->totalCoinsLabel = Label("TotalCoins", p, {1, 1}, {-30, -34}, {190, 56}, "0", 40, kWhite,
                                 TextAnchor::MiddleLeft);
  // Held in a local for now, because it may join coinIcons only after the boxes' own icons.
  Image* totalCoin = Icon("TotalCoinsIcon", p, {1, 1}, {-232, -30}, {60, 60}, CoinSprite());

  // The big badge with the position beside it.
  Image* badge = Icon("Badge", p, kMiddle, {-130, 10}, {300, 300}, BadgeSprite(1));
  stats->badge = &badge->transform();
  stats->positionLabel = Label("PositionLabel", p, kMiddle, {150, 20}, {260, 200}, "", 170,
                               kWhite, TextAnchor::MiddleCenter);
  // A child of the position number, so it moves and scales along with it.
  stats->suffixLabel = Label("SuffixLabel", stats->positionLabel->transform(), kMiddle, {110, 50},
                             {120, 80}, "", 64, kGold, TextAnchor::MiddleLeft);

  // The small badge of the statistics, on the left.
  Image* small = Icon("SmallBadge", p, {0.18f, 0.5f}, {0, 60}, {190, 190}, BadgeSprite(1));
  stats->smallBadge = small;
  stats->smallPositionLabel = Label("SmallPositionLabel", p, {0.18f, 0.5f}, {0, -90}, {380, 90},
                                    "", 30, kWhite, TextAnchor::MiddleCenter);
  // Undoes the overflow set by Label, so a long line breaks within the width of 380.
  stats->smallPositionLabel->horizontalOverflow = Text::HorizontalOverflow::Wrap;

  // The statistics boxes, on the right (they slide in to 0.615 of the screen's width).
  stats->coinIcons.clear();
  // The four StatsBox calls give entry 0 to the total, 1 to the position, 2 to the coins and 3 to
  // the third box.
  RectTransform* total = StatsBox("TotalScoreBox", p, kBoxRows[0], "TOTAL SCORE", *stats);
  BoxValue(total->transform(), "MainScore", stats->mainScore, &stats->mainScoreMaximum, 52);
  // The caption hangs under the star as its child, so showing or hiding the star does the same to
  // "NEW BEST".
  stats->bestStarIcon =
      &Icon("BestStar", total->transform(), kRight, {56, 0}, {86, 86}, StarSprite())->transform();
  Label("BestStarCaption", *stats->bestStarIcon, kMiddle, {0, -52}, {160, 30}, "NEW BEST", 20,
        kGold, TextAnchor::MiddleCenter);

  const std::string points = gameType == kGameTypeCopPursuit      ? "TAKEDOWNS"
                             : gameType == kGameTypeSmashAndCrash ? "CARS SMASHED"
                                                                  : "POSITION";
  RectTransform* position = StatsBox("PositionBox", p, kBoxRows[1], points, *stats);
  BoxValue(position->transform(), "Score1", stats->score_1, &stats->scoreMaximum_1, 44);
  RectTransform* coins = StatsBox("CoinsBox", p, kBoxRows[2], "COINS", *stats);
  BoxValue(coins->transform(), "Score2", stats->score_2, &stats->scoreMaximum_2, 44);
  stats->coinsBar = Bar("CoinsBar", coins->transform(), kGold);
  RectTransform* third = StatsBox("ThirdBox", p, kBoxRows[3], timed ? "TIME LEFT" : "FUEL LEFT",
                                  *stats);
  // Fuel or time has no "/maximum", hence the null.
  BoxValue(third->transform(), "Score3", stats->score_3, nullptr, 44);
  stats->fuelBar = Bar("FuelBar", third->transform(), {0.25f, 0.85f, 0.35f, 1});
  // The third box's own icon (fuel), replaced by the clock in the timed game types.
  stats->thirdIcon = stats->coinIcons.back()->gameObject().GetComponent<Image>();
  // Must follow the reading of thirdIcon: added earlier, this icon would be the one that back()
  // returns.
  stats->coinIcons.push_back(&totalCoin->transform());

  // Listed from right to left on the screen. Centres 230 apart leave 20 between faces 210 wide.
  stats->buttons = {
      ResultsButton("MenuButton_1", p, {345, 28}, "NEXT", {0.15f, 0.65f, 0.25f, 1},
                    ButtonResponder::kNext),
      ResultsButton("MenuButton_3", p, {115, 28}, "RESTART", {0.9f, 0.55f, 0.1f, 1},
                    ButtonResponder::kRestart),
      ResultsButton("MenuButton_4", p, {-115, 28}, "LEVELS", {0.2f, 0.4f, 0.85f, 1},
                    ButtonResponder::kLevelSelectionStopMusic),
      ResultsButton("MenuButton_2", p, {-345, 28}, "MENU", {0.35f, 0.35f, 0.45f, 1},
                    ButtonResponder::kMainMenu),
  };

  stats->starPrefab = BurstStarTemplate();
  stats->coinPrefab = FlyingCoinTemplate();
  stats->starColors = {kGold, {0.85f, 0.9f, 1.0f, 1}, {1.0f, 0.6f, 0.3f, 1}};
  stats->positionNames = {"First Place", "Second Place", "Third Place"};
  // Four badges but three names above, so an index that fits this list can be past the end of
  // positionNames.
  stats->positionIcons = {BadgeSprite(1), BadgeSprite(2), BadgeSprite(3), BadgeSprite(4)};
  stats->clock = ClockSprite();
  stats->secondsBar = SecondsBarSprite();
  // Buttons are given by object name, so renaming one above means changing it here. NEXT takes the
  // focus first.
  AddFocusScope(*canvas, FocusScope::kResultsLayer, "MenuButton_4", {"MenuButton_1"});
  return &c;
}

}  // namespace game
