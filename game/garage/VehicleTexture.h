// Dresses the player's car for the game type before its first frame: the police paint and
// roof lights in Cop Pursuit, the spinning side blades in Smash & Crash, the car's own paint
// and nothing else in the lap races.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace game {

using namespace engine;

class VehicleTexture : public Component {
 public:
  MaterialPtr mat;               // the body's material
  GameObject* siren = nullptr;   // roof lights (police cars)
  GameObject* blades = nullptr;  // side blades
  TexturePtr normaTexture;       // the car's own paint
  TexturePtr copTexture;         // police paint
  Transform* body = nullptr;
  Transform* reflectionBody = nullptr;

  void Awake() override;
};

}  // namespace game
