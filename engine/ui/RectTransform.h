// The rectangle of an interface object, laid out inside its parent's rectangle the usual way:
// anchors (min and max, fractions of the parent's rectangle), a pivot (fraction of the own
// rectangle), the anchored position (pivot relative to the anchor reference point) and the
// size delta (own size minus the distance between the anchors). The object's Transform keeps
// its local scale and rotation and carries the laid-out local position, so tweens and code
// that move the local position move the rectangle too; the next layout pass takes such a
// move as the new anchored position. Parents are the enclosing RectTransforms up to the
// canvas, whose rectangle is the screen.
//
// Every query below first brings this object and its ancestors up to date with the current
// screen size, scale factor and anchors; the interface also does it for every canvas at the
// start of each frame and again when it draws.
#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class GameObject;
class World;

class RectTransform : public Component {
 public:
  // Own size minus the distance between the anchors, in canvas units.
  glm::vec2 sizeDelta{100.0f, 100.0f};

  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  // Changing anchors or pivot keeps the anchored position and moves the rectangle.
  void setAnchorMin(glm::vec2 value);
  void setAnchorMax(glm::vec2 value);
  void setPivot(glm::vec2 value);
  glm::vec2 anchoredPosition() const;
  void setAnchoredPosition(glm::vec2 value);
  // anchoredPosition() of each child, in child order (every child has a RectTransform), with
  // this object's chain laid out once for them all.
  void childAnchoredPositions(std::vector<glm::vec2>& out) const;

  // The rectangle in the object's local space, relative to the pivot.
  Rect rect() const;
  // The rectangle's corners in screen pixels: lower left, upper left, upper right, lower right.
  std::array<glm::vec2, 4> GetScreenCorners() const;
  // Bounding box of the corners.
  Rect screenRect() const;
  // Inside the (possibly rotated) rectangle on screen; a rectangle of zero area holds nothing.
  bool ContainsScreenPoint(glm::vec2 screenPoint) const;
  // The root canvas this object is laid out in, or null.
  Canvas* canvas() const;

 private:
  friend void RefreshUiLayout(World& world);
  // Lays out the chain from the root canvas down to this object; returns this object's rect
  // (the canvas's own rect for the canvas object).
  Rect Refresh() const;
  // Lays out t's ancestors below top (a canvas's object, or null for the root), then t; the
  // rectangle t's children are laid out in.
  static Rect LayOutDownTo(const Transform& t, const Transform* top);
  void RefreshAgainst(const Rect& parentRect) const;
  Rect laidOutRect() const;
  // Lays out the descendants of object, whose rectangle is rect.
  static void RefreshTree(const GameObject& object, const Rect& rect);

  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  // Layout state: the anchored position, and what the last pass left in localPosition, to
  // tell the pass's own writes from someone else's.
  mutable glm::vec2 anchoredPosition_{0.0f};
  mutable glm::vec2 placedLocal_{0.0f};
  mutable glm::vec2 reference_{0.0f};
  mutable glm::vec2 size_{0.0f};
  mutable bool placed_ = false;
};

// Lays out every canvas of the world, parents before children.
void RefreshUiLayout(World& world);

}  // namespace engine
