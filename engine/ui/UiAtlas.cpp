/*
 * Assigns pictures to spots in one large texture, filling shelves left to right and top to bottom.
 * Place returns the known spot of a picture, uploading again if its version changed, or claims a
 * new one. Spots are not reclaimed singly; Reset frees them all.
 */
#include "engine/ui/UiAtlas.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kBorder = 1;
}

UiAtlas::UiAtlas(int width, int height) : width_(width), height_(height) {}

void UiAtlas::Reset() {
  entries_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
}

glm::vec4 UiAtlas::UvOf(const Entry& e) const {
  const glm::vec2 size(static_cast<float>(width_), static_cast<float>(height_));
  return {glm::vec2(e.x, e.y) / size, glm::vec2(e.x + e.w, e.y + e.h) / size};
}

std::optional<glm::vec4> UiAtlas::Place(const TexturePtr& texture, const Upload& upload) {
  if (!texture) return std::nullopt;
  const int w = texture->width(), h = texture->height();
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return std::nullopt;

  auto it = entries_.find(texture.get());
  // The owner check matters because a new texture can be allocated at a dead one's address.
  if (it != entries_.end() && it->second.owner.lock() == texture && it->second.w == w &&
      it->second.h == h) {
    Entry& e = it->second;
    if (e.version != texture->version()) {
      upload(e.x, e.y, *texture);
      e.version = texture->version();
    }
    return UvOf(e);
  }

  // A new picture (or one that changed size): the next free spot on the current shelf, or a
  // new shelf below it.
  const int cellW = w + 2 * kBorder, cellH = h + 2 * kBorder;
  // At width 1024, a 100-wide picture needs a 102-wide cell; with shelfX_ at 950 it starts a new
  // shelf.
  if (shelfX_ + cellW > width_) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (cellW > width_ || shelfY_ + cellH > height_) return std::nullopt;
  Entry e{texture, texture->version(), shelfX_ + kBorder, shelfY_ + kBorder, w, h};
  shelfX_ += cellW;
  shelfHeight_ = std::max(shelfHeight_, cellH);
  upload(e.x, e.y, *texture);
  entries_[texture.get()] = e;
  return UvOf(e);
}

}  // namespace engine
