/*
 * Lists the interface's elements in drawing order and answers queries by screen point or object
 * name. Hit tests walk those same lists backwards, so what is drawn last is hit first. Name
 * lookups go through the world's objects instead and use each object's screen rectangle.
 */
#include "engine/ui/UiWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUIElement.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Parents go in before their children, so children draw over them. An inactive object cuts off its
// whole subtree, while a disabled graphic leaves out only itself.
void CollectGraphics(const GameObject& object, std::vector<Graphic*>& out) {
  if (!object.activeSelf() || object.isDestroyed()) return;
  for (Graphic* g : object.GetComponents<Graphic>())
    if (g->enabled()) out.push_back(g);
  for (const Transform* child : object.transform().children())
    CollectGraphics(child->gameObject(), out);
}

std::optional<Rect> VisibleScreenRect(const GameObject& object) {
  if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
    const Canvas* canvas = rt->canvas();
    if (canvas && canvas->enabled()) {
      const std::vector<Graphic*> graphics = object.GetComponents<Graphic>();
      // An object without graphics, such as a plain container, counts as shown; one whose graphics
      // are all disabled does not, and falls through to the legacy elements below.
      const bool shown = graphics.empty() || std::any_of(graphics.begin(), graphics.end(),
                                                         [](Graphic* g) { return g->enabled(); });
      if (shown) return rt->screenRect();
    }
  }
  for (const GUIElement* e : object.GetComponents<GUIElement>())
    if (e->enabled()) return e->GetScreenRect();
  return std::nullopt;
}

}  // namespace

std::vector<Canvas*> RootCanvasesInDrawOrder(World& world) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : world.FindObjectsOfType<Canvas>())
    if (c->enabled() && c->isRootCanvas()) canvases.push_back(c);
  // Stable, so canvases of equal sortingOrder keep the order in which the world returned them.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return canvases;
}

std::vector<Graphic*> GraphicsInDrawOrder(World& world) {
  std::vector<Graphic*> out;
  for (Canvas* canvas : RootCanvasesInDrawOrder(world)) CollectGraphics(canvas->gameObject(), out);
  return out;
}

std::vector<GUIElement*> GUIElementsInDrawOrder(World& world) {
  std::vector<GUIElement*> elements;
  for (GUIElement* e : world.FindObjectsOfType<GUIElement>())
    if (e->enabled()) elements.push_back(e);
  // Lower z comes first, so an element at z 1 is drawn over one at z 0.
  std::stable_sort(elements.begin(), elements.end(), [](const GUIElement* a, const GUIElement* b) {
    return a->transform().position().z < b->transform().position().z;
  });
  return elements;
}

Graphic* UiHitTest(glm::vec2 screenPoint, World& world) {
  const std::vector<Graphic*> graphics = GraphicsInDrawOrder(world);
  // An element with raycastTarget off is passed over, letting the point reach whatever lies
  // beneath it.
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
    if ((*it)->raycastTarget && (*it)->Raycast(screenPoint)) return *it;
  return nullptr;
}

Graphic* UiHitTest(glm::vec2 screenPoint) {
  return UiHitTest(screenPoint, Engine::Get().world);
}

GUIElement* GUIElementHitTest(glm::vec2 screenPoint, World& world) {
  const std::vector<GUIElement*> elements = GUIElementsInDrawOrder(world);
  for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    if ((*it)->raycastTarget && (*it)->HitTest(screenPoint)) return *it;
  return nullptr;
}

std::optional<glm::vec2> FindVisibleUiObject(const std::string& name, World& world) {
  const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width()),
                    static_cast<float>(Screen::height())};
  for (const auto& object : world.objects()) {
    // Names may repeat: a match that is not visible is skipped and the search goes on to the next
    // one.
    if (object->name != name) continue;
    // The centre is taken after clipping, so the point lies on the screen. On a screen 800 wide, a
    // rectangle from x = -100 to 300 gives 150, not 100.
    if (const std::optional<Rect> rect = VisibleOnScreenRect(*object))
      return Rect::Intersect(*rect, screen).center();
  }
  return std::nullopt;
}

std::optional<Rect> VisibleOnScreenRect(const GameObject& object) {
  if (object.isDestroyed() || !object.activeInHierarchy()) return std::nullopt;
  const std::optional<Rect> rect = VisibleScreenRect(object);
  if (!rect) return std::nullopt;
  const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width()),
                    static_cast<float>(Screen::height())};
  // Merely touching the screen's edge leaves no area and counts as not visible. The rectangle
  // returned is the full one, not clipped.
  if (Rect::Intersect(*rect, screen).area() <= 0.0f) return std::nullopt;
  return rect;
}

std::optional<glm::vec2> FindVisibleUiObject(const std::string& name) {
  return FindVisibleUiObject(name, Engine::Get().world);
}

}  // namespace engine
