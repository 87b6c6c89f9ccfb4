// The options panel's pieces: its canvas over the main menu (object "OptionsPanel", hidden
// until opened) with a dark backdrop, the window and its buttons, and the menu's button that
// opens it. Object names are listed in docs/scenes.md.
#pragma once

namespace engine {
class Transform;
}

namespace game {

class OptionsPanel;

// Over the menu's canvas, under the promotion canvas and the ads.
inline constexpr int kOptionsPanelSortingOrder = 80;

OptionsPanel* BuildOptionsPanel();

// "OptionsButton" in the top right corner of the canvas, clear of the title and the mode
// buttons at every screen shape.
void MakeOptionsButton(engine::Transform& canvas, OptionsPanel& panel);

}  // namespace game
