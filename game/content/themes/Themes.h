// The five looks of the race: coast, forest, desert, snow and night city. Each theme has a
// painted sky, a light, fog that melts the far road into the sky's horizon, and three to five
// road piece templates whose roadside layouts differ so the endless road does not repeat
// visibly. A road piece is a straight stretch kRoadPieceLength long centred on its root:
// tarmac from x -kRoadHalfWidth to +kRoadHalfWidth with shoulders, ground out to the sides,
// merged scenery meshes, and one collider-only child (tagged "RoadObject") per roadside
// object the cars can crash into. Everything is built on first use and shared afterwards.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

namespace game {

inline constexpr float kRoadPieceLength = 400.0f;  // every road piece, every theme
inline constexpr float kRoadHalfWidth = 8.0f;      // tarmac from x -8 to +8; cars drive in -7..7

struct ThemeContent {
  std::string name;  // "coast", "forest", "desert", "snow", "nightcity"
  // 1024 x 256, repeating sideways (the race scrolls its x offset in bends). Its bottom edge
  // is the horizon, painted in the fog colour: show it on a quad about four times wider than
  // tall whose bottom edge sits at (or just below) the horizon.
  engine::TexturePtr skyTexture;
  std::vector<engine::Template> roadPrefabs;      // 3 to 5 road piece templates
  glm::vec4 clearColour{0.0f, 0.0f, 0.0f, 1.0f};  // camera background
  engine::Fog fog;
  glm::vec3 sunDirectionEuler{0.0f};  // the sun object's Euler angles (it shines along +z)
  glm::vec3 sunColour{1.0f};
  glm::vec3 ambient{0.4f};
};

// Nullptr for an unknown theme. The content lives for the whole run.
const ThemeContent* FindTheme(const std::string& name);
std::vector<std::string> ThemeNames();
// How many road pieces a theme has (0 for an unknown theme), without building the theme.
int RoadPieceCount(const std::string& name);

}  // namespace game
