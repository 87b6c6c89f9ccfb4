// The level screen as the game builds it: the buttons' looks from the stored progress, the
// replay of a fresh unlock and the buttons blocked while it runs.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ui/MenuPictures.h"
#include "game/menus/ButtonResponder.h"
#include "game/menus/ButtonResponderLevels.h"
#include "game/menus/LevelsManager.h"
#include "game/scenes/Scenes.h"
#include "game/state/PrefKeys.h"

using namespace engine;
using namespace game;

namespace {

// Loads the level screen from progress written to the store, then reads its buttons, column and
// keys back. A test writes its keys first and calls Open afterwards, because the looks are built
// from the store as the scene loads. Run then advances frames, so a test can stop partway through
// an unlock replay and look at the state between its stages.
class LevelSelectionTest : public ::testing::Test {
 protected:
  // A failed ASSERT leaves Open but not the calling test. Open may be called again on the same
  // engine: it takes audio and levels afresh, and the store keeps what earlier calls wrote. The
  // recording device goes in before the load so that sounds from the first frame on are counted.
  void Open(int gameType) {
    std::string error;
    ASSERT_TRUE(RegisterScenes(engine.scenes, std::string(SKIDWAVE_SOURCE_DIR) + "/data", error))
        << error;
    audio = &static_cast<RecordingAudioDevice&>(
        UseAudioDevice(engine, std::make_shared<RecordingAudioDevice>()));
    PlayerPrefs::SetInt(kGameType, gameType);
    ASSERT_TRUE(engine.scenes.LoadSceneNow("LevelSelection"));
    engine.StepFixed();
    levels = LevelsManager::agent;
    ASSERT_NE(levels, nullptr);
  }
  // Looks the button up by name on every call, so a result never outlives a scene change; null
  // when the object or its component is absent.
  ButtonResponderLevels* Button(int level) {
    GameObject* object = engine.world.Find("LevelButton_" + std::to_string(level));
    return object ? object->GetComponent<ButtonResponderLevels>() : nullptr;
  }
  // Adds one for each slot whose sprite is one of the three place badges; a slot with any other
  // picture adds nothing.
  int Badges(int level) {
    int shown = 0;
    for (Image* slot : Button(level)->badgeIcons)
      for (int place = 1; place <= 3; ++place) shown += slot->sprite == BadgeSprite(place);
    return shown;
  }
  // Counts 60 frames to the second. The added half rounds to the nearest frame, so a product that
  // lands just under a whole number loses none: 2.6 s gives 156 frames.
  void Run(double seconds) { engine.RunFrames(static_cast<long long>(seconds * 60 + 0.5)); }

  Engine engine;
  RecordingAudioDevice* audio = nullptr;
  LevelsManager* levels = nullptr;
};

// One store serves every pass, yet each is a first visit, since the rank key includes the game
// type.
TEST_F(LevelSelectionTest, FirstVisitOfEachGameTypeOpensLevelOneOnly) {
  for (int gameType = kGameTypeRally; gameType <= kGameTypeSmashAndCrash; ++gameType) {
    SCOPED_TRACE(gameType);
    Open(gameType);
    EXPECT_EQ(PlayerPrefs::GetInt(RankKey(gameType, 1)), kRankUnlocked);
    EXPECT_EQ(Button(1)->islevelUnlocked, 1);
    EXPECT_EQ(Button(2)->islevelUnlocked, 0);
    EXPECT_EQ(Button(2)->mapIcon->sprite, LockSprite());
    EXPECT_EQ(Button(30)->islevelUnlocked, 0);
    EXPECT_EQ(levels->columnHeight(), 0.0f);
    EXPECT_EQ(levels->heading->text, LevelHeading(gameType));
  }
}

// Rank 2 earns two badges and rank 1 three, while -1 marks a level open but not finished. Level 3
// has no stored maximum, so its label is a bare 0. With level 3 the highest open one, the column
// sits two steps of 400 down, at -800.
TEST_F(LevelSelectionTest, BadgesScoresAndTheFullScoreStarFollowTheStore) {
  PlayerPrefs::SetInt("HPLevelRank1", 2);
  PlayerPrefs::SetInt("HPLevelRank2", 1);
  PlayerPrefs::SetInt("HPLevelRank3", -1);
  PlayerPrefs::SetInt("maximumScore1", 40);
  PlayerPrefs::SetInt("hpFinalScore1", 39);
  PlayerPrefs::SetInt("maximumScore2", 40);
  PlayerPrefs::SetInt("hpFinalScore2", 40);
  Open(kGameTypeCopPursuit);
  EXPECT_EQ(Badges(1), 2);
  EXPECT_EQ(Button(1)->scoreLabel->text, "39/40");
  EXPECT_FALSE(Button(1)->fullScoreStar->activeSelf());
  EXPECT_EQ(Badges(2), 3);
  EXPECT_EQ(Button(2)->scoreLabel->text, "40/40");
  EXPECT_TRUE(Button(2)->fullScoreStar->activeSelf());
  EXPECT_EQ(Badges(3), 0);
  EXPECT_EQ(Button(3)->scoreLabel->text, "0");
  // The column opens on the highest open level.
  EXPECT_EQ(levels->columnHeight(), -800.0f);
}

// The column starts on level 4, at -1200, and must end on level 5, at -1600. Level 5 is already
// open in the store, but its button stays locked until the replay reaches it. The fresh-level key
// is read midway too, because it has to survive the badge stage and be cleared only by the unlock.
TEST_F(LevelSelectionTest, AfterLevelFourTheScreenReplaysScrollsAndUnlocksLevelFive) {
  PlayerPrefs::SetInt("LevelRank4", 1);
  PlayerPrefs::SetInt("LevelRank5", -1);
  PlayerPrefs::SetInt("finalScore4", 12);
  PlayerPrefs::SetInt("maximumScore4", 12);
  PlayerPrefs::SetInt(kSelectedLevel, 4);
  PlayerPrefs::SetInt(kFreshLevelUnlocked, 5);
  Open(kGameTypeRally);
  EXPECT_EQ(levels->columnHeight(), -1200.0f);
  EXPECT_EQ(levels->animationFlag, LevelsManager::kUnlocking);
  EXPECT_EQ(Button(5)->islevelUnlocked, 0);
  // The main-menu button and the level buttons ignore touches meanwhile.
  Run(0.5);
  EXPECT_FALSE(engine.world.Find("MenuButton_2")->GetComponent<ButtonResponder>()->isEnabled);
  EXPECT_FALSE(Button(3)->isEnabled);

  Run(3.0);  // badges, the count to 12 and the star
  EXPECT_EQ(Badges(4), 3);
  EXPECT_EQ(Button(4)->scoreLabel->text, "12/12");
  EXPECT_TRUE(Button(4)->fullScoreStar->activeSelf());
  EXPECT_EQ(audio->CountPlays("badgeHit"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt(kFreshLevelUnlocked), 5);

  Run(2.6);  // a second's pause, then 1.5 s of scrolling
  EXPECT_EQ(levels->columnHeight(), -1600.0f);
  EXPECT_EQ(Button(5)->islevelUnlocked, 1);
  EXPECT_EQ(levels->animationFlag, LevelsManager::kIdle);
  EXPECT_EQ(PlayerPrefs::GetInt(kFreshLevelUnlocked), 0);
  EXPECT_EQ(audio->CountPlays("unlockLevel"), 1);
  EXPECT_TRUE(engine.world.Find("MenuButton_2")->GetComponent<ButtonResponder>()->isEnabled);
}

// Fresh level 31 lies past the last button, so button 30 is the one that opens and the column
// stays at -11600.
TEST_F(LevelSelectionTest, AfterLevelThirtyTheColumnStopsAtItsEndAndLevelThirtyReopens) {
  PlayerPrefs::SetInt("SCLevelRank30", 3);
  PlayerPrefs::SetInt(kSelectedLevel, 30);
  PlayerPrefs::SetInt(kFreshLevelUnlocked, 31);
  Open(kGameTypeSmashAndCrash);
  EXPECT_EQ(levels->animationFlag, LevelsManager::kUnlocking);
  Run(6.0);
  EXPECT_EQ(levels->columnHeight(), ColumnHeightFor(30));
  EXPECT_EQ(Button(30)->islevelUnlocked, 1);
  EXPECT_EQ(Badges(30), 1);
  EXPECT_EQ(levels->animationFlag, LevelsManager::kIdle);
  EXPECT_EQ(PlayerPrefs::GetInt(kFreshLevelUnlocked), 0);
}

// The selected and fresh level keys carry no game type, unlike the rank keys, which is how one
// mode's unlock reaches another.
TEST_F(LevelSelectionTest, AFreshLevelIsShownByAnotherGameTypeOnlyWhereItsLevelBeforeIsOpen) {
  // Rally unlocked level 3; Knock-Out has level 2 open: it replays and opens its level 3 for
  // this visit, without storing its rank.
  PlayerPrefs::SetInt("CheckpointLevelRank2", -1);
  PlayerPrefs::SetInt(kSelectedLevel, 2);
  PlayerPrefs::SetInt(kFreshLevelUnlocked, 3);
  Open(kGameTypeKnockOut);
  Run(5.0);
  EXPECT_EQ(Button(3)->islevelUnlocked, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("CheckpointLevelRank3"), kRankLocked);
  EXPECT_EQ(PlayerPrefs::GetInt(kFreshLevelUnlocked), 0);
}

// Level 6 has no rank in this mode, so no replay starts and the key keeps its 7.
TEST_F(LevelSelectionTest, AFreshLevelWaitsWhereTheLevelBeforeIsLocked) {
  PlayerPrefs::SetInt(kSelectedLevel, 6);
  PlayerPrefs::SetInt(kFreshLevelUnlocked, 7);
  Open(kGameTypeCopPursuit);
  Run(6.0);
  EXPECT_EQ(levels->animationFlag, LevelsManager::kIdle);
  EXPECT_EQ(Button(7)->islevelUnlocked, 0);
  EXPECT_EQ(PlayerPrefs::GetInt(kFreshLevelUnlocked), 7);
}

// The locked tap comes first, while the selected level is still 0, so a stray write would show.
// The tap on level 1 leaves the screen and therefore has to be last.
TEST_F(LevelSelectionTest, TappingALockedLevelShowsTheNoticeAndStoresNothing) {
  Open(kGameTypeRally);
  Button(2)->respondToButtonClick();
  engine.StepFixed();
  EXPECT_NE(engine.world.Find("LockedNotice"), nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt(kSelectedLevel), 0);
  Button(1)->respondToButtonClick();
  engine.StepFixed();
  EXPECT_EQ(PlayerPrefs::GetInt(kSelectedLevel), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("LastLevelPlayed_GT_1"), 1);
  EXPECT_EQ(engine.scenes.GetActiveScene().name, "VehicleSelection");
}

}  // namespace
