#include "engine/render/ViewChanges.h"

#include <cmath>
#include <unordered_map>

namespace engine {

namespace {

// The eye's plane: a corner this close to it or behind it has no place on the screen.
constexpr float kNearestW = 1e-5f;

// The boxes of the changed meshes grow into one; one without bounds makes it the whole view.
class ChangedBox {
 public:
  void Add(const ViewScene& scene, const ViewItem& item) {
    if (whole_) return;
    const bool bent = (item.switches & ViewItem::kDrawsBent) && scene.bend != glm::vec3(0.0f);
    const std::optional<Rect> box =
        bent ? std::nullopt
             : ScreenBoxOf(item.boundsMin, item.boundsMax,
                           scene.projection * scene.view * item.model, scene.size);
    if (!box) {
      whole_ = true;
      return;
    }
    lo_ = glm::min(lo_, box->min());
    hi_ = glm::max(hi_, box->max());
    any_ = true;
  }
  ViewChange Result() const {
    if (whole_) return ViewChange::Whole();
    if (!any_) return {ViewChange::Kind::kNothing, {}};
    return {ViewChange::Kind::kPart, Rect::MinMax(lo_, hi_)};
  }

 private:
  bool whole_ = false, any_ = false;
  glm::vec2 lo_{INFINITY}, hi_{-INFINITY};
};

}  // namespace

std::optional<Rect> ScreenBoxOf(glm::vec3 boundsMin, glm::vec3 boundsMax,
                                const glm::mat4& clipFromModel, glm::ivec2 size) {
  glm::vec2 lo(INFINITY), hi(-INFINITY);
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 p((corner & 1) ? boundsMax.x : boundsMin.x,
                      (corner & 2) ? boundsMax.y : boundsMin.y,
                      (corner & 4) ? boundsMax.z : boundsMin.z);
    const glm::vec4 clip = clipFromModel * glm::vec4(p, 1.0f);
    if (!(clip.w > kNearestW)) return std::nullopt;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec2 pixel = (ndc * 0.5f + 0.5f) * glm::vec2(size);
    lo = glm::min(lo, pixel);
    hi = glm::max(hi, pixel);
  }
  return Rect::MinMax(lo, hi);
}

ViewChange CompareViews(const ViewFrame& before, const ViewFrame& after) {
  const ViewScene& scene = after.scene;
  if (!before.listed || !after.listed || !(before.scene == scene) || scene.cameras > 1 ||
      scene.particles)
    return ViewChange::Whole();
  std::unordered_map<const void*, size_t> earlier;
  earlier.reserve(before.items.size());
  for (size_t i = 0; i < before.items.size(); ++i) earlier.emplace(before.items[i].renderer, i);

  ChangedBox box;
  std::vector<bool> seen(before.items.size(), false);
  size_t lastKept = 0;
  bool anyKept = false;
  for (const ViewItem& item : after.items) {
    const auto found = earlier.find(item.renderer);
    if (found == earlier.end()) {
      box.Add(scene, item);
      continue;
    }
    const ViewItem& old = before.items[found->second];
    seen[found->second] = true;
    if (old == item) {
      // What stayed must be drawn in the order it was.
      if (anyKept && found->second < lastKept) return ViewChange::Whole();
      lastKept = found->second;
      anyKept = true;
    } else {
      box.Add(scene, old);
      box.Add(scene, item);
    }
  }
  for (size_t i = 0; i < before.items.size(); ++i)
    if (!seen[i]) box.Add(scene, before.items[i]);
  return box.Result();
}

}  // namespace engine
