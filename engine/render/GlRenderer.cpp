/*
 * Draws the world's active cameras with OpenGL, meshes as instanced batches and particles as
 * camera-facing quads. Collect gathers a frame without drawing: a pass per camera, the shared
 * light, and a record to compare with the last frame. PrepareView keeps that result and reports
 * what changed; Render or RenderWithin then uses it up, or collects afresh if nothing was
 * prepared. Draw hands the passes to DrawCamera, which feeds DrawMeshes and DrawParticles in the
 * order that depth and blending need. GL copies of meshes are cached by address and freed in
 * sweeps. The context current during Init must be current for the later calls too.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/BendController.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureUpload.h"

namespace engine {

namespace {

constexpr int kSweepEveryFrames = 120;  // how often buffers of dead meshes are freed
// Tested before a batch is counted, so one large batch can overshoot it: with 2900 pending, a
// batch of 5000 goes out unflushed and the flush comes before the next one.
constexpr size_t kFlushEveryTriangles = 3000;

// Per-instance attributes of the mesh program: the placement (locations 3-6 and 7-9) and the
// material (10-12). A software renderer pays for every state change between draws, uniforms
// included, so the material travels with the instances.
struct Instance {
  glm::mat4 model;
  glm::mat3 normalMatrix;
  glm::vec4 color;
  glm::vec4 uvTransform;  // scale xy, offset zw
  // Kept as floats so that the whole struct stays one run of floats.
  glm::vec3 switches;     // lit, fogged, bent: 1 or 0
};
// 16 + 9 + 4 + 4 + 3 = 36 floats, 144 bytes. DrawMeshes steps through the matrix columns by
// sizeof(vec4) and sizeof(vec3), which holds only while nothing is padded.
static_assert(sizeof(Instance) == 36 * sizeof(float), "instances are packed floats");
// A matrix takes one location per column, so the next constant must leave room for it. Upload
// enables the whole run from the first to the last of these, so they must stay contiguous.
constexpr GLuint kModelAttribute = 3;
constexpr GLuint kNormalMatrixAttribute = 7;
constexpr GLuint kColorAttribute = 10;
constexpr GLuint kUvTransformAttribute = 11;
constexpr GLuint kSwitchesAttribute = 12;

// One corner of a particle's quad, placed in world space on the CPU; four in a row make a quad.
struct ParticleVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::vec4 color;
};

// A soft round dot: white, alpha falling off from the centre.
std::unique_ptr<Texture> MakeParticleDot() {
  constexpr int kSize = 32;
  // White even where transparent, so filtering between pixels changes the alpha and not the
  // colour.
  auto dot = std::make_unique<Texture>(kSize, kSize, glm::u8vec4(255, 255, 255, 0));
  dot->name = "particle dot";
  dot->repeat = false;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Pixel centres mapped to -1..1: x = 0 gives -0.96875 and x = 31 gives 0.96875.
      const glm::vec2 p((x + 0.5f) / kSize * 2.0f - 1.0f, (y + 0.5f) / kSize * 2.0f - 1.0f);
      // The corners lie farther than 1 from the centre, where the difference turns negative; the
      // clamp makes them fully transparent.
      const float fall = std::clamp(1.0f - glm::length(p), 0.0f, 1.0f);
      // Squaring softens the rim: halfway out, fall is 0.5 and the alpha 0.25 * 255, cut to 63.
      dot->SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(fall * fall * 255.0f)});
    }
  return dot;
}

// A renderer's material, or the plain one for a renderer without.
const Material& MaterialOf(const DrawItem& item) {
  // Static because callers hold on to the returned reference.
  static const Material kPlain;
  return item.renderer->material ? *item.renderer->material : kPlain;
}

// A program and its uniform locations, which mean nothing until Init has looked them up.
struct MeshProgram {
  GLuint id = 0;
  GLint view, projection, bend, texture, lightDirection, lightColor, ambient, fogColor, fogRange;
};

struct ParticleProgram {
  GLuint id = 0;
  GLint view, projection, bend, texture;
};

// One camera's part of a frame, collected before anything is drawn.
struct CameraPass {
  // Borrowed from the world, like the renderers in the list: a prepared pass must be drawn before
  // the world destroys any of them.
  const Camera* camera = nullptr;
  glm::mat4 view{1.0f}, projection{1.0f};
  glm::vec3 bend{0.0f};
  DrawList list;
};

// A frame collected: every camera's pass, the light they share, and the view the next frame
// compares itself with, with the meshes, materials and pictures it names kept alive while it
// may be compared (so that no new one can take the address of one it names).
struct FrameView {
  std::vector<CameraPass> passes;
  // These values stand when no light is enabled: no directional light and full white ambient.
  glm::vec3 toLight{0.0f, 1.0f, 0.0f}, lightColor{0.0f}, ambient{1.0f};
  ViewFrame compared;
  // Pointers to const void let meshes, materials and textures share one list; each still frees its
  // object as its real type.
  std::vector<std::shared_ptr<const void>> named;
};

// Owns the GL objects it creates. Between frames it carries the mesh cache, the record of the last
// frame drawn and, after PrepareView, a frame waiting to be drawn.
class GlRenderer final : public Renderer {
 public:
  bool Init(std::string* error);
  ~GlRenderer() override;
  void Render(const World& world, glm::ivec2 size) override;
  ViewChange PrepareView(const World& world, glm::ivec2 size) override;
  void RenderWithin(const World& world, glm::ivec2 size, glm::ivec4 box) override;

 private:
  FrameView Collect(const World& world, glm::ivec2 size) const;
  // Draws the frame prepared (collecting it first when it was not), within the box if given.
  void Draw(const World& world, glm::ivec2 size, const std::optional<glm::ivec4>& box);
  // The GL copy of one mesh. A vao of 0 marks an entry with no GL objects yet, which Upload then
  // creates.
  struct GpuMesh {
    // Weak, so the cache keeps no mesh alive; its expiry tells Upload and Sweep that the buffers
    // are stale.
    std::weak_ptr<const Mesh> owner;
    // The mesh version last uploaded; the buffers are refilled only when the mesh's own version
    // differs.
    unsigned version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    std::size_t droppedVertices = 0;  // vertices let go after upload, read back at the end
  };

  void DrawCamera(const CameraPass& pass, const FrameView& frame);
  void DrawMeshes(const std::vector<DrawItem>& items, bool fogOn);
  void DrawParticles(const std::vector<ParticleItem>& items, const Camera& camera);
  const GpuMesh& Upload(const MeshPtr& mesh);
  // Puts back the vertices a mesh let go after its upload, from the GPU copy.
  void RestoreVertices(GpuMesh& gpu);
  void Free(GpuMesh& gpu);
  void Sweep();

  unsigned context_ = 0;
  // mesh_ draws both the opaque and the transparent lists, cutout_ the alpha-clipped one.
  MeshProgram mesh_, cutout_;
  ParticleProgram particle_;
  GLuint instanceVbo_ = 0;
  // Emptied and refilled by each DrawMeshes call; a member so that its memory is reused.
  std::vector<Instance> instances_;
  GLuint particleVao_ = 0, particleVbo_ = 0, particleIbo_ = 0;
  size_t particleQuads_ = 0;  // quads the index buffer holds
  std::vector<ParticleVertex> particleVertices_;
  std::unique_ptr<Texture> particleDot_;
  // Keyed by bare address, which a new mesh may take over from a dead one; the entry's owner tells
  // them apart.
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  long long frame_ = 0;
  // Runs on across lists, cameras and frames; only a flush resets it.
  size_t trianglesSinceFlush_ = 0;
  std::optional<FrameView> prepared_;  // from PrepareView until the frame is drawn
  // The view of the last frame drawn, to compare with, and what it names.
  std::optional<ViewFrame> lastDrawn_;
  // Held until the next Draw replaces it, so the addresses in lastDrawn_ stay taken while they can
  // still be compared.
  std::vector<std::shared_ptr<const void>> lastNamed_;
};

// Needs a current GL context. On failure it returns false with the reason in error, if given; the
// destructor then deletes whatever was built.
bool GlRenderer::Init(std::string* error) {
  // Remembered so that the destructor can tell whether its ids belong to the context then current.
  context_ = CurrentGlContext();
  const auto& shaders = RendererShaders();
  std::string why;
  // The sets are taken by position: mesh, cutout, particle. Each program is built only if the one
  // before it was, so why holds the message of the first failure.
  mesh_.id = BuildProgram(shaders[0].vertex, shaders[0].fragment, &why);
  if (mesh_.id) cutout_.id = BuildProgram(shaders[1].vertex, shaders[1].fragment, &why);
  if (cutout_.id) particle_.id = BuildProgram(shaders[2].vertex, shaders[2].fragment, &why);
  if (!mesh_.id || !cutout_.id || !particle_.id) {
    if (error) *error = why;
    Log("renderer: cannot build the shaders: ", why);
    return false;
  }
  // A name the program does not use gives -1, which the glUniform calls silently ignore.
  auto at = [](GLuint program, const char* name) { return glGetUniformLocation(program, name); };
  for (MeshProgram* program : {&mesh_, &cutout_}) {
    const GLuint m = program->id;
    program->view = at(m, "uView");
    program->projection = at(m, "uProjection");
    program->bend = at(m, "uBend");
    program->texture = at(m, "uTexture");
    program->lightDirection = at(m, "uLightDirection");
    program->lightColor = at(m, "uLightColor");
    program->ambient = at(m, "uAmbient");
    program->fogColor = at(m, "uFogColor");
    program->fogRange = at(m, "uFogRange");
  }
  GLuint p = particle_.id;
  particle_.view = at(p, "uView");
  particle_.projection = at(p, "uProjection");
  particle_.bend = at(p, "uBend");
  particle_.texture = at(p, "uTexture");

  glGenBuffers(1, &instanceVbo_);
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleVbo_);
  glGenBuffers(1, &particleIbo_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  // This binding is stored in the vertex array, so DrawParticles reaches the index buffer just by
  // binding particleVao_.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo_);
  const auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
  glEnableVertexAttribArray(0);
  // The pointer remembers the buffer bound to GL_ARRAY_BUFFER now. Later refills keep the same
  // buffer id, so it needs no setting again.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  particleDot_ = MakeParticleDot();
  return true;
}

GlRenderer::~GlRenderer() {
  // A renderer outliving its window has nothing left to free: the context took it all.
  if (context_ == 0 || CurrentGlContext() != context_) return;
  for (auto& [mesh, gpu] : meshes_) {
    // Must come before Free, which deletes the only copy of dropped vertices; a mesh that outlives
    // this renderer can then be uploaded by another.
    RestoreVertices(gpu);
    Free(gpu);
  }
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteVertexArrays(1, &particleVao_);
  glDeleteBuffers(1, &particleVbo_);
  glDeleteBuffers(1, &particleIbo_);
  glDeleteProgram(mesh_.id);
  glDeleteProgram(cutout_.id);
  glDeleteProgram(particle_.id);
}

void GlRenderer::Free(GpuMesh& gpu) {
  glDeleteVertexArrays(1, &gpu.vao);
  glDeleteBuffers(1, &gpu.vbo);
  glDeleteBuffers(1, &gpu.ibo);
  // Back to an empty entry: the zero vao and version make Upload start over. The owner is dropped
  // too.
  gpu = GpuMesh{};
}

// Finds or makes the GL copy of a mesh, refills it if the version moved, and leaves its vertex
// array bound for the draw. The mesh must not be null, which CollectDrawList ensures. The
// reference stays good until Sweep erases the entry, as growth of an unordered_map does not move
// its elements.
const GlRenderer::GpuMesh& GlRenderer::Upload(const MeshPtr& mesh) {
  GpuMesh& gpu = meshes_[mesh.get()];
  // An entry whose mesh died belongs to an old mesh that happened to have this address.
  if (gpu.vao && gpu.owner.expired()) Free(gpu);
  if (!gpu.vao) {
    gpu.owner = mesh;
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // The instance columns; their pointers are set per draw, to the batch's instances.
    for (GLuint a = kModelAttribute; a <= kSwitchesAttribute; ++a) {
      glEnableVertexAttribArray(a);
      // Steps once per instance instead of once per vertex.
      glVertexAttribDivisor(a, 1);
    }
  } else {
    glBindVertexArray(gpu.vao);
  }
  if (gpu.version != mesh->version()) {
    // The array buffer binding is not part of the vertex array, so it has to be made again; the
    // index buffer came with the vertex array bound above.
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    // A mesh another renderer took the vertices of draws nothing here rather than read past
    // an empty buffer.
    gpu.count = mesh->vertices.empty() ? 0 : static_cast<GLsizei>(mesh->indices.size());
    gpu.version = mesh->version();
    if (!mesh->keepVerticesAfterUpload) {
      mesh->boundsMin();  // worked out now, kept while the version stays
      // Noted before the vector is emptied, since RestoreVertices needs it to size the read-back.
      gpu.droppedVertices = mesh->vertices.size();
      // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
      std::vector<Vertex>().swap(mesh->vertices);
    }
  }
  return gpu;
}

// Does nothing when the mesh has died, when nothing was dropped, or when the mesh has vertices
// again, which must not be overwritten with the older copy.
void GlRenderer::RestoreVertices(GpuMesh& gpu) {
  const MeshPtr mesh = std::const_pointer_cast<Mesh>(gpu.owner.lock());
  if (!mesh || gpu.droppedVertices == 0 || !mesh->vertices.empty()) return;
  // Read through a mapping: OpenGL ES has no glGetBufferSubData.
  const auto bytes = static_cast<GLsizeiptr>(gpu.droppedVertices * sizeof(Vertex));
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  if (const void* data = glMapBufferRange(GL_ARRAY_BUFFER, 0, bytes, GL_MAP_READ_BIT)) {
    mesh->vertices.resize(gpu.droppedVertices);
    std::memcpy(mesh->vertices.data(), data, static_cast<size_t>(bytes));
    glUnmapBuffer(GL_ARRAY_BUFFER);
  } else {
    Log("renderer: could not read back the vertices of a mesh");
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // Cleared even when the mapping failed, so the read-back is tried once.
  gpu.droppedVertices = 0;
}

// Frees entries whose mesh has died. There are no vertices to put back, as nobody is left to own
// them.
void GlRenderer::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      Free(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

// Works in order: light, camera passes, the scene record, then the item list if it is worth
// making. It issues no draw and leaves lastDrawn_ alone, only reading it to decide on the list.
FrameView GlRenderer::Collect(const World& world, glm::ivec2 size) const {
  FrameView frame;
  for (const DirectionalLight* light : world.FindObjectsOfType<DirectionalLight>()) {
    if (!light->enabled()) continue;
    // Turned round: the light shines along its forward axis, while toLight points back to it.
    frame.toLight = -glm::normalize(light->transform().forward());
    frame.lightColor = light->color * light->intensity;
    frame.ambient = light->ambient;
    // The first enabled light found is the one used; any others have no effect.
    break;
  }
  // The cast avoids integer division: 1920 by 1080 gives about 1.78, not 1. A height of zero falls
  // back to 1.
  const float aspect = size.y > 0 ? static_cast<float>(size.x) / size.y : 1.0f;
  for (const Camera* camera : ActiveCameras(world)) {
    // Good only until the next emplace_back, which may move the passes.
    CameraPass& pass = frame.passes.emplace_back();
    pass.camera = camera;
    pass.view = camera->viewMatrix();
    pass.projection = camera->projectionMatrix(aspect);
    // Without an enabled controller the bend stays zero.
    if (const auto* b = camera->GetComponent<BendController>(); b && b->isActiveAndEnabled())
      pass.bend = glm::vec3(b->sidewaysStrength * BendController::kBendScale,
                            b->verticalStrength * BendController::kBendScale, b->bendBias);
    ViewVolume volume{camera->nearClipPlane, camera->farClipPlane};
    // Otherwise fogEnd keeps its infinite default and fog culls nothing.
    if (camera->fog.enabled && camera->fog.hidesBeyondEnd) volume.fogEnd = camera->fog.end;
    // The tangent of half the vertical angle: 60 degrees gives tan 30 = 0.577, so at depth 10 the
    // view reaches 5.77 up and down. The width follows from the aspect.
    volume.halfHeight = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    volume.halfWidth = volume.halfHeight * aspect;
    // The same bend that the shaders receive, so culling judges meshes where they will appear.
    volume.bend = pass.bend;
    pass.list = CollectDrawList(world, pass.view, volume);
  }

  // What the next frame compares itself with: the first camera's view (a frame of more
  // cameras is always drawn whole).
  ViewScene& scene = frame.compared.scene;
  scene.size = size;
  scene.cameras = static_cast<int>(frame.passes.size());
  scene.toLight = frame.toLight;
  scene.lightColor = frame.lightColor;
  scene.ambient = frame.ambient;
  if (!frame.passes.empty()) {
    const CameraPass& pass = frame.passes.front();
    const Camera& camera = *pass.camera;
    scene.particles = !pass.list.particles.empty();
    scene.view = pass.view;
    scene.projection = pass.projection;
    scene.bend = pass.bend;
    scene.background = camera.backgroundColor;
    scene.fogColor = camera.fog.color;
    scene.fogRange = {camera.fog.enabled ? 1.0f : 0.0f, camera.fog.start, camera.fog.end};
  }
  // The meshes are listed only where the scene stayed: a moving camera changes everything.
  if (frame.passes.size() > 1 || !lastDrawn_ || !(lastDrawn_->scene == scene)) return frame;
  // Tells a list that was made and came out empty from one that was not made, hence set before the
  // return for a frame without cameras.
  frame.compared.listed = true;
  if (frame.passes.empty()) return frame;
  const CameraPass& pass = frame.passes.front();
  const Camera& camera = *pass.camera;
  std::vector<ViewItem>& items = frame.compared.items;
  items.reserve(pass.list.opaque.size() + pass.list.cutout.size() + pass.list.transparent.size());
  // The order in which DrawCamera draws the lists.
  for (const auto* bucket : {&pass.list.cutout, &pass.list.opaque, &pass.list.transparent})
    for (const DrawItem& d : *bucket) {
      const Material& m = MaterialOf(d);
      const Mesh& mesh = **d.mesh;
      ViewItem& item = items.emplace_back();
      item.renderer = d.renderer;
      item.mesh = &mesh;
      item.meshVersion = mesh.version();
      item.model = d.model;
      const glm::mat4 clipFromModel = pass.projection * pass.view * d.model;
      // Under an active bend a bending mesh gets no box. Otherwise a mesh with few enough vertices
      // at hand is measured by them, and the rest by their bounds, among them those whose vertices
      // were dropped after upload.
      if (m.worldBend && pass.bend != glm::vec3(0.0f))
        item.screenBox = std::nullopt;  // the bend moves its vertices on the screen
      else if (!mesh.vertices.empty() && mesh.vertices.size() <= kMostVerticesProjected)
        item.screenBox = ScreenBoxOf(mesh.vertices, clipFromModel, size);
      else
        item.screenBox = ScreenBoxOf(mesh.boundsMin(), mesh.boundsMax(), clipFromModel, size);
      // Null for a renderer without a material; the values below then come from the plain one.
      item.material = d.renderer->material.get();
      item.color = m.color;
      item.texture = m.mainTexture.get();
      item.textureVersion = m.mainTexture ? m.mainTexture->version() : 0u;
      item.uvTransform = glm::vec4(m.mainTextureScale, m.mainTextureOffset);
      // Everything on or off about the draw packed into bits, so a flipped setting shows as a
      // different number. Fog needs both the camera's and the material's consent, as in
      // DrawMeshes.
      item.switches = (m.unlit ? 0u : ViewItem::kDrawsLit) |
                      (camera.fog.enabled && m.fog ? ViewItem::kDrawsFogged : 0u) |
                      (m.worldBend ? ViewItem::kDrawsBent : 0u) |
                      (m.transparent ? ViewItem::kDrawsTransparent : 0u) |
                      (m.alphaClip ? ViewItem::kDrawsCutOut : 0u);
      if (const Texture* t = m.mainTexture.get())
        item.switches |= (t->repeat ? ViewItem::kPictureRepeats : 0u) |
                         (t->smooth ? ViewItem::kPictureSmooth : 0u) |
                         (t->mipmaps ? ViewItem::kPictureShrinks : 0u);
      // Owning pointers for the bare mesh, material and texture addresses stored above. The
      // renderer's address is not covered by them.
      frame.named.push_back(*d.mesh);
      if (d.renderer->material) frame.named.push_back(d.renderer->material);
      if (m.mainTexture) frame.named.push_back(m.mainTexture);
    }
  return frame;
}

// Collects the next frame and keeps it for Draw, which uses it without collecting again, so the
// drawing call must be given the same world and size. Preparing again replaces the earlier frame.
// Before any frame has been drawn the answer is the whole view.
ViewChange GlRenderer::PrepareView(const World& world, glm::ivec2 size) {
  prepared_ = Collect(world, size);
  if (!lastDrawn_) return ViewChange::Whole();
  return CompareViews(*lastDrawn_, prepared_->compared);
}

void GlRenderer::Render(const World& world, glm::ivec2 size) {
  Draw(world, size, std::nullopt);
}

// The box is x, y, width and height in pixels, counted from the lower left corner as glScissor
// does. A width or height of zero or less draws nothing, yet the frame still counts as drawn.
void GlRenderer::RenderWithin(const World& world, glm::ivec2 size, glm::ivec4 box) {
  Draw(world, size, box);
}

void GlRenderer::Draw(const World& world, glm::ivec2 size, const std::optional<glm::ivec4>& box) {
  ++frame_;
  FrameView frame = prepared_ ? std::move(*prepared_) : Collect(world, size);
  // An optional that was moved from still holds a value, so without the reset the next Draw would
  // take the emptied frame.
  prepared_.reset();
  // Stored before the early return below, so a frame with nothing to draw still becomes the one to
  // compare with.
  lastDrawn_ = std::move(frame.compared);
  lastNamed_ = std::move(frame.named);
  // After lastNamed_ has let go of the previous frame's meshes, so any that died with it are freed
  // in this sweep.
  if (frame_ % kSweepEveryFrames == 0) Sweep();
  if (box && (box->z <= 0 || box->w <= 0)) return;  // nothing changed: nothing to draw
  glViewport(0, 0, size.x, size.y);
  glDisable(GL_SCISSOR_TEST);
  // glClear obeys the depth and colour masks, so whatever drew before must not have left them off.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glActiveTexture(GL_TEXTURE0);
  // Clears and draws alike keep within the box; the rest of the target is the last frame's.
  if (box) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(box->x, box->y, box->z, box->w);
  }

  if (frame.passes.empty()) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (const CameraPass& pass : frame.passes) DrawCamera(pass, frame);

  // The state promised in Renderer.h to whatever draws next.
  glDisable(GL_SCISSOR_TEST);
  glUseProgram(0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glDepthMask(GL_TRUE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

}

// Draws in three stages: cutout and opaque meshes writing depth, then transparent meshes, then
// particles, both blended and tested against that depth without writing it.
void GlRenderer::DrawCamera(const CameraPass& pass, const FrameView& frame) {
  const Camera& camera = *pass.camera;
  const glm::vec4 bg = camera.backgroundColor;
  // The background's own alpha is ignored: the target starts opaque.
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const glm::mat4& view = pass.view;
  const glm::mat4& projection = pass.projection;
  const glm::vec3& bend = pass.bend;
  const DrawList& list = pass.list;

  // mesh_ comes last so that it is left in use for the opaque meshes when there is no cutout list.
  for (const MeshProgram* program : {&cutout_, &mesh_}) {
    glUseProgram(program->id);
    glUniformMatrix4fv(program->view, 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(program->projection, 1, GL_FALSE, glm::value_ptr(projection));
    glUniform3fv(program->bend, 1, glm::value_ptr(bend));
    glUniform1i(program->texture, 0);
    glUniform3fv(program->lightDirection, 1, glm::value_ptr(frame.toLight));
    glUniform3fv(program->lightColor, 1, glm::value_ptr(frame.lightColor));
    glUniform3fv(program->ambient, 1, glm::value_ptr(frame.ambient));
    glUniform3fv(program->fogColor, 1, glm::value_ptr(camera.fog.color));
    // Set even with fog off; the per-instance switch decides whether a mesh takes it.
    glUniform2f(program->fogRange, camera.fog.start, camera.fog.end);
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  if (!list.cutout.empty()) {
    glUseProgram(cutout_.id);
    DrawMeshes(list.cutout, camera.fog.enabled);
    // Both the opaque and the transparent draws below count on this program being in use.
    glUseProgram(mesh_.id);
  }
  DrawMeshes(list.opaque, camera.fog.enabled);

  glEnable(GL_BLEND);
  // Destination alpha stays opaque, so a read-back frame has no holes.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces are sorted by their centres alone, so where they overlap in depth one
  // must not block another.
  glDepthMask(GL_FALSE);
  DrawMeshes(list.transparent, camera.fog.enabled);

  if (!list.particles.empty()) {
    glUseProgram(particle_.id);
    glUniformMatrix4fv(particle_.view, 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(particle_.projection, 1, GL_FALSE, glm::value_ptr(projection));
    glUniform3fv(particle_.bend, 1, glm::value_ptr(bend));
    glUniform1i(particle_.texture, 0);
    // The quads differ in winding: an unstretched one has across = right, but one stretched along
    // up has cross(forward, up) = -right.
    glDisable(GL_CULL_FACE);
    DrawParticles(list.particles, camera);
  }
  // The next camera's glClear could not clear depth with the mask off.
  glDepthMask(GL_TRUE);
}

// Draws one list with the program and blend state the caller set. Instances for the whole list are
// uploaded once, then each run of neighbours in the same batch goes out as one draw that points at
// its part of the buffer.
void GlRenderer::DrawMeshes(const std::vector<DrawItem>& items, bool fogOn) {
  if (items.empty()) return;
  instances_.clear();
  for (const DrawItem& item : items) {
    const Material& m = MaterialOf(item);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale: a
    // scale of (2, 1, 1) scales normals by (0.5, 1, 1).
    instances_.push_back({item.model, glm::transpose(glm::inverse(glm::mat3(item.model))), m.color,
                          glm::vec4(m.mainTextureScale, m.mainTextureOffset),
                          glm::vec3(m.unlit ? 0.0f : 1.0f, fogOn && m.fog ? 1.0f : 0.0f,
                                    m.worldBend ? 1.0f : 0.0f)});
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
               instances_.data(), GL_STREAM_DRAW);

  const Texture* boundTexture = nullptr;
  // Null is a real value here, a mesh without a texture, so it cannot also mean that nothing was
  // bound yet.
  bool anyBound = false;
  // Neither winding, so the first batch sets its own.
  GLenum frontFace = 0;
  for (size_t first = 0; first < items.size();) {
    // Only neighbours are joined, which keeps the far-to-near order of transparent items: A A B A
    // makes three draws.
    size_t end = first + 1;
    while (end < items.size() && items[end].SameBatch(items[first])) ++end;
    const DrawItem& item = items[first];
    const Texture* texture =
        item.renderer->material ? item.renderer->material->mainTexture.get() : nullptr;
    if (!anyBound || texture != boundTexture) {
      BindTexture(texture);
      boundTexture = texture;
      anyBound = true;
    }
    // Clockwise triangles face front; a negative scale turns them over.
    const GLenum wanted = item.mirrored ? GL_CCW : GL_CW;
    if (wanted != frontFace) {
      glFrontFace(wanted);
      frontFace = wanted;
    }
    // A software renderer rasterizes only what has been flushed; flushing every few thousand
    // triangles lets its threads draw while this one goes on sending.
    if (trianglesSinceFlush_ > kFlushEveryTriangles) {
      glFlush();
      trianglesSinceFlush_ = 0;
    }
    // Triangles per mesh times instances: 3000 indices drawn 4 times count as 4000.
    trianglesSinceFlush_ += (*item.mesh)->indices.size() / 3 * (end - first);
    const GLsizei count = Upload(*item.mesh).count;  // leaves its vertex array bound
    // Upload may have left the mesh's own buffer bound, and the pointers below attach to whichever
    // buffer is bound now.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    // The batch's start goes into the pointers, as the draw call takes no first instance: first =
    // 10 starts at byte 1440.
    const size_t base = first * sizeof(Instance);
    auto at = [base](size_t offset) { return reinterpret_cast<void*>(base + offset); };
    for (GLuint c = 0; c < 4; ++c)
      glVertexAttribPointer(kModelAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                            at(offsetof(Instance, model) + c * sizeof(glm::vec4)));
    for (GLuint c = 0; c < 3; ++c)
      glVertexAttribPointer(kNormalMatrixAttribute + c, 3, GL_FLOAT, GL_FALSE, stride,
                            at(offsetof(Instance, normalMatrix) + c * sizeof(glm::vec3)));
    glVertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Instance, color)));
    glVertexAttribPointer(kUvTransformAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Instance, uvTransform)));
    glVertexAttribPointer(kSwitchesAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Instance, switches)));
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(end - first));
    first = end;
  }
}

// Builds the quads of all systems into one buffer, noting each system's range, then draws the
// ranges in the order given, far to near.
void GlRenderer::DrawParticles(const std::vector<ParticleItem>& items, const Camera& camera) {
  const glm::quat rotation = camera.transform().rotation();
  const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
  const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
  const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);

  particleVertices_.clear();
  struct Range {
    const ParticleSystem* system;
    size_t first, count;  // in quads
  };
  std::vector<Range> ranges;
  for (const ParticleItem& item : items) {
    const ParticleSystem& s = *item.system;
    // World-space particles already hold world positions, so the emitter's matrix must not move
    // them again.
    const glm::mat4 model = s.worldSpace ? glm::mat4(1.0f) : item.model;
    const glm::mat3 linear(model);
    ranges.push_back({&s, particleVertices_.size() / 4, s.particles().size()});
    for (const ParticleSystem::Particle& p : s.particles()) {
      const glm::vec3 centre(model * glm::vec4(p.position, 1.0f));
      const float half = s.SizeAt(p.age) * 0.5f;
      const glm::vec4 color = s.ColorAt(p.age);
      glm::vec3 along = up * half;
      glm::vec3 across = right * half;
      if (s.velocityStretch > 0.0f) {
        // Stretch along the motion as seen on screen, keeping the quad facing the camera.
        const glm::vec3 v = linear * p.velocity;
        // Takes out the part along the view: v = (3, 0, 4) with forward (0, 0, 1) leaves (3, 0,
        // 0).
        const glm::vec3 onScreen = v - forward * glm::dot(v, forward);
        const float length = glm::length(onScreen);
        // Motion straight towards or away from the camera has no direction on screen; the quad
        // stays square and nothing is divided by zero.
        if (length > 1e-4f) {
          const glm::vec3 axis = onScreen / length;
          // Uses the full speed, not just the part on screen: half 0.5, speed 5 and stretch 0.1
          // give 0.5 + 0.25 = 0.75.
          along = axis * (half + glm::length(v) * s.velocityStretch * 0.5f);
          across = glm::normalize(glm::cross(forward, axis)) * half;
        }
      }
      // The corners go round the quad, as the index pattern below expects; the picture's v = 0
      // edge lies at the leading end.
      particleVertices_.push_back({centre - across - along, {0, 1}, color});
      particleVertices_.push_back({centre - across + along, {0, 0}, color});
      particleVertices_.push_back({centre + across + along, {1, 0}, color});
      particleVertices_.push_back({centre + across - along, {1, 1}, color});
    }
  }
  const size_t quads = particleVertices_.size() / 4;
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(ParticleVertex)),
               particleVertices_.data(), GL_STREAM_DRAW);
  if (quads > particleQuads_) {
    // At least doubles, so steady growth rarely rebuilds it: holding 100, a need for 120 makes
    // room for 200 and a need for 500 makes 500.
    particleQuads_ = std::max(quads, particleQuads_ * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(particleQuads_ * 6);
    // The same two triangles for each quad, so the indices depend only on the count: quad 1 gives
    // 4 5 6 and 4 6 7.
    for (std::uint32_t q = 0; q < particleQuads_; ++q)
      indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
  }
  // Systems drawn one after the other with the same blend and picture change no state.
  const Texture* boundTexture = nullptr;
  int boundBlend = -1;
  for (const Range& r : ranges) {
    const int blend = r.system->blend == ParticleSystem::Blend::Additive ? 1 : 0;
    // Additive systems add their colour weighted by alpha and leave the target's alpha as it was.
    if (blend != boundBlend) {
      if (blend == 1)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      boundBlend = blend;
    }
    // Never null after Init, as the dot stands in, so a null boundTexture can mean that nothing is
    // bound yet.
    const Texture* texture = r.system->texture ? r.system->texture.get() : particleDot_.get();
    if (texture != boundTexture) {
      BindTexture(texture);
      boundTexture = texture;
    }
    // The offset is in bytes: a range starting at quad 5 begins at 5 * 6 * 4 = 120.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(r.first * 6 * sizeof(std::uint32_t)));
  }
}

}  // namespace

// Needs a current GL context. Returns null when Init fails, with the reason in error if one was
// passed.
std::unique_ptr<Renderer> CreateGlRenderer(std::string* error) {
  auto renderer = std::make_unique<GlRenderer>();
  if (!renderer->Init(error)) return nullptr;
  return renderer;
}

}  // namespace engine
