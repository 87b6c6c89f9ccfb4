// The paint of an opponent or traffic car: one of the race's five colours, which is also the
// car's colour number in Smash & Crash, where cars of the called-out colour show their target
// pointer. Pursuit targets take the paints in turn, so the five targets look different.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class Opponent;

// The colour number of a car's paint (its appearance's `number`); 0 for a car without one.
int ColorNumber(const Opponent& car);

class OppTextureManager : public engine::Component {
 public:
  // Paints to choose from when a car has no pictures of its own: the race's colours.
  static constexpr int kDefaultPaints = 5;

  int number = 0;                    // 1-based paint, the car's colour number; 0 before painting
  engine::MeshRenderer* body = nullptr;  // the car body
  std::vector<engine::TexturePtr>
      textures;  // optional pictures, one per paint, tinted by the colour
  // Next paint of a pursuit target; the race controller puts it back to 0 at the race start.
  static int textureNumber;

  void Start() override;

  // A random paint; in Smash & Crash the pointer shows on cars of the called-out colour.
  void setRandomTexture();
  // Number of paints there are to choose from.
  int paintCount() const;
  // Paints the body with paint n (1-based).
  void paint(int n);

 private:
  engine::MaterialPtr ownMaterial_;  // the template's material is shared by every car made from it
};

}  // namespace game
