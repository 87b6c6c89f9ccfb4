/*
 * Update polls the static currentAlert, so other code switches the picture just by setting that
 * number. Awake puts it back to 1, so a number left from an earlier instance does not carry over.
 */
#include "game/widgets/StaticAlertGUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/GUITexture.h"

namespace game {

using namespace engine;

int StaticAlertGUI::currentAlert = 1;

void StaticAlertGUI::Awake() {
  currentAlert = 1;
  picture_ = GetComponent<GUITexture>();
}

void StaticAlertGUI::Start() {
  if (picture_) picture_->texture = normalTexture1;
}

TexturePtr StaticAlertGUI::normalTexture(int n) const {
  const TexturePtr* pictures[] = {&normalTexture1, &normalTexture2, &normalTexture3,
                                  &normalTexture4, &normalTexture5, &normalTexture6,
                                  &normalTexture7, &normalTexture8};
  return n >= 1 && n <= 8 ? *pictures[n - 1] : nullptr;
}

void StaticAlertGUI::Update() {
  // A number outside 1..8 leaves the last picture showing.
  if (!picture_ || currentAlert < 1 || currentAlert > 8) return;
  TexturePtr wanted = normalTexture(currentAlert);
  // Assigns only on a change.
  if (picture_->texture != wanted) picture_->texture = wanted;
}

}  // namespace game
