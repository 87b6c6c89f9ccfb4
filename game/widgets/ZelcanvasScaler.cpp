/*
 * Rescales a canvas's direct children in two passes. The first multiplies positions and scales,
 * and records how far the shown children reach from the centre before and after. The second, run
 * only when one axis is matched, shifts children outwards or inwards along the other axis to
 * restore the designed edge gaps, so it needs the first to have measured them all.
 */
#include "game/widgets/ZelcanvasScaler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"

namespace game {

using namespace engine;

void ZelcanvasScaler::Awake() {
  scaleChildren({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

void ZelcanvasScaler::scaleChildren(glm::vec2 screen) {
  wmult = screen.x / referenceResolution.x;
  hmult = screen.y / referenceResolution.y;
  if (UI_SCALE_MODE == MatchWidth) hmult = usedmult = wmult;
  if (UI_SCALE_MODE == MatchHeight) wmult = usedmult = hmult;
  const bool fitsAxis = UI_SCALE_MODE == MatchWidth || UI_SCALE_MODE == MatchHeight;
  // The axis whose edges are kept: x when the height is matched, y when the width is.
  const int axis = UI_SCALE_MODE == MatchHeight ? 0 : 1;

  std::vector<RectTransform*> rects;
  for (Transform* child : transform().children())
    if (auto* rect = child->gameObject().GetComponent<RectTransform>()) rects.push_back(rect);

  for (RectTransform* rect : rects) {
    Transform& t = rect->transform();
    const bool shown = t.gameObject().activeSelf();
    // Taken before localScale changes below; the new extents multiply this old size by usedmult
    // themselves.
    const glm::vec2 size = rect->rect().size() * glm::vec2(t.localScale);
    const glm::vec2 p = rect->anchoredPosition();
    if (shown && fitsAxis) {
      oldHighest = std::max(oldHighest, p[axis] + size[axis] * 0.5f);
      oldLowest = std::min(oldLowest, p[axis] - size[axis] * 0.5f);
    }
    const glm::vec2 moved{p.x * wmult, p.y * hmult};
    rect->setAnchoredPosition(moved);
    t.localScale = {t.localScale.x * wmult, t.localScale.y * hmult, t.localScale.z};
    if (shown && fitsAxis) {
      newHighest = std::max(newHighest, moved[axis] + size[axis] * usedmult * 0.5f);
      newLowest = std::min(newLowest, moved[axis] - size[axis] * usedmult * 0.5f);
    }
  }
  if (!fitsAxis) return;

  const float half = (axis == 0 ? referenceResolution.x : referenceResolution.y) * 0.5f;
  const float extent = axis == 0 ? screen.x : screen.y;
  highGapPercent = oldHighest / half;
  lowGapPercent = -oldLowest / half;
  // With the height matched at 1600x720 and a child reaching x = 640 of 640, the share is 1 and
  // topVar is 1600 / 2 - 640 = 160, which puts its edge at 800, the screen's edge.
  topVar = highGapPercent * extent * 0.5f - newHighest;
  bottomVar = lowGapPercent * extent * -0.5f - newLowest;
  for (RectTransform* rect : rects) {
    glm::vec2 p = rect->anchoredPosition();
    // A child at exactly 0 belongs to neither side and stays centred.
    if (p[axis] > 0.0f) p[axis] += topVar;
    if (p[axis] < 0.0f) p[axis] += bottomVar;
    rect->setAnchoredPosition(p);
  }
}

}  // namespace game
