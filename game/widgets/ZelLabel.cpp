/*
 * Setters for the text reach it through text(), which looks it up on the object of self at each
 * call and adds one if needed. While self is null they change no text, though position and opacity
 * are still remembered. ZelLabelInitilize sets self and resets the look, so it comes before the
 * other setters.
 */
#include "game/widgets/ZelLabel.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/GUIText.h"

namespace game {

using namespace engine;

void ZelLabel::Awake() {
  // The size follows the screen's width: 12 at 480 pixels, 24 at 960.
  ZelLabelInitilize(&transform(), {0.0f, 0.0f}, "", Screen::width() / 480.0f * 12.0f);
}

GUIText* ZelLabel::text() const {
  if (!self) return nullptr;
  GameObject& object = self->gameObject();
  if (GUIText* t = object.GetComponent<GUIText>()) return t;
  return object.AddComponent<GUIText>();
}

void ZelLabel::ZelLabelInitilize(Transform* placement, glm::vec2 at, const std::string& value,
                                 float size) {
  // Has to be set before text() is called, which would otherwise return null.
  self = placement;
  position = at;
  GUIText* t = text();
  if (!t) return;
  t->text = value;
  t->fontSize = static_cast<int>(size);
  t->anchor = TextAnchor::MiddleRight;
  t->alignment = TextAlignment::Right;
  t->fontStyle = FontStyle::Normal;
  t->color = {1, 1, 1, 1};
  t->pixelOffset = position;
  iTag = 0;
  opacity = 255;
}

void ZelLabel::SetFontSize(float size) {
  if (GUIText* t = text()) t->fontSize = static_cast<int>(size);
}

void ZelLabel::setString(const std::string& value) {
  if (GUIText* t = text()) t->text = value;
}

void ZelLabel::setPosition(glm::vec2 value) {
  position = value;
  if (GUIText* t = text()) t->pixelOffset = position;
}

void ZelLabel::setAnchor(TextAnchor anchor) {
  if (GUIText* t = text()) t->anchor = anchor;
}

void ZelLabel::setAlignment(TextAlignment alignment) {
  if (GUIText* t = text()) t->alignment = alignment;
}

void ZelLabel::setColor(glm::vec4 colour) {
  // This also replaces the alpha, while the opacity field keeps its old value.
  if (GUIText* t = text()) t->color = colour;
}

void ZelLabel::setOpacity(float value) {
  // Takes 0..255 and drops the fraction: 127.9 -> 127, an alpha of about 0.498.
  opacity = static_cast<int>(value);
  if (GUIText* t = text()) t->color.a = opacity / 255.0f;
}

void ZelLabel::setFont(FontStyle font) {
  if (GUIText* t = text()) t->fontStyle = font;
}

void ZelLabel::setActive(bool value) {
  active = value;
  if (self) self->gameObject().SetActive(value);
}

}  // namespace game
