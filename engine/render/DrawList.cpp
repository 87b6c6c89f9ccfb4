#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

bool DrawItem::SameBatch(const DrawItem& other) const {
  return renderer->mesh == other.renderer->mesh && renderer->material == other.renderer->material &&
         mirrored == other.mirrored;
}

DrawList CollectDrawList(const World& world, const glm::mat4& view) {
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
        const float depth = (view * m * glm::vec4(r->mesh->boundsCenter(), 1.0f)).z;
        const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
        auto& bucket = r->material && r->material->transparent ? list.transparent : list.opaque;
        bucket.push_back({r, m, depth, mirrored});
      } else if (auto* p = dynamic_cast<const ParticleSystem*>(component.get())) {
        if (p->particleCount() == 0) continue;
        const glm::mat4& m = modelMatrix();
        list.particles.push_back({p, m, (view * m[3]).z});
      }
    }
  }
  // Opaque order does not change the picture; grouping saves draw calls, which cost far more
  // than overdraw, on a software renderer most of all.
  auto byBatch = [](const DrawItem& a, const DrawItem& b) {
    const auto key = [](const DrawItem& i) {
      return std::tuple(reinterpret_cast<std::uintptr_t>(i.renderer->material.get()),
                        reinterpret_cast<std::uintptr_t>(i.renderer->mesh.get()), i.mirrored);
    };
    return key(a) < key(b);
  };
  auto farFirst = [](const auto& a, const auto& b) { return a.depth > b.depth; };
  std::stable_sort(list.opaque.begin(), list.opaque.end(), byBatch);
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
