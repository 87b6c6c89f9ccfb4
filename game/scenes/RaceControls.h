// The race's controls on the head-up canvas: the four control buttons (accelerate and nitro
// bottom right, steering bottom left), the pause button (top left) with the pause screen and
// its resume button, and the start countdown text. Laid out for the 1280 x 720 reference
// canvas.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ButtonResponder_Controls;
class ButtonResponderPause;
class ButtonResponderResume;
class CountDown;

struct RaceControls {
  ButtonResponder_Controls* accelerate = nullptr;  // "Control_1"
  ButtonResponder_Controls* steerRight = nullptr;  // "Control_2"
  ButtonResponder_Controls* steerLeft = nullptr;   // "Control_3"
  ButtonResponder_Controls* nitro = nullptr;       // "Control_4"
  ButtonResponderPause* pauseButton = nullptr;     // "PauseButton"
  ButtonResponderResume* resumeButton = nullptr;   // "ResumeButton", on the pause screen
  engine::Transform* pauseScreen = nullptr;        // "PauseScreen", hidden at start
  CountDown* countDown = nullptr;                  // "CountDownText"
};

// Builds everything under hudCanvas (a canvas made with MakeCanvas). The start light, when
// given, becomes the countdown's signal: red until "GO!", green then, removed after.
RaceControls BuildRaceControls(engine::Transform& hudCanvas,
                               engine::Transform* startLight = nullptr);

// A start light for the countdown: a translucent glowing box named "StartLight".
engine::GameObject* MakeStartLight(engine::Transform* parent, glm::vec3 localPosition);

}  // namespace game
