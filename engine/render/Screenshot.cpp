/*
 * Copies the bound framebuffer's pixels back from GL into a Texture and writes that picture out as
 * a PNG. The size is found first, then the rows are read, turned top row first and made opaque. A
 * failed step returns false, and saving stops there. The framebuffer to capture must still be
 * bound.
 */
#include "engine/render/Screenshot.h"

#include <cstring>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureUpload.h"

namespace engine {

namespace {

// Size of the bound framebuffer: an offscreen one's colour attachment, or the window's
// drawable.
bool FramebufferSize(int& width, int& height) {
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  // Framebuffer 0 is the window's own and has no renderbuffer to measure, so SDL gives its size,
  // in pixels rather than window units.
  if (bound == 0) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window) return false;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return width > 0 && height > 0;
  }
  GLint type = GL_NONE, name = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
  // Only a renderbuffer attachment can be measured here; with a texture or nothing attached, the
  // read is refused.
  if (type != GL_RENDERBUFFER) return false;
  GLint previous = 0;
  glGetIntegerv(GL_RENDERBUFFER_BINDING, &previous);
  glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(name));
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
  // Puts back the caller's renderbuffer, so measuring changes no binding.
  glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previous));
  return width > 0 && height > 0;
}

}  // namespace

bool ReadFramebuffer(Texture& out) {
  if (CurrentGlContext() == 0) return false;
  int width = 0, height = 0;
  if (!FramebufferSize(width, height)) return false;
  std::vector<std::uint8_t> rows(static_cast<size_t>(width) * height * 4);
  // Rows of 4-byte pixels are already multiples of 4, so GL adds no padding and the buffer size is
  // exact.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL reads bottom row first; pictures keep the top row first.
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<std::uint8_t> flipped(rows.size());
  // With height 3, output rows 0, 1, 2 come from GL rows 2, 1, 0.
  for (int y = 0; y < height; ++y)
    std::memcpy(&flipped[static_cast<size_t>(y) * stride],
                &rows[static_cast<size_t>(height - 1 - y) * stride], stride);
  // Alpha left by blending would otherwise show as transparency in the PNG.
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  out.Assign(width, height, flipped.data());
  return true;
}

bool WritePng(const std::string& path, const Texture& picture) {
  if (picture.width() == 0 || picture.height() == 0) return false;
  return stbi_write_png(path.c_str(), picture.width(), picture.height(), 4, picture.pixels().data(),
                        picture.width() * 4) != 0;
}

bool SaveScreenshot(const std::string& path) {
  Texture frame;
  if (!ReadFramebuffer(frame)) {
    Log("screenshot ", path, " not taken: no frame to read back");
    return false;
  }
  if (!WritePng(path, frame)) {
    Log("screenshot ", path, " not written");
    return false;
  }
  Log("screenshot ", path, " (", frame.width(), "x", frame.height(), ")");
  return true;
}

}  // namespace engine
