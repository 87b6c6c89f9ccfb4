// The music a bank holds: only the track of the stored level, following the level when the
// player picks another after it was prepared, and the menu loop let go for a race and made
// again for the menus.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "game/content/SoundClips.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundBase.h"

using namespace engine;
using namespace game;

namespace {

TEST(MusicTest, TheBankHoldsTheTrackOfTheStoredLevelAndTheMenuLoopOnlyOutsideARace) {
  Engine engine;
  SoundBase bank;
  FillSoundBank(bank);
  EXPECT_FALSE(bank.menuMusic) << "made only when a menu plays it";
  FillMenuMusic(bank);
  ASSERT_TRUE(bank.menuMusic);
  EXPECT_EQ(bank.menuMusic.name(), "menuMusic");
  const int menuFrames = bank.menuMusic.samples();

  struct Case {
    int preparedFor, racedOn;
    const char* track;
  };
  // The level screen prepares the stored level's track; the player may then pick another.
  for (const Case& c :
       {Case{1, 1, "raceMusic2"}, Case{1, 2, "raceMusic3"}, Case{3, 3, "raceMusic1"}}) {
    PlayerPrefs::SetInt(kSelectedLevel, c.preparedFor);
    PrepareRaceMusic();
    PlayerPrefs::SetInt(kSelectedLevel, c.racedOn);
    FillRaceMusic(bank);
    EXPECT_EQ(bank.raceMusic.name(), c.track) << "level " << c.racedOn;
    EXPECT_FALSE(bank.menuMusic) << "let go for the race";
  }
  // A bank made after the track is ready gets it at once.
  SoundBase later;
  FillSoundBank(later);
  EXPECT_EQ(later.raceMusic, bank.raceMusic);

  FillMenuMusic(bank);
  EXPECT_EQ(bank.menuMusic.name(), "menuMusic");
  EXPECT_EQ(bank.menuMusic.samples(), menuFrames) << "the same loop, made again";
}

}  // namespace
