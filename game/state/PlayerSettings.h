// The player's options as stored (every key, default and range in docs/settings.md): music
// and effects volume, tilt sensitivity and the level tilt taken by "calibrate", the frame
// cap, full screen, tilt or touch controls and the colour symbols of Smash & Crash. Read()
// gives them clamped into their ranges, so a stored value out of range never reaches the
// game; the Next* rules are the steps the options panel takes with each press, wrapping at
// the end (the panel stores only the key it changes); ApplySettings hands them to the sound mix,
// the frame loop and the window.
#pragma once

#include "game/state/PrefKeys.h"

namespace game {

inline constexpr int kVolumeStep = 10;  // percent per press
inline constexpr int kTiltSensitivityMin = 50;
inline constexpr int kTiltSensitivityMax = 200;
inline constexpr int kTiltSensitivityStep = 25;
inline constexpr int kFrameCapLow = 30;
inline constexpr int kFrameCapHigh = 60;
// A level tilt farther than this from flat (thousandths of g) is taken as a fault and kept.
inline constexpr int kTiltNeutralLimit = 1000;

struct PlayerSettings {
  int musicVolume = kMusicVolumeDefault;          // percent
  int effectsVolume = kEffectsVolumeDefault;      // percent
  int tiltSensitivity = kTiltSensitivityDefault;  // percent
  int tiltNeutralX = kTiltNeutralXDefault;        // thousandths of g
  int frameCap = kFrameCapDefault;                // frames per second
  bool fullScreen = kFullScreenDefault == 1;
  int controlsType = kControlsTilt;  // kControlsTilt (also while absent) or kControlsTouch
  bool colourSymbols = kColourSymbolsDefault == 1;

  static PlayerSettings Read();
};

// Pure rules.
int ClampVolume(int percent);
int ClampTiltSensitivity(int percent);
int ClampTiltNeutral(int thousandths);
// 30 stays 30; anything else is the default 60.
int ValidFrameCap(int fps);
int NextVolume(int percent);           // +10, 100 wraps to 0
int NextTiltSensitivity(int percent);  // +25, 200 wraps to 50
int NextFrameCap(int fps);             // 60 <-> 30
int NextControlsType(int type);        // tilt <-> touch
// The level tilt to store for a device reading of sideways tilt x (in g).
int TiltNeutralFor(float tiltX);

// The only settings the race reads while it runs (every frame, so a change applies at once).
struct TiltSettings {
  float neutralX = 0.0f;     // g
  float sensitivity = 1.0f;  // 1 = as the game was tuned
};
TiltSettings ReadTiltSettings();
bool ColourSymbolsOn();

// Music and effects volume to the audio device, the frame cap to the frame loop
// (Time::targetFrameRate) and, on a desktop, full screen to the window.
void ApplySettings(const PlayerSettings& settings);

}  // namespace game
