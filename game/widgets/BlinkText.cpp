#include "game/widgets/BlinkText.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

using namespace engine;

void BlinkText::Update() {
  if (!(Time::time() > nextFrame)) return;
  nextFrame = Time::time() + interval;
  // Only the text component blinks, so this component keeps running while it is hidden.
  if (auto* text = GetComponent<Text>()) text->setEnabled(!text->enabled());
}

}  // namespace game
