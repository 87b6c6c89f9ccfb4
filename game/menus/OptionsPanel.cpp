/*
 * Keeps no copy of the settings: a button press reads the store, writes the next value and calls
 * Changed, which applies the settings, clicks and refreshes the labels. Update then redraws the
 * labels from the store, so a value changed elsewhere shows up too. Open and Close work as a pair
 * around heldBack_, the list of buttons that were switched off for the time the panel is up.
 */
#include "game/menus/OptionsPanel.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/race/ButtonListener.h"
#include "game/state/PlayerSettings.h"
#include "game/state/SoundBase.h"

namespace game {

using namespace engine;

namespace {

constexpr double kCalibratedNoticeSeconds = 1.5;

std::string Percent(const char* what, int percent) {
  return std::string(what) + " " + std::to_string(percent) + "%";
}

std::string OnOff(const char* what, bool on) {
  return std::string(what) + (on ? ": on" : ": off");
}

void SetText(Text* text, const std::string& value) {
  if (text) text->text = value;
}

void SetFill(Image* fill, float amount) {
  if (fill) fill->fillAmount = amount;
}

}  // namespace

void OptionsPanel::Open() {
  // A second Open would empty heldBack_ and find the screen's buttons already disabled, so Close
  // could no longer switch them on again.
  if (isOpen()) return;
  // The screen below takes no presses while the panel is up.
  heldBack_.clear();
  for (ButtonListener* button : Engine::Get().world.FindObjectsOfType<ButtonListener>()) {
    // Buttons that were off before are not recorded, so Close does not enable them; the panel's
    // own buttons keep working.
    if (!button->isEnabled || button->transform().IsChildOf(&transform())) continue;
    button->isEnabled = false;
    heldBack_.emplace_back(button);
  }
  if (fullScreenButton) fullScreenButton->SetActive(!Platform::isMobilePlatform());
  gameObject().SetActive(true);
  // Fills the labels at once instead of leaving them stale until the next frame.
  Update();
}

void OptionsPanel::Close() {
  if (!isOpen()) return;
  PlayBankSound(&SoundBase::click);
  gameObject().SetActive(false);
  // Cleared here so that a panel reopened soon after a calibration does not start with the old
  // notice.
  calibratedNotice_ = false;
  for (const Ref<ButtonListener>& button : heldBack_)
    if (button) button->isEnabled = true;
  heldBack_.clear();
}

bool OptionsPanel::isOpen() const {
  return gameObject().activeSelf();
}

void OptionsPanel::StepMusicVolume() {
  PlayerPrefs::SetInt(kMusicVolume, NextVolume(PlayerSettings::Read().musicVolume));
  Changed();
}

void OptionsPanel::StepEffectsVolume() {
  PlayerPrefs::SetInt(kEffectsVolume, NextVolume(PlayerSettings::Read().effectsVolume));
  Changed();
}

void OptionsPanel::StepTiltSensitivity() {
  PlayerPrefs::SetInt(kTiltSensitivity,
                      NextTiltSensitivity(PlayerSettings::Read().tiltSensitivity));
  Changed();
}

void OptionsPanel::Calibrate() {
  PlayerPrefs::SetInt(kTiltNeutralX, TiltNeutralFor(Input::acceleration().x));
  Changed();
  // Without this stop, a second press within 1.5 seconds would have its notice cut short by the
  // first routine clearing the flag.
  StopRoutine(calibratedRoutine_);
  calibratedRoutine_ = StartRoutine(showCalibrated());
}

Routine OptionsPanel::showCalibrated() {
  calibratedNotice_ = true;
  co_await WaitRealtime(kCalibratedNoticeSeconds);
  calibratedNotice_ = false;
}

void OptionsPanel::ToggleFrameCap() {
  PlayerPrefs::SetInt(kFrameCap, NextFrameCap(PlayerSettings::Read().frameCap));
  Changed();
}

void OptionsPanel::ToggleFullScreen() {
  // From what the window shows, which F11 may have changed since it was stored.
  PlayerPrefs::SetInt(kFullScreen, Screen::fullScreen() ? 0 : 1);
  Changed();
}

void OptionsPanel::ToggleControls() {
  PlayerPrefs::SetInt(kControlsType, NextControlsType(PlayerSettings::Read().controlsType));
  Changed();
}

void OptionsPanel::ToggleColourSymbols() {
  PlayerPrefs::SetInt(kColourSymbols, ColourSymbolsOn() ? 0 : 1);
  Changed();
}

// Callers must store the new value first, because the settings are read back from the store here.
void OptionsPanel::Changed() {
  ApplySettings(PlayerSettings::Read());
  // After the volumes are applied, so the click is heard at the new effects volume.
  PlayBankSound(&SoundBase::click);
  Update();
}

void OptionsPanel::Update() {
  const PlayerSettings s = PlayerSettings::Read();
  SetText(musicLabel, Percent("Music", s.musicVolume));
  // Volumes are percentages and fills run from 0 to 1, so 80 fills the slider to 0.8.
  SetFill(musicFill, s.musicVolume / 100.0f);
  SetText(effectsLabel, Percent("Effects", s.effectsVolume));
  SetFill(effectsFill, s.effectsVolume / 100.0f);
  SetText(tiltLabel, Percent("Tilt sensitivity", s.tiltSensitivity));
  // Measured from the minimum, so the lowest sensitivity shows an empty slider and the highest a
  // full one. The cast keeps this from being an integer division, which would drop the steps
  // between.
  SetFill(tiltFill, static_cast<float>(s.tiltSensitivity - kTiltSensitivityMin) /
                        (kTiltSensitivityMax - kTiltSensitivityMin));
  SetText(calibrateLabel, calibratedNotice_ ? "Tilt calibrated" : "Calibrate tilt");
  SetText(frameCapLabel, "Frame rate " + std::to_string(s.frameCap) + " fps");
  SetText(fullScreenLabel, OnOff("Full screen", Screen::fullScreen()));
  SetText(controlsLabel, s.controlsType == kControlsTilt ? "Controls: tilt" : "Controls: touch");
  SetText(symbolsLabel, OnOff("Colour symbols", s.colourSymbols));
}

}  // namespace game
