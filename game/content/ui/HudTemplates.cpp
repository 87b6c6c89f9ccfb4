#include "game/content/ui/HudTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

using namespace engine;

namespace {

constexpr float kScaleInSeconds = 0.3f;
constexpr float kHoldSeconds = 1.1f;
constexpr float kFadeSeconds = 0.6f;

// The knock-out label's own life: scale in, hold, fade, go.
class KOLabelLife : public Component {
 public:
  void Start() override { StartRoutine(live(this)); }

 private:
  static Routine live(KOLabelLife* self) {
    GameObject& object = self->gameObject();
    const glm::vec3 full = object.transform().localScale;
    object.transform().localScale = glm::vec3(0.0f);
    Tween::ScaleTo(&object, full, kScaleInSeconds, {.ease = Ease::easeOutBack});
    co_await Wait(kScaleInSeconds + kHoldSeconds);
    Text* text = object.GetComponent<Text>();
    if (text) {
      const glm::vec4 colour = text->color;
      Tween::ValueTo(&object, colour.a, 0.0f, kFadeSeconds, [text](float a) { text->color.a = a; });
    }
    co_await Wait(kFadeSeconds);
    GameObject::Destroy(&object);
  }
};

}  // namespace

Template KOLabelTemplate() {
  return [] {
    GameObject* object = GameObject::Create("KOLabel");
    auto* rect = object->AddComponent<RectTransform>();
    rect->sizeDelta = {800, 90};
    auto* text = object->AddComponent<Text>();
    text->fontSize = 54;
    text->fontStyle = FontStyle::Bold;
    text->alignment = TextAnchor::MiddleCenter;
    text->horizontalOverflow = Text::HorizontalOverflow::Overflow;
    auto* edge = object->AddComponent<Outline>();
    edge->effectColor = {0, 0, 0, 0.8f};
    edge->effectDistance = {2, -2};
    object->AddComponent<KOLabelLife>();
    return object;
  };
}

Template RankDotTemplate() {
  return [] {
    GameObject* object = GameObject::Create("RankDot");
    auto* rect = object->AddComponent<RectTransform>();
    rect->setAnchorMin({0.5f, 0.5f});
    rect->setAnchorMax({0.5f, 0.5f});
    rect->sizeDelta = {10, 10};
    object->AddComponent<Image>()->color = {1.0f, 0.25f, 0.2f, 1.0f};
    return object;
  };
}

}  // namespace game
