// The game played with a pad alone, from the main menu through the level screen and the
// showroom into a race, as the game builds those screens; and the menu music waiting while
// the game is away.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/store/Store.h"
#include "engine/ui/FocusNavigator.h"
#include "game/menus/LevelRules.h"
#include "game/menus/LevelsManager.h"
#include "game/scenes/Scenes.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundBase.h"

using namespace engine;
using namespace game;

namespace {

class PadMenuPathTest : public ::testing::Test {
 protected:
  PadMenuPathTest() {
    Screen::SetSize(1280, 720);
    UseAudioDevice(engine, std::make_shared<RecordingAudioDevice>());
  }
  void Open(const char* scene) {
    std::string error;
    ASSERT_TRUE(RegisterScenes(engine.scenes, std::string(SKIDWAVE_SOURCE_DIR) + "/data", error))
        << error;
    ASSERT_TRUE(engine.scenes.LoadSceneNow(scene));
    engine.RunFrames(30);
  }
  // A press and release of a pad button, then time for the screen to answer.
  void Pad(const char* button, double seconds = 0.5) {
    engine.input().InjectPadButton(button, true);
    engine.input().InjectPadButton(button, false);
    engine.RunFrames(static_cast<long long>(seconds * 60));
  }
  std::string Focused() const {
    const FocusNavigator* navigator = FocusNavigator::Current();
    const GameObject* f = navigator ? navigator->focused() : nullptr;
    return f ? f->name : "";
  }
  // Steps until the scene is active (a loading screen may come first), at most 10 s.
  bool ReachScene(const std::string& name) {
    for (int i = 0; i < 600 && engine.scenes.GetActiveScene().name != name; ++i) engine.StepFixed();
    engine.RunFrames(30);
    return engine.scenes.GetActiveScene().name == name;
  }

  Engine engine;
};

TEST_F(PadMenuPathTest, APadAloneGoesFromTheMainMenuToARace) {
  // Knock-Out level 1 won, level 2 open.
  PlayerPrefs::SetInt(RankKey(kGameTypeKnockOut, 1), 1);
  PlayerPrefs::SetInt(RankKey(kGameTypeKnockOut, 2), kRankUnlocked);
  Open("MainMenu");
  EXPECT_EQ(Focused(), "PlayRally");
  Pad("dpright");
  EXPECT_EQ(Focused(), "PlayRally") << "the first press shows the ring";
  EXPECT_TRUE(FocusNavigator::Current()->ringShown());
  Pad("dpright");
  EXPECT_EQ(Focused(), "PlayKnockOut");
  Pad("a");
  ASSERT_TRUE(ReachScene("LevelSelection"));
  EXPECT_EQ(PlayerPrefs::GetInt(kGameType), kGameTypeKnockOut);

  // The level screen opens on the highest open level; the column follows the focus.
  EXPECT_EQ(Focused(), "LevelButton_2");
  Pad("dpdown");
  EXPECT_EQ(Focused(), "LevelButton_1");
  EXPECT_NEAR(LevelsManager::agent->columnHeight(), ColumnHeightFor(1), 1.0f);
  Pad("dpup");
  EXPECT_EQ(Focused(), "LevelButton_2");
  EXPECT_NEAR(LevelsManager::agent->columnHeight(), ColumnHeightFor(2), 1.0f);
  Pad("a");
  ASSERT_TRUE(ReachScene("VehicleSelection"));
  EXPECT_EQ(PlayerPrefs::GetInt(kSelectedLevel), 2);

  // B goes back as the showroom's back button does, and A comes in again.
  EXPECT_EQ(Focused(), "btn_VehiclePlay");
  Pad("b");
  ASSERT_TRUE(ReachScene("LevelSelection"));
  EXPECT_EQ(Focused(), "LevelButton_2");
  Pad("a");
  ASSERT_TRUE(ReachScene("VehicleSelection"));

  // Paging to locked cars and back; the focus stays on the arrows, and pushing on from an
  // arrow pages on.
  Pad("dpup");
  EXPECT_EQ(Focused(), "btn_VehicleNext");
  Pad("a");
  EXPECT_EQ(PlayerPrefs::GetInt(kSelectedCar), 2);
  Pad("dpright");
  EXPECT_EQ(PlayerPrefs::GetInt(kSelectedCar), 3);
  Pad("dpleft");
  EXPECT_EQ(Focused(), "btn_VehiclePrev");
  Pad("a");
  Pad("dpleft");
  EXPECT_EQ(PlayerPrefs::GetInt(kSelectedCar), 1);
  Pad("dpright");
  Pad("dpdown");
  EXPECT_EQ(Focused(), "btn_VehiclePlay");
  Pad("a");
  ASSERT_TRUE(ReachScene("GamePlay"));
}

TEST_F(PadMenuPathTest, MenuMusicWaitsWhileTheGameIsAway) {
  Open("MainMenu");
  ASSERT_NE(SoundBase::Instance, nullptr);
  AudioSource* music = SoundBase::Instance->audio();
  ASSERT_TRUE(music->isPlaying());
  engine.SendApplicationFocus(false);
  EXPECT_FALSE(music->isPlaying());
  engine.SendApplicationPause(true);
  engine.SendApplicationFocus(true);
  EXPECT_FALSE(music->isPlaying()) << "still in the background";
  engine.SendApplicationPause(false);
  EXPECT_TRUE(music->isPlaying());
}

}  // namespace
