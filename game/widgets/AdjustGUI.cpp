/*
 * Awake passes the current screen size to adjust and then destroys the component. Width and height
 * get separate factors, so pictures stretch when the screen's proportions differ from the
 * design's.
 */
#include "game/widgets/AdjustGUI.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/GUIText.h"
#include "engine/ui/GUITexture.h"

namespace game {

using namespace engine;

void AdjustGUI::Awake() {
  adjust({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
  GameObject::Destroy(this);
}

void AdjustGUI::adjust(glm::vec2 screen) {
  wmult = screen.x / kDesignWidth;
  hmult = screen.y / kDesignHeight;
  const bool big = wmult >= 1.5f;
  for (GUITexture* picture : TextureArray) {
    if (!picture) continue;
    Rect& r = picture->pixelInset;
    r = {r.x * wmult, r.y * hmult, r.width * wmult, r.height * hmult};
  }
  const auto place = [&](GUIText* text) {
    text->pixelOffset = {text->pixelOffset.x * wmult, text->pixelOffset.y * hmult};
  };
  for (GUIText* text : TextArray1) {
    if (!text) continue;
    place(text);
    if (big) {
      text->fontStyle = BigFont1;
      // At 960 pixels wide wmult is 2, so size 12 becomes 24.
      text->fontSize = static_cast<int>(wmult * text->fontSize);
    }
  }
  for (GUIText* text : TextArray2) {
    if (!text) continue;
    place(text);
    if (big) text->fontStyle = BigFont2;
  }
  // Scaling multiplies values in place; emptying the lists keeps a second call from scaling the
  // same elements again.
  TextureArray.clear();
  TextArray1.clear();
  TextArray2.clear();
}

}  // namespace game
