// The table of themes: for each one its name, how many road pieces it has, how it decorates
// them and paints its sky, and its air and light.
#pragma once

#include <span>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"
#include "game/content/themes/RoadKit.h"

namespace game::themes {

class PieceBuilder;

struct ThemeRecipe {
  const char* name;
  int pieces;  // road piece templates, decorated as variants 0 .. pieces - 1
  void (*decorate)(PieceBuilder&, int variant);
  engine::TexturePtr (*paintSky)(glm::vec3 fog);
  glm::vec3 fogColour;  // also the camera's background and the sky's horizon
  // Where the haze begins and where it hides everything. Nothing beyond the end is drawn, so
  // the end sets how far ahead the road is seen and much of what a frame costs.
  float fogStart;
  float fogEnd;
  glm::vec3 sunEuler;  // the sun object's Euler angles (it shines along +z)
  glm::vec3 sunColour;
  glm::vec3 ambient;
  FenceLook fence;  // the fence that bounds every piece on both sides
  // The theme at a glance, for the level screen's theme picture: the ground beside the road
  // and the scenery that lines it.
  glm::vec3 groundColour;
  glm::vec3 sceneryColour;
  enum Scenery { kPines, kHills, kBuildings } scenery;
};

std::span<const ThemeRecipe> ThemeTable();

}  // namespace game::themes
