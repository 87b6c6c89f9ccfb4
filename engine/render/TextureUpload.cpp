#include "engine/render/TextureUpload.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/Texture.h"

namespace engine {

namespace {

unsigned g_lastContext = 0;
unsigned g_context = 0;  // 0 while no context is current
GLuint g_white = 0;
// Wrap and filter last set on each texture, so binds that change nothing set nothing.
struct Sampling {
  bool repeat, smooth, mipmaps;
};
std::unordered_map<GLuint, Sampling> g_sampling;
// Pictures whose pixels live on in their GPU copy alone (Texture::keepPixelsAfterUpload).
std::unordered_set<const Texture*> g_pixelsOnGpu;
bool g_endPixelsOnGpuWithContext = false;  // the run is ending

void ReleaseGpuCopy(const Texture& texture) {
  g_pixelsOnGpu.erase(&texture);
  if (texture.gpuContext == g_context && g_context != 0) {
    GLuint name = texture.gpuHandle;
    glDeleteTextures(1, &name);
    g_sampling.erase(name);
  }
  texture.gpuHandle = 0;
  texture.gpuContext = 0;
}

// Reads level 0 through a framebuffer (OpenGL ES has no glGetTexImage); rows come back in
// the order they were uploaded.
bool ReadGpuCopy(const Texture& texture, std::vector<std::uint8_t>& rgba) {
  if (g_context == 0 || texture.gpuHandle == 0 || texture.gpuContext != g_context ||
      texture.gpuVersion != texture.version())
    return false;
  GLint readFramebuffer = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                         texture.gpuHandle, 0);
  const bool complete =
      glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) {
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, texture.width(), texture.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
  glDeleteFramebuffers(1, &framebuffer);
  return complete;
}

bool ReadBackAndForget(const Texture& texture, std::vector<std::uint8_t>& rgba) {
  g_pixelsOnGpu.erase(&texture);
  return ReadGpuCopy(texture, rgba);
}

GLuint White() {
  if (g_white == 0) {
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &g_white);
    glBindTexture(GL_TEXTURE_2D, g_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  glBindTexture(GL_TEXTURE_2D, g_white);
  return g_white;
}

}  // namespace

void OnGlContextCreated() {
  g_context = ++g_lastContext;
  g_white = 0;
  g_sampling.clear();
  Texture::releaseGpuCopy = ReleaseGpuCopy;
  Texture::readGpuCopy = ReadBackAndForget;
  g_endPixelsOnGpuWithContext = false;
}

void OnGlContextDestroyed() {
  // Pictures that let their pixels go take them back while the copies can still be read.
  const std::vector<const Texture*> onGpu(g_pixelsOnGpu.begin(), g_pixelsOnGpu.end());
  if (!g_endPixelsOnGpuWithContext)
    for (const Texture* texture : onGpu)
      if (texture->gpuContext == g_context) texture->TakePixelsBack();
  g_context = 0;
  g_white = 0;
  g_sampling.clear();
}

void EndGpuOnlyPicturesWithTheContext() {
  g_endPixelsOnGpuWithContext = true;
}

unsigned CurrentGlContext() {
  return g_context;
}

unsigned BindTexture(const Texture* texture) {
  if (g_context == 0) return 0;
  if (!texture || texture->width() == 0 || texture->height() == 0) return White();
  if (texture->gpuHandle == 0 || texture->gpuContext != g_context) {
    GLuint name = 0;
    glGenTextures(1, &name);
    texture->gpuHandle = name;
    texture->gpuContext = g_context;
    texture->gpuVersion = 0;
    g_sampling.erase(name);
  }
  glBindTexture(GL_TEXTURE_2D, texture->gpuHandle);
  if (texture->gpuVersion != texture->version()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture->pixels().data());
    if (texture->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    texture->gpuVersion = texture->version();
    texture->PixelsUploaded();
    if (texture->pixelsLetGo()) g_pixelsOnGpu.insert(texture);
  }
  auto applied = g_sampling.find(texture->gpuHandle);
  if (applied != g_sampling.end() && applied->second.repeat == texture->repeat &&
      applied->second.smooth == texture->smooth && applied->second.mipmaps == texture->mipmaps)
    return texture->gpuHandle;
  g_sampling[texture->gpuHandle] = {texture->repeat, texture->smooth, texture->mipmaps};
  const GLint wrap = texture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // Shrunk pictures read the one nearest mipmap level: blending two levels doubles the texture
  // reads, which a software rasterizer pays for on every pixel, for a difference hardly seen.
  const GLint shrunk = !texture->smooth ? GL_NEAREST
                       : texture->mipmaps ? GL_LINEAR_MIPMAP_NEAREST
                                          : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, shrunk);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture->smooth ? GL_LINEAR : GL_NEAREST);
  return texture->gpuHandle;
}

}  // namespace engine
