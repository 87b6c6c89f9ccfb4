/*
 * Runs the start countdown, the pause and resume controls and pad driving in a small hand-built
 * race scene, stepping the engine frame by frame. The fixture creates the scene and keeps pointers
 * into it; the tests then inject touches, keys, pad input or application events, advance some
 * frames and read the race state, the widgets and the log of played sounds. Build has to run
 * before those pointers are used, and again after the world is destroyed. The pause tests skip the
 * countdown by setting the race status themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalGradientEffect.h"
#include "game/content/ui/UiPieces.h"
#include "game/race/ButtonResponderPause.h"
#include "game/race/ButtonResponderResume.h"
#include "game/race/CountDown.h"
#include "game/race/GamePlay.h"
#include "game/scenes/RaceControls.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundBase.h"
#include "tests/support/RaceTestScene.h"
#include "tests/support/RecordingAds.h"

using namespace engine;
using namespace game;

namespace {

// The clips differ only in name and length, and the tests tell them apart in the device's log by
// name.
AudioClip Clip(const std::string& name, float seconds) {
  return Synth::ToClip(name, Synth::Tone(Synth::Shape::Sine, 440.0f, seconds, 0.5f));
}

// The race controller on a camera with the scene's listener, a sound bank playing race music,
// and the race controls with a start light, on a phone.
class RaceStartFixture : public ::testing::Test, protected test_support::RaceTestScene {
 protected:
  // The device member is declared further down but already exists here, as member initialisers run
  // before the constructor's body.
  RaceStartFixture() { UseAudioDevice(engine, device); }

  // The race type is set before any object is created, and the scope lasts to the end of the
  // function, so the whole scene is made inside it.
  void Build(int gameType, bool animateCamera = true) {
    SetRace(gameType);
    engine.input().isMobilePlatform = true;
    World::BuildScope scope(engine.world);
    GameObject* bankObject = GameObject::Create("SoundBase");
    music = bankObject->AddComponent<AudioSource>();
    SoundBase* bank = bankObject->AddComponent<SoundBase>();
    bank->click = Clip("click", 0.05f);
    bank->countdown = Clip("countdown", 0.2f);
    bank->goNow = Clip("goNow", 0.4f);
    GameObject* camera = GameObject::Create("RaceCamera");
    listener = camera->AddComponent<AudioListener>();
    race = camera->AddComponent<GamePlay>();
    race->animateCamera = animateCamera;
    light = MakeStartLight(nullptr, {0, 4, 45});
    // The controls are handed the start light made just above, which the countdown tests then see
    // turn green and disappear.
    controls = BuildRaceControls(MakeCanvas("GamePlayCanvas", 0)->transform(), &light->transform());
  }

  void PlayMusic() {
    music->clip = Clip("raceMusic", 5.0f);
    // Looped, so the five-second clip does not run out in the middle of a test.
    music->loop = true;
    music->Play();
  }

  void Tap(const char* name) {
    GameObject* button = GameObject::Find(name);
    // A failed assertion here leaves only this helper; the calling test carries on.
    ASSERT_NE(button, nullptr) << name;
    const glm::vec2 at = button->GetComponent<RectTransform>()->screenRect().center();
    engine.input().InjectTouch(0, TouchPhase::Began, at);
    // The finger stays down for three frames, and the one step after the release lets the button
    // react, so callers can check the result at once. A tap takes four frames in all.
    engine.RunFrames(3);
    engine.input().InjectTouch(0, TouchPhase::Ended, at);
    engine.StepFixed();
  }

  glm::vec4 LightColour() const {
    // Only valid while the light exists, since the countdown removes it in the end.
    return light->GetComponentInChildren<MeshRenderer>()->material->color;
  }

  // The last start of the named clip.
  const RecordingAudioDevice::Played* LastPlay(const std::string& clip) const {
    // The log is walked to its end and later matches replace earlier ones; the result is null if
    // the clip never played.
    const RecordingAudioDevice::Played* found = nullptr;
    for (const auto& played : device->log())
      if (played.clip == clip) found = &played;
    return found;
  }

  std::shared_ptr<RecordingAudioDevice> device = std::make_shared<RecordingAudioDevice>();
  // These are plain pointers filled in by Build. They dangle after DestroyAll until Build runs
  // again.
  AudioSource* music = nullptr;
  AudioListener* listener = nullptr;
  GamePlay* race = nullptr;
  GameObject* light = nullptr;
  RaceControls controls;
};

using CountDownTest = RaceStartFixture;

TEST_F(CountDownTest, CountsDownAndStartsTheRaceOnGo) {
  // The light goes four intervals after GO!: 4.0 + 4 * 0.5 = 6.0 with the intro, 0.60 + 4 * 0.15 =
  // 1.2 without it, and 2.5 + 4 * 0.5 = 4.5 when the interval of 0 is replaced by half a second.
  // With the intro the count itself begins at 2.0, one interval before the first text.
  const struct {
    const char* what;
    bool animateCamera;
    int maxValue;
    float interval;
    std::vector<std::pair<double, std::string>> ticks;  // seconds after the start step
    double lightGone;
  } cases[] = {
      {"with the camera intro",
       true,
       3,
       0.5f,
       {{2.5, "3"}, {3.0, "2"}, {3.5, "1"}, {4.0, "GO!"}},
       6.0},
      {"without it the count is quick, whatever the scene's interval",
       false,
       3,
       0.5f,
       {{0.15, "3"}, {0.30, "2"}, {0.45, "1"}, {0.60, "GO!"}},
       1.2},
      {"from 0 with no interval given: GO! alone, half a second into the count",
       true,
       0,
       0.0f,
       {{2.5, "GO!"}},
       4.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine.world.DestroyAll();
    // The play counts at the end are per case, so sounds of the previous case must be gone.
    device->ClearLog();
    Build(kGameTypeRally, c.animateCamera);
    // Set before the first step, so the countdown starts with these values and not the ones Build
    // left.
    controls.countDown->maxValue = c.maxValue;
    controls.countDown->interval = c.interval;
    // The Ref turns false when the light is destroyed, which the plain pointer could not show.
    Ref<GameObject> startLight(light);
    EXPECT_EQ(LightColour(), glm::vec4(1, 0, 0, 0.5f));
    auto* text = controls.countDown->GetComponent<Text>();

    engine.StepFixed();
    // All times below count from the end of this first step.
    const double start = engine.clock.time;
    EXPECT_EQ(controls.countDown->transform().localScale, glm::vec3(0.0f)) << "hidden";
    std::vector<std::pair<double, std::string>> ticks;
    double raceStarted = -1.0, lightGone = -1.0;
    std::string shown = text->text;
    // Runs half a second past the light's expected end, so a surplus tick or a late removal would
    // still be noticed.
    while (engine.clock.time - start < c.lightGone + 0.5) {
      engine.StepFixed();
      const double t = engine.clock.time - start;
      // A tick is any change of the text; the assignment inside the call records the new text and
      // remembers it for the next comparison.
      if (text->text != shown) ticks.emplace_back(t, shown = text->text);
      // The status is noted only the first time it is racing, and the light must have turned green
      // by the end of that same step.
      if (raceStarted < 0 && race->raceStatus == GamePlay::kRacing) {
        raceStarted = t;
        EXPECT_EQ(LightColour(), glm::vec4(0, 1, 0, 0.5f));
      }
      if (lightGone < 0 && !startLight) lightGone = t;
    }
    // Must stop the test on a mismatch, because the loop below indexes both lists with one
    // counter.
    ASSERT_EQ(ticks.size(), c.ticks.size());
    for (size_t i = 0; i < ticks.size(); ++i) {
      EXPECT_NEAR(ticks[i].first, c.ticks[i].first, 1e-6) << ticks[i].second;
      EXPECT_EQ(ticks[i].second, c.ticks[i].second);
    }
    // The race starts with the last tick, GO!, and not when the text has shrunk away.
    EXPECT_NEAR(raceStarted, c.ticks.back().first, 1e-6);
    EXPECT_NEAR(lightGone, c.lightGone, 1e-6);
    EXPECT_EQ(controls.countDown->transform().localScale, glm::vec3(0.0f)) << "shrunk away";
    // One beep for each number: three when counting from 3, none when counting from 0.
    EXPECT_EQ(device->CountPlays("countdown"), c.maxValue);
    EXPECT_EQ(device->CountPlays("goNow"), 1);
    const auto* gradient = controls.countDown->GetComponent<VerticalGradientEffect>();
    EXPECT_EQ(gradient->topColor, glm::vec4(0, 192.0f / 255.0f, 0, 1));
  }
}

TEST_F(CountDownTest, NumbersPopUpInRed) {
  Build(kGameTypeKnockOut, false);
  engine.RunFrames(10);  // 0.15 s into the count
  EXPECT_EQ(controls.countDown->GetComponent<Text>()->text, "3");
  const auto* gradient = controls.countDown->GetComponent<VerticalGradientEffect>();
  EXPECT_EQ(gradient->topColor, glm::vec4(192.0f / 255.0f, 0, 0, 1));
  EXPECT_EQ(gradient->bottomColor, glm::vec4(64.0f / 255.0f, 0, 0, 1));
  // A fifth of 0.15 s is 0.03 s, and two frames at 60 a second last about 0.033 s, just long
  // enough.
  engine.RunFrames(2);  // a fifth of the interval later the number is full size
  EXPECT_NEAR(controls.countDown->transform().localScale.x, 1.0f, 1e-5f);
}

TEST_F(CountDownTest, PursuitAndSmashHaveNoCountdown) {
  for (int gameType : {kGameTypeCopPursuit, kGameTypeSmashAndCrash}) {
    SCOPED_TRACE(gameType);
    engine.world.DestroyAll();
    device->ClearLog();
    Build(gameType);
    Ref<GameObject> startLight(light);
    // Seven seconds is longer than the slowest countdown above, whose light is gone after six.
    engine.RunFrames(60 * 7);
    EXPECT_EQ(controls.countDown->transform().localScale, glm::vec3(0.0f));
    EXPECT_EQ(device->CountPlays("countdown") + device->CountPlays("goNow"), 0);
    ASSERT_TRUE(startLight);
    EXPECT_EQ(LightColour(), glm::vec4(1, 0, 0, 0.5f));
  }
}

Routine FlagAfterRealTime(float seconds, bool* done) {
  // Waits in real time, so it can finish while the race is paused. The flag belongs to the caller
  // and must outlive the routine.
  co_await WaitRealtime(seconds);
  *done = true;
}

class PauseTest : public RaceStartFixture {
 protected:
  // The recording ad network goes in before any scene is built, so every interstitial a test
  // causes is counted.
  void SetUp() override { ads = &test_support::InstallRecordingAds(engine); }
  int Interstitials() const { return ads->interstitialShows(); }

  void StartRacing(int gameType = kGameTypeRally) {
    Build(gameType);
    engine.StepFixed();
    // Set by hand to skip the countdown, as the pause button does nothing until the race is
    // running.
    race->raceStatus = GamePlay::kRacing;
    PlayMusic();
    // Something else in the scene is moving, to see tweens pause and resume.
    mover = GameObject::Create("Mover");
    Tween::MoveTo(mover, {100, 0, 0}, 10.0f);
    engine.StepFixed();
  }
  float MoverX() const { return mover->transform().position().x; }
  bool PauseScreenShown() const { return controls.pauseScreen->gameObject().activeSelf(); }

  RecordingAdNetwork* ads = nullptr;
  GameObject* mover = nullptr;
};

TEST_F(PauseTest, PauseFreezesSilencesAndAsksForAnInterstitialAndResumeUndoesIt) {
  StartRacing();
  EXPECT_FALSE(PauseScreenShown());

  Tap("PauseButton");
  EXPECT_EQ(race->isPaused, 1);
  EXPECT_TRUE(PauseScreenShown());
  EXPECT_FALSE(listener->enabled());
  EXPECT_TRUE(music->mute);
  ASSERT_NE(LastPlay("click"), nullptr);
  EXPECT_EQ(LastPlay("click")->gain, 0.0f) << "the pause click is not heard";
  EXPECT_EQ(Interstitials(), 1);

  // Frozen tweens, running routines; the pause button takes no more presses.
  bool routineDone = false;
  // The tap and the 30 frames below make 34 frames, about 0.57 s, enough for the half-second wait
  // to end.
  controls.pauseButton->StartRoutine(FlagAfterRealTime(0.5f, &routineDone));
  const float x = MoverX();
  Tap("PauseButton");
  engine.RunFrames(30);
  // Compared exactly: a frozen tween must not move the object at all.
  EXPECT_EQ(MoverX(), x);
  EXPECT_TRUE(routineDone);
  EXPECT_FALSE(controls.pauseButton->isEnabled);
  // Still one, so the second press did not ask for another ad.
  EXPECT_EQ(Interstitials(), 1);

  // The pause click has the same clip name, so it is cleared away to leave only the resume click
  // to count.
  device->ClearLog();
  Tap("ResumeButton");
  EXPECT_EQ(race->isPaused, 0);
  EXPECT_FALSE(PauseScreenShown());
  EXPECT_TRUE(listener->enabled());
  EXPECT_FALSE(music->mute);
  EXPECT_EQ(device->CountPlays("click"), 1);
  EXPECT_GT(LastPlay("click")->gain, 0.0f) << "the resume click is heard";
  engine.RunFrames(2);
  EXPECT_GT(MoverX(), x) << "tweens go on";
  EXPECT_TRUE(controls.pauseButton->isEnabled);
}

TEST_F(PauseTest, PauseIsIgnoredBeforeTheStartAndAfterTheFinish) {
  StartRacing();
  // Both passes share one scene, which works because an ignored press leaves nothing changed for
  // the next.
  for (int status : {GamePlay::kWaiting, GamePlay::kFinished}) {
    SCOPED_TRACE(status);
    race->raceStatus = status;
    Tap("PauseButton");
    EXPECT_EQ(race->isPaused, 0);
    EXPECT_FALSE(PauseScreenShown());
    EXPECT_FALSE(music->mute);
    EXPECT_EQ(Interstitials(), 0);
  }
}

TEST_F(PauseTest, ResumeWhileNotPausedPausesTheRaceButKeepsSoundAndTweens) {
  StartRacing();
  // The resume button is on the pause screen, which is hidden during the race, so it is brought up
  // by hand.
  controls.pauseScreen->gameObject().SetActive(true);
  engine.StepFixed();
  const float x = MoverX();
  Tap("ResumeButton");
  // The press flips the pause state, so from 0 it goes to 1. The checks below show that this alone
  // neither mutes the sound nor stops the tweens.
  EXPECT_EQ(race->isPaused, 1);
  EXPECT_TRUE(PauseScreenShown());
  EXPECT_TRUE(listener->enabled());
  EXPECT_FALSE(music->mute);
  EXPECT_GT(MoverX(), x);
}

TEST_F(PauseTest, PursuitAndSmashRaiseThePauseButton) {
  // The raise comes to 720 * 50 / 768 = 46.875. Rally has to stay first, as its row supplies the
  // height the others are measured from.
  const struct {
    int gameType;
    float raisedBy;
  } cases[] = {{kGameTypeRally, 0.0f},
               {kGameTypeCopPursuit, 720.0f * 50.0f / 768.0f},
               {kGameTypeSmashAndCrash, 720.0f * 50.0f / 768.0f}};
  float rallyY = 0.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gameType);
    engine.world.DestroyAll();
    Build(c.gameType);
    engine.StepFixed();
    const float y = controls.pauseButton->transform().position().y;
    if (c.gameType == kGameTypeRally) rallyY = y;
    EXPECT_NEAR(y - rallyY, c.raisedBy, 1e-3f);
  }
}

// Losing the player (the window's focus, or the app sent away) pauses the race as the pause
// button does; the focus coming back, the app coming back, steering, nitro and other buttons
// leave it paused; only one of the player's ways to resume ends it.
struct AwayCase {
  // Also becomes the last part of the test's name, so it may hold only letters and digits.
  const char* what;
  bool minimised;  // else the focus is lost
  // One of the two ways to resume is set and the other is null; the key is tried if it is there,
  // else the pad button.
  const char* resumeKey;
  const char* resumePad;
};

class PauseWhileAwayTest : public PauseTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(PauseWhileAwayTest, LosingThePlayerPausesAndOnlyTheirResumeEndsIt) {
  const AwayCase& c = GetParam();
  StartRacing();
  engine.RunFrames(3);
  if (c.minimised)
    engine.SendApplicationPause(true);
  else
    engine.SendApplicationFocus(false);
  engine.StepFixed();
  EXPECT_EQ(race->isPaused, 1);
  EXPECT_TRUE(PauseScreenShown());
  EXPECT_FALSE(listener->enabled());
  EXPECT_TRUE(music->mute);
  EXPECT_EQ(Interstitials(), 1);

  // Both return events are sent in each case, whichever way the player left, and neither may
  // resume the race.
  engine.SendApplicationFocus(true);
  engine.SendApplicationPause(false);
  // Not Enter, A or B: on the pause screen they press its resume button.
  for (const char* key : {"space", "left", "up", "w"}) {
    // Press and release arrive before a frame runs, so even the shortest tap is covered.
    engine.input().InjectKey(key, true);
    engine.input().InjectKey(key, false);
    engine.RunFrames(3);
  }
  for (const char* button : {"x", "y", "dpdown", "back", "leftshoulder"}) {
    engine.input().InjectPadButton(button, true);
    engine.input().InjectPadButton(button, false);
    engine.RunFrames(3);
  }
  // Half a second more, in case something would resume the race with a delay.
  engine.RunFrames(30);
  EXPECT_EQ(race->isPaused, 1) << "still paused";
  EXPECT_TRUE(PauseScreenShown());
  EXPECT_FALSE(listener->enabled());

  if (c.resumeKey) {
    engine.input().InjectKey(c.resumeKey, true);
    engine.input().InjectKey(c.resumeKey, false);
  } else {
    engine.input().InjectPadButton(c.resumePad, true);
    engine.input().InjectPadButton(c.resumePad, false);
  }
  engine.RunFrames(4);
  EXPECT_EQ(race->isPaused, 0);
  EXPECT_FALSE(PauseScreenShown());
  EXPECT_TRUE(listener->enabled());
  EXPECT_FALSE(music->mute);
}

INSTANTIATE_TEST_SUITE_P(
    AwayAndBack, PauseWhileAwayTest,
    ::testing::Values(AwayCase{"FocusLostStart", false, nullptr, "start"},
                      AwayCase{"MinimisedP", true, "p", nullptr},
                      AwayCase{"FocusLostEscapeTheBackButton", false, "escape", nullptr},
                      AwayCase{"MinimisedAOnTheFocusedResume", true, nullptr, "a"}),
    [](const ::testing::TestParamInfo<AwayCase>& info) { return std::string(info.param.what); });

// A pad drives the race by itself, on a phone as on a desktop: the stick steers, the right
// trigger or A accelerate, B fires the nitro and Start pauses and resumes. The on-screen
// buttons hide while it does and come back at the first touch.
TEST_F(PauseTest, APadDrivesTheRaceAndHidesTheOnScreenButtons) {
  StartRacing();
  // Two, so that one is left over to show that a press uses up exactly one.
  race->nitroCount = 2;
  // Looks at the picture's enabled state, because the buttons are hidden by switching off their
  // images.
  const auto picture = [this](const char* name) {
    return GameObject::Find(name)->GetComponent<RawImage>()->enabled();
  };
  EXPECT_TRUE(picture("Control_1"));

  engine.input().SetPadAxis("leftx", -1.0f);
  // Half a second lets the steering reach its full value before it is compared.
  engine.RunFrames(30);
  EXPECT_FLOAT_EQ(race->inputHorizontal, -1.0f);
  for (const char* name : {"Control_1", "Control_2", "Control_3", "Control_4", "PauseButton"})
    EXPECT_FALSE(picture(name)) << name;
  // The stick is centred first, so the steering to the right can only come from the d-pad.
  engine.input().SetPadAxis("leftx", 0.0f);
  engine.input().InjectPadButton("dpright", true);
  engine.RunFrames(30);
  EXPECT_FLOAT_EQ(race->inputHorizontal, 1.0f);
  engine.input().InjectPadButton("dpright", false);

  engine.input().SetPadAxis("righttrigger", 1.0f);
  engine.RunFrames(30);
  EXPECT_FLOAT_EQ(race->inputVertical, 1.0f);
  EXPECT_EQ(race->inputFlag, 1);
  // Back to zero before A is tried, or the trigger's leftover would pass for A's acceleration.
  engine.input().SetPadAxis("righttrigger", 0.0f);
  engine.RunFrames(30);
  EXPECT_FLOAT_EQ(race->inputVertical, 0.0f);
  engine.input().InjectPadButton("a", true);
  engine.RunFrames(30);
  EXPECT_FLOAT_EQ(race->inputVertical, 1.0f);
  engine.input().InjectPadButton("a", false);

  engine.input().InjectPadButton("b", true);
  engine.input().InjectPadButton("b", false);
  engine.RunFrames(2);
  EXPECT_EQ(race->nitroCount, 1);
  EXPECT_GT(race->nitro, 0.0f);

  // The same button does both: the first press pauses and the second resumes.
  for (int isPaused : {1, 0}) {
    engine.input().InjectPadButton("start", true);
    engine.input().InjectPadButton("start", false);
    engine.RunFrames(2);
    EXPECT_EQ(race->isPaused, isPaused);
    EXPECT_EQ(PauseScreenShown(), isPaused == 1);
  }

  // One brief touch, over before the next frame, is enough to bring the pictures back.
  engine.input().InjectTouch(5, TouchPhase::Began, {640, 400});
  engine.input().InjectTouch(5, TouchPhase::Ended, {640, 400});
  engine.RunFrames(2);
  EXPECT_TRUE(picture("Control_1"));
  EXPECT_TRUE(picture("PauseButton"));
}

}  // namespace
