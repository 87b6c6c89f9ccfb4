// How a mesh looks: a colour that tints an optional texture, the texture's scale and offset
// (scrolled for the sky), and a few switches. Materials are shared: every renderer holding the
// same material changes with it, so a scene can swap a body's material or scroll the sky by
// editing one object.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace engine {

struct Material {
  std::string name;
  glm::vec4 color{1.0f};
  TexturePtr mainTexture;             // none: plain colour
  glm::vec2 mainTextureOffset{0.0f};  // added to the scaled texture coordinates
  glm::vec2 mainTextureScale{1.0f};
  // Alpha-blended with color.a times the texture's alpha, drawn after the opaque meshes, far to
  // near, without writing depth.
  bool transparent = false;
  bool unlit = false;     // colour and texture as they are, no light (the sky)
  bool fog = true;        // takes the camera's fog when it has one
  bool worldBend = true;  // follows the camera's world bend (off for a sky that must not swing)
  // Behind everything else (the sky): drawn before the other opaque meshes. What is nearer then
  // covers it, and a software rasterizer shades it while the rest of the frame is still being
  // sent rather than at the end of the frame.
  bool background = false;
  // Cut-out: opaque where the texture's alpha is at least a half, nothing elsewhere (leaves
  // and branches painted on a few flat quads). Drawn before the other opaque meshes: a pixel
  // that may be thrown away is depth-tested only once shaded, so drawing these later would
  // spare nothing, while drawn first they hide from the depth test what stands behind them.
  bool alphaClip = false;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
