#include "game/actors/Opponent.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"

namespace game {

void Opponent::damageCar() {
  const glm::vec3 p = transform().position();
  if (crashEffect)
    smokeEffect = Engine::Get().world.Instantiate(crashEffect, {p.x, 1.0f, p.z + 1.0f},
                                                  glm::quat(1, 0, 0, 0), &transform());
  if (healthBar && healthBar->parent()) healthBar->parent()->gameObject().SetActive(false);
  if (auto* box = GetComponent<BoxCollider>()) box->setEnabled(false);
  if (pointer) pointer->gameObject().SetActive(false);
  if (rankDot) {
    if (auto* dot = rankDot->GetComponent<Image>()) dot->color = {0.0f, 0.0f, 0.0f, 1.0f};
    rankDot->transform().localScale = glm::vec3(0.5f);
  }
}

}  // namespace game
