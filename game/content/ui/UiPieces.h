// Small builders for interface pieces used by every screen: a canvas scaled to the game's
// reference resolution, rectangles, texts and images placed by anchor.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/ui/TextLayout.h"

namespace engine {
class GameObject;
class Image;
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

engine::Text* MakeText(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                       glm::vec2 position, glm::vec2 size, const std::string& text, int fontSize,
                       glm::vec4 colour, engine::TextAnchor alignment, bool outline = true);

engine::Image* MakeImage(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size, glm::vec4 colour);

// "Progress cannot be saved", a small text at the bottom of the parent (object "SaveNotice")
// shown only while the store cannot save (`SaveNotice`). The main menu places one.
engine::Text* MakeSaveNotice(engine::Transform& parent);

}  // namespace game
