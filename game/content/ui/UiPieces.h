// Small builders for interface pieces used by every screen: a canvas scaled to the game's
// reference resolution, rectangles, texts and images placed by anchor.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/ui/TextLayout.h"

namespace engine {
class GameObject;
class Image;
class Outline;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The reference resolution every screen is laid out for.
inline constexpr float kReferenceWidth = 1280.0f;
inline constexpr float kReferenceHeight = 720.0f;

// A screen canvas scaled with the screen size, matching height.
engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder);

// A rectangle anchored at `anchor` (0..1 of the parent) with its pivot there too.
engine::RectTransform* MakeRect(const std::string& name, engine::Transform& parent,
                                glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

// Texts over the race view are outlined so they read on sand, snow, grey road and white cars
// alike: dark texts get a light edge, every other text a dark one, a 24th of the font size
// thick (2 canvas units at least).
inline constexpr glm::vec4 kDarkEdge{0.0f, 0.0f, 0.0f, 0.85f};
inline constexpr glm::vec4 kLightEdge{1.0f, 1.0f, 1.0f, 0.9f};
float OutlineWidth(int fontSize);
// Adds the outline after any gradient already on the text, so the edge keeps its own colour.
engine::Outline* AddTextOutline(engine::Text& text, glm::vec4 colour = kDarkEdge);

engine::Text* MakeText(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                       glm::vec2 position, glm::vec2 size, const std::string& text, int fontSize,
                       glm::vec4 colour, engine::TextAnchor alignment, bool outline = true);

// Makes the rectangle fill its parent whatever the screen's shape (backdrops, dark screens).
void StretchToParent(engine::RectTransform& rect);

engine::Image* MakeImage(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size, glm::vec4 colour);

// "Progress cannot be saved", a small text (object "SaveNotice") placed at position from
// anchor on the parent, shown only while the store cannot save (`SaveNotice`). The main menu
// places one.
engine::Text* MakeSaveNotice(engine::Transform& parent, glm::vec2 anchor = {0.5f, 0.0f},
                             glm::vec2 position = {0.0f, 12.0f});

}  // namespace game
