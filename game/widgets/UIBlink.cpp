/*
 * Awake finds the elements, Start fills in the default interval, and Update flips whichever
 * elements exist once the time in nextFrame has passed.
 */
#include "game/widgets/UIBlink.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace game {

using namespace engine;

namespace {
void Toggle(Component* element) {
  if (element) element->setEnabled(!element->enabled());
}
}  // namespace

void UIBlink::Awake() {
  rwImg = GetComponent<RawImage>();
  img = GetComponent<Image>();
  txt = GetComponent<Text>();
}

void UIBlink::Start() {
  if (interval == 0.0f) interval = 0.5f;
}

void UIBlink::Update() {
  const float now = Time::time();
  if (now <= nextFrame) return;
  // Counted from now, so a long frame causes one toggle and no catching up.
  nextFrame = now + interval;
  Toggle(rwImg);
  Toggle(img);
  Toggle(txt);
}

}  // namespace game
