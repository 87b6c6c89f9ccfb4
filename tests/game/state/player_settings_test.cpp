// The stored options: each press's step, what a stored value out of range reads as, and the
// frame loop's cap.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/Run.h"
#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "game/state/PlayerSettings.h"
#include "game/state/PrefKeys.h"

using namespace engine;
using namespace game;

// Volume steps by 10 and tilt by 25. A stored value out of range is first brought into it: volume
// -40 counts as 0 and gives 10, tilt 10 counts as 50 and gives 75. A step that would pass the top
// goes to the bottom instead of stopping at the top: 95 gives 0, not 100, and 180 gives 50, not
// 200.
TEST(PlayerSettingsTest, EachPressStepsToTheNextValueAndWrapsAtTheEnd) {
  const struct {
    int (*step)(int);
    int from, to;
  } cases[] = {
      {NextVolume, 80, 90},
      {NextVolume, 100, 0},
      {NextVolume, 0, 10},
      {NextVolume, 95, 0},  // never past 100
      {NextVolume, -40, 10},
      {NextTiltSensitivity, 100, 125},
      {NextTiltSensitivity, 200, 50},
      {NextTiltSensitivity, 180, 50},
      {NextTiltSensitivity, 10, 75},
      {NextFrameCap, 60, 30},
      {NextFrameCap, 30, 60},
      {NextFrameCap, 144, 30},  // a bad cap counts as 60
      {NextControlsType, kControlsTilt, kControlsTouch},
      {NextControlsType, kControlsTouch, kControlsTilt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from);
    EXPECT_EQ(c.step(c.from), c.to);
  }
}

TEST(PlayerSettingsTest, AbsentKeysReadAsTheDefaultsAndBadValuesAsTheNearestGoodOne) {
  Engine engine;
  const PlayerSettings fresh = PlayerSettings::Read();
  EXPECT_EQ(fresh.musicVolume, kMusicVolumeDefault);
  EXPECT_EQ(fresh.effectsVolume, kEffectsVolumeDefault);
  EXPECT_EQ(fresh.tiltSensitivity, kTiltSensitivityDefault);
  EXPECT_EQ(fresh.tiltNeutralX, kTiltNeutralXDefault);
  EXPECT_EQ(fresh.frameCap, kFrameCapDefault);
  EXPECT_FALSE(fresh.fullScreen);
  EXPECT_EQ(fresh.controlsType, kControlsTilt) << "as the showroom stores it on its first visit";
  EXPECT_TRUE(fresh.colourSymbols) << "on unless the player switches them off";

  PlayerPrefs::SetInt(kMusicVolume, 250);
  PlayerPrefs::SetInt(kEffectsVolume, -5);
  PlayerPrefs::SetInt(kTiltSensitivity, 10);
  PlayerPrefs::SetInt(kTiltNeutralX, -1500);
  PlayerPrefs::SetInt(kFrameCap, 0);
  PlayerPrefs::SetInt(kControlsType, 7);
  // Bad values are not all clamped. The volumes 250 and -5 go to the ends of their range, but a
  // neutral of -1500 falls back to 0 rather than to -1000, and a controls type of 7 reads as
  // touch.
  const PlayerSettings bad = PlayerSettings::Read();
  EXPECT_EQ(bad.musicVolume, 100);
  EXPECT_EQ(bad.effectsVolume, 0);
  EXPECT_EQ(bad.tiltSensitivity, kTiltSensitivityMin);
  EXPECT_EQ(bad.tiltNeutralX, 0) << "a level past 1 g is no level";
  EXPECT_EQ(bad.frameCap, 60);
  EXPECT_EQ(bad.controlsType, kControlsTouch);

  // What calibrate stores for a reading.
  EXPECT_EQ(TiltNeutralFor(0.123f), 123);
  // The neutral is stored in thousandths, rounded: -0.9996 becomes -999.6 and then -1000, just
  // inside the range. A reading of 1.7 would be 1700, past the limit, so it gives 0, as does a
  // reading that is not a number.
  EXPECT_EQ(TiltNeutralFor(-0.9996f), -1000);
  EXPECT_EQ(TiltNeutralFor(1.7f), 0);
  EXPECT_EQ(TiltNeutralFor(std::numeric_limits<float>::quiet_NaN()), 0);
}

// A cap of 0 means that the loop does not wait. A window is always paced in these cases: a target
// of 0 or -1 falls back to 60, while a run without a window ignores its target.
TEST(PlayerSettingsTest, TheFrameLoopPacesAWindowAtTheGamesCapAndLeavesHeadlessRunsFree) {
  const struct {
    bool windowed;
    int target, cap;
  } cases[] = {{true, 30, 30}, {true, 60, 60}, {true, 0, 60},
               {true, -1, 60}, {false, 30, 0}, {false, 60, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.windowed << " " << c.target);
    EXPECT_EQ(app::FrameCap(c.windowed, c.target), c.cap);
  }
  // The stored cap becomes the game's target frame rate.
  Engine engine;
  PlayerPrefs::SetInt(kFrameCap, 30);
  ApplySettings(PlayerSettings::Read());
  EXPECT_EQ(engine.clock.targetFrameRate, 30);
}
