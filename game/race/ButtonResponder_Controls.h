// The race's four control buttons: accelerate, steer right, steer left and nitro. Holding a
// button writes the race controller's inputs, which the controller's control reading and the
// player's car turn into steering and throttle; nitro fires when its button is released.
#pragma once

#include "game/race/ButtonListener.h"

namespace game {

class ButtonResponder_Controls : public ButtonListener {
 public:
  // buttonNumber values.
  static constexpr int kAccelerate = 1;
  static constexpr int kSteerRight = 2;
  static constexpr int kSteerLeft = 3;
  static constexpr int kNitro = 4;
  // The desktop key that fires nitro, besides the nitro button.
  static constexpr const char* kNitroKey = "space";
  static constexpr const char* kNitroPadButton = "b";

  int buttonNumber = kAccelerate;

  void OnStart() override;
  void OnButtonHold() override;
  void OnButtonExit() override;
  void OnButtonDown() override;
  void OnButtonClicked() override;
  void OnUpdate() override;

  void respondToButtonClick();
  // Uses up a nitro charge: the car jolts and gets its nitro to burn.
  void assignNitro();
  // Puts the player's car upright again after the nitro jolt.
  void Reset();

 private:
  void pressed();
};

}  // namespace game
