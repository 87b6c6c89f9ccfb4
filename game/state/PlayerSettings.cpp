/*
 * Turns stored integers into usable settings and hands them to the engine. Pure rules come first;
 * the steps for volume, sensitivity and frame cap bring their input into range before stepping, so
 * they accept a raw stored number. Read and ReadTiltSettings pass stored values through the same
 * rules, the second scaling them to floats. Nothing here writes to PlayerPrefs, and ApplySettings
 * does not clamp what it is given.
 */
#include "game/state/PlayerSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/store/Store.h"

namespace game {

using namespace engine;

int ClampVolume(int percent) {
  return std::clamp(percent, 0, 100);
}

int ClampTiltSensitivity(int percent) {
  return std::clamp(percent, kTiltSensitivityMin, kTiltSensitivityMax);
}

int ClampTiltNeutral(int thousandths) {
  // Beyond the limit the value falls back to the default, not to the nearest end: 1000 stays 1000,
  // but 1001 becomes 0.
  return std::abs(thousandths) > kTiltNeutralLimit ? kTiltNeutralXDefault : thousandths;
}

int ValidFrameCap(int fps) {
  return fps == kFrameCapLow ? kFrameCapLow : kFrameCapHigh;
}

int NextVolume(int percent) {
  const int next = ClampVolume(percent) + kVolumeStep;
  // 90 steps to 100, and 100 gives 110, which wraps to 0. A value off the steps can skip 100: 95
  // gives 105 and wraps too.
  return next > 100 ? 0 : next;
}

int NextTiltSensitivity(int percent) {
  const int next = ClampTiltSensitivity(percent) + kTiltSensitivityStep;
  return next > kTiltSensitivityMax ? kTiltSensitivityMin : next;
}

int NextFrameCap(int fps) {
  return ValidFrameCap(fps) == kFrameCapHigh ? kFrameCapLow : kFrameCapHigh;
}

int NextControlsType(int type) {
  return type == kControlsTilt ? kControlsTouch : kControlsTilt;
}

int TiltNeutralFor(float tiltX) {
  // NaN would pass through std::clamp unchanged, and lround has no defined result for it.
  if (!std::isfinite(tiltX)) return kTiltNeutralXDefault;
  // The clamp to 2 g keeps the scaled number well inside int, yet leaves readings past the limit
  // recognisable: 0.25 g gives 250, while 1.5 g gives 1500 and so falls back to 0.
  return ClampTiltNeutral(static_cast<int>(std::lround(std::clamp(tiltX, -2.0f, 2.0f) * 1000.0f)));
}

PlayerSettings PlayerSettings::Read() {
  PlayerSettings s;
  s.musicVolume = ClampVolume(PlayerPrefs::GetInt(kMusicVolume, kMusicVolumeDefault));
  s.effectsVolume = ClampVolume(PlayerPrefs::GetInt(kEffectsVolume, kEffectsVolumeDefault));
  s.tiltSensitivity =
      ClampTiltSensitivity(PlayerPrefs::GetInt(kTiltSensitivity, kTiltSensitivityDefault));
  s.tiltNeutralX = ClampTiltNeutral(PlayerPrefs::GetInt(kTiltNeutralX, kTiltNeutralXDefault));
  s.frameCap = ValidFrameCap(PlayerPrefs::GetInt(kFrameCap, kFrameCapDefault));
  s.fullScreen = PlayerPrefs::GetInt(kFullScreen, kFullScreenDefault) == 1;
  // Absent is tilt: the showroom stores tilt on its first visit, before any race. Any other
  // value than tilt is touch, as the race reads it.
  const int controls = PlayerPrefs::GetInt(kControlsType);
  s.controlsType = controls == 0 || controls == kControlsTilt ? kControlsTilt : kControlsTouch;
  s.colourSymbols = ColourSymbolsOn();
  return s;
}

TiltSettings ReadTiltSettings() {
  TiltSettings t;
  // Back from thousandths to g: a stored 250 becomes 0.25.
  t.neutralX = ClampTiltNeutral(PlayerPrefs::GetInt(kTiltNeutralX, kTiltNeutralXDefault)) / 1000.0f;
  t.sensitivity =
      ClampTiltSensitivity(PlayerPrefs::GetInt(kTiltSensitivity, kTiltSensitivityDefault)) / 100.0f;
  return t;
}

bool ColourSymbolsOn() {
  return PlayerPrefs::GetInt(kColourSymbols, kColourSymbolsDefault) != 0;
}

void ApplySettings(const PlayerSettings& settings) {
  Engine* engine = Engine::TryGet();
  if (!engine) return;
  AudioDevice& audio = CurrentAudioDevice(*engine);
  audio.SetGroupVolume(AudioGroup::kMusic, settings.musicVolume / 100.0f);
  audio.SetGroupVolume(AudioGroup::kEffects, settings.effectsVolume / 100.0f);
  Time::setTargetFrameRate(settings.frameCap);
  if (!Platform::isMobilePlatform()) Screen::SetFullScreen(settings.fullScreen);
}

}  // namespace game
