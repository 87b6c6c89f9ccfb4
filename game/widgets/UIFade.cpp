/*
 * Start finds the elements and Update lowers their alpha until one that counts reaches 0, which
 * destroys the whole object.
 */
#include "game/widgets/UIFade.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace game {

using namespace engine;

void UIFade::Start() {
  // Update divides by duration, so 0 has to be replaced first.
  if (duration == 0.0f) duration = 1.0f;
  rwImg = GetComponent<RawImage>();
  img = GetComponent<Image>();
  txt = GetComponent<Text>();
  // Effects without a text get a random size, from half to one and a half times their own.
  if (!txt && duration != kKeptImageDuration) transform().localScale *= Random::Range(0.5f, 1.5f);
}

void UIFade::Update() {
  // At duration 2 an alpha of 1 lasts two seconds, but one starting at 0.5 only one.
  const float step = Time::deltaTime() / duration;
  bool gone = false;
  if (rwImg) {
    rwImg->color.a -= step;
    gone = gone || rwImg->color.a <= 0.0f;
  }
  if (img) {
    img->color.a -= step;
    gone = gone || (img->color.a <= 0.0f && duration != kKeptImageDuration);
  }
  if (txt) {
    txt->color.a -= step;
    const glm::vec3 p = transform().position();
    transform().setPosition({p.x, p.y + 1.0f, 0.0f});
    gone = gone || txt->color.a <= 0.0f;
  }
  if (shouldRotate) transform().Rotate({0, 0, 10});
  if (shouldScale) transform().localScale *= 1.03f;
  if (gone) GameObject::Destroy(&gameObject());
}

}  // namespace game
