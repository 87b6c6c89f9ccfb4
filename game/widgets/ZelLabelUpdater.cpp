/*
 * Finds the Text beside it at start and, while number is 1, puts "---" back whenever the text
 * differs.
 */
#include "game/widgets/ZelLabelUpdater.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

using namespace engine;

void ZelLabelUpdater::Start() {
  text_ = GetComponent<Text>();
  ActualScale = transform().localScale;
}

void ZelLabelUpdater::Update() {
  if (number == kPlaceholder && text_ && text_->text != "---") text_->text = "---";
}

}  // namespace game
