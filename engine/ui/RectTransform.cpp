#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

float Cross(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}

}  // namespace

void RectTransform::setAnchorMin(glm::vec2 value) {
  Refresh();
  anchorMin_ = value;
  Refresh();
}

void RectTransform::setAnchorMax(glm::vec2 value) {
  Refresh();
  anchorMax_ = value;
  Refresh();
}

void RectTransform::setPivot(glm::vec2 value) {
  Refresh();
  pivot_ = value;
  Refresh();
}

glm::vec2 RectTransform::anchoredPosition() const {
  Refresh();
  return anchoredPosition_;
}

void RectTransform::childAnchoredPositions(std::vector<glm::vec2>& out) const {
  const Rect rect = Refresh();
  const bool underCanvas = canvas() != nullptr;
  out.clear();
  for (const Transform* child : transform().children()) {
    const GameObject& c = child->gameObject();
    const RectTransform* rt = c.GetComponent<RectTransform>();
    if (!underCanvas && c.GetComponent<Canvas>()) {
      out.push_back(rt->anchoredPosition());  // a canvas of its own: laid out from itself
      continue;
    }
    rt->RefreshAgainst(rect);
    out.push_back(rt->anchoredPosition_);
  }
}

void RectTransform::setAnchoredPosition(glm::vec2 value) {
  Refresh();
  anchoredPosition_ = value;
  glm::vec3& local = transform().localPosition;
  local.x = reference_.x + value.x;
  local.y = reference_.y + value.y;
  placedLocal_ = glm::vec2(local.x, local.y);
}

Rect RectTransform::rect() const {
  return Refresh();
}

Rect RectTransform::laidOutRect() const {
  return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

void RectTransform::RefreshTree(const GameObject& object, const Rect& rect) {
  for (Transform* child : object.transform().children()) {
    const GameObject& c = child->gameObject();
    if (c.isDestroyed()) continue;
    if (const RectTransform* rt = c.GetComponent<RectTransform>()) {
      rt->RefreshAgainst(rect);
      RefreshTree(c, rt->laidOutRect());
    } else {
      RefreshTree(c, Rect{});
    }
  }
}

Rect RectTransform::Refresh() const {
  // The outermost canvas among this object and its ancestors: its rectangle is the screen, and
  // everything below it is laid out from there down (from the root when there is none).
  const Transform* top = nullptr;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) top = t;
  return LayOutDownTo(transform(), top);
}

Rect RectTransform::LayOutDownTo(const Transform& t, const Transform* top) {
  if (&t == top) return t.gameObject().GetComponent<Canvas>()->rect();
  const Rect rect = t.parent() ? LayOutDownTo(*t.parent(), top) : Rect{};
  const RectTransform* rt = t.gameObject().GetComponent<RectTransform>();
  if (!rt) return Rect{};
  rt->RefreshAgainst(rect);
  return rt->laidOutRect();
}

void RectTransform::RefreshAgainst(const Rect& parentRect) const {
  const glm::vec2 lo = parentRect.min() + anchorMin_ * parentRect.size();
  const glm::vec2 hi = parentRect.min() + anchorMax_ * parentRect.size();
  const glm::vec2 reference = lo + (hi - lo) * pivot_;
  size_ = hi - lo + sizeDelta;
  reference_ = reference;

  glm::vec3& local = transform().localPosition;
  const glm::vec2 current(local.x, local.y);
  // Someone else moved the object (a tween, a script, a re-parenting that kept the world
  // position): its local position is the truth. Otherwise the anchored position is, and the
  // object follows its anchors.
  if (!placed_ || current != placedLocal_) anchoredPosition_ = current - reference;
  local.x = reference.x + anchoredPosition_.x;
  local.y = reference.y + anchoredPosition_.y;
  placedLocal_ = glm::vec2(local.x, local.y);
  placed_ = true;
}

std::array<glm::vec2, 4> RectTransform::GetScreenCorners() const {
  const Rect r = rect();
  const glm::mat4 m = transform().localToWorldMatrix();
  const glm::vec2 local[4] = {
      {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  std::array<glm::vec2, 4> out;
  for (int i = 0; i < 4; ++i) out[i] = glm::vec2(m * glm::vec4(local[i], 0.0f, 1.0f));
  return out;
}

Rect RectTransform::screenRect() const {
  const auto c = GetScreenCorners();
  glm::vec2 lo = c[0], hi = c[0];
  for (const glm::vec2& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect::MinMax(lo, hi);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 p) const {
  const auto c = GetScreenCorners();
  // The corners run clockwise or, under a mirroring scale, counter-clockwise: inside means
  // on the same side of all four edges.
  float sign = 0.0f;
  for (int i = 0; i < 4; ++i) {
    const float side = Cross(c[(i + 1) % 4] - c[i], p - c[i]);
    if (side == 0.0f) continue;
    if (sign == 0.0f)
      sign = side;
    else if ((side > 0.0f) != (sign > 0.0f))
      return false;
  }
  return sign != 0.0f && Cross(c[1] - c[0], c[3] - c[0]) != 0.0f;
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

void RefreshUiLayout(World& world) {
  for (Canvas* canvas : Canvas::All()) {
    const GameObject& object = canvas->gameObject();
    if (&object.world() != &world || object.isDestroyed()) continue;
    // One canvas per object: the first live one lays the object out.
    if (object.GetComponent<Canvas>() != canvas || !canvas->isRootCanvas()) continue;
    RectTransform::RefreshTree(object, canvas->rect());
  }
}

}  // namespace engine
