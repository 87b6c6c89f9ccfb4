/*
 * OnEnable refills the timer and Update runs it down, setting the alpha from the share left: with
 * the defaults, 0.3 s left gives 0.425.
 */
#include "game/widgets/FlashFade.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

using namespace engine;

void FlashFade::OnEnable() {
  left_ = duration;
  if (auto* image = GetComponent<Image>()) image->color.a = peakAlpha;
}

void FlashFade::Update() {
  left_ -= Time::deltaTime();
  if (auto* image = GetComponent<Image>())
    image->color.a = peakAlpha * std::max(0.0f, left_ / duration);
  if (left_ <= 0.0f) gameObject().SetActive(false);
}

}  // namespace game
