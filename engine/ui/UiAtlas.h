// Shelf packing of interface pictures into one big texture, so that a frame of interface draws
// in a handful of calls: a software renderer pays far more for each change of texture between
// draws than for the draws themselves. The atlas only does the bookkeeping; the caller uploads
// what it is handed. Each picture keeps a one-pixel border copied from its edges, so linear
// filtering never reaches into a neighbour.
//
//   UiAtlas atlas(1024, 1024);
//   auto uv = atlas.Place(texture, [&](int x, int y, const Texture& t) { ...upload t at x, y... });
//   if (!uv) { atlas.Reset(); ... }   // full: start over (or draw the picture on its own)
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace engine {

class UiAtlas {
 public:
  // Pictures bigger than this on a side are left to draw on their own.
  static constexpr int kMaxSide = 256;

  UiAtlas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // Receives the picture's pixels and where their top-left corner goes in the atlas, border
  // excluded (the border is the caller's to fill from the picture's edges).
  using Upload = std::function<void(int x, int y, const Texture& texture)>;

  // The picture's place in atlas texture coordinates (u0, v0, u1, v1; v = 0 is the top row, as
  // for Texture), handing it to `upload` when it is new or changed since it was placed. Nothing
  // when it cannot go in: too big, or no room left until the next Reset.
  std::optional<glm::vec4> Place(const TexturePtr& texture, const Upload& upload);
  // Forgets every placement; the next Place calls pack from the top again.
  void Reset();

 private:
  struct Entry {
    std::weak_ptr<const Texture> owner;  // tells a dead picture from a new one at its address
    unsigned version = 0;
    int x = 0, y = 0, w = 0, h = 0;
  };
  glm::vec4 UvOf(const Entry& e) const;

  int width_, height_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  std::unordered_map<const Texture*, Entry> entries_;
};

}  // namespace engine
