// An offscreen framebuffer (colour and depth) to draw into instead of the window: frames of a
// fixed size for screenshots and tests, independent of the window's size or visibility.
// Needs the window's GL context; destroy it before the window.
#pragma once

#include <memory>

#include <glm/glm.hpp>

namespace engine {

class OffscreenTarget {
 public:
  // Null when the framebuffer cannot be made (no context, or an incomplete framebuffer).
  static std::unique_ptr<OffscreenTarget> Create(glm::ivec2 size);
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;
  ~OffscreenTarget();

  // Makes it the framebuffer drawn into and read back, with a viewport of its size.
  void Bind();
  // Back to the window's framebuffer.
  static void BindWindow();
  glm::ivec2 size() const { return size_; }

 private:
  OffscreenTarget() = default;
  unsigned context_ = 0;
  unsigned framebuffer_ = 0;
  unsigned colour_ = 0;
  unsigned depth_ = 0;
  glm::ivec2 size_{0};
};

}  // namespace engine
