// Shared set-up of the windowed render tests: a hidden window for the GL context, the GL
// renderer and an offscreen target of a fixed size, plus small scene and pixel helpers.
// Skips when there is no display.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"

namespace render_test {

inline constexpr const char* kNoDisplay =
    "no display: windowed render tests need one (run them under xvfb-run)";

class GlFixture : public ::testing::Test {
 protected:
  static inline const glm::ivec2 kSize{320, 240};

  void SetUp() override { Open({}); }
  // skipWhenUnsupported: a display that cannot give this kind of context skips the test.
  void Open(engine::WindowOptions options, bool skipWhenUnsupported = false) {
    if (!engine::Window::DisplayAvailable()) GTEST_SKIP() << kNoDisplay;
    options.size = kSize;
    options.vsync = false;
    options.maxFps = 0;
    options.hidden = true;
    std::string error;
    window = engine::Window::Create(options, &error);
    if (!window && skipWhenUnsupported) GTEST_SKIP() << error;
    ASSERT_TRUE(window) << error;
    renderer = engine::CreateGlRenderer(&error);
    ASSERT_TRUE(renderer) << error;
    target = engine::OffscreenTarget::Create(kSize);
    ASSERT_TRUE(target);
    target->Bind();
  }
  void TearDown() override {
    target.reset();
    renderer.reset();
    window.reset();
  }

  // Renders the world into the target and reads it back; saves it as name.png when
  // SKIDWAVE_TEST_PNG_DIR is set, to look at.
  engine::Texture Draw(const std::string& name) {
    renderer->Render(engine.world, target->size());
    engine::Texture frame;
    EXPECT_TRUE(engine::ReadFramebuffer(frame));
    if (const char* dir = std::getenv("SKIDWAVE_TEST_PNG_DIR"))
      engine::WritePng(std::string(dir) + "/" + name + ".png", frame);
    return frame;
  }

  engine::Camera* AddCamera(glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f)) {
    engine::GameObject* o = engine.world.CreateObject("camera");
    o->transform().localPosition = position;
    o->transform().setLocalEulerAngles(euler);
    return o->AddComponent<engine::Camera>();
  }

  engine::GameObject* AddMesh(const std::string& name, engine::MeshPtr mesh, glm::vec4 colour,
                              glm::vec3 position, bool transparent = false) {
    auto material = std::make_shared<engine::Material>();
    material->color = colour;
    material->unlit = true;
    material->transparent = transparent;
    engine::GameObject* o = engine.world.CreateObject(name);
    o->transform().localPosition = position;
    o->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return o;
  }

  engine::Engine engine;
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Renderer> renderer;
  std::unique_ptr<engine::OffscreenTarget> target;
};

// Whether a pixel is within tolerance of a colour given in 0..1.
inline bool Near(glm::u8vec4 pixel, glm::vec3 colour, int tolerance = 6) {
  const glm::ivec3 want(glm::round(colour * 255.0f));
  return std::abs(pixel.r - want.r) <= tolerance && std::abs(pixel.g - want.g) <= tolerance &&
         std::abs(pixel.b - want.b) <= tolerance;
}

}  // namespace render_test
