/*
 * Gathers the interface into texture batches and runs the passes of a frame. BuildUiDrawList
 * appends legacy elements, then canvas graphics. DrawFrame prepares the interface first, because
 * its answers decide whether the 3D view is skipped, drawn whole or drawn in part.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"

#include "engine/ui/GUIElement.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWorld.h"

namespace engine {

namespace {

void Append(UiDrawList& list, UiMesh&& mesh) {
  for (UiMeshPart& part : mesh.parts) {
    if (part.vertices.empty()) continue;
    // Only the last batch may grow: joining an earlier one would change the blending order.
    // Textures A, B, A stay three batches.
    if (!list.batches.empty() && list.batches.back().texture == part.texture) {
      auto& v = list.batches.back().vertices;
      v.insert(v.end(), part.vertices.begin(), part.vertices.end());
    } else {
      list.batches.push_back(std::move(part));
    }
  }
}

class NullUiRenderer : public UiRenderer {
 public:
  void Render(World& /*world*/) override {}
};

}  // namespace

UiDrawList BuildUiDrawList(World& world) {
  UiDrawList list;
  for (const GUIElement* e : GUIElementsInDrawOrder(world)) {
    UiMesh mesh;
    e->BuildMesh(mesh);
    Append(list, std::move(mesh));
  }
  RefreshUiLayout(world);
  // Elements wholly off the screen draw nothing: their meshes are not built.
  const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width()),
                    static_cast<float>(Screen::height())};
  for (const Graphic* g : GraphicsInDrawOrder(world))
    if (g->MayDrawWithin(screen))
      Append(list, g->BuildScreenMesh());
  return list;
}

void DrawFrame(Renderer& renderer, UiRenderer& ui, World& world, glm::ivec2 size) {
  ui.Prepare(world);
  if (ui.HidesView()) {
    ui.Render(world);
    return;
  }
  // Reached only when the view can show, so a hidden view is not even prepared.
  const std::optional<glm::ivec4> part = ui.PartOverView(renderer.PrepareView(world, size));
  if (!part) {
    renderer.Render(world, size);
    ui.Render(world);
    return;
  }
  // Both passes get the same box, so the interface blends over view pixels just redrawn.
  renderer.RenderWithin(world, size, *part);
  ui.RenderWithin(world, *part);
}

std::unique_ptr<UiRenderer> MakeNullUiRenderer() {
  return std::make_unique<NullUiRenderer>();
}

}  // namespace engine
