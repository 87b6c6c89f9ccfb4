// Pieces the menu screens and the results screen are built from: button faces, the menu
// camera with the scene's ears, the screen backdrop, the loading overlay, the star and coin
// of the results' bursts, the locked-level notice and the level button.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/World.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

namespace game {

// A coloured face with a dark edge and a centred bold label that takes no presses; the caller
// adds the button behaviour.
engine::Image* MakeButtonFace(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                              glm::vec2 position, glm::vec2 size, const std::string& label,
                              int fontSize, glm::vec4 colour);

// The camera of a menu screen (it clears to the colour) with the scene's audio listener, and
// the sound bank the menus play their music and clicks on.
engine::GameObject* MakeMenuCamera(glm::vec4 clearColour);

// A full-screen gradient behind a screen's pieces, from top to bottom colour.
engine::Image* MakeBackdrop(engine::Transform& canvas, glm::vec4 top, glm::vec4 bottom);

// The stored coin total with its coin, at the lower right of a screen.
void MakeCoinTotal(engine::Transform& canvas);

// A dark full-screen overlay with "Loading...", hidden until a screen shows it.
engine::GameObject* MakeLoadingOverlay(engine::Transform& canvas);

// A star of the results' burst: it fades away by itself.
engine::Template BurstStarTemplate();
// A coin that flies from a statistics box into the score.
engine::Template FlyingCoinTemplate();
// The notice shown when a locked level is tapped: it rises, fades and goes.
engine::Template LockedNoticeTemplate();
// A level button: map on its backdrop, level number, badge slots, score with the full-score
// star, the locked look and the watch-video button.
engine::Template LevelButtonTemplate();

}  // namespace game
