// The OpenGL backend of UiRenderer: one small shader (position, texture coordinate, colour),
// one streamed vertex buffer per frame, one draw call per run of batches on one texture.
// Plain colour and the small smooth pictures drawn within their edges (text lines, icons,
// button faces) go through an atlas (engine/ui/UiAtlas.h), so most of a frame is one draw;
// other pictures go through the uploader shared with the 3D renderer
// (engine/render/TextureUpload.h), which uploads on first use and after changes and frees the
// GPU copy when the texture goes away.
// A menu that stays the same from one frame to the next (waiting for the player) is drawn once
// into a picture of its own, the layer, and from then on the frame only copies that picture to
// the screen: one screen of pixels instead of every overlapping picture, outline and text. Only
// an interface that begins with an opaque picture over the whole screen (a menu backdrop) is
// kept so: it gives the very pixels of drawing it afresh, while a layer laid over a 3D view
// would cost a whole screen of blending for what is mostly a small head-up display.
// Where the target keeps its pixels between frames (an offscreen picture; a window whose
// driver leaves the back buffer as shown, as Mesa's software renderer does), the layer is
// laid down once and the frames after it draw nothing at all: the swap shows it again. When
// such a menu changes in a small part only (the focus ring moves, a counter ticks), the layer
// is redrawn within the box of the triangles that changed and only that box is laid down
// again (engine/ui/UiChanges.h). An interface over a 3D view seen from a still camera is
// drawn, like the view beneath it, only within the box where either changed (PartOverView),
// from the triangles that reach into it.
#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/GlShaders.h"
#include "engine/render/TextureUpload.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiChanges.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiTrim.h"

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

constexpr int kAtlasSize = 1024;

// Whether the batch can draw from the atlas: a small smooth picture sampled within its edges
// (a repeating one needs a texture of its own).
bool FitsAtlas(const UiMeshPart& batch) {
  const Texture& t = *batch.texture;
  if (!t.smooth || t.width() > UiAtlas::kMaxSide || t.height() > UiAtlas::kMaxSide) return false;
  for (const UiVertex& v : batch.vertices)
    if (v.uv.x < -1e-4f || v.uv.x > 1.0001f || v.uv.y < -1e-4f || v.uv.y > 1.0001f) return false;
  return true;
}

// Uploads the picture into the bound atlas with a one-pixel border copied from its edges.
void UploadPadded(int x, int y, const Texture& texture) {
  const int w = texture.width(), h = texture.height();
  const int pw = w + 2, ph = h + 2;
  std::vector<std::uint8_t> padded(static_cast<size_t>(pw) * ph * 4);
  const std::vector<std::uint8_t>& src = texture.pixels();
  for (int py = 0; py < ph; ++py) {
    const int sy = std::clamp(py - 1, 0, h - 1);
    for (int px = 0; px < pw; ++px) {
      const int sx = std::clamp(px - 1, 0, w - 1);
      const size_t from = (static_cast<size_t>(sy) * w + sx) * 4;
      const size_t to = (static_cast<size_t>(py) * pw + px) * 4;
      for (int c = 0; c < 4; ++c) padded[to + c] = src[from + c];
    }
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x - 1, y - 1, pw, ph, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
}

// Whether the list begins with one opaque plain-colour rectangle over the whole screen, so that
// nothing under the interface shows through anywhere.
bool CoversScreen(const UiDrawList& list, int width, int height) {
  if (list.batches.empty() || list.batches.front().texture) return false;
  const std::vector<UiVertex>& v = list.batches.front().vertices;
  if (v.size() < 6) return false;
  glm::vec2 low(1e30f), high(-1e30f);
  float area = 0.0f;
  for (int t = 0; t < 2; ++t) {
    const glm::vec2 a = v[t * 3].position, b = v[t * 3 + 1].position, c = v[t * 3 + 2].position;
    const glm::vec2 ab = b - a, ac = c - a;
    area += std::abs(ab.x * ac.y - ab.y * ac.x) * 0.5f;
    for (int k = 0; k < 3; ++k) {
      const UiVertex& corner = v[t * 3 + k];
      if (corner.color.a < 1.0f) return false;
      low = glm::min(low, corner.position);
      high = glm::max(high, corner.position);
    }
  }
  const glm::vec2 span = high - low;
  return low.x <= 0.0f && low.y <= 0.0f && high.x >= static_cast<float>(width) &&
         high.y >= static_cast<float>(height) && std::abs(area - span.x * span.y) <= 1.0f;
}

// Gives the bound texture empty RGBA pixels of this size, filtered so and clamped at its edges.
void AllocateEdgeClampedPicture(int width, int height, GLint filter) {
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

class GlUiRenderer : public UiRenderer {
 public:
  bool Init();
  ~GlUiRenderer() override;
  void Prepare(World& world) override;
  void Render(World& world) override { Finish(world, std::nullopt); }
  void SetTargetKeepsPixels(bool keeps) override {
    targetKeepsPixels_ = keeps;
    targetHoldsFrame_ = false;
    targetHoldsView_ = false;
  }
  void ForgetTarget() override {
    targetHoldsFrame_ = false;
    targetHoldsView_ = false;
  }
  bool HidesView() const override { return prepared_ && prepared_->coversScreen; }
  std::optional<glm::ivec4> PartOverView(const ViewChange& view) override;
  void RenderWithin(World& world, glm::ivec4 box) override { Finish(world, box); }

 private:
  // Each batch's place in the atlas (nothing: drawn from its own texture), packing afresh
  // once when the atlas runs full.
  std::vector<std::optional<glm::vec4>> PlaceBatches(const UiDrawList& list);
  // The part of the picture that shows, worked out once for each picture and version.
  const OpaqueBox& OpaqueBoxOf(const TexturePtr& texture);

  // Runs of consecutive batches on one texture (null: the atlas) draw as one call.
  struct Run {
    const Texture* texture;
    std::weak_ptr<const Texture> owner;  // tells a dead picture from a new one at its address
    unsigned version;
    GLint first;
    GLsizei count;
  };
  // Whether this frame's triangles line up one for one with the last frame's: as many, in the
  // same runs, from the same pictures unchanged, at the same screen size.
  bool SameRunsAsLastFrame(int width, int height) const;
  // The frame from Prepare until Render: its batches (which keep its pictures alive), whether
  // it begins with an opaque backdrop over the whole screen, whether it is also the last
  // frame again, and, where it differs from the last frame only in a small part, that part's
  // pixels (x, y, width, height); and whether DrawFrame asked what to draw of it over the 3D
  // view.
  struct Prepared {
    UiDrawList list;
    bool coversScreen = false;
    bool still = false;
    std::optional<glm::ivec4> part;
    bool askedOverView = false;
  };
  // Draws the frame prepared, only within the box when one is given.
  void Finish(World& world, const std::optional<glm::ivec4>& within);
  void Draw(const Prepared& frame, int width, int height, const std::optional<glm::ivec4>& within);
  void DrawRuns(const std::vector<Run>& runs);
  void DrawRuns(const std::vector<Run>& runs, const std::vector<UiVertex>& vertices);
  // Draws the frame's triangles that reach into the box, scissored to it: those wholly outside
  // it would touch none of its pixels, and each one sent costs a software renderer as much
  // as a small one drawn.
  void DrawRunsWithin(glm::ivec4 box);
  // Draws the frame into the layer, only within the box when one is given; false when the
  // layer cannot be had.
  bool BuildLayer(const std::vector<Run>& runs, int width, int height,
                  const std::optional<glm::ivec4>& box);
  // Lays the layer down on the target, only within the box when one is given.
  void DrawLayer(int width, int height, const std::optional<glm::ivec4>& box);
  // Lets the layer's picture go (a screen of pixels): a frame over the 3D view has no use for
  // it, and the next menu draws it afresh anyway.
  void DropLayer();

  GLuint program_ = 0, vao_ = 0, vbo_ = 0, atlasTexture_ = 0;
  GLint screenLocation_ = -1;
  UiAtlas atlas_{kAtlasSize, kAtlasSize};
  TexturePtr white_ = std::make_shared<Texture>(4, 4);
  struct KnownBox {
    std::weak_ptr<const Texture> owner;  // tells a dead picture from a new one at its address
    unsigned version;
    OpaqueBox box;
  };
  std::unordered_map<const Texture*, KnownBox> opaqueBoxes_;
  std::vector<UiVertex> vertices_;
  std::vector<UiVertex> partVertices_;  // the triangles a part of the screen needs
  std::vector<Run> partRuns_;
  bool atlasChanged_ = false;  // pictures went into the atlas since the last frame was drawn
  // This frame's triangles and runs (from Prepare) and the last frame drawn's, to tell
  // whether this one is the same.
  std::vector<UiVertex> lastVertices_;
  std::vector<Run> runs_, lastRuns_;
  int lastWidth_ = 0, lastHeight_ = 0;
  // The layer: the interface drawn into a picture of its own, while it holds this frame's.
  GLuint layerFramebuffer_ = 0, layerTexture_ = 0;
  int layerWidth_ = 0, layerHeight_ = 0;
  bool layerHoldsFrame_ = false;
  // The target itself still holds the layer laid down for the last frame (the layer then
  // holds the last frame too).
  bool targetKeepsPixels_ = false;
  bool targetHoldsFrame_ = false;
  // The target holds the last frame drawn over the 3D view, the view and the interface both,
  // as DrawFrame drew them.
  bool targetHoldsView_ = false;
  std::optional<Prepared> prepared_;  // from Prepare until Render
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

  glGenTextures(1, &atlasTexture_);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  AllocateEdgeClampedPicture(kAtlasSize, kAtlasSize, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
  white_->name = "interface white";
  return true;
}

std::vector<std::optional<glm::vec4>> GlUiRenderer::PlaceBatches(const UiDrawList& list) {
  std::vector<std::optional<glm::vec4>> places(list.batches.size());
  for (int attempt = 0; attempt < 2; ++attempt) {
    bool full = false;
    for (size_t i = 0; i < list.batches.size(); ++i) {
      const UiMeshPart& batch = list.batches[i];
      places[i].reset();
      if (batch.texture && !FitsAtlas(batch)) continue;
      places[i] = atlas_.Place(batch.texture ? batch.texture : white_,
                               [this](int x, int y, const Texture& texture) {
                                 atlasChanged_ = true;
                                 UploadPadded(x, y, texture);
                               });
      if (!places[i]) full = true;
    }
    if (!full || attempt == 1) break;
    // Room ran out: pack this frame's pictures afresh. Whatever still does not fit draws
    // from its own texture.
    atlas_.Reset();
    atlasChanged_ = true;
  }
  // Plain colour samples the middle of the white patch.
  for (size_t i = 0; i < list.batches.size(); ++i)
    if (places[i] && !list.batches[i].texture) {
      const glm::vec4 r = *places[i];
      const glm::vec2 middle = (glm::vec2(r.x, r.y) + glm::vec2(r.z, r.w)) * 0.5f;
      places[i] = glm::vec4(middle, middle);
    }
  return places;
}

const OpaqueBox& GlUiRenderer::OpaqueBoxOf(const TexturePtr& texture) {
  KnownBox& known = opaqueBoxes_[texture.get()];
  if (known.owner.lock() != texture || known.version != texture->version())
    known = {texture, texture->version(), FindOpaqueBox(*texture)};
  return known.box;
}

void GlUiRenderer::DropLayer() {
  if (layerFramebuffer_) glDeleteFramebuffers(1, &layerFramebuffer_);
  if (layerTexture_) glDeleteTextures(1, &layerTexture_);
  layerFramebuffer_ = layerTexture_ = 0;
  layerWidth_ = layerHeight_ = 0;
  layerHoldsFrame_ = false;
}

GlUiRenderer::~GlUiRenderer() {
  DropLayer();
  if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

void GlUiRenderer::Prepare(World& world) {
  Prepared frame;
  frame.list = BuildUiDrawList(world);
  const UiDrawList& list = frame.list;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  const std::vector<std::optional<glm::vec4>> places = PlaceBatches(list);
  // The pictures drawn on their own are uploaded now too.
  for (size_t i = 0; i < list.batches.size(); ++i)
    if (!places[i]) BindTexture(list.batches[i].texture.get());
  glBindTexture(GL_TEXTURE_2D, 0);
  // Pictures from the atlas (sampled linearly, without smaller copies) are drawn only where
  // they show; the pixels left out would blend to what is beneath them unchanged.
  std::erase_if(opaqueBoxes_, [](const auto& known) { return known.second.owner.expired(); });
  for (size_t i = 0; i < frame.list.batches.size(); ++i) {
    UiMeshPart& batch = frame.list.batches[i];
    if (places[i] && batch.texture)
      TrimQuadsToBox(batch.vertices, OpaqueBoxOf(batch.texture), batch.texture->width(),
                     batch.texture->height());
  }

  vertices_.clear();
  runs_.clear();
  for (size_t i = 0; i < list.batches.size(); ++i) {
    const UiMeshPart& batch = list.batches[i];
    const Texture* texture = places[i] ? nullptr : batch.texture.get();
    const auto first = static_cast<GLint>(vertices_.size());
    for (UiVertex v : batch.vertices) {
      if (const auto& uv = places[i]) {
        const glm::vec4 r = *uv;
        v.uv = glm::vec2(r.x, r.y) + v.uv * (glm::vec2(r.z, r.w) - glm::vec2(r.x, r.y));
      }
      vertices_.push_back(v);
    }
    const auto count = static_cast<GLsizei>(batch.vertices.size());
    if (!runs_.empty() && runs_.back().texture == texture)
      runs_.back().count += count;
    else
      runs_.push_back({texture, texture ? std::weak_ptr<const Texture>(batch.texture)
                                        : std::weak_ptr<const Texture>(),
                       texture ? texture->version() : 0u, first, count});
  }
  const int width = Screen::width(), height = Screen::height();
  frame.coversScreen = CoversScreen(list, width, height);
  if (frame.coversScreen && SameRunsAsLastFrame(width, height)) {
    const std::optional<Rect> changed = ChangedTrianglesBox(lastVertices_, vertices_);
    frame.still = !changed;
    // A part is redrawn over the layer, which must hold the last frame whole.
    if (changed && layerHoldsFrame_) {
      const glm::ivec4 box = PixelBoxAround(*changed, {width, height});
      if (static_cast<float>(box.z) * static_cast<float>(box.w) <=
          kMostOfScreenRedrawnInPart * static_cast<float>(width) * static_cast<float>(height))
        frame.part = box;
    }
  }
  prepared_ = std::move(frame);
}

bool GlUiRenderer::SameRunsAsLastFrame(int width, int height) const {
  if (atlasChanged_ || width != lastWidth_ || height != lastHeight_) return false;
  if (runs_.size() != lastRuns_.size() || vertices_.size() != lastVertices_.size()) return false;
  for (size_t i = 0; i < runs_.size(); ++i) {
    const Run& a = runs_[i];
    const Run& b = lastRuns_[i];
    if (a.texture != b.texture || a.version != b.version || a.first != b.first ||
        a.count != b.count || (a.texture && b.owner.lock().get() != a.texture))
      return false;
  }
  return true;
}

// Scissors what follows to the box, if there is one.
void ClipTo(const std::optional<glm::ivec4>& box) {
  if (!box) return;
  glEnable(GL_SCISSOR_TEST);
  glScissor(box->x, box->y, box->z, box->w);
}

void EndClip(const std::optional<glm::ivec4>& box) {
  if (box) glDisable(GL_SCISSOR_TEST);
}

void GlUiRenderer::DrawRunsWithin(glm::ivec4 box) {
  partVertices_.clear();
  partRuns_.clear();
  for (const Run& run : runs_) {
    Run kept = run;
    kept.first = static_cast<GLint>(partVertices_.size());
    for (GLint v = run.first; v + 3 <= run.first + run.count; v += 3)
      if (TriangleReaches(&vertices_[static_cast<size_t>(v)], box))
        partVertices_.insert(partVertices_.end(), vertices_.begin() + v, vertices_.begin() + v + 3);
    kept.count = static_cast<GLsizei>(partVertices_.size()) - kept.first;
    if (kept.count > 0) partRuns_.push_back(kept);
  }
  ClipTo(box);
  DrawRuns(partRuns_, partVertices_);
  EndClip(box);
}

void GlUiRenderer::DrawRuns(const std::vector<Run>& runs) { DrawRuns(runs, vertices_); }

void GlUiRenderer::DrawRuns(const std::vector<Run>& runs, const std::vector<UiVertex>& vertices) {
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
               vertices.data(), GL_STREAM_DRAW);
  for (const Run& run : runs) {
    if (run.texture)
      BindTexture(run.texture);
    else
      glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glDrawArrays(GL_TRIANGLES, run.first, run.count);
  }
}

bool GlUiRenderer::BuildLayer(const std::vector<Run>& runs, int width, int height,
                              const std::optional<glm::ivec4>& box) {
  if (!layerFramebuffer_ || layerWidth_ != width || layerHeight_ != height) {
    if (box) return false;  // a part needs the layer as it was
    if (!layerTexture_) glGenTextures(1, &layerTexture_);
    glBindTexture(GL_TEXTURE_2D, layerTexture_);
    AllocateEdgeClampedPicture(width, height, GL_NEAREST);
    if (!layerFramebuffer_) glGenFramebuffers(1, &layerFramebuffer_);
    layerWidth_ = width;
    layerHeight_ = height;
  }
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  glBindFramebuffer(GL_FRAMEBUFFER, layerFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layerTexture_, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) {
    ClipTo(box);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawRuns(runs);
    EndClip(box);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  return complete;
}

void GlUiRenderer::DrawLayer(int width, int height, const std::optional<glm::ivec4>& box) {
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  const glm::vec4 white(1.0f);
  const UiVertex quad[6] = {{{0, 0}, {0, 0}, white}, {{0, h}, {0, 1}, white},
                            {{w, h}, {1, 1}, white}, {{0, 0}, {0, 0}, white},
                            {{w, h}, {1, 1}, white}, {{w, 0}, {1, 0}, white}};
  glDisable(GL_BLEND);
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STREAM_DRAW);
  glBindTexture(GL_TEXTURE_2D, layerTexture_);
  ClipTo(box);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  EndClip(box);
}

std::optional<glm::ivec4> GlUiRenderer::PartOverView(const ViewChange& view) {
  if (!prepared_ || prepared_->coversScreen) return std::nullopt;
  prepared_->askedOverView = true;
  const int width = Screen::width(), height = Screen::height();
  if (!targetKeepsPixels_ || !targetHoldsView_ || view.kind == ViewChange::Kind::kWhole ||
      !SameRunsAsLastFrame(width, height))
    return std::nullopt;
  std::optional<Rect> box = ChangedTrianglesBox(lastVertices_, vertices_);
  if (view.kind == ViewChange::Kind::kPart)
    box = box ? Rect::MinMax(glm::min(box->min(), view.box.min()),
                             glm::max(box->max(), view.box.max()))
              : view.box;
  if (!box) return glm::ivec4(0);
  return PixelBoxAround(*box, {width, height});
}

void GlUiRenderer::Finish(World& world, const std::optional<glm::ivec4>& within) {
  if (!prepared_) Prepare(world);
  const Prepared frame = std::move(*prepared_);
  prepared_.reset();
  const int width = Screen::width(), height = Screen::height();
  if (!frame.still && !frame.part) {
    layerHoldsFrame_ = false;
    targetHoldsFrame_ = false;
  }
  if (!frame.coversScreen) DropLayer();
  // Nothing to draw where the target shows this frame already.
  const bool noPart = within && (within->z <= 0 || within->w <= 0);
  const bool shown = (frame.still && targetHoldsFrame_) || noPart;
  if (!shown && !frame.list.batches.empty()) Draw(frame, width, height, within);
  targetHoldsView_ = targetKeepsPixels_ && frame.askedOverView;
  atlasChanged_ = false;
  lastWidth_ = width;
  lastHeight_ = height;
  std::swap(vertices_, lastVertices_);
  std::swap(runs_, lastRuns_);
}

void GlUiRenderer::Draw(const Prepared& frame, int width, int height,
                       const std::optional<glm::ivec4>& within) {
  glActiveTexture(GL_TEXTURE0);
  const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
  const GLboolean cullFace = glIsEnabled(GL_CULL_FACE);
  const GLboolean blend = glIsEnabled(GL_BLEND);
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, width, height);

  glUseProgram(program_);
  glUniform2f(screenLocation_, static_cast<float>(width), static_cast<float>(height));
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The second frame alike builds the layer and lays it down; the ones after it lay it down
  // again, or, where the target kept it, draw nothing. (The layer's pixels, not those of
  // drawing into the window again: the window's format can round a blend differently by one.)
  // A frame that changed in a part redraws the layer there, and lays down only that part
  // where the target holds the rest.
  if (frame.still && !layerHoldsFrame_)
    layerHoldsFrame_ = BuildLayer(runs_, width, height, std::nullopt);
  if (frame.part) layerHoldsFrame_ = BuildLayer(runs_, width, height, frame.part);
  if ((frame.still || frame.part) && layerHoldsFrame_) {
    DrawLayer(width, height, targetHoldsFrame_ ? frame.part : std::nullopt);
    targetHoldsFrame_ = targetKeepsPixels_;
  } else {
    if (within)
      DrawRunsWithin(*within);
    else
      DrawRuns(runs_);
    targetHoldsFrame_ = false;
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);

  if (depthTest) glEnable(GL_DEPTH_TEST);
  if (cullFace) glEnable(GL_CULL_FACE);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (blend)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
  if (scissor) glEnable(GL_SCISSOR_TEST);
}

}  // namespace

std::unique_ptr<UiRenderer> MakeGlUiRenderer() {
  auto renderer = std::make_unique<GlUiRenderer>();
  if (!renderer->Init()) return nullptr;
  return renderer;
}

}  // namespace engine
