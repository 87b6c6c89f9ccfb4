// The focus ring: a gold frame with a dark edge around the button the d-pad and the keys have
// reached (engine::FocusNavigator), drawn on a canvas of its own above every screen and ad.
// It shows while a pad or the keys are in use and hides at the first touch or click.
//
// Screens get the focus through AddFocusScope, which also makes the scene's ring.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class FocusScope;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class FocusRing : public engine::Component {
 public:
  static constexpr int kCanvasOrder = 5000;  // above the house ads (1000)
  // Sizes in pixels of a 720-pixel-high screen, scaled with the screen's height.
  static constexpr float kGap = 6.0f;        // between the button and the ring
  static constexpr float kThickness = 5.0f;  // the gold band
  static constexpr float kEdge = 2.0f;       // the dark edge on each side of it

  // Edges then gold bands: bottom, top, left, right.
  std::array<engine::Image*, 4> edges{};
  std::array<engine::Image*, 4> bands{};

  void LateUpdate() override;
};

// Makes the object a focus scope of the given layer (engine::FocusScope::k...Layer) with its
// back button and first focus, and makes sure the scene has a ring.
engine::FocusScope* AddFocusScope(engine::GameObject& root, int layer,
                                  const std::string& backButton = "",
                                  std::vector<std::string> firstFocus = {},
                                  std::vector<std::string> pressedByPushingOn = {});

}  // namespace game
