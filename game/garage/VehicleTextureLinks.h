// The paint and tyres of a showroom car: whenever the showroom changes the target paint or
// tyre set, the body and its mirror image take the paint's picture and every wheel (and its
// mirror image) the tyre set's material. Paint 1 and tyre set 1 go on at the first frame.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace game {

class VehicleTextureLinks : public engine::Component {
 public:
  engine::MaterialPtr bodyMaterial;             // the body's own material
  engine::GameObject* reflection = nullptr;     // the mirror image of the body
  engine::Transform* reflectionWheels = nullptr;  // parent of the mirror image's wheels
  engine::Transform* wheels = nullptr;           // parent of the wheels
  std::vector<engine::TexturePtr> textures;      // paints, index = paint number - 1
  std::vector<engine::MaterialPtr> tyres;        // tyre sets, index = tyre number - 1
  int targetTexture = 1;
  int targetTyre = 1;
  int currentTexture = 0;
  int currentTyre = 0;

  void Update() override;

 private:
  void applyPaint();
  void applyTyres();
};

}  // namespace game
