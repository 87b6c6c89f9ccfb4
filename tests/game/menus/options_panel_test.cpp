// The options panel as the main menu builds it: opened and closed by taps, holding the menu's
// buttons back while open, its settings kept in the store across runs and applied to the
// sound, the frame loop and the tilt steering.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWorld.h"
#include "game/menus/OptionsPanel.h"
#include "game/race/TiltRules.h"
#include "game/scenes/Scenes.h"
#include "game/state/PlayerSettings.h"
#include "game/state/PrefKeys.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace game;

namespace {

// One run of the game on a store file: the scenes from data/, the recording audio device
// and the stored settings applied, as the app does before its first scene.
class MenuRun {
 public:
  explicit MenuRun(const std::string& prefs) {
    engine.SetStore(OpenSqliteStore(prefs));
    std::string error;
    EXPECT_TRUE(RegisterScenes(engine.scenes, std::string(SKIDWAVE_SOURCE_DIR) + "/data", error))
        << error;
    audio = &static_cast<RecordingAudioDevice&>(
        UseAudioDevice(engine, std::make_shared<RecordingAudioDevice>()));
    ApplySettings(PlayerSettings::Read());
    EXPECT_TRUE(engine.scenes.LoadSceneNow("MainMenu"));
    engine.StepFixed();
  }

  // Plays a script (times from now) and the frames after it until `seconds` have passed.
  void Play(const std::string& script, double seconds) {
    ScriptParseResult parsed = ParseInputScript(script, "test");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const double start = engine.clock.realtimeSinceStartup;
    for (ScriptEvent& e : parsed.events) e.time += start;
    ScriptPlayer player(std::move(parsed.events),
                        [](const std::string& name) { return FindVisibleUiObject(name); });
    while (engine.clock.realtimeSinceStartup < start + seconds) {
      player.Update(engine.clock.realtimeSinceStartup + engine.options.fixedStep, engine.input());
      engine.StepFixed();
    }
  }

  // Shown or hidden.
  OptionsPanel* panel() const {
    for (const auto& object : engine.world.objects())
      if (auto* panel = object->GetComponent<OptionsPanel>()) return panel;
    return nullptr;
  }
  std::string SceneName() const {
    return engine.scenes.loadedScenes().empty() ? "" : engine.scenes.loadedScenes().back().name;
  }

  Engine engine;
  RecordingAudioDevice* audio = nullptr;
};

}  // namespace

TEST(OptionsPanelTest, OpensFromTheMenuHoldsTheMenuBackAndCloses) {
  test_support::TempDir dir;
  MenuRun run((dir.path() / "prefs.sqlite").string());
  ASSERT_NE(run.panel(), nullptr);
  EXPECT_FALSE(run.panel()->isOpen());

  run.Play("0.1 tap-object OptionsButton\n", 0.5);
  ASSERT_TRUE(run.panel()->isOpen());
  EXPECT_EQ(run.panel()->musicLabel->text, "Music 100%");
  // The mode buttons show under the shade but take no presses.
  run.Play("0.1 tap-object PlayRally\n", 1.0);
  EXPECT_EQ(run.SceneName(), "MainMenu");
  EXPECT_EQ(PlayerPrefs::GetInt(kGameType), 0);

  run.Play("0.1 tap-object OptionsClose\n", 0.5);
  EXPECT_FALSE(run.panel()->isOpen());
  {
    test_support::LogCapture log;
    run.Play("0.1 tap-object OptionsButton\n0.4 key-down escape\n0.5 key-up escape\n", 0.7);
    EXPECT_FALSE(run.panel()->isOpen()) << "Escape closes it too";
    EXPECT_FALSE(log.Contains("Share")) << "the button under the close button stays unpressed";
  }
  run.Play("0.1 tap-object PlayRally\n", 1.0);
  EXPECT_EQ(PlayerPrefs::GetInt(kGameType), kGameTypeRally) << "the menu takes presses again";
}

TEST(OptionsPanelTest, SettingsChangedByTapsAreKeptForTheNextRunAndApplied) {
  test_support::TempDir dir;
  const std::string prefs = (dir.path() / "prefs.sqlite").string();
  {
    MenuRun run(prefs);
    EXPECT_EQ(Time::targetFrameRate(), kFrameCapDefault);
    run.Play(
        "0.1 tap-object OptionsButton\n"
        "0.4 tap-object MusicVolume\n"      // 100 wraps to 0
        "0.7 tap-object MusicVolume\n"      // -> 10
        "1.0 tap-object MusicVolume\n"      // -> 20
        "1.3 tap-object EffectsVolume\n"    // 100 wraps to 0
        "1.6 tap-object EffectsVolume\n"    // -> 10
        "1.9 tap-object TiltSensitivity\n"  // 100 -> 125
        "2.2 tap-object FrameCap\n"         // 60 -> 30
        "2.5 tap-object ColourSymbols\n"    // on -> off
        "2.8 tap-object ControlsChoice\n"   // tilt -> touch
        "3.1 tap-object OptionsClose\n",
        3.5);
    // Applied at once.
    EXPECT_EQ(Time::targetFrameRate(), kFrameCapLow);
    EXPECT_FLOAT_EQ(run.audio->groupVolume(AudioGroup::kMusic), 0.2f);
    EXPECT_FLOAT_EQ(run.audio->groupVolume(AudioGroup::kEffects), 0.1f);
  }
  MenuRun next(prefs);
  const PlayerSettings s = PlayerSettings::Read();
  EXPECT_EQ(s.musicVolume, 20);
  EXPECT_EQ(s.effectsVolume, 10);
  EXPECT_EQ(s.tiltSensitivity, 125);
  EXPECT_EQ(s.frameCap, kFrameCapLow);
  EXPECT_FALSE(s.colourSymbols);
  EXPECT_EQ(s.controlsType, kControlsTouch);
  // The next run starts with them: the frame loop's cap and the menu music's gain.
  EXPECT_EQ(Time::targetFrameRate(), kFrameCapLow);
  bool musicHeard = false;
  for (const AudioDevice::VoiceInfo& voice : next.audio->Voices())
    if (voice.clip == "menuMusic") {
      musicHeard = true;
      EXPECT_FLOAT_EQ(voice.mix.gain, 0.2f);
    }
  EXPECT_TRUE(musicHeard);
}

TEST(OptionsPanelTest, CalibrateTakesTheTiltNowAsLevel) {
  test_support::TempDir dir;
  MenuRun run((dir.path() / "prefs.sqlite").string());
  run.Play("0.1 tilt 0.25\n0.2 tap-object OptionsButton\n0.5 tap-object Calibrate\n", 0.8);
  EXPECT_EQ(PlayerPrefs::GetInt(kTiltNeutralX), 250);
  EXPECT_EQ(run.panel()->calibrateLabel->text, "Tilt calibrated");
  const TiltSettings tilt = ReadTiltSettings();
  EXPECT_FLOAT_EQ(TiltSteering(0.25f, tilt.neutralX, tilt.sensitivity), 0.0f);
  EXPECT_FLOAT_EQ(TiltSteering(0.35f, tilt.neutralX, tilt.sensitivity), 0.1f * kTiltGain);
  run.Play("", 2.0);
  EXPECT_EQ(run.panel()->calibrateLabel->text, "Calibrate tilt");
}

TEST(OptionsPanelTest, OnAPhoneThePanelHasNoFullScreenButton) {
  test_support::TempDir dir;
  MenuRun run((dir.path() / "prefs.sqlite").string());
  run.engine.input().isMobilePlatform = true;
  run.Play("0.1 tap-object OptionsButton\n", 0.5);
  ASSERT_TRUE(run.panel()->isOpen());
  EXPECT_TRUE(FindVisibleUiObject("ColourSymbols").has_value());
  EXPECT_FALSE(FindVisibleUiObject("FullScreen").has_value());
}
