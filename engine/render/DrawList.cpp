#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <tuple>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

bool DrawItem::SameBatch(const DrawItem& other) const {
  return mesh->get() == other.mesh->get() && renderer->material == other.renderer->material &&
         mirrored == other.mirrored;
}

namespace {

// A mesh's bounding box in view space: the box around its corners (its centre's depth too).
struct ViewBox {
  glm::vec3 lo, hi;
  float centreDepth;
};
ViewBox ViewBoxOf(const Mesh& mesh, const glm::mat4& viewModel) {
  const glm::vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
  const glm::vec3 centre = glm::vec3(viewModel * glm::vec4((lo + hi) * 0.5f, 1.0f));
  const glm::mat3 axes(viewModel);
  const glm::vec3 half = (hi - lo) * 0.5f;
  glm::vec3 reach(0.0f);
  for (int axis = 0; axis < 3; ++axis) reach += glm::abs(axes[axis]) * half[axis];
  return {centre - reach, centre + reach, centre.z};
}

// Whether a view-space box lies wholly outside the volume, the bend taken into account when
// the mesh bends.
bool OutsideView(ViewBox box, const ViewVolume& volume, bool bends, bool fogged) {
  if (box.hi.z < volume.nearest || box.lo.z > volume.farthest) return true;
  if (fogged && box.lo.z > volume.fogEnd) return true;
  if (bends) {
    // The bend grows with depth, so over the box's depths it lies between its values at the
    // box's nearest and farthest depth.
    const auto squared = [&](float z) {
      const float d = std::max(0.0f, z - volume.bend.z);
      return d * d;
    };
    const float nearK = squared(box.lo.z), farK = squared(box.hi.z);
    const float dx0 = volume.bend.x * nearK, dx1 = volume.bend.x * farK;
    const float dy0 = -volume.bend.y * nearK, dy1 = -volume.bend.y * farK;
    box.lo.x += std::min(dx0, dx1);
    box.hi.x += std::max(dx0, dx1);
    box.lo.y += std::min(dy0, dy1);
    box.hi.y += std::max(dy0, dy1);
  }
  // A side plane through the eye: the box is past it when even its most inward corner is.
  const float reachX = box.hi.z * volume.halfWidth, reachY = box.hi.z * volume.halfHeight;
  return box.lo.x > reachX || box.hi.x < -reachX || box.lo.y > reachY || box.hi.y < -reachY;
}

// Batches of one mesh and material go out as one instanced draw. A software renderer pays
// far more for a change of texture (or any other state) between draws than for the draws
// themselves, so batches sharing a texture go together; the texture groups go nearest first,
// and so do the batches within each, so the depth test spares what lies behind.
void OrderOpaque(std::vector<DrawItem>& items) {
  const auto texture = [](const DrawItem& i) {
    return reinterpret_cast<std::uintptr_t>(
        i.renderer->material ? i.renderer->material->mainTexture.get() : nullptr);
  };
  const auto key = [&](const DrawItem& i) {
    return std::tuple(texture(i), reinterpret_cast<std::uintptr_t>(i.renderer->material.get()),
                      reinterpret_cast<std::uintptr_t>(i.mesh->get()), i.mirrored);
  };
  std::stable_sort(items.begin(), items.end(),
                   [&](const DrawItem& a, const DrawItem& b) { return key(a) < key(b); });
  struct Batch {
    size_t first, end;
    float nearest, groupNearest;
  };
  std::vector<Batch> batches;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i == 0 || !items[i].SameBatch(items[i - 1]))
      batches.push_back({i, i, items[i].depth, 0.0f});
    batches.back().end = i + 1;
    batches.back().nearest = std::min(batches.back().nearest, items[i].depth);
  }
  for (size_t b = 0; b < batches.size();) {
    size_t e = b;
    float nearest = batches[b].nearest;
    while (e < batches.size() &&
           texture(items[batches[e].first]) == texture(items[batches[b].first]))
      nearest = std::min(nearest, batches[e++].nearest);
    for (; b < e; ++b) batches[b].groupNearest = nearest;
  }
  // Background batches go first. Ties between groups (surfaces cut at the same depths) are
  // broken by texture, so that no two groups interleave.
  const auto inFront = [&](const Batch& b) {
    const MeshRenderer* r = items[b.first].renderer;
    return !(r->material && r->material->background);
  };
  std::stable_sort(batches.begin(), batches.end(), [&](const Batch& a, const Batch& b) {
    return std::tuple(inFront(a), a.groupNearest, texture(items[a.first]), a.nearest) <
           std::tuple(inFront(b), b.groupNearest, texture(items[b.first]), b.nearest);
  });
  std::vector<DrawItem> ordered;
  ordered.reserve(items.size());
  for (const Batch& b : batches)
    ordered.insert(ordered.end(), items.begin() + static_cast<std::ptrdiff_t>(b.first),
                   items.begin() + static_cast<std::ptrdiff_t>(b.end));
  items.swap(ordered);
}

}  // namespace

DrawList CollectDrawList(const World& world, const glm::mat4& view, const ViewVolume& volume) {
  DrawList list;
  for (const auto& object : world.objects()) {
    if (object->isDestroyed() || !object->activeInHierarchy()) continue;
    bool hasModel = false;
    glm::mat4 model(1.0f);
    auto modelMatrix = [&]() -> const glm::mat4& {
      if (!hasModel) model = object->transform().localToWorldMatrix();
      hasModel = true;
      return model;
    };
    for (const auto& component : object->components()) {
      // isActiveAndEnabled also leaves out components destroyed earlier in this frame.
      if (!component->isActiveAndEnabled()) continue;
      if (auto* r = dynamic_cast<const MeshRenderer*>(component.get())) {
        if (!r->mesh || r->mesh->indices.empty()) continue;
        const glm::mat4& m = modelMatrix();
        const glm::mat4 viewModel = view * m;
        const MeshPtr* mesh = &r->mesh;
        ViewBox box = ViewBoxOf(**mesh, viewModel);
        if (box.lo.z > r->drawDistance) continue;
        if (r->farMesh && box.lo.z > r->farDistance) {
          mesh = &r->farMesh;
          if ((*mesh)->indices.empty()) continue;
          box = ViewBoxOf(**mesh, viewModel);
        }
        const bool bends = !r->material || r->material->worldBend;
        const bool fogged = !r->material || r->material->fog;
        if (OutsideView(box, volume, bends, fogged)) continue;
        const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
        auto& bucket = r->material && r->material->transparent ? list.transparent
                       : r->material && r->material->alphaClip ? list.cutout
                                                               : list.opaque;
        bucket.push_back({r, mesh, m, box.centreDepth, mirrored});
      } else if (auto* p = dynamic_cast<const ParticleSystem*>(component.get())) {
        if (p->particleCount() == 0) continue;
        const glm::mat4& m = modelMatrix();
        list.particles.push_back({p, m, (view * m[3]).z});
      }
    }
  }
  OrderOpaque(list.opaque);
  OrderOpaque(list.cutout);
  auto farFirst = [](const auto& a, const auto& b) { return a.depth > b.depth; };
  std::stable_sort(list.transparent.begin(), list.transparent.end(), farFirst);
  std::stable_sort(list.particles.begin(), list.particles.end(), farFirst);
  return list;
}

std::vector<Camera*> ActiveCameras(const World& world) {
  std::vector<Camera*> cameras;
  for (Camera* c : world.FindObjectsOfType<Camera>())
    if (c->enabled()) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

}  // namespace engine
