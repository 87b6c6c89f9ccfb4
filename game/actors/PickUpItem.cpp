/*
 * Strips the leading fuel or nitro items from a group once at the start in two kinds of race, then
 * switches what is left of the group back on while it lies more than 200 units behind.
 */
#include "game/actors/PickUpItem.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/race/GamePlay.h"
#include "game/race/RaceUpdateOrder.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

void PickUpItem::OnAwake() {
  setExecutionOrder(race_order::kRoadObjects);
}

void PickUpItem::OnStart() {
  const int type = GamePlay::agent ? GamePlay::agent->gameType : 0;
  if (type != kGameTypeCopPursuit && type != kGameTypeSmashAndCrash) return;
  // Removes the leading fuel cans (and, in Smash & Crash, nitro bottles); the walk stops at
  // the first item of another kind.
  const auto removable = [type](const GameObject& item) {
    return item.CompareTag("Fuel") || (type == kGameTypeSmashAndCrash && item.CompareTag("Nitro"));
  };
  // The children are copied first, so destroying one cannot disturb the list being walked.
  for (Transform* child : std::vector<Transform*>(transform().children())) {
    GameObject& item = child->gameObject();
    if (!removable(item)) break;
    item.SetActive(false);
    GameObject::Destroy(&item);
  }
}

void PickUpItem::OnUpdate() {
  placeOnLapSeam();
  if (transform().position().z >= -200.0f) return;
  for (Transform* child : transform().children()) {
    GameObject& item = child->gameObject();
    // Items marked destroyed must stay off; the rest get back both their active state and their
    // collision box.
    if (item.isDestroyed()) continue;
    item.SetActive(true);
    if (auto* box = item.GetComponent<BoxCollider>()) box->setEnabled(true);
  }
}

}  // namespace game
