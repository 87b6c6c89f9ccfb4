#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr float kDrawBoundsMargin = 8.0f;  // canvas units

}  // namespace

RectTransform* Graphic::rectTransform() const {
  return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
  Canvas* found = nullptr;
  // The walk goes on to the top and overwrites each find, so with nested canvases the outermost
  // wins.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

bool Graphic::isDrawn() const {
  if (!isActiveAndEnabled()) return false;
  const Canvas* c = canvas();
  return c && c->enabled();
}

float Graphic::canvasScale() const {
  Canvas* c = canvas();
  if (!c) return 1.0f;
  c->PlaceOnScreen();  // the scaler may have a new factor for a new screen size
  return c->scaleFactor > 0.0f ? c->scaleFactor : 1.0f;
}

UiMesh Graphic::BuildMesh() const {
  UiMesh mesh;
  const RectTransform* rt = rectTransform();
  if (!rt) return mesh;
  OnPopulateMesh(mesh, rt->rect());
  // Each effect receives the output of the one before it, so their order changes the result.
  for (MeshEffect* effect : gameObject().GetComponents<MeshEffect>())
    if (effect->enabled()) effect->ModifyMesh(mesh);
  return mesh;
}

UiMesh Graphic::BuildScreenMesh() const {
  UiMesh mesh = BuildMesh();
  const glm::mat4 m = transform().localToWorldMatrix();
  // The fourth component is 1 so that the matrix's translation applies.
  mesh.ForEachVertex([&](UiVertex& v) { v.position = glm::vec2(m * glm::vec4(v.position, 0, 1)); });
  return mesh;
}

Rect Graphic::screenRect() const {
  const RectTransform* rt = rectTransform();
  return rt ? rt->screenRect() : Rect{};
}

bool Graphic::MayDrawWithin(const Rect& screen) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return false;
  glm::vec2 reach(kDrawBoundsMargin);
  if (GetComponent<MeshEffect>())  // remembered per object: most elements have none
    for (const MeshEffect* effect : gameObject().GetComponents<MeshEffect>())
      if (effect->enabled()) reach += effect->reach();
  const glm::mat4 m = transform().localToWorldMatrix();
  // Glyph pictures and slanted letters stand a little past their measured lines: a margin of
  // the box's own size (and a few units for tiny ones) keeps culling to what is far away.
  auto meets = [&](const Rect& local) {
    const glm::vec2 r = reach + std::max({local.width, local.height, 0.0f});
    const glm::vec2 a = local.min() - r, b = local.max() + r;
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec2 corner : {a, b, glm::vec2(a.x, b.y), glm::vec2(b.x, a.y)}) {
      const glm::vec2 p(m * glm::vec4(corner, 0.0f, 1.0f));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    return Rect::Intersect(Rect::MinMax(lo, hi), screen).area() > 0.0f;
  };
  // The rectangle alone settles most elements; only one beside the screen asks what it
  // spills past it.
  const Rect rect = rt->rect();
  return meets(rect) || meets(LocalDrawBounds(rect));
}

bool Graphic::Raycast(glm::vec2 screenPoint) const {
  const RectTransform* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(screenPoint);
}

}  // namespace engine
