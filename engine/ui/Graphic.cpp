/*
 * Builds an element's mesh in two stages: the subclass fills its local rectangle and the enabled
 * mesh effects alter the result, then BuildScreenMesh carries it to pixels through the object's
 * world matrix. Without a RectTransform the mesh is empty, the screen rectangle is zero and no
 * raycast hits.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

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

bool Graphic::Raycast(glm::vec2 screenPoint) const {
  const RectTransform* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(screenPoint);
}

}  // namespace engine
