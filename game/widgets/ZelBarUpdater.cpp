/*
 * Start records the layout before it claims the agent slot, so code reaching the bar through agent
 * finds the values filled in.
 */
#include "game/widgets/ZelBarUpdater.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

using namespace engine;

ZelBarUpdater* ZelBarUpdater::agent = nullptr;

void ZelBarUpdater::Start() {
  rect = GetComponent<RectTransform>();
  ActualScale = transform().localScale;
  if (rect) {
    ActualPosition = rect->anchoredPosition();
    ActualSize = rect->rect().size();
  }
  agentSlot_.Claim(this);
}

}  // namespace game
