/*
 * Tests the path from touch, tilt or key to the race's input values, and the nitro button's
 * effects. Injected input takes effect when the engine steps: buttons write the raw steering and
 * accelerator values, and setInputs turns the raw steering into the ramped value the car uses.
 * Tests either step the engine to cover that whole path or call setInputs directly to see one step
 * of it. The game type, the pause flag and the chosen control mode decide which inputs count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/Player.h"
#include "game/content/ui/UiPieces.h"
#include "game/race/ButtonResponder_Controls.h"
#include "game/race/GamePlay.h"
#include "game/scenes/RaceControls.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundBase.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RaceTestScene.h"
#include "tests/support/StandInCars.h"

using namespace engine;
using namespace game;
using test_support::LogCapture;
using test_support::StandInCar;

namespace {

// A race controller with the player's stand-in car, a sound bank and the race controls on a
// 1280 x 720 canvas, on a phone unless a test says otherwise.
class RaceControlsTest : public ::testing::Test, protected test_support::RaceTestScene {
 protected:
  // Sets the phone flag itself, so a desktop test must clear it after calling this. The controls
  // type is stored before the first step because the buttons hide themselves according to it.
  void Build(int gameType, int controlsType = kControlsTouch) {
    SetRace(gameType);
    PlayerPrefs::SetInt(kControlsType, controlsType);
    engine.input().isMobilePlatform = true;
    World::BuildScope scope(engine.world);
    GameObject* bankObject = GameObject::Create("SoundBase");
    bankObject->AddComponent<AudioSource>();
    SoundBase* bank = bankObject->AddComponent<SoundBase>();
    // The recording device counts plays by clip name, so this name must match the one the nitro
    // test asks for.
    bank->nitroLaunch =
        Synth::ToClip("nitroLaunch", Synth::Tone(Synth::Shape::Saw, 200.0f, 0.3f, 0.5f));
    car = test_support::MakeStandInCar();
    race = GameObject::Create("RaceCamera")->AddComponent<GamePlay>();
    race->nitroCount = 2;
    controls = BuildRaceControls(MakeCanvas("GamePlayCanvas", 0)->transform());
  }
  // The device member is already made when this body runs. It is put in place before any Build and
  // then serves every world a test makes.
  RaceControlsTest() { UseAudioDevice(engine, device); }

  glm::vec2 Centre(const ButtonResponder_Controls* button) const {
    return button->rectTransform->screenRect().center();
  }
  // Each call also steps one frame, so two touches in a row are a frame apart, and anything timed
  // or ramped moves on in between.
  void Touch(int finger, TouchPhase phase, glm::vec2 at) {
    engine.input().InjectTouch(finger, phase, at);
    engine.StepFixed();
  }
  // Holds for two more frames before letting go, so a tap lasts four frames in all and the release
  // lands in the last one.
  void Tap(const ButtonResponder_Controls* button) {
    Touch(0, TouchPhase::Began, Centre(button));
    engine.RunFrames(2);
    Touch(0, TouchPhase::Ended, Centre(button));
  }
  // A missing object counts as hidden, so a false result alone does not prove that the button
  // exists.
  bool Shown(const char* name) const {
    GameObject* o = GameObject::Find(name);
    return o && o->activeInHierarchy();
  }

  std::shared_ptr<RecordingAudioDevice> device = std::make_shared<RecordingAudioDevice>();
  GamePlay* race = nullptr;
  StandInCar* car = nullptr;
  RaceControls controls;
};

TEST_F(RaceControlsTest, SteeringButtonsRampTheSteeringInTouchMode) {
  Build(kGameTypeRally);
  engine.StepFixed();
  const struct {
    const char* what;
    float from, buttons;
    std::vector<float> steps;
  } cases[] = {
      {"right held from straight: the test for 1 comes before the step",
       0.0f,
       1.0f,
       {0.07f, 0.14f, 0.21f, 0.28f, 0.35f, 0.42f, 0.49f, 0.56f, 0.63f, 0.70f, 0.77f, 0.84f, 0.91f,
        0.98f, 1.05f, 1.05f}},
      {"left held", 0.0f, -1.0f, {-0.07f, -0.14f, -0.21f}},
      {"left held at -0.98 goes one step past -1", -0.98f, -1.0f, {-1.05f, -1.05f}},
      {"right released at 0.35 comes back without passing 0",
       0.35f,
       0.0f,
       {0.25f, 0.15f, 0.05f, 0.0f, 0.0f}},
      {"left released at -0.12", -0.12f, 0.0f, {-0.02f, 0.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The steering is placed by hand so that each case starts at the point of interest and owes
    // nothing to the case before.
    race->inputHorizontal = c.from;
    race->inputRLButtons = c.buttons;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      // A direct call makes exactly one ramp step: 0.07 towards a held side, 0.1 back to the
      // middle. An engine step here would call it as well and double the count.
      race->setInputs();
      EXPECT_NEAR(race->inputHorizontal, c.steps[i], 1e-5f) << "step " << i;
    }
  }
}

TEST_F(RaceControlsTest, TiltSteersWithADeadZone) {
  Build(kGameTypeRally, kControlsTilt);
  engine.StepFixed();
  const struct {
    float tilt, steering;
  } cases[] = {{0.0f, 0.0f},   {0.005f, 0.0f}, {0.01f, 0.0f}, {-0.01f, 0.0f},
               {0.02f, 0.06f}, {0.2f, 0.6f},   {-0.5f, -1.5f}};
  // Steering is three times the tilt, so 0.2 gives 0.6. Tilts up to and including 0.01 give
  // nothing, and the result is not limited to 1: -0.5 gives -1.5.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tilt);
    engine.input().SetAcceleration({c.tilt, 0.0f, -1.0f});
    race->setInputs();
    EXPECT_NEAR(race->inputHorizontal, c.steering, 1e-6f);
  }
}

TEST_F(RaceControlsTest, TiltSteersFromTheCalibratedLevelTimesTheSensitivity) {
  Build(kGameTypeRally, kControlsTilt);
  engine.StepFixed();
  const struct {
    int neutral, sensitivity;  // as stored: thousandths of g, percent
    float tilt, steering;
  } cases[] = {
      {250, 100, 0.25f, 0.0f},    // the calibrated level steers straight
      {250, 100, 0.255f, 0.0f},   // the dead zone is about the level
      {250, 100, 0.45f, 0.6f},    {250, 100, 0.05f, -0.6f},
      {0, 200, 0.2f, 1.2f},       {0, 50, 0.2f, 0.3f},
      {-100, 150, 0.1f, 0.9f},
      {5000, 999, 0.2f, 1.2f},    // out of range: level taken as flat, sensitivity 200%
  };
  // The stored level is taken from the tilt before scaling: with -100 and 150 percent, a tilt of
  // 0.1 is 0.2 off level, and 0.2 x 3 x 1.5 = 0.9.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.neutral << " " << c.sensitivity << " " << c.tilt);
    // Stored after the race has started, so the settings have to be read again at each call for
    // the cases to come out right.
    PlayerPrefs::SetInt(kTiltNeutralX, c.neutral);
    PlayerPrefs::SetInt(kTiltSensitivity, c.sensitivity);
    engine.input().SetAcceleration({c.tilt, 0.0f, -1.0f});
    race->setInputs();
    EXPECT_NEAR(race->inputHorizontal, c.steering, 1e-5f);
  }
}

TEST_F(RaceControlsTest, DesktopReadsTheKeyAxes) {
  Build(kGameTypeRally);
  engine.input().isMobilePlatform = false;
  engine.input().InjectKey("right", true);
  engine.input().InjectKey("w", true);
  engine.RunFrames(10);
  // Compared with the axis itself, so the test does not depend on how fast the axis rises.
  EXPECT_FLOAT_EQ(race->inputHorizontal, Input::GetAxis("Horizontal"));
  EXPECT_GT(race->inputHorizontal, 0.0f);
  EXPECT_FLOAT_EQ(race->inputVertical, Input::GetAxis("Vertical"));
  EXPECT_EQ(race->inputFlag, 1);
}

TEST_F(RaceControlsTest, PursuitAndSmashDriveOffUntilTheAcceleratorIsFirstUsed) {
  const struct {
    int gameType;
    bool phone;
    int inputFlag;
    float vertical;
  } cases[] = {
      {kGameTypeCopPursuit, true, 0, 1.0f}, {kGameTypeSmashAndCrash, false, 0, 1.0f},
      {kGameTypeCopPursuit, true, 1, 0.0f}, {kGameTypeSmashAndCrash, false, 1, 0.0f},
      {kGameTypeRally, true, 0, 0.0f},      {kGameTypeKnockOut, false, 0, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "type " << c.gameType << " phone " << c.phone << " inputFlag " << c.inputFlag);
    Engine::Get().world.DestroyAll();
    Build(c.gameType);
    engine.input().isMobilePlatform = c.phone;
    engine.StepFixed();
    // The fields are set after the step because that step reads the controls too and would
    // overwrite them.
    race->inputFlag = c.inputFlag;
    race->inputVertical = 0.0f;
    race->setInputs();
    EXPECT_FLOAT_EQ(race->inputVertical, c.vertical);
  }
}

TEST_F(RaceControlsTest, ControlsAreReadWhileWaitingAndRacingButNotAfterTheFinish) {
  Build(kGameTypeRally);
  engine.StepFixed();
  const struct {
    int raceStatus;
    bool read;
  } cases[] = {{GamePlay::kWaiting, true}, {GamePlay::kRacing, true}, {GamePlay::kFinished, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.raceStatus);
    race->raceStatus = c.raceStatus;
    race->inputHorizontal = 0.0f;
    race->inputRLButtons = 1.0f;
    // A whole engine step is used here, since the question is whether the race reads its controls
    // in this status; one reading moves the steering by 0.07.
    engine.StepFixed();
    EXPECT_NEAR(race->inputHorizontal, c.read ? 0.07f : 0.0f, 1e-6f);
  }
}

TEST_F(RaceControlsTest, HoldingTheButtonsDrivesAndTheLaterSteeringPressWins) {
  Build(kGameTypeRally);
  engine.StepFixed();
  Touch(0, TouchPhase::Began, Centre(controls.accelerate));
  // Each button gets its own finger, so that holding and releasing them can overlap.
  Touch(1, TouchPhase::Began, Centre(controls.steerRight));
  EXPECT_EQ(race->inputVertical, 1.0f);
  EXPECT_EQ(race->inputFlag, 1);
  EXPECT_EQ(race->inputRLButtons, 1.0f);
  // The ramp needs 15 steps to reach 1.05, so 30 frames also show that it stays there.
  engine.RunFrames(30);
  EXPECT_NEAR(race->inputHorizontal, 1.05f, 1e-5f);

  // Left pressed while right is held, then right let go: left keeps the steering.
  Touch(2, TouchPhase::Began, Centre(controls.steerLeft));
  // The release of the older press must not clear the steering, since the other button now owns
  // it.
  Touch(1, TouchPhase::Ended, Centre(controls.steerRight));
  EXPECT_EQ(race->inputRLButtons, -1.0f);
  Touch(2, TouchPhase::Ended, Centre(controls.steerLeft));
  EXPECT_EQ(race->inputRLButtons, 0.0f);
  // From 1.05 at most, steps of 0.1 reach 0 within 11 frames, so the steering must be resting at
  // exactly 0 by now.
  engine.RunFrames(30);
  EXPECT_FLOAT_EQ(race->inputHorizontal, 0.0f);

  // Sliding off the accelerator lets go of it.
  Touch(0, TouchPhase::Moved, Centre(controls.accelerate) + glm::vec2(0, 300));
  EXPECT_EQ(race->inputVertical, 0.0f);
}

TEST_F(RaceControlsTest, TiltModeHidesTheSteeringButtonsAndInSmashAndCrashTheNitro) {
  const struct {
    int controlsType, gameType;
    bool steering, nitro;
  } cases[] = {
      {kControlsTilt, kGameTypeRally, false, true},
      {kControlsTilt, kGameTypeSmashAndCrash, false, false},
      {kControlsTouch, kGameTypeSmashAndCrash, true, true},
      {0, kGameTypeCopPursuit, true, true},  // never chosen: touch
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "controls " << c.controlsType << " type " << c.gameType);
    Engine::Get().world.DestroyAll();
    Build(c.gameType, c.controlsType);
    engine.StepFixed();
    EXPECT_TRUE(Shown("Control_1"));
    // Control_2 and Control_3 steer and Control_4 is the nitro. Control_1 has to stay visible in
    // all cases.
    EXPECT_EQ(Shown("Control_2"), c.steering);
    EXPECT_EQ(Shown("Control_3"), c.steering);
    EXPECT_EQ(Shown("Control_4"), c.nitro);
  }
}

TEST_F(RaceControlsTest, NitroFiresOnReleaseAndSetsTheBurnByGameType) {
  const struct {
    int gameType, charges;
    float nitro;
    int chargesLeft, sounds;
  } cases[] = {
      {kGameTypeRally, 2, 100.0f, 1, 1},
      {kGameTypeKnockOut, 1, 100.0f, 0, 1},
      {kGameTypeCopPursuit, 2, 25.0f, 1, 1},
      {kGameTypeSmashAndCrash, 2, 0.0f, 1, 1},  // uses up a charge, burns nothing
      {kGameTypeRally, 0, 0.0f, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.gameType << " charges " << c.charges);
    Engine::Get().world.DestroyAll();
    // The device outlives the destroyed world, so plays from the case before would otherwise be
    // counted again.
    device->ClearLog();
    Build(c.gameType);
    engine.StepFixed();
    race->nitroCount = c.charges;
    Touch(0, TouchPhase::Began, Centre(controls.nitro));
    // A long hold shows that the charge is spent by the release and not by the press or its
    // length.
    engine.RunFrames(10);
    EXPECT_EQ(race->nitroCount, c.charges) << "a press alone fires nothing";
    Touch(0, TouchPhase::Ended, Centre(controls.nitro));
    EXPECT_FLOAT_EQ(race->nitro, c.nitro);
    EXPECT_EQ(race->nitroCount, c.chargesLeft);
    EXPECT_EQ(device->CountPlays("nitroLaunch"), c.sounds);
  }
}

TEST_F(RaceControlsTest, NitroJoltsTheCarAndPutsItUprightAfterHalfASecond) {
  Build(kGameTypeRally);
  engine.StepFixed();
  // Created before the tap so that it catches all that is logged from the release on. The text
  // counted below must match the logged message letter for letter.
  LogCapture log;
  Tap(controls.nitro);
  engine.RunFrames(10);
  EXPECT_NE(car->transform().localRotation, glm::quat(1, 0, 0, 0)) << "shaking";
  EXPECT_EQ(log.Count("Reserttttttt"), 0);
  // This makes 35 frames since the release, or 0.58 seconds, just past the half second; the check
  // at 10 frames was well inside it.
  engine.RunFrames(25);
  EXPECT_EQ(log.Count("Reserttttttt"), 1);
  EXPECT_EQ(car->transform().localRotation, glm::quat(1, 0, 0, 0));
}

TEST_F(RaceControlsTest, TheNitroKeyFiresOnceAndNotWhilePaused) {
  Build(kGameTypeRally);
  engine.input().isMobilePlatform = false;
  engine.StepFixed();
  const struct {
    const char* key;
    int paused;
    int chargesLeft;
  } cases[] = {{ButtonResponder_Controls::kNitroKey, 0, 1},
               {"f9", 0, 2},  // the development key stays with the camera shake
               {ButtonResponder_Controls::kNitroKey, 1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + std::string(c.paused ? " paused" : ""));
    race->nitroCount = 2;
    race->isPaused = c.paused;
    // The key is down for one step and up for the next. Firing on both would leave 0 charges where
    // the first case expects 1.
    engine.input().InjectKey(c.key, true);
    engine.StepFixed();
    engine.input().InjectKey(c.key, false);
    engine.StepFixed();
    EXPECT_EQ(race->nitroCount, c.chargesLeft);
  }
}

TEST_F(RaceControlsTest, ControlsTakeNoPressesWhileTheRaceIsPaused) {
  Build(kGameTypeRally);
  engine.StepFixed();
  // Frames still run during a pause, so the touches below do arrive and have to be turned away by
  // the controls.
  race->isPaused = 1;
  Tap(controls.nitro);
  Touch(0, TouchPhase::Began, Centre(controls.accelerate));
  EXPECT_EQ(race->nitroCount, 2);
  EXPECT_EQ(race->inputVertical, 0.0f);
}

}  // namespace

namespace {

// On a desktop the drive-off of Cop Pursuit and Smash & Crash is not the player's doing:
// the view stays narrow until the player's own accelerator (the up key or W) is used.
TEST_F(RaceControlsTest, DesktopInputFlagWaitsForThePlayersOwnAccelerator) {
  for (int gameType : {kGameTypeCopPursuit, kGameTypeSmashAndCrash}) {
    SCOPED_TRACE(gameType);
    Engine::Get().world.DestroyAll();
    Build(gameType);
    engine.input().isMobilePlatform = false;
    // A full second of forced driving; reading that 1.0 back as the player's own input would have
    // set the flag by now.
    engine.RunFrames(60);
    EXPECT_EQ(race->inputFlag, 0) << "the forced accelerator is not read back";
    EXPECT_EQ(race->inputVertical, 1.0f) << "the car drives off";
    engine.input().InjectKey("w", true);
    engine.RunFrames(5);
    EXPECT_EQ(race->inputFlag, 1);
    engine.input().InjectKey("w", false);
    // Gives the axis time to fall back after the key is released. With the flag set nothing forces
    // the accelerator any more, so the value must not stay at 1.
    engine.RunFrames(60);
    EXPECT_LE(race->inputVertical, 0.0f) << "from now on the accelerator rules";
  }
}

}  // namespace
