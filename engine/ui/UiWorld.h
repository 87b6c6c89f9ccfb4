// Walks the interface of a world: the canvases and their elements in drawing order, the
// legacy screen elements, and the pointer queries over them. All of it works headless.
// Screen points are pixels with the origin at the lower left, y up.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class GameObject;
class GUIElement;
class Graphic;
class World;

// Enabled root canvases on active objects, in ascending sortingOrder, ties in creation order.
std::vector<Canvas*> RootCanvasesInDrawOrder(World& world);
// The elements drawn this frame: canvas by canvas, each canvas's hierarchy depth first
// (parents before children, children in order), components in the order they were added.
std::vector<Graphic*> GraphicsInDrawOrder(World& world);
// Enabled legacy elements on active objects, by ascending z of the object, ties in creation order.
std::vector<GUIElement*> GUIElementsInDrawOrder(World& world);

// The topmost drawn canvas element that is a raycast target and holds the point, or null.
Graphic* UiHitTest(glm::vec2 screenPoint, World& world);
Graphic* UiHitTest(glm::vec2 screenPoint);  // in the running engine's world
// The topmost legacy element that takes presses (raycastTarget) and holds the point, or null.
GUIElement* GUIElementHitTest(glm::vec2 screenPoint, World& world);

// The screen centre of the visible part of the first interface object of that name that is
// visible: active in the hierarchy, with a rectangle of non-zero area on screen, on an enabled
// canvas (or a legacy element that is enabled), and, if it carries canvas elements, with at
// least one of them enabled. This is what input scripts tap for `tap-object NAME`.
std::optional<glm::vec2> FindVisibleUiObject(const std::string& name, World& world);
// The screen rectangle of an interface object visible as above, or nullopt.
std::optional<Rect> VisibleOnScreenRect(const GameObject& object);
std::optional<glm::vec2> FindVisibleUiObject(const std::string& name);  // running engine

}  // namespace engine
