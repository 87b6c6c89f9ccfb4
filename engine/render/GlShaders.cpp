/*
 * Holds the renderer's GLSL as string pieces and turns pairs of vertex and fragment sources into
 * linked GL programs. RendererShaders joins the pieces once: a header with the version line, then
 * a define or the shared bend function where needed, then the body. BuildProgram sends both stages
 * through Compile, which adapts the text with ForContext, and links the results. A returned
 * program belongs to the caller, in the context that was current during the call.
 */
#include "engine/render/GlShaders.h"

#include <epoxy/gl.h>

namespace engine {

namespace {

// Has to match the start of the shader headers character for character, because ForContext
// compares it as a prefix. A source opening with a newline or another version goes to the compiler
// as it is.
constexpr const char* kDesktopVersion = "#version 330 core";
constexpr const char* kEsVersion = "#version 300 es";

// On ES this swaps the 17 characters of the desktop version for the 15 of the ES one and leaves
// the rest alone. No newline is added or removed, so line numbers in a compile log still fit the
// source.
std::string ForContext(const std::string& source) {
  if (epoxy_is_desktop_gl()) return source;
  std::string out = source;
  if (out.rfind(kDesktopVersion, 0) == 0)
    out.replace(0, std::char_traits<char>::length(kDesktopVersion), kEsVersion);
  return out;
}

// Returns a shader the caller must delete, or 0 once the failed one has been deleted. The error
// string is written only on failure, so a successful build leaves its old content.
GLuint Compile(GLenum kind, const std::string& source, std::string* error) {
  const std::string text = ForContext(source);
  const char* str = text.c_str();
  GLuint shader = glCreateShader(kind);
  // GL copies the text during this call, so the local string may go afterwards. The null length
  // array means the string ends at its zero byte.
  glShaderSource(shader, 1, &str, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  if (error) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing zero and may be 0 when there is no log. The buffer
    // then still has one zero byte, so reading it as a C string gives an empty log.
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    *error =
        std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.c_str();
  }
  glDeleteShader(shader);
  return 0;
}

// View-space bend: bend.xy are the sideways and vertical strengths already multiplied by
// BendController::kBendScale, bend.z the bias.
constexpr const char* kBendFunction = R"(
vec4 Bend(vec4 view, vec3 bend) {
  float d = max(0.0, view.z - bend.z);
  float k = d * d;
  view.x += bend.x * k;
  view.y -= bend.y * k;
  return view;
}
)";

// The version directive must come before anything else, so the raw string opens directly on it.
// The pieces joined behind it begin with a newline or follow one, which keeps their directives on
// lines of their own.
constexpr const char* kVertexHeader = R"(#version 330 core
#ifdef GL_ES
precision highp float;
#endif
)";

// GLSL ES gives fragment shaders no default float precision, so without this block the float
// declarations would not compile there.
constexpr const char* kFragmentHeader = R"(#version 330 core
#ifdef GL_ES
precision mediump float;
#endif
)";

// Light and fog are worked out per vertex: surfaces are flat-shaded or finely split, and fog
// is linear in view depth, so the picture matches per-pixel shading at a fraction of the
// cost of a software rasterizer's fragment work.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Per instance: draws of one mesh with one material go out as one instanced call. The
// material's colour, texture placement and switches (x lit, y fogged, z bent) come per
// instance too, so that only a change of texture changes state between draws.
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec4 aUvTransform;
layout(location = 12) in vec3 aSwitches;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec3 uBend;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec2 uFogRange;
uniform vec3 uFogColor;
out vec2 vUv;
// What the fragment does with its texel, folded here: rgb = texel * vTint + vFog, a = texel.a *
// vTint.a. The tint is the material colour times the light times what the fog leaves; vFog the
// fog colour times what it takes. A software rasterizer pays per pixel for every value
// carried across a triangle.
out vec4 vTint;
out vec3 vFog;
void main() {
  vec4 view = uView * (aModel * vec4(aPosition, 1.0));
  float depth = view.z;
  if (aSwitches.z > 0.5) view = Bend(view, uBend);
  gl_Position = uProjection * view;
  vec3 light = vec3(1.0);
  if (aSwitches.x > 0.5) {
    float diffuse = max(dot(normalize(aNormalMatrix * aNormal), uLightDirection), 0.0);
    light = uAmbient + uLightColor * diffuse;
  }
  float keep = 1.0;
  if (aSwitches.y > 0.5) {
    float span = max(uFogRange.y - uFogRange.x, 0.001);
    keep = clamp((uFogRange.y - depth) / span, 0.0, 1.0);
  }
  vTint = vec4(aColor.rgb * light * keep, aColor.a);
  vFog = uFogColor * (1.0 - keep);
  vec2 uv = aUv * aUvTransform.xy + aUvTransform.zw;
  // Mesh v runs up the picture; textures are stored top row first.
  vUv = vec2(uv.x, 1.0 - uv.y);
}
)";

// The inputs must agree in name and type with the outputs of kMeshVertex, or linking fails. With
// ALPHA_CLIP, a texel alpha of 0.8 under a tint alpha of 0.5 gives 0.4 and is discarded; what
// remains is written with alpha 1.
constexpr const char* kMeshFragment = R"(
in vec2 vUv;
in vec4 vTint;
in vec3 vFog;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
#ifdef ALPHA_CLIP
  if (texel.a * vTint.a < 0.5) discard;
  fragColor = vec4(texel.rgb * vTint.rgb + vFog, 1.0);
#else
  fragColor = vec4(texel.rgb * vTint.rgb + vFog, texel.a * vTint.a);
#endif
}
)";

// There is no model matrix, so positions must arrive in the space uView starts from. Unlike the
// mesh shader, this one bends without a switch and passes v on unflipped.
constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec3 uBend;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = uProjection * Bend(uView * vec4(aPosition, 1.0), uBend);
  vUv = aUv;
  vColor = aColor;
}
)";

constexpr const char* kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace

// Stops at the first stage that fails, so the error holds one log: vertex, fragment or link.
unsigned BuildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                      std::string* error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    // The vertex shader is not attached to a program yet, so nothing else would free it on this
    // path.
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it; GL frees it when the program is deleted. Both
  // outcomes of the link are therefore covered here.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return program;
  if (error) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    *error = std::string("link: ") + log.c_str();
  }
  glDeleteProgram(program);
  return 0;
}

const std::vector<ShaderSource>& RendererShaders() {
  // Joined on the first call and kept, so the returned reference stays valid until the program
  // exits. The ALPHA_CLIP define has to stand after the version line and before the body that
  // tests it.
  static const std::vector<ShaderSource> shaders = {
      {"mesh", std::string(kVertexHeader) + kBendFunction + kMeshVertex,
       std::string(kFragmentHeader) + kMeshFragment},
      // Its own program: a shader that may discard costs the early depth test of every draw
      // made with it.
      {"cut-out mesh", std::string(kVertexHeader) + kBendFunction + kMeshVertex,
       std::string(kFragmentHeader) + "#define ALPHA_CLIP 1\n" + kMeshFragment},
      {"particles", std::string(kVertexHeader) + kBendFunction + kParticleVertex,
       std::string(kFragmentHeader) + kParticleFragment},
  };
  return shaders;
}

}  // namespace engine
