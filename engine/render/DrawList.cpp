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
  return renderer->mesh == other.renderer->mesh && renderer->material == other.renderer->material &&
         mirrored == other.mirrored;
}

namespace {

// View depths of a mesh's bounding box: its nearest point, its centre and its farthest point.
struct DepthSpan {
  float nearest, centre, farthest;
};
DepthSpan DepthsOf(const Mesh& mesh, const glm::mat4& viewModel) {
  const glm::vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
  const glm::vec4 row(viewModel[0][2], viewModel[1][2], viewModel[2][2], viewModel[3][2]);
  const float centre = glm::dot(row, glm::vec4((lo + hi) * 0.5f, 1.0f));
  const float reach = glm::dot(glm::abs(glm::vec3(row)), (hi - lo) * 0.5f);
  return {centre - reach, centre, centre + reach};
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
                      reinterpret_cast<std::uintptr_t>(i.renderer->mesh.get()), i.mirrored);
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
  // Ties between groups (surfaces cut at the same depths) are broken by texture, so that no
  // two groups interleave.
  std::stable_sort(batches.begin(), batches.end(), [&](const Batch& a, const Batch& b) {
    return std::tuple(a.groupNearest, texture(items[a.first]), a.nearest) <
           std::tuple(b.groupNearest, texture(items[b.first]), b.nearest);
  });
  std::vector<DrawItem> ordered;
  ordered.reserve(items.size());
  for (const Batch& b : batches)
    ordered.insert(ordered.end(), items.begin() + static_cast<std::ptrdiff_t>(b.first),
                   items.begin() + static_cast<std::ptrdiff_t>(b.end));
  items.swap(ordered);
}

}  // namespace

DrawList CollectDrawList(const World& world, const glm::mat4& view, DepthRange range) {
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
        const DepthSpan depth = DepthsOf(*r->mesh, view * m);
        if (depth.farthest < range.nearest || depth.nearest > range.farthest) continue;
        if (depth.nearest > range.fogEnd && (!r->material || r->material->fog)) continue;
        const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
        auto& bucket = r->material && r->material->transparent ? list.transparent
                       : r->material && r->material->alphaClip ? list.cutout
                                                               : list.opaque;
        bucket.push_back({r, m, depth.centre, mirrored});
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
