/*
 * Makes a framebuffer with colour and depth renderbuffers and ties it to the GL context current at
 * creation. Create fills in the object as it goes, so the destructor can clean up after a failure
 * too; Bind and BindWindow then choose where drawing goes.
 */
#include "engine/render/OffscreenTarget.h"

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/render/TextureUpload.h"

namespace engine {

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(glm::ivec2 size) {
  if (CurrentGlContext() == 0 || size.x <= 0 || size.y <= 0) return nullptr;
  // The constructor is private, so make_unique could not call it.
  std::unique_ptr<OffscreenTarget> target(new OffscreenTarget());
  target->context_ = CurrentGlContext();
  target->size_ = size;
  GLuint fb = 0, colour = 0, depth = 0;
  glGenFramebuffers(1, &fb);
  glGenRenderbuffers(1, &colour);
  glGenRenderbuffers(1, &depth);
  // Stored before the completeness check, so that returning null there lets the destructor free
  // all three objects.
  target->framebuffer_ = fb;
  target->colour_ = colour;
  target->depth_ = depth;
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, fb);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log("offscreen target: framebuffer incomplete (", status, ")");
    return nullptr;
  }
  return target;
}

OffscreenTarget::~OffscreenTarget() {
  // GL names mean something only in their own context; under another, the same numbers could
  // belong to unrelated objects.
  if (context_ == 0 || CurrentGlContext() != context_) return;
  GLuint fb = framebuffer_, colour = colour_, depth = depth_;
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  if (static_cast<GLuint>(bound) == fb) glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fb);
  glDeleteRenderbuffers(1, &colour);
  glDeleteRenderbuffers(1, &depth);
}

void OffscreenTarget::Bind() {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_.x, size_.y);
}

// Leaves the viewport at whatever Bind set, so the caller must set the window's own.
void OffscreenTarget::BindWindow() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
