// Building GL shader programs. Sources are written as "#version 330 core" but keep to what
// GLSL ES 3.00 also accepts (precision qualifiers under #ifdef GL_ES); on an OpenGL ES context
// the version line is rewritten to "#version 300 es", so the same sources serve a mobile port.
// The UI's pipeline can build its shaders here too. Needs a current GL context.
#pragma once

#include <string>
#include <vector>

namespace engine {

// Returns the linked program's GL name, or 0 with the compiler's or linker's log in error.
unsigned BuildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                      std::string* error = nullptr);

struct ShaderSource {
  const char* name;
  std::string vertex;
  std::string fragment;
};

// The 3D renderer's programs (meshes, cut-out meshes, particles).
const std::vector<ShaderSource>& RendererShaders();

}  // namespace engine
