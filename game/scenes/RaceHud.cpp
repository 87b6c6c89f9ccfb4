#include "game/scenes/RaceHud.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/Effects.h"
#include "game/content/Primitives.h"
#include "game/content/ui/HudTemplates.h"
#include "game/content/ui/UiPieces.h"
#include "game/race/ColourSymbolBadge.h"
#include "game/race/GamePlay.h"
#include "game/state/PrefKeys.h"
#include "game/widgets/FlashFade.h"
#include "game/widgets/FuelBar.h"
#include "game/widgets/HealthBar.h"
#include "game/widgets/ZelTextUpdater.h"

namespace game {

using namespace engine;

namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kGold{1.0f, 0.85f, 0.2f, 1};
constexpr glm::vec4 kPanel{0, 0, 0, 0.35f};
constexpr glm::vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kBottomRight{1, 0}, kTopCentre{0.5f, 1};
constexpr int kTakedownsToWin = 5;

// Left of this the pause button sits; the read-out column starts here.
constexpr float kColumnX = 140.0f;
constexpr float kColumnWidth = 270.0f;

using C = ZelTextUpdater;

Text* ReadOut(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
              glm::vec2 size, int number, int fontSize, TextAnchor alignment,
              glm::vec4 colour = kWhite) {
  Text* text = MakeText(name, parent, anchor, position, size, "", fontSize, colour, alignment);
  text->horizontalOverflow = Text::HorizontalOverflow::Overflow;
  text->verticalOverflow = Text::VerticalOverflow::Overflow;
  text->gameObject().AddComponent<ZelTextUpdater>()->number = number;
  return text;
}

Text* Caption(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
              glm::vec2 size, const std::string& words, int fontSize, TextAnchor alignment) {
  Text* text = MakeText(name, parent, anchor, position, size, words, fontSize,
                        {0.85f, 0.9f, 1.0f, 1}, alignment);
  text->horizontalOverflow = Text::HorizontalOverflow::Overflow;
  text->verticalOverflow = Text::VerticalOverflow::Overflow;
  return text;
}

// A labelled gauge: its object is the gauge (hidden as a whole by the bar's rules), the fill
// a horizontally filled image on a dark track.
template <class Bar>
void Gauge(const std::string& name, Transform& parent, glm::vec2 position, const std::string& words,
           glm::vec4 colour) {
  RectTransform* gauge = MakeRect(name, parent, kTopLeft, position, {kColumnWidth, 22});
  Caption(name + "Label", gauge->transform(), {0, 0.5f}, {0, 0}, {76, 22}, words, 18,
          TextAnchor::MiddleLeft);
  MakeImage(name + "Track", gauge->transform(), {1, 0.5f}, {0, 0}, {186, 16}, {0, 0, 0, 0.6f});
  // A child of the gauge itself: the bar hides its parent in the game types without it.
  Image* fill = MakeImage(name + "Fill", gauge->transform(), {1, 0.5f}, {-2, 0}, {182, 12}, colour);
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillOrigin = Image::kOriginLeft;
  fill->gameObject().AddComponent<Bar>();
}

// Position (with its suffix and field size), laps or smashes, time, distance and gauges. The
// rows below the ones a game type hides close up, so the panel has no gaps.
void BuildLeftColumn(Transform& hud, int gameType) {
  const bool pursuit = gameType == kGameTypeCopPursuit;
  const bool smash = gameType == kGameTypeSmashAndCrash;
  constexpr float kRow = 36.0f;
  // Cop Pursuit hides the rank and the laps and moves the time up into their place itself.
  const float distanceY = pursuit ? -126.0f : -162.0f;
  const float fuelY = -198.0f;
  const float healthY = smash ? fuelY : fuelY - 28.0f;
  const float bottom = pursuit ? distanceY - kRow : healthY - 26.0f;
  // Both timed game types hide the rank, so the panel starts at the row below it.
  const float top = pursuit || smash ? -78.0f : -6.0f;
  MakeImage("ReadOutPanel", hud, kTopLeft, {kColumnX - 10, top}, {kColumnWidth + 20, top - bottom},
            kPanel);
  Text* rank = ReadOut("RankText", hud, kTopLeft, {kColumnX, -8}, {84, 78}, C::kRank, 68,
                       TextAnchor::MiddleRight, kGold);
  // Children of the rank, so they go with it where the game type hides it.
  ReadOut("RankSuffixText", rank->transform(), {1, 1}, {44, -8}, {44, 32}, C::kRankSuffix, 28,
          TextAnchor::UpperLeft, kGold);
  ReadOut("FieldSizeText", rank->transform(), {1, 0}, {64, 6}, {64, 32}, C::kFieldSize, 26,
          TextAnchor::LowerLeft);
  Text* laps = ReadOut("LapText", hud, kTopLeft, {kColumnX, -90}, {kColumnWidth, 34}, C::kLaps,
                       28, TextAnchor::MiddleLeft);
  if (smash) ColourSymbolBadge::Attach(*laps, false);  // the smash counter, in the colour
  ReadOut("TimeText", hud, kTopLeft, {kColumnX, -126}, {kColumnWidth, 34}, C::kRaceTime, 30,
          TextAnchor::MiddleLeft);
  ReadOut("DistanceText", hud, kTopLeft, {kColumnX, distanceY}, {kColumnWidth, 30}, C::kDistance,
          22, TextAnchor::MiddleLeft);
  Gauge<FuelBar>("FuelGauge", hud, {kColumnX, fuelY}, "FUEL", {1.0f, 0.62f, 0.1f, 1});
  Gauge<HealthBar>("HealthGauge", hud, {kColumnX, healthY}, "HEALTH", {0.25f, 0.9f, 0.35f, 1});
}

// Speed under the mini-map, nitro charges on the nitro button.
void BuildRightSide(Transform& hud) {
  MakeImage("SpeedPanel", hud, kTopRight, {-44, -232}, {182, 54}, kPanel);
  ReadOut("SpeedText", hud, kTopRight, {-104, -232}, {120, 54}, C::kSpeed, 46,
          TextAnchor::MiddleRight);
  Caption("SpeedUnit", hud, kTopRight, {-48, -246}, {56, 30}, "KM/H", 18, TextAnchor::LowerRight);

  RectTransform* badge = MakeRect("NitroBadge", hud, kBottomRight, {0, 0}, {48, 48});
  badge->setPivot({0.5f, 0.5f});
  badge->setAnchoredPosition({-92, 418});  // the nitro button's upper right corner
  Painter disc(64, 64, {0, 0, 0, 0});
  disc.Disc(32, 32, 31, {0.1f, 0.1f, 0.15f, 0.9f}, 1.5f);
  disc.Disc(32, 32, 27, {0.95f, 0.35f, 0.1f, 1.0f}, 1.5f);
  badge->gameObject().AddComponent<RawImage>()->texture = disc.Finish("NitroBadge", false);
  ReadOut("NitroCountText", badge->transform(), {0.5f, 0.5f}, {0, 0}, {48, 48}, C::kNitroCount, 30,
          TextAnchor::MiddleCenter);
}

// The vertical progress bar at the right edge: the player's marker climbs it over each lap
// (anchored y -300 .. 300 about its middle); shown at 0.7 to stay clear of the buttons.
void BuildProgressBar(Transform& hud, GamePlay& race) {
  Image* bar = MakeImage("RankLineParent", hud, {1, 0.5f}, {-20, -90}, {10, 600}, {0, 0, 0, 0.45f});
  bar->transform().localScale = glm::vec3(0.7f);
  // The lap's end at the top; the markers start white at the bottom.
  MakeImage("FinishMark", bar->transform(), {0.5f, 1}, {0, 6}, {34, 10}, kGold);
  race.rankLineParent = &bar->transform();
  race.rankLine = [] {
    GameObject* marker = GameObject::Create("RankLine");
    auto* rect = marker->AddComponent<RectTransform>();
    rect->sizeDelta = {14, 10};  // the race doubles the width of the player's marker
    marker->AddComponent<Image>();
    return marker;
  };
}

// Takedown k of five lit (k = 0..5).
TexturePtr TakedownPicture(int k) {
  Painter p(300, 60, {0, 0, 0, 0.45f});
  for (int i = 0; i < kTakedownsToWin; ++i) {
    const float x = 34.0f + i * 58.0f;
    p.Disc(x, 30, 22, {0.05f, 0.05f, 0.08f, 1}, 1.5f);
    const glm::vec4 lit =
        i % 2 == 0 ? glm::vec4(0.95f, 0.15f, 0.15f, 1) : glm::vec4(0.2f, 0.4f, 1, 1);
    p.Disc(x, 30, 18, i < k ? lit : glm::vec4(0.35f, 0.35f, 0.4f, 1), 1.5f);
  }
  return p.Finish("Takedowns_" + std::to_string(k), false);
}

void BuildTargetIndicator(Transform& hud, GamePlay& race) {
  RectTransform* rect = MakeRect("TargetIndicator", hud, kTopCentre, {0, -14}, {250, 50});
  auto* picture = rect->gameObject().AddComponent<RawImage>();
  picture->texture = TakedownPicture(0);
  // The takedown sequence shows entry k - 1 after the k-th takedown.
  race.targetIndicators.clear();
  for (int k = 1; k <= kTakedownsToWin; ++k) race.targetIndicators.push_back(TakedownPicture(k));
  race.targetIndicator = picture;
}

// An arrow hovering over the car directly ahead; parked under the road until there is one.
void BuildPointer(GamePlay& race) {
  GameObject* pointer = GameObject::Create("AheadPointer");
  pointer->transform().localPosition = {0, -50, 0};
  MeshBuilder arrow;
  arrow.Add(Frustum(0.5f, 0.0f, 0.8f, 4), Place({0, 0, 0}, {180, 0, 0}), Rgb(60, 255, 120));
  arrow.Add(Box({0.26f, 0.6f, 0.26f}), Place({0, 0.3f, 0}), Rgb(60, 255, 120));
  AddMeshChild(pointer, "Arrow", arrow.Finish(), GlowMaterial(), {0, 0.6f, 0});
  race.pointer = &pointer->transform();
}

// Knock-Out: the last-place warning over a red band at the top of the screen. Both start
// switched off; the race makes them blink while the player is last.
void BuildPositionAlert(Transform& hud, GamePlay& race) {
  Image* band = MakeImage("PositionAlertBg", hud, kTopCentre, {0, -22}, {400, 74},
                          {0.85f, 0.08f, 0.06f, 0.75f});
  band->setEnabled(false);
  Image* warning = MakeImage("PositionAlert", hud, kTopCentre, {0, -27}, {320, 64}, kWhite);
  warning->sprite = std::make_shared<Sprite>(Sprite{LastPlaceWarning(), {}, "LastPlaceWarning"});
  warning->setEnabled(false);
  race.positionAlertBg = band;
  race.positionAlert = warning;
}

// The white flash of a Cop Pursuit fly-by, over the whole view; it fades out by itself.
void BuildWhiteFlash(Transform& hud, GamePlay& race) {
  Image* flash = MakeImage("WhiteAlertBg", hud, {0.5f, 0.5f}, {0, 0}, {0, 0}, kWhite);
  StretchToParent(*flash->rectTransform());
  flash->raycastTarget = false;
  flash->gameObject().AddComponent<FlashFade>();
  flash->gameObject().SetActive(false);
  race.whiteAlertBg = flash;
}

// Cop Pursuit: a red arrow pointing back over the player's car, moved sideways to where a
// target that fell behind drives. Seen above the car, just under the middle of the view.
void BuildBackPointer(GamePlay& race) {
  GameObject* pointer = GameObject::Create("OpponentBackPointer");
  pointer->transform().localPosition = {0, 3.0f, 4.0f};
  MeshBuilder chevron;
  for (float side : {-1.0f, 1.0f})
    chevron.Add(Box({1.3f, 0.32f, 0.2f}), Place({side * 0.45f, 0, 0}, {0, 0, side * 35.0f}),
                Rgb(255, 70, 40));
  AddMeshChild(pointer, "Chevron", chevron.Finish(), GlowMaterial());
  race.opponentBackPointer = &pointer->transform();
}

}  // namespace

void BuildRaceHud(Transform& hudCanvas, GamePlay& race) {
  // The layout follows the chosen game type; the race reads the same stored value.
  BuildLeftColumn(hudCanvas, PlayerPrefs::GetInt(kGameType));
  BuildRightSide(hudCanvas);
  BuildProgressBar(hudCanvas, race);
  BuildTargetIndicator(hudCanvas, race);
  BuildPointer(race);
  BuildPositionAlert(hudCanvas, race);
  BuildWhiteFlash(hudCanvas, race);
  BuildBackPointer(race);
  race.winEffect = WinEffect();
}

}  // namespace game
