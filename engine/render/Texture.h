// A picture in memory: RGBA8 pixels, row 0 at the top. Renderers upload it to the GPU when
// it is first drawn and again after MarkChanged().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Texture {
 public:
  Texture() = default;
  Texture(int width, int height, glm::u8vec4 fill = {255, 255, 255, 255});
  // A copy gets the picture, not the GPU copy: it uploads its own when drawn.
  Texture(const Texture& other);
  Texture& operator=(const Texture& other);
  ~Texture();

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const {
    if (pixelsLetGo_) TakePixelsBack();
    return pixels_;
  }
  std::vector<std::uint8_t>& mutablePixels() {
    if (pixelsLetGo_) TakePixelsBack();
    ++version_;
    return pixels_;
  }
  void SetPixel(int x, int y, glm::u8vec4 colour);
  glm::u8vec4 GetPixel(int x, int y) const;
  void Resize(int width, int height, glm::u8vec4 fill = {0, 0, 0, 0});
  // Replaces the pixels with a copy of rgba (width * height * 4 bytes).
  void Assign(int width, int height, const std::uint8_t* rgba);
  void MarkChanged() { ++version_; }
  // Bumped on every change; renderers compare it with what they uploaded.
  unsigned version() const { return version_; }

  std::string name;
  bool repeat = true;   // wrap (true) or clamp at the edges
  bool smooth = true;   // linear (true) or nearest filtering
  // Smaller copies for drawing it shrunk (3D surfaces seen at a distance). Pictures drawn
  // near their own size, like rendered text that changes every frame, do without: building
  // the copies costs more than the picture itself on a software renderer.
  bool mipmaps = true;
  // A picture only the 3D view draws (the sky, ground, road and tree sheets of a theme) may let
  // its pixels go once the GPU holds them: set before it is first drawn. Reading or changing
  // the pixels afterwards reads them back from the GPU copy first (in the context that holds
  // it), and a context that ends gives them back to every such picture it holds.
  bool keepPixelsAfterUpload = true;

  // For the uploader, right after the GPU copy of this version was made: the pixels go when
  // the picture asked so.
  void PixelsUploaded() const;
  bool pixelsLetGo() const { return pixelsLetGo_; }
  // Set by the GL uploader: reads the GPU copy back into `rgba` (width * height * 4 bytes);
  // false when it cannot.
  static inline bool (*readGpuCopy)(const Texture& texture, std::vector<std::uint8_t>& rgba) =
      nullptr;
  // For the uploader, as the context holding the GPU copy ends: takes the pixels back.
  void TakePixelsBack() const;

  // GPU-side handle kept by the renderer that uploaded it, and the GL context it lives in.
  mutable unsigned gpuHandle = 0;
  mutable unsigned gpuVersion = 0;
  mutable unsigned gpuContext = 0;
  // Set by the GL uploader (engine/render/TextureUpload.h): frees the GPU copy of a texture
  // that goes away.
  static inline void (*releaseGpuCopy)(const Texture& texture) = nullptr;

 private:
  int width_ = 0;
  int height_ = 0;
  // Emptied while let go (keepPixelsAfterUpload), filled again from the GPU copy on demand.
  mutable std::vector<std::uint8_t> pixels_;
  mutable bool pixelsLetGo_ = false;
  unsigned version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

// A region of a texture used by UI images, in texture pixels with the origin at the top left.
struct Sprite {
  TexturePtr texture;
  glm::vec4 rect{0.0f};  // x, y, width, height; zero size means the whole texture
  std::string name;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
