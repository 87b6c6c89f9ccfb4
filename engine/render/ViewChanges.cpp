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
  void Add(const ViewItem& item) {
    if (whole_) return;
    if (!item.screenBox) {
      whole_ = true;
      return;
    }
    lo_ = glm::min(lo_, item.screenBox->min());
    hi_ = glm::max(hi_, item.screenBox->max());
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

// Grows a screen box point by point; a point on or behind the eye's plane leaves it unbounded.
class ScreenBox {
 public:
  ScreenBox(const glm::mat4& clipFromModel, glm::ivec2 size)
      : clipFromModel_(clipFromModel), size_(size) {}
  void Add(glm::vec3 p) {
    const glm::vec4 clip = clipFromModel_ * glm::vec4(p, 1.0f);
    if (!(clip.w > kNearestW)) {
      unbounded_ = true;
      return;
    }
    const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(size_);
    lo_ = glm::min(lo_, pixel);
    hi_ = glm::max(hi_, pixel);
  }
  std::optional<Rect> Result() const {
    if (unbounded_) return std::nullopt;
    return Rect::MinMax(lo_, hi_);
  }

 private:
  glm::mat4 clipFromModel_;
  glm::ivec2 size_;
  bool unbounded_ = false;
  glm::vec2 lo_{INFINITY}, hi_{-INFINITY};
};

}  // namespace

std::optional<Rect> ScreenBoxOf(std::span<const Vertex> vertices, const glm::mat4& clipFromModel,
                                glm::ivec2 size) {
  ScreenBox box(clipFromModel, size);
  for (const Vertex& v : vertices) box.Add(v.position);
  return box.Result();
}

std::optional<Rect> ScreenBoxOf(glm::vec3 boundsMin, glm::vec3 boundsMax,
                                const glm::mat4& clipFromModel, glm::ivec2 size) {
  ScreenBox box(clipFromModel, size);
  for (int corner = 0; corner < 8; ++corner)
    box.Add({(corner & 1) ? boundsMax.x : boundsMin.x, (corner & 2) ? boundsMax.y : boundsMin.y,
             (corner & 4) ? boundsMax.z : boundsMin.z});
  return box.Result();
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
      box.Add(item);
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
      box.Add(old);
      box.Add(item);
    }
  }
  for (size_t i = 0; i < before.items.size(); ++i)
    if (!seen[i]) box.Add(before.items[i]);
  return box.Result();
}

}  // namespace engine
