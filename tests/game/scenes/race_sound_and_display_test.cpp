// The race scene as a player meets it: heard through OpenAL Soft's loopback output (no sound
// card needed), and the display pieces its rules drive, each shown when its rule fires.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/OpenALAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "game/actors/CrashedAlert.h"
#include "game/actors/Opponent.h"
#include "game/actors/Player.h"
#include "game/race/ButtonResponderPause.h"
#include "game/race/ButtonResponderResume.h"
#include "game/race/GamePlay.h"
#include "game/state/PrefKeys.h"
#include "game/widgets/UIBlink.h"
#include "tests/support/RaceTestScene.h"

using namespace engine;
using namespace game;

namespace {

constexpr float kHeard = 0.02f;   // RMS of a clearly audible mix
constexpr float kSilent = 1e-4f;  // RMS of silence

float Rms(const std::vector<float>& mix) {
  double sum = 0.0;
  for (float s : mix) sum += static_cast<double>(s) * s;
  return mix.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(mix.size())));
}

class RaceSoundTest : public ::testing::Test, protected test_support::RaceTestScene {
 protected:
  void SetUp() override {
    std::string why;
    device = OpenALAudioDevice::Open(OpenALAudioDevice::Output::Loopback, &why);
    if (!device) GTEST_SKIP() << why;
    UseAudioDevice(engine, device);
  }
  // A few frames pass (the device takes the sources' settings), then a quarter second of mix.
  float Listen() {
    RunSeconds(0.1);
    device->Render(OpenALAudioDevice::kLoopbackRate / 50);
    return Rms(device->Render(OpenALAudioDevice::kLoopbackRate / 4));
  }
  // The pitch of the car's engine loop as the device plays it; 0 when it does not play.
  float EnginePitch() const {
    for (const AudioDevice::VoiceInfo& v : device->Voices())
      if (v.clip == "engine" && !v.paused) return v.mix.pitch;
    return 0.0f;
  }
  template <class T>
  T* Find() {
    return engine.world.FindObjectOfType<T>();
  }

  std::shared_ptr<OpenALAudioDevice> device;
};

// Cop Pursuit starts at once and drives off by itself: the engine revs up with the speed,
// the music and the siren play, pausing and the crash pop-up silence it all, resuming brings
// it back.
TEST_F(RaceSoundTest, TheRaceIsHeardUntilPausedOrCrashedAndAgainOnResume) {
  ASSERT_TRUE(LoadGamePlay(kGameTypeCopPursuit, 1));
  RunSeconds(0.5);
  EXPECT_GT(Listen(), kHeard) << "a race with a sound device is not silent";
  // The same accelerator at two speeds, one frame each (the car changes its own speed by
  // hundredths a frame).
  Player& car = *GamePlay::player;
  car.speed.z = 0.4f;
  engine.StepFixed();
  const float slow = EnginePitch();
  car.speed.z = 1.8f;
  engine.StepFixed();
  const float fast = EnginePitch();
  EXPECT_GT(slow, 0.0f) << "the engine plays while driving";
  EXPECT_NEAR(fast - slow, 1.4f, 0.1f) << "its pitch rises with the speed";

  ButtonResponderPause::agent->OnButtonClicked();
  EXPECT_LT(Listen(), kSilent) << "paused";
  Find<ButtonResponderResume>()->OnButtonClicked();
  EXPECT_GT(Listen(), kHeard) << "resumed";

  GamePlay::player->sideHitFlag = Player::kHitRight;
  RunSeconds(0.5);
  ASSERT_TRUE(GameObject::Find("CrashAlert")->activeInHierarchy());
  EXPECT_LT(Listen(), kSilent) << "the crash pop-up";
  CrashedAlert::agent->ResumeGame();
  EXPECT_GT(Listen(), kHeard) << "resumed after the crash";
}

class RaceDisplayTest : public ::testing::Test, protected test_support::RaceTestScene {};

// Each display piece the race drives is built and shows when its rule fires.
TEST_F(RaceDisplayTest, EachDisplayPieceAppearsWhenItsRuleFires) {
  struct Case {
    const char* piece;
    int gameType;
    double settle;  // seconds before the rule is made to fire
    std::function<void(GamePlay&)> before;  // the rule's condition made false, if needed
    std::function<void(GamePlay&)> fire;
    std::function<bool(GamePlay&)> shown;
  };
  const Case cases[] = {
      {"the last-place alert and its backdrop", kGameTypeKnockOut, 5.0,
       // The player starts last: first it pulls ahead of the field.
       [](GamePlay&) { GamePlay::player->distance = 1000.0f; },
       [](GamePlay&) { GamePlay::player->distance = -500.0f; },
       [](GamePlay& race) {
         return race.positionAlert->GetComponent<UIBlink>() &&
                race.positionAlertBg->GetComponent<UIBlink>();
       }},
      {"the back pointer over a target left behind", kGameTypeCopPursuit, 9.0, nullptr,
       [](GamePlay& race) {
         auto* target = race.targetOpponent->gameObject().GetComponent<Opponent>();
         target->distance = GamePlay::player->distance - 30.0f;
         target->currDistance = GamePlay::player->currDistance - 30.0f;
       },
       [](GamePlay& race) {
         return race.opponentBackPointer->gameObject().activeInHierarchy() &&
                race.opponentBackPointer->position().x ==
                    race.targetOpponent->position().x;
       }},
      {"the white flash of the fly-by", kGameTypeCopPursuit, 0.0, nullptr, [](GamePlay&) {},
       [](GamePlay& race) { return race.whiteAlertBg->gameObject().activeInHierarchy(); }},
      {"the sun following the win orbit", kGameTypeSmashAndCrash, 1.0, nullptr,
       [](GamePlay& race) { race.totalDestroyed = race.toBeDestroyed; },
       [](GamePlay& race) {
         const float car = GamePlay::player->transform().eulerAngles().y;
         const float sun = race.directionalLight->eulerAngles().y;
         return car > 10.0f && std::abs(sun - car) < 0.01f;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.piece);
    ASSERT_TRUE(LoadGamePlay(c.gameType, 2));
    GamePlay& race = *GamePlay::agent;
    RunSeconds(c.settle);
    if (c.before) {
      c.before(race);
      RunSeconds(0.2);
    }
    ASSERT_FALSE(c.shown(race)) << "shown before its rule fired";
    c.fire(race);
    bool seen = false;
    for (int frame = 0; frame < 60 * 12 && !seen; ++frame) {
      engine.StepFixed();
      seen = c.shown(race);
    }
    EXPECT_TRUE(seen);
  }
}

}  // namespace
