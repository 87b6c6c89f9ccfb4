// Dresses the player's car for the game type before its first frame: the police paint and
// roof lights in Cop Pursuit, the spinning side blades in Smash & Crash, the car's own paint
// and nothing else in the lap races. The car wears the paint and tyre set the player chose
// for it in the showroom.
#pragma once

#include <vector>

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
  int number = 0;                           // the car's number, for its stored paint and tyres
  std::vector<engine::TexturePtr> textures;  // its paints, index = paint number - 1
  std::vector<engine::MaterialPtr> tyres;    // tyre sets, index = tyre number - 1
  engine::Transform* wheels = nullptr;       // parent of the wheels

  void Awake() override;
};

}  // namespace game
