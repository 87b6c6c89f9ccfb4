/*
 * Builds the widgets that the menu and results screens share. The Make functions put finished
 * pieces straight under the parent they are given, while the Template functions return a function
 * that builds a fresh object on each run and leaves its parent and position to whoever runs it.
 * Stars and notices carry a FadeAway, which ends them without outside help; the other pieces stay
 * until something else removes them. The level button is the largest piece: its template builds
 * the parts and stores pointers to them in ButtonResponderLevels, which needs them to show a
 * level.
 */
#include "game/content/ui/MenuPieces.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalGradientEffect.h"
#include "game/content/SoundClips.h"
#include "game/content/ui/MenuPictures.h"
#include "game/content/ui/UiPieces.h"
#include "engine/store/Store.h"
#include "game/menus/ButtonResponderLevels.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

namespace {

constexpr glm::vec2 kMiddle{0.5f, 0.5f};
constexpr glm::vec4 kWhite{1, 1, 1, 1};

// Fades every picture and text of its object and goes, after a wait; optionally rising.
class FadeAway : public Component {
 public:
  // The templates set these fields after AddComponent and the routine reads them once Start has
  // run, so they must be in place by then.
  float holdSeconds = 0.0f;
  float fadeSeconds = 0.5f;
  float rise = 0.0f;
  void Start() override { StartRoutine(live(this)); }

 private:
  // The whole life is holdSeconds plus fadeSeconds: a burst star lasts 0.7 + 0.6 = 1.3 seconds, a
  // locked notice 1.2 + 0.5 = 1.7.
  static Routine live(FadeAway* self) {
    GameObject& object = self->gameObject();
    if (self->rise != 0.0f) {
      // The rise is measured from where the object stands when the routine starts, so it must be
      // placed before that. The move spans both the hold and the fade, so the object is still
      // climbing while it fades.
      const glm::vec3 at = object.transform().localPosition;
      Tween::MoveLocalTo(&object, at + glm::vec3(0, self->rise, 0),
                         self->holdSeconds + self->fadeSeconds, {.ease = Ease::easeOutSine});
    }
    co_await Wait(self->holdSeconds);
    // Gathered after the hold, so graphics added during the wait fade too. The tween keeps plain
    // pointers, so these graphics must live until the fade is over.
    std::vector<Graphic*> parts;
    for (Graphic* g : object.GetComponentsInChildren<Graphic>()) parts.push_back(g);
    // Each part fades from its own alpha rather than from 1, so a see-through part does not jump
    // to solid. Halfway through, the notice's panel is at 0.92 * 0.5 = 0.46 and its title at 1 *
    // 0.5 = 0.5.
    std::vector<float> alphas;
    for (Graphic* g : parts) alphas.push_back(g->color.a);
    Tween::ValueTo(&object, 1.0f, 0.0f, self->fadeSeconds, [parts, alphas](float t) {
      for (size_t i = 0; i < parts.size(); ++i) parts[i]->color.a = alphas[i] * t;
    });
    co_await Wait(self->fadeSeconds);
    // This takes the component with it, so nothing after this line may use self or object.
    GameObject::Destroy(&object);
  }
};

// Images made here let presses through to whatever lies under them. The sprite may be null, as it
// is for the level button's map icon, whose level is not known yet when it is built.
Image* Picture(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
               glm::vec2 size, const SpritePtr& sprite, glm::vec4 colour = kWhite) {
  Image* image = MakeImage(name, parent, anchor, position, size, colour);
  image->sprite = sprite;
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

}  // namespace

// The label is a child of the face, 12 units narrower and 8 lower, so the text keeps clear of the
// edge: a 230 by 56 face gets a 218 by 48 label. The options panel looks this label up again as
// the face's Text child, so the face should hold no other Text.
Image* MakeButtonFace(const std::string& name, Transform& parent, glm::vec2 anchor,
                      glm::vec2 position, glm::vec2 size, const std::string& label, int fontSize,
                      glm::vec4 colour) {
  Image* face = MakeImage(name, parent, anchor, position, size, colour);
  auto* edge = face->gameObject().AddComponent<Outline>();
  edge->effectColor = {0, 0, 0, 0.55f};
  edge->effectDistance = {3, -3};
  Text* text = MakeText(name + "Label", face->transform(), kMiddle, {0, 0}, size - glm::vec2(12, 8),
                        label, fontSize, kWhite, TextAnchor::MiddleCenter);
  // Presses on the words must reach the face, which is where callers add the button behaviour.
  text->raycastTarget = false;
  return face;
}

GameObject* MakeMenuCamera(glm::vec4 clearColour) {
  GameObject* object = GameObject::Create("MenuCamera");
  object->setTag("MainCamera");
  object->AddComponent<Camera>()->backgroundColor = clearColour;
  object->AddComponent<AudioListener>();
  SoundBankTemplate();
  PrepareMenuMusic();  // made while the menu is built, played as it starts
  return object;
}

Image* MakeBackdrop(Transform& canvas, glm::vec4 top, glm::vec4 bottom) {
  RectTransform* rect = MakeRect("Backdrop", canvas, kMiddle, {0, 0}, {0, 0});
  // With the anchors on opposite corners, the zero size means no difference from the parent, so
  // the backdrop fills the canvas at every screen shape.
  rect->setAnchorMin({0, 0});
  rect->setAnchorMax({1, 1});
  auto* image = rect->gameObject().AddComponent<Image>();
  image->raycastTarget = false;
  auto* gradient = rect->gameObject().AddComponent<VerticalGradientEffect>();
  gradient->topColor = top;
  gradient->bottomColor = bottom;
  return image;
}

// The stored total is read once, while the label is made; nothing here updates it when coins are
// earned or spent later.
void MakeCoinTotal(Transform& canvas) {
  Image* coin = Picture("CoinsIcon", canvas, {1, 0}, {-200, 24}, {50, 50}, CoinSprite());
  // Picture turned this on; with it off the coin fills its 50 by 50 square whatever the sprite's
  // proportions.
  coin->preserveAspect = false;
  MakeText("CoinsLabel", canvas, {1, 0}, {-30, 24}, {160, 50},
           std::to_string(PlayerPrefs::GetInt(kTotalCoins)), 36, kWhite, TextAnchor::MiddleLeft)
      ->raycastTarget = false;
}

GameObject* MakeLoadingOverlay(Transform& canvas) {
  RectTransform* rect = MakeRect("Loading", canvas, kMiddle, {0, 0}, {0, 0});
  rect->setAnchorMin({0, 0});
  rect->setAnchorMax({1, 1});
  // Unlike the backdrop, this image stays a raycast target, so a visible overlay keeps presses
  // from the buttons under it.
  rect->gameObject().AddComponent<Image>()->color = {0, 0, 0, 0.7f};
  MakeText("LoadingLabel", rect->transform(), kMiddle, {0, 0}, {600, 100}, "Loading...", 56,
           kWhite, TextAnchor::MiddleCenter);
  // Hidden once its label is in place; the caller keeps the returned object to switch it on.
  rect->gameObject().SetActive(false);
  return &rect->gameObject();
}

Template BurstStarTemplate() {
  return [] {
    GameObject* object = GameObject::Create("BurstStar");
    auto* rect = object->AddComponent<RectTransform>();
    rect->sizeDelta = {30, 30};
    auto* image = object->AddComponent<Image>();
    image->sprite = StarSprite();
    image->raycastTarget = false;
    auto* life = object->AddComponent<FadeAway>();
    life->holdSeconds = 0.7f;
    life->fadeSeconds = 0.6f;
    return object;
  };
}

// Nothing here moves the coin or ends its life, so the code that launches it must do both.
Template FlyingCoinTemplate() {
  return [] {
    GameObject* object = GameObject::Create("FlyingCoin");
    auto* rect = object->AddComponent<RectTransform>();
    rect->sizeDelta = {34, 34};
    auto* image = object->AddComponent<Image>();
    image->sprite = CoinSprite();
    image->raycastTarget = false;
    return object;
  };
}

Template LockedNoticeTemplate() {
  return [] {
    GameObject* object = GameObject::Create("LockedNotice");
    auto* rect = object->AddComponent<RectTransform>();
    rect->sizeDelta = {520, 96};
    auto* panel = object->AddComponent<Image>();
    panel->color = {0.1f, 0.1f, 0.14f, 0.92f};
    // The notice appears over the level buttons, so it must not swallow taps meant for them.
    panel->raycastTarget = false;
    MakeText("LockedNoticeTitle", object->transform(), {0.5f, 0.5f}, {0, 18}, {500, 44},
             "Level locked", 34, {1.0f, 0.45f, 0.35f, 1}, TextAnchor::MiddleCenter)
        ->raycastTarget = false;
    MakeText("LockedNoticeHint", object->transform(), {0.5f, 0.5f}, {0, -22}, {500, 36},
             "Finish the level before it to open it", 24, kWhite, TextAnchor::MiddleCenter)
        ->raycastTarget = false;
    auto* life = object->AddComponent<FadeAway>();
    life->holdSeconds = 1.2f;
    life->fadeSeconds = 0.5f;
    life->rise = 60.0f;
    return object;
  };
}

// The number and map start blank and the score at "0", to be filled in for a particular level.
// ScoreSet and LockedSet both start active and share the strip along the lower edge, so one must
// be hidden before the button is shown or their texts overlap.
Template LevelButtonTemplate() {
  return [] {
    constexpr glm::vec2 kSize{330, 380};
    GameObject* object = GameObject::Create("LevelButton");
    auto* rect = object->AddComponent<RectTransform>();
    rect->sizeDelta = kSize;
    auto* face = object->AddComponent<Image>();
    face->color = {0.12f, 0.14f, 0.2f, 0.96f};
    auto* edge = object->AddComponent<Outline>();
    edge->effectColor = {1, 1, 1, 1};
    edge->effectDistance = {5, -5};
    auto* button = object->AddComponent<ButtonResponderLevels>();
    Transform& t = object->transform();

    MakeText("LevelCaption", t, {0.5f, 1}, {-40, -10}, {160, 50}, "LEVEL", 30,
             {0.8f, 0.85f, 0.95f, 1}, TextAnchor::MiddleRight)
        ->raycastTarget = false;
    // The number is a text apart from the "LEVEL" caption, so it can be set alone and have its own
    // size and colour.
    button->levelNumberLabel = MakeText("LevelNumber", t, {0.5f, 1}, {110, -4}, {120, 60}, "", 48,
                                        {1, 0.85f, 0.2f, 1}, TextAnchor::MiddleLeft);
    button->levelNumberLabel->raycastTarget = false;

    // White leaves a later tint unchanged, since the tint is multiplied with the picture's own
    // colours.
    button->mapBg = MakeImage("MapBackground", t, {0.5f, 1}, {0, -62}, {210, 180}, kWhite);
    button->mapBg->raycastTarget = false;
    button->mapIcon = Picture("MapIcon", button->mapBg->transform(), kMiddle, {0, 0}, {176, 164},
                              nullptr);

    // The slots stand at x = -70, 0 and 70, and 62 wide they leave gaps of 8. They are pushed from
    // left to right, so badgeIcons[0] is BadgeSlot_1.
    for (int i = 0; i < 3; ++i)
      button->badgeIcons.push_back(Picture("BadgeSlot_" + std::to_string(i + 1), t, {0.5f, 0},
                                           {-70.0f + 70.0f * i, 58}, {62, 62}, EmptyBadgeSprite()));

    // The score text and its star hang under one object, so switching scoreLabelSet hides or shows
    // both.
    RectTransform* scoreSet = MakeRect("ScoreSet", t, {0.5f, 0}, {0, 10}, {300, 44});
    button->scoreLabelSet = &scoreSet->gameObject();
    button->scoreLabel = MakeText("ScoreLabel", scoreSet->transform(), kMiddle, {0, 0}, {220, 44},
                                  "0", 30, kWhite, TextAnchor::MiddleCenter);
    button->scoreLabel->raycastTarget = false;
    // Held as an object of its own, so the star can be switched while the score stays visible.
    button->fullScoreStar =
        &Picture("FullScoreStar", scoreSet->transform(), {1, 0.5f}, {-14, 2}, {44, 44}, StarSprite())
             ->gameObject();

    RectTransform* locked = MakeRect("LockedSet", t, {0.5f, 0}, {0, 12}, {310, 100});
    button->levelLockedSet = &locked->gameObject();
    MakeText("LockedLabel", locked->transform(), kMiddle, {0, 16}, {300, 44}, "LOCKED", 34,
             {1.0f, 0.45f, 0.35f, 1}, TextAnchor::MiddleCenter)
        ->raycastTarget = false;
    MakeText("LockedHint", locked->transform(), kMiddle, {0, -22}, {300, 34},
             "Win the level before it", 22, {0.85f, 0.85f, 0.9f, 1}, TextAnchor::MiddleCenter)
        ->raycastTarget = false;

    // It lies across the badge slots, so it starts hidden and is shown through watchVideoButton.
    Image* watch = MakeButtonFace("WatchVideo", t, {0.5f, 0}, {0, 70}, {230, 56}, "WATCH VIDEO",
                                  24, {0.55f, 0.2f, 0.75f, 1});
    // The press is handled by a component of its own, which needs this link back to know which
    // level button it belongs to.
    watch->gameObject().AddComponent<WatchVideoButton>()->level = button;
    button->watchVideoButton = &watch->gameObject();
    watch->gameObject().SetActive(false);
    return object;
  };
}

}  // namespace game
