// The options panel of the main menu: a modal window on its own canvas over the menu, with
// one button per setting (music and effects volume, tilt sensitivity, calibrate, frame cap,
// full screen on a desktop, tilt or touch controls, colour symbols) and a close button. One
// press steps a setting to its next value (wrapping at the end), stores it and applies it at
// once; the buttons show the values as text ("Music 80%"). While the panel is open the
// buttons of the screen below take no presses. The close button closes it, and so do Escape
// and a pad's B (the main menu makes the panel a focus window with the close button for back).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class ButtonListener;

class OptionsPanel : public engine::Component {
 public:
  // The texts of the buttons, and the fills of the three that are sliders.
  engine::Text* musicLabel = nullptr;
  engine::Text* effectsLabel = nullptr;
  engine::Text* tiltLabel = nullptr;
  engine::Text* calibrateLabel = nullptr;
  engine::Text* frameCapLabel = nullptr;
  engine::Text* fullScreenLabel = nullptr;
  engine::Text* controlsLabel = nullptr;
  engine::Text* symbolsLabel = nullptr;
  engine::Image* musicFill = nullptr;
  engine::Image* effectsFill = nullptr;
  engine::Image* tiltFill = nullptr;
  engine::GameObject* fullScreenButton = nullptr;  // hidden on a phone

  // The panel's canvas is its own object: open shows it, close hides it.
  void Open();
  void Close();
  bool isOpen() const;

  void StepMusicVolume();
  void StepEffectsVolume();
  void StepTiltSensitivity();
  // Takes the device's tilt now as level.
  void Calibrate();
  void ToggleFrameCap();
  void ToggleFullScreen();
  void ToggleControls();
  void ToggleColourSymbols();

  // The texts, from the store (and the window's state for full screen), every frame. Escape
  // and a pad's B press the close button through the panel's focus scope.
  void Update() override;

 private:
  void Changed();
  engine::Routine showCalibrated();

  std::vector<engine::Ref<ButtonListener>> heldBack_;  // the screen's buttons, while open
  bool calibratedNotice_ = false;
  engine::RoutineHandle calibratedRoutine_;
};

}  // namespace game
