/*
 * Compares the target numbers with the current ones each frame and redoes the paint or the tyres
 * only when they differ. Other code just sets a target; the current numbers start at 0, which is
 * no valid item, so the first Update applies both.
 */
#include "game/garage/VehicleTextureLinks.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace game {

using namespace engine;

namespace {

// The wheel's tyre: the renderer under one child of a wheels parent.
void Dress(Transform* wheels, int index, const MaterialPtr& material) {
  // The mirror image may be unset or have fewer wheels than the car; those wheels are passed over.
  if (!wheels || index >= wheels->childCount()) return;
  for (MeshRenderer* r : wheels->GetChild(index)->gameObject().GetComponentsInChildren<MeshRenderer>(true))
    r->material = material;
}

}  // namespace

void VehicleTextureLinks::Update() {
  if (targetTexture != currentTexture) {
    // Recorded before the range check in applyPaint, so a number without a picture is tried once
    // and the old paint stays on.
    currentTexture = targetTexture;
    applyPaint();
  }
  if (targetTyre != currentTyre) {
    currentTyre = targetTyre;
    applyTyres();
  }
}

void VehicleTextureLinks::applyPaint() {
  const int index = currentTexture - 1;
  if (index < 0 || index >= static_cast<int>(textures.size())) return;
  if (bodyMaterial) bodyMaterial->mainTexture = textures[index];
  if (reflection)
    if (auto* r = reflection->GetComponent<MeshRenderer>(); r && r->material)
      r->material->mainTexture = textures[index];
}

void VehicleTextureLinks::applyTyres() {
  const int index = currentTyre - 1;
  if (index < 0 || index >= static_cast<int>(tyres.size()) || !wheels) return;
  for (int i = 0; i < wheels->childCount(); ++i) {
    Dress(wheels, i, tyres[index]);
    Dress(reflectionWheels, i, tyres[index]);
  }
}

}  // namespace game
