// The level screen's arithmetic: centring, the column's drag, coast and snap, and the
// button's score, star and badges.
#include <gtest/gtest.h>

#include <vector>

#include "game/menus/LevelRules.h"

using namespace game;

TEST(LevelRulesTest, ColumnHeightsAndTheLevelTheyCentre) {
  EXPECT_EQ(ColumnHeightFor(1), 0.0f);
  EXPECT_EQ(ColumnHeightFor(5), -1600.0f);
  struct Case {
    float height;
    int level;
  };
  // Level n holds from 100 units past it toward n + 1 to 300 units back toward n - 1.
  const Case cases[] = {{0, 1},       {-99, 1},     {-100, 2},    {299, 1},
                        {-1600, 5},   {-1699, 5},   {-1700, 6},   {-1301, 5},
                        {-11600, 30}, {-11699.5f, 30}};
  for (const Case& c : cases) EXPECT_EQ(CentredLevel(c.height), c.level) << c.height;
}

TEST(LevelRulesTest, ButtonLooksFromStoredValues) {
  EXPECT_EQ(HighestOpenLevel(std::vector<int>(30, 0)), 0);
  std::vector<int> ranks(30, 0);
  ranks[0] = 1;
  ranks[1] = 3;
  ranks[2] = -1;
  EXPECT_EQ(HighestOpenLevel(ranks), 3);
  EXPECT_EQ(EarnedBadges(1), 3);
  EXPECT_EQ(EarnedBadges(2), 2);
  EXPECT_EQ(EarnedBadges(3), 1);
  EXPECT_EQ(EarnedBadges(-1), 0);
  EXPECT_EQ(ScoreText(40, 40), "40/40");
  EXPECT_EQ(ScoreText(12, 0), "0");
  EXPECT_TRUE(ShowsFullScoreStar(40, 40));
  EXPECT_FALSE(ShowsFullScoreStar(39, 40));
  EXPECT_FALSE(ShowsFullScoreStar(0, 0));
  EXPECT_EQ(FreshLevelButtonIndex(5), 4);
  EXPECT_EQ(FreshLevelButtonIndex(31), 29);
  EXPECT_EQ(LevelHeading(4), "Select Smash & Crash Level");
  EXPECT_EQ(LevelHeading(0), "");
}

namespace {

// Frames of the column with the pointer at heights ys (canvas units): down on the first,
// up on the last; then frames without touch until it snaps or `coast` frames pass.
struct Drag {
  ColumnScroll s;
  int snaps = 0;
  int coastFrames = 0;
  void Run(const std::vector<float>& ys, int coast = 200) {
    for (size_t i = 0; i < ys.size(); ++i) {
      PointerFrame p{.down = i == 0, .up = i + 1 == ys.size(), .y = ys[i]};
      snaps += ScrollColumn(s, p, s.height, 30);
    }
    for (coastFrames = 0; coastFrames < coast && snaps == 0; ++coastFrames)
      snaps += ScrollColumn(s, PointerFrame{}, s.height, 30);
  }
};

}  // namespace

TEST(LevelRulesTest, AFlickCoastsAboveTheSnapSpeedAndSnapsBelowIt) {
  Drag flick;
  flick.s.height = -4000;
  flick.Run({100, 140, 180, 220});  // 40 a frame when lifted
  // 40 decays by 0.95 a frame from the lift on, 28 frames until it falls below 10; the
  // column travels 80 with the finger and about 570 coasting.
  EXPECT_EQ(flick.snaps, 1);
  EXPECT_EQ(flick.coastFrames, 27);
  EXPECT_NEAR(flick.s.height, -4000 + 80 + 569.8, 0.5);
  EXPECT_EQ(flick.s.scrollSpeed, 0.0f);
  EXPECT_EQ(flick.s.centerFlag, 0);

  // A touch that does not move the column snaps once it is lifted.
  Drag tap;
  tap.s.height = -1650;
  tap.Run({300, 300});
  EXPECT_EQ(tap.snaps, 1);
  EXPECT_EQ(tap.s.height, -1650.0f);
}

TEST(LevelRulesTest, DraggingStopsAtLevelOneAndAtTheLastLevel) {
  Drag up;
  up.s.height = -200;
  up.Run({0, 300, 600}, 0);
  EXPECT_EQ(up.s.height, 0.0f);
  EXPECT_EQ(up.s.scrollSpeed, 0.0f);

  Drag down;
  down.s.height = -11500;
  down.Run({600, 300, 0}, 0);
  EXPECT_EQ(down.s.height, ColumnHeightFor(30));

  // While the unlock replays, a finger moves nothing.
  ColumnScroll s{.height = -800};
  ScrollColumn(s, {.down = true, .y = 100, .blocked = true}, -800, 30);
  ScrollColumn(s, {.y = 400, .blocked = true}, -800, 30);
  EXPECT_EQ(s.height, -800.0f);
  EXPECT_EQ(s.isTouched, 0);
}
