/*
 * Pins the exact text of the keys under which progress is stored. Built keys and the prefixes of
 * each game type are compared with literal strings, because a changed prefix or number format
 * would leave values saved under the old key unfound. The last test checks that a game type
 * outside 1 to 4 throws instead of yielding a key.
 */
#include "game/state/PrefKeys.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

using namespace game;

namespace game {
namespace {

// Numbers are written without padding, and an underscore parts two of them; without it the pairs
// 1, 11 and 11, 1 would give the same key. The underscore in themeStatus_1 belongs to the prefix.
TEST(PrefKeysTest, KeysArePrefixPlusDecimalNumbers) {
  const struct {
    std::string key;
    const char* expected;
  } cases[] = {
      {Key(kPaintStatusPrefix, 3, 5), "paintStatus3_5"},
      {Key(kTyreStatusPrefix, 8, 1), "tyreStatus8_1"},
      {Key(kPaintStatusPrefix, 12, 10), "paintStatus12_10"},
      {Key(kVehicleStatusPrefix, 1), "vehicleStatus1"},
      {Key(kMaximumScorePrefix, 30), "maximumScore30"},
      {Key(kLastLevelPlayedPrefix, 4), "LastLevelPlayed_GT_4"},
      {Key(kThemeStatusPrefix, 1), "themeStatus_1"},
      {RankKey(kGameTypeRally, 31), "LevelRank31"},
      {FinalScoreKey(kGameTypeSmashAndCrash, 7), "scFinalScore7"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.key, c.expected);
}

TEST(PrefKeysTest, EachGameTypeHasItsOwnKeyFamilies) {
  const struct {
    int gameType;
    const char* rank;
    const char* finalScore;
  } cases[] = {
      {kGameTypeRally, "LevelRank", "finalScore"},
      {kGameTypeKnockOut, "CheckpointLevelRank", "checkpointFinalScore"},
      {kGameTypeCopPursuit, "HPLevelRank", "hpFinalScore"},
      {kGameTypeSmashAndCrash, "SCLevelRank", "scFinalScore"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gameType);
    EXPECT_STREQ(RankKeyPrefix(c.gameType), c.rank);
    EXPECT_STREQ(FinalScoreKeyPrefix(c.gameType), c.finalScore);
    EXPECT_EQ(RankKey(c.gameType, 9), std::string(c.rank) + "9");
  }
}

TEST(PrefKeysTest, AGameTypeOutsideOneToFourIsAnError) {
  for (int gameType : {0, 5, -1}) {
    SCOPED_TRACE(gameType);
    EXPECT_THROW(FinalScoreKeyPrefix(gameType), std::out_of_range);
    EXPECT_THROW(RankKey(gameType, 1), std::out_of_range);
    // Caught by hand because the message is checked too: it must name the bad value, as in "game
    // type 5".
    try {
      RankKeyPrefix(gameType);
      ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& error) {
      EXPECT_NE(std::string(error.what()).find("game type " + std::to_string(gameType)),
                std::string::npos)
          << error.what();
    }
  }
}

}  // namespace
}  // namespace game
