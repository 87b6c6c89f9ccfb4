/*
 * Keeps a picture's RGBA bytes in memory beside a version number that tells the uploader when its
 * GPU copy is stale. PixelsUploaded may drop the bytes after an upload; reads and single-pixel
 * edits then fetch them through TakePixelsBack, while Resize and Assign replace them outright.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>

namespace engine {

Texture::Texture(int width, int height, glm::u8vec4 fill) { Resize(width, height, fill); }

Texture::Texture(const Texture& other)
    : name(other.name),
      repeat(other.repeat),
      smooth(other.smooth),
      mipmaps(other.mipmaps),
      keepPixelsAfterUpload(other.keepPixelsAfterUpload),
      width_(other.width_),
      height_(other.height_),
      pixels_(other.pixels()) {}

// Reading other.pixels() first restores the source's bytes if they were let go. This texture's own
// dropped bytes need no restoring, since they are overwritten.
Texture& Texture::operator=(const Texture& other) {
  if (this == &other) return *this;
  name = other.name;
  repeat = other.repeat;
  smooth = other.smooth;
  mipmaps = other.mipmaps;
  keepPixelsAfterUpload = other.keepPixelsAfterUpload;
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = other.pixels();
  pixelsLetGo_ = false;
  ++version_;  // the GPU copy, if any, is kept and refreshed at the next draw
  return *this;
}

Texture::~Texture() {
  if (gpuHandle != 0 && releaseGpuCopy) releaseGpuCopy(*this);
}

void Texture::Resize(int width, int height, glm::u8vec4 fill) {
  pixelsLetGo_ = false;  // every pixel is set afresh
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = fill.r;
    pixels_[i + 1] = fill.g;
    pixels_[i + 2] = fill.b;
    pixels_[i + 3] = fill.a;
  }
  ++version_;
}

void Texture::Assign(int width, int height, const std::uint8_t* rgba) {
  pixelsLetGo_ = false;
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(rgba, rgba + static_cast<size_t>(width_) * height_ * 4);
  ++version_;
}

void Texture::SetPixel(int x, int y, glm::u8vec4 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Must come before the version bump: the GL read-back refuses a copy whose gpuVersion differs
  // from version().
  if (pixelsLetGo_) TakePixelsBack();
  // Rows are packed without padding: in a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1)
  // * 4 = 36.
  std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
  ++version_;
}

glm::u8vec4 Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  if (pixelsLetGo_) TakePixelsBack();
  const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Texture::PixelsUploaded() const {
  if (keepPixelsAfterUpload || pixels_.empty()) return;
  // Swapping with a temporary frees the storage; clear() would keep the capacity allocated.
  std::vector<std::uint8_t>().swap(pixels_);
  pixelsLetGo_ = true;
}

void Texture::TakePixelsBack() const {
  if (!pixelsLetGo_) return;
  // Cleared before the read, so a pixels() call made during it cannot re-enter here.
  pixelsLetGo_ = false;
  std::vector<std::uint8_t> rgba(static_cast<size_t>(width_) * height_ * 4);
  if (!readGpuCopy || !readGpuCopy(*this, rgba)) {
    // Nothing to read from: the picture is lost, a clear one of its size stands in.
    std::fill(rgba.begin(), rgba.end(), std::uint8_t{0});
  }
  pixels_ = std::move(rgba);
}

}  // namespace engine
