// The level screen's arithmetic: where the column stands for a level and which level a
// column height centres, one frame of dragging, coasting and snapping, the badges a rank
// earns, the score text and full-score star, and the heading of each game type.
#pragma once

#include <span>
#include <string>

namespace game {

inline constexpr int kLevelsPerGameType = 30;
inline constexpr float kLevelSpacing = 400.0f;  // canvas units between two level buttons
// Below this speed (canvas units a frame) a coasting column snaps.
inline constexpr float kSnapSpeed = 10.0f;
inline constexpr float kCoastDecay = 0.95f;

// The column height that centres level n.
float ColumnHeightFor(int level);
// The level a column height centres: 1 - trunc((trunc(y) - 300) / 400).
int CentredLevel(float columnHeight);
// Kept between the last level's height and level 1's (0).
float ClampColumnHeight(float columnHeight, int totalLevels);

// Highest level whose rank is not 0 (ranks[i] is level i + 1); 0 when none.
int HighestOpenLevel(std::span<const int> ranks);
// Badges a stored rank earns: 3 for first place, 2 for second, 1 for third, else none.
int EarnedBadges(int rank);
// "best/maximum" once a maximum is stored, else "0".
std::string ScoreText(int best, int maximum);
bool ShowsFullScoreStar(int best, int maximum);
// The column child the fresh-level unlock opens: any level of 30 or more is level 30.
int FreshLevelButtonIndex(int freshLevel);
// "Select Rally Race Level" and the others; empty outside 1..4.
std::string LevelHeading(int gameType);

// The column's drag state and one frame of it.
struct ColumnScroll {
  int isTouched = 0;
  float prevX = 0.0f;  // pointer height at the previous frame, canvas units
  float scrollSpeed = 0.0f;
  int centerFlag = 0;  // 1 once the finger moved the column, until a snap starts
  float height = 0.0f;
};
struct PointerFrame {
  bool down = false;  // pressed this frame
  bool up = false;    // lifted this frame
  float y = 0.0f;     // canvas units
  bool blocked = false;  // the unlock replay runs
};
// Runs one frame; dummyHeight is where the snap motion holds the column. Returns true when a
// snap starts: the caller moves the column from its height to the centred level's.
bool ScrollColumn(ColumnScroll& s, const PointerFrame& pointer, float dummyHeight,
                  int totalLevels);

}  // namespace game
