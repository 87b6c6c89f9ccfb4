// The OpenGL backend of UiRenderer: one small shader (position, texture coordinate, colour),
// one streamed vertex buffer per frame, one draw call per texture batch. Textures go through
// the uploader shared with the 3D renderer (engine/render/TextureUpload.h), which uploads on
// first use and after changes and frees the GPU copy when the texture goes away.
#include <epoxy/gl.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/GlShaders.h"
#include "engine/render/TextureUpload.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

namespace {

// Kept to what GLSL ES 3.00 also accepts; BuildProgram rewrites the version line on GLES.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
#ifdef GL_ES
precision mediump float;
#endif
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

class GlUiRenderer : public UiRenderer {
 public:
  bool Init();
  ~GlUiRenderer() override;
  void Render(World& world) override;

 private:
  GLuint program_ = 0, vao_ = 0, vbo_ = 0;
  GLint screenLocation_ = -1;
  std::vector<UiVertex> vertices_;
};

bool GlUiRenderer::Init() {
  std::string error;
  program_ = BuildProgram(kVertexShader, kFragmentShader, &error);
  if (!program_) {
    Log("ui: the interface shader does not build: ", error);
    return false;
  }
  screenLocation_ = glGetUniformLocation(program_, "uScreen");
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
  glUseProgram(0);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  return true;
}

GlUiRenderer::~GlUiRenderer() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

void GlUiRenderer::Render(World& world) {
  const UiDrawList list = BuildUiDrawList(world);
  if (list.batches.empty()) return;

  vertices_.clear();
  for (const UiMeshPart& batch : list.batches)
    vertices_.insert(vertices_.end(), batch.vertices.begin(), batch.vertices.end());

  const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
  const GLboolean cullFace = glIsEnabled(GL_CULL_FACE);
  const GLboolean blend = glIsEnabled(GL_BLEND);
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const int width = Screen::width(), height = Screen::height();
  glViewport(0, 0, width, height);

  glUseProgram(program_);
  glUniform2f(screenLocation_, static_cast<float>(width), static_cast<float>(height));
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)),
               vertices_.data(), GL_STREAM_DRAW);
  GLint first = 0;
  for (const UiMeshPart& batch : list.batches) {
    BindTexture(batch.texture.get());  // plain colour: the shared white texture
    const auto count = static_cast<GLsizei>(batch.vertices.size());
    glDrawArrays(GL_TRIANGLES, first, count);
    first += count;
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);

  if (depthTest) glEnable(GL_DEPTH_TEST);
  if (cullFace) glEnable(GL_CULL_FACE);
  if (!blend) glDisable(GL_BLEND);
  if (scissor) glEnable(GL_SCISSOR_TEST);
}

}  // namespace

std::unique_ptr<UiRenderer> MakeGlUiRenderer() {
  auto renderer = std::make_unique<GlUiRenderer>();
  if (!renderer->Init()) return nullptr;
  return renderer;
}

}  // namespace engine
