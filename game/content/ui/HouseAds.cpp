/*
 * Builds the house ads as trees of UI objects, each under a root canvas of its own. The
 * interstitial and the rewarded card both start from MakePage, which gives a backdrop and a panel,
 * add their texts and pictures to that panel, and end with MakeCloseButton, which puts the focus
 * scope on the root. The banner builds its own scaled canvas and has no close button. Every view
 * handed back holds the root and the close button, and Countdown later uses that root to find the
 * rewarded card's HouseAdCard. The car and close pictures are painted once and shared by all ads.
 */
#include "game/content/ui/HouseAds.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Focusable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/HouseAdCard.h"
#include "game/content/Primitives.h"
#include "game/content/ui/UiPieces.h"
#include "game/widgets/FocusRing.h"

namespace game {

using namespace engine;

namespace {

const glm::vec4 kGold{1.0f, 0.85f, 0.2f, 1.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kCaption{0.78f, 0.84f, 0.92f, 1.0f};  // pale blue-grey
const glm::vec4 kBackdrop{0.02f, 0.03f, 0.06f, 0.94f};
const glm::vec4 kPanel{0.10f, 0.12f, 0.18f, 0.97f};
const glm::vec4 kGreen{0.10f, 0.62f, 0.22f, 1.0f};

constexpr char kTitle[] = "SKIDWAVE";
constexpr float kBannerUnits = 40.0f;  // the strip's height in its own canvas units

// The game's red car seen from the side, nose to the right.
TexturePtr HouseAdCar() {
  static const TexturePtr car = [] {
    Painter p(256, 112, glm::vec4(0.0f));
    const glm::vec4 red{0.92f, 0.16f, 0.14f, 1.0f}, dark{0.55f, 0.06f, 0.06f, 1.0f};
    const glm::vec4 glass{0.10f, 0.16f, 0.24f, 1.0f}, tyre{0.05f, 0.05f, 0.06f, 1.0f};
    p.FillRect(14, 52, 244, 84, red);            // body
    p.FillRect(14, 78, 244, 84, dark);           // sill
    p.Triangle({70, 52}, {104, 20}, {104, 52}, red);  // windscreen pillars and roof
    p.FillRect(104, 20, 176, 52, red);
    p.Triangle({176, 20}, {176, 52}, {206, 52}, red);
    p.Triangle({80, 50}, {106, 26}, {106, 50}, glass);  // windows
    p.FillRect(110, 26, 138, 50, glass);
    p.FillRect(144, 26, 172, 50, glass);
    p.Triangle({176, 26}, {176, 50}, {198, 50}, glass);
    p.FillRect(236, 58, 246, 66, {1.0f, 0.92f, 0.55f, 1.0f});  // head lamp
    p.FillRect(10, 58, 18, 66, {1.0f, 0.25f, 0.2f, 1.0f});     // tail lamp
    // The wheels are centred on the body's lower line, row 84, so with radius 22 they cover it up
    // to row 62 and reach down to row 106.
    for (float x : {62.0f, 196.0f}) {
      p.Disc(x, 84, 22, tyre);
      p.Disc(x, 84, 10, {0.72f, 0.74f, 0.78f, 1.0f});
    }
    return p.Finish("HouseAdCar", false);
  }();
  return car;
}

// A round dark close button with a white cross and a light rim.
TexturePtr CloseFace() {
  static const TexturePtr face = [] {
    Painter p(64, 64, glm::vec4(0.0f));
    // The light disc is 4 pixels larger in radius than the dark one painted over it, and that
    // difference is the rim.
    p.Disc(32, 32, 30, {1, 1, 1, 0.9f});
    p.Disc(32, 32, 26, {0.08f, 0.08f, 0.1f, 0.95f});
    p.Text("X", 32 - 10, 32 - 14, 4, kWhite);
    return p.Finish("AdCloseFace", false);
  }();
  return face;
}

RawImage* MakePicture(const std::string& name, Transform& parent, glm::vec2 anchor,
                      glm::vec2 position, glm::vec2 size, const TexturePtr& texture) {
  RectTransform* rect = MakeRect(name, parent, anchor, position, size);
  auto* picture = rect->gameObject().AddComponent<RawImage>();
  picture->texture = texture;
  return picture;
}

// A green call-to-action plate with its text.
void MakeCallToAction(Transform& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                      const std::string& text, int fontSize) {
  Image* plate = MakeImage("AdCallToAction", parent, anchor, position, size, kGreen);
  MakeText("AdCallToActionText", plate->transform(), {0.5f, 0.5f}, {0, 0}, size, text, fontSize,
           kWhite, TextAnchor::MiddleCenter);
}

// The small "AD" tag ads carry.
void MakeAdTag(Transform& parent, glm::vec2 anchor, glm::vec2 position, float height) {
  Image* tag = MakeImage("AdTag", parent, anchor, position, {height * 1.6f, height}, kGold);
  MakeText("AdTagText", tag->transform(), {0.5f, 0.5f}, {0, 0}, {height * 1.6f, height}, "AD",
           static_cast<int>(height * 0.6f), {0.05f, 0.05f, 0.08f, 1}, TextAnchor::MiddleCenter,
           false);
}

// A full-screen page: a dark backdrop over the game and a centred panel that fits 4:3.
RectTransform* MakePage(const std::string& name, GameObject*& root) {
  root = MakeCanvas(name, kAdCanvasOrder);
  // Made before the panel so that it lies beneath it; its zero size does not matter because it is
  // stretched to the canvas right after.
  Image* backdrop = MakeImage("AdBackdrop", root->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0},
                              kBackdrop);
  StretchToParent(*backdrop->rectTransform());
  Image* panel = MakeImage("AdPanel", root->transform(), {0.5f, 0.5f}, {0, 0}, {860, 600}, kPanel);
  MakeImage("AdPanelEdge", panel->transform(), {0.5f, 1.0f}, {0, 0}, {860, 8}, kGold);
  MakeAdTag(panel->transform(), {0.0f, 1.0f}, {20, -24}, 30);
  return panel->rectTransform();
}

// The close button is the ad's one stop of the focus ring, and its back button.
GameObject* MakeCloseButton(const std::string& name, Transform& panel) {
  GameObject* close =
      &MakePicture(name, panel, {1.0f, 1.0f}, {-18, -22}, {72, 72}, CloseFace())->gameObject();
  Focusable::Mark(*close);
  // Climbs to the topmost ancestor so that the scope sits on the ad's canvas object. The panel
  // must therefore already be attached to its page when this is called.
  GameObject* root = &panel.gameObject();
  while (root->transform().parent()) root = &root->transform().parent()->gameObject();
  AddFocusScope(*root, FocusScope::kAdLayer, name, {name});
  return close;
}

// Keeps no fields: each call builds a new ad, and what an ad needs later lives on its own objects,
// so one artist can serve any number of ads.
class HouseAds final : public HouseAdArtist {
 public:
  HouseAdView Banner(AdPosition position, const Rect& screenRect) override {
    // Its own canvas in strip units, so the strip reads the same at every screen size.
    GameObject* root = GameObject::Create("AdBanner");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kAdCanvasOrder;
    // Makes the strip's 40 units fill the height asked for: a rectangle 120 pixels high gives a
    // scale of 3, and every size and font below grows with it.
    canvas->scaleFactor = screenRect.height / kBannerUnits;
    // The three top positions share one layout, and any other position puts the strip at the
    // bottom; left and right make no difference because the strip spans the full width.
    const bool top = position == AdPosition::Top || position == AdPosition::TopLeft ||
                     position == AdPosition::TopRight;
    const glm::vec2 edge{0.5f, top ? 1.0f : 0.0f};
    RectTransform* strip = MakeRect("AdBannerStrip", root->transform(), edge, {0, 0},
                                    {0, kBannerUnits});
    // MakeRect gave a single anchor point. Spreading the anchors from 0 to 1 across, with a width
    // of 0, makes the strip as wide as its canvas.
    strip->setAnchorMin({0.0f, edge.y});
    strip->setAnchorMax({1.0f, edge.y});
    strip->gameObject().AddComponent<Image>()->color = kPanel;
    // The gold line lies on the side facing the game: the lower side of a strip at the top, the
    // upper side of one at the bottom.
    RectTransform* edgeLine = MakeImage("AdBannerEdge", strip->transform(),
                                        {0.5f, top ? 0.0f : 1.0f}, {0, 0}, {0, 2}, kGold)
                                  ->rectTransform();
    edgeLine->setAnchorMin({0.0f, top ? 0.0f : 1.0f});
    edgeLine->setAnchorMax({1.0f, top ? 0.0f : 1.0f});
    // The content keeps to the middle of wide screens.
    RectTransform* row = MakeRect("AdBannerRow", strip->transform(), {0.5f, 0.5f}, {0, 0},
                                  {720, kBannerUnits});
    MakeAdTag(row->transform(), {0.0f, 0.5f}, {4, 0}, 18);
    MakePicture("AdBannerCar", row->transform(), {0.0f, 0.5f}, {44, 0}, {78, 34}, HouseAdCar());
    MakeText("AdBannerTitle", row->transform(), {0.0f, 0.5f}, {132, 0}, {170, 36}, kTitle, 24,
             kGold, TextAnchor::MiddleLeft);
    MakeText("AdBannerText", row->transform(), {0.0f, 0.5f}, {300, 0}, {260, 36},
             "Race the endless road", 17, kWhite, TextAnchor::MiddleLeft);
    MakeCallToAction(row->transform(), {1.0f, 0.5f}, {-4, 0}, {140, 30}, "PLAY FREE", 17);
    // A banner has no close button, so the view's second member is null and callers must allow for
    // that.
    return {root, nullptr};
  }

  HouseAdView Interstitial() override {
    GameObject* root = nullptr;
    RectTransform* panel = MakePage("AdInterstitial", root);
    Transform& at = panel->transform();
    MakeText("AdTitle", at, {0.5f, 1.0f}, {0, -40}, {700, 110}, kTitle, 92, kGold,
             TextAnchor::MiddleCenter);
    MakeText("AdHeadline", at, {0.5f, 1.0f}, {0, -150}, {800, 50},
             "Four ways to race, thirty roads each", 32, kWhite, TextAnchor::MiddleCenter);
    MakePicture("AdCar", at, {0.5f, 0.5f}, {0, -20}, {440, 192}, HouseAdCar());
    MakeText("AdCaption", at, {0.5f, 0.0f}, {0, 140}, {800, 40},
             "Rally, Knock-Out, Cop Pursuit and Smash & Crash", 24, kCaption,
             TextAnchor::MiddleCenter);
    MakeCallToAction(at, {0.5f, 0.0f}, {0, 40}, {340, 84}, "PLAY NOW", 40);
    // The close button is made last, after the page's content and once the panel hangs under the
    // root it searches for.
    return {root, MakeCloseButton("AdClose", at)};
  }

  HouseAdView RewardedCard(float seconds) override {
    GameObject* root = nullptr;
    RectTransform* panel = MakePage("AdRewardedVideo", root);
    Transform& at = panel->transform();
    // Put on the root, not on the panel, because Countdown looks for it with GetComponent on the
    // view's root.
    auto* card = root->AddComponent<HouseAdCard>();
    card->length = seconds;
    MakeText("AdTitle", at, {0.5f, 1.0f}, {0, -40}, {700, 100}, kTitle, 84, kGold,
             TextAnchor::MiddleCenter);
    MakeText("AdHeadline", at, {0.5f, 1.0f}, {0, -140}, {800, 44}, "REWARDED VIDEO", 30, kWhite,
             TextAnchor::MiddleCenter);
    // A strip of road the car drives along.
    Image* road = MakeImage("AdRoad", at, {0.5f, 0.5f}, {0, -60}, {700, 40},
                            {0.22f, 0.23f, 0.26f, 1.0f});
    MakeImage("AdRoadLine", road->transform(), {0.5f, 0.5f}, {0, 0}, {700, 4},
              {1, 1, 1, 0.8f});
    // The lane is 600 units wide and the car starts at -300, half of it to the left of the panel's
    // centre. Change the two together.
    card->laneWidth = 600.0f;
    card->car = MakePicture("AdCar", at, {0.5f, 0.5f}, {-300, 10}, {260, 114}, HouseAdCar())
                    ->rectTransform();
    // Made empty here; the words are left to the card's countdown.
    card->countdown = MakeText("AdCountdown", at, {0.5f, 0.0f}, {0, 150}, {700, 70}, "", 52,
                               kGold, TextAnchor::MiddleCenter);
    card->caption = MakeText("AdCaption", at, {0.5f, 0.0f}, {0, 100}, {800, 40},
                             "Watch to the end to earn your reward", 26, kCaption,
                             TextAnchor::MiddleCenter);
    Image* bar = MakeImage("AdProgressBack", at, {0.5f, 0.0f}, {0, 50}, {700, 22},
                           {0, 0, 0, 0.35f});
    card->progress = MakeImage("AdProgress", bar->transform(), {0.5f, 0.5f}, {0, 0}, {700, 22},
                               kGreen);
    // The bar starts empty although it is built at its full width of 700, since the fill amount
    // and not the size shows the progress.
    card->progress->fillAmount = 0.0f;
    // Comes after the car, the labels and the bar have been set on the card, so the first update
    // finds all of them in place.
    card->Countdown(seconds);
    return {root, MakeCloseButton("AdRewardClose", at)};
  }

  void Countdown(const HouseAdView& card, float secondsLeft) override {
    // Does nothing when the view's root is null or carries no HouseAdCard, as with a banner or an
    // interstitial.
    if (GameObject* root = card.root.get())
      if (auto* face = root->GetComponent<HouseAdCard>()) face->Countdown(secondsLeft);
  }
};

}  // namespace

std::shared_ptr<HouseAdArtist> MakeHouseAds() { return std::make_shared<HouseAds>(); }

}  // namespace game
