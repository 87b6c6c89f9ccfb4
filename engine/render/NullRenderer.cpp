/*
 * Provides a renderer whose Render ignores its arguments and draws nothing, for running without
 * graphics output.
 */
#include "engine/render/Renderer.h"

namespace engine {

namespace {

class NullRenderer final : public Renderer {
 public:
  void Render(const World& /*world*/, glm::ivec2 /*size*/) override {}
};

}  // namespace

std::unique_ptr<Renderer> CreateNullRenderer() {
  return std::make_unique<NullRenderer>();
}

}  // namespace engine
