// The painted skies of the themes: 1024 x 256, repeating sideways, the bottom row is the
// horizon, painted in the theme's fog colour. Meant for a quad four times wider than tall
// (square pixels) whose bottom edge sits at the horizon; a chase camera sees the lower half
// or so, where the sun and the silhouettes are.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace game::themes {

engine::TexturePtr CoastSky(glm::vec3 fog);
engine::TexturePtr ForestSky(glm::vec3 fog);
engine::TexturePtr DesertSky(glm::vec3 fog);
engine::TexturePtr SnowSky(glm::vec3 fog);
engine::TexturePtr NightSky(glm::vec3 fog);

}  // namespace game::themes
