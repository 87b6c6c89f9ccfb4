/*
 * Start sets the second line one gap behind the first; Update moves both and wraps them. On a
 * 1024-wide screen the gap is 1000 and a line wraps below -450.
 */
#include "game/widgets/MovingText.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"

namespace game {

using namespace engine;

namespace {
float& X(Text* text) {
  return text->transform().localPosition.x;
}
float Gap() {
  return Screen::width() * 1000.0f / 1024.0f;
}
}  // namespace

void MovingText::Start() {
  if (textLine1 && textLine2) X(textLine2) = X(textLine1) + Gap();
}

void MovingText::Update() {
  if (!textLine1 || !textLine2) return;
  X(textLine1) -= speed;
  X(textLine2) -= speed;
  const float leftEdge = -(Screen::width() * 450.0f / 1024.0f);
  // Placing it relative to the other line keeps the spacing exact however far it overshot the
  // edge.
  if (X(textLine1) < leftEdge) X(textLine1) = X(textLine2) + Gap();
  if (X(textLine2) < leftEdge) X(textLine2) = X(textLine1) + Gap();
}

}  // namespace game
