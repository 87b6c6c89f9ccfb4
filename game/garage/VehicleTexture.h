// Dresses the player's car for the game type before its first frame: the police paint and
// roof lights in Cop Pursuit, the spinning side blades in Smash & Crash, the car's own paint
// and nothing else in the lap races.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace game {

class VehicleTexture : public engine::Component {
 public:
  engine::MaterialPtr mat;               // the body's material
  engine::GameObject* siren = nullptr;   // roof lights (police cars)
  engine::GameObject* blades = nullptr;  // side blades
  engine::TexturePtr normaTexture;       // the car's own paint
  engine::TexturePtr copTexture;         // police paint
  engine::Transform* body = nullptr;
  engine::Transform* reflectionBody = nullptr;

  void Awake() override;
};

}  // namespace game
