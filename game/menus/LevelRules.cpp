/*
 * Holds the level screen's rules as plain functions that touch neither scene nor store, so callers
 * pass values in and apply the results. Heights run downwards from 0 for level 1, by 400 a level.
 * ScrollColumn keeps its state in the caller's ColumnScroll between frames.
 */
#include "game/menus/LevelRules.h"

#include <cmath>

#include "game/state/PrefKeys.h"

namespace game {

// Level 1 gives 0 and level 3 gives -800.
float ColumnHeightFor(int level) {
  return kLevelSpacing - kLevelSpacing * static_cast<float>(level);
}

// The switch comes 100 units past a level's own height: -99 still gives level 1, -100 gives level
// 2 and -500 gives level 3.
int CentredLevel(float columnHeight) {
  // Integer division truncates toward zero, as the rule wants.
  return 1 - (static_cast<int>(columnHeight) - 300) / 400;
}

float ClampColumnHeight(float columnHeight, int totalLevels) {
  if (columnHeight > 0.0f) return 0.0f;
  const float lowest = ColumnHeightFor(totalLevels);
  return columnHeight < lowest ? lowest : columnHeight;
}

// Gaps do not stop the search: open levels 1 and 3 with 2 locked give 3.
int HighestOpenLevel(std::span<const int> ranks) {
  int highest = 0;
  for (size_t i = 0; i < ranks.size(); ++i)
    if (ranks[i] != kRankLocked) highest = static_cast<int>(i) + 1;
  return highest;
}

int EarnedBadges(int rank) {
  return rank >= 1 && rank <= 3 ? 4 - rank : 0;
}

std::string ScoreText(int best, int maximum) {
  return maximum > 0 ? std::to_string(best) + "/" + std::to_string(maximum) : "0";
}

bool ShowsFullScoreStar(int best, int maximum) {
  return maximum >= 1 && best >= maximum;
}

// Level 5 gives 4, and 0 gives -1, which the caller must reject.
int FreshLevelButtonIndex(int freshLevel) {
  return freshLevel < kLevelsPerGameType ? freshLevel - 1 : kLevelsPerGameType - 1;
}

std::string LevelHeading(int gameType) {
  switch (gameType) {
    case kGameTypeRally: return "Select Rally Race Level";
    case kGameTypeKnockOut: return "Select Knock-Out Race Level";
    case kGameTypeCopPursuit: return "Select Cop Pursuit Level";
    case kGameTypeSmashAndCrash: return "Select Smash & Crash Level";
    default: return "";
  }
}

bool ScrollColumn(ColumnScroll& s, const PointerFrame& pointer, float dummyHeight,
                  int totalLevels) {
  if (pointer.down) {
    // Taking the pointer as the previous height makes the first frame's speed 0, so the column
    // does not jump to the finger.
    s.isTouched = 1;
    s.prevX = pointer.y;
  }
  if (pointer.up) s.isTouched = 0;

  if (pointer.blocked) {
    s.isTouched = 0;
    s.scrollSpeed = 0.0f;
  } else if (s.isTouched) {
    s.scrollSpeed = pointer.y - s.prevX;
    s.prevX = pointer.y;
    s.centerFlag = 1;
  }

  bool snap = false;
  if (!s.isTouched) {
    // Decay is per frame: a release at speed 30 falls below 10, and snaps, on the 22nd frame.
    s.scrollSpeed *= kCoastDecay;
    if (s.scrollSpeed != 0.0f && std::fabs(s.scrollSpeed) < kSnapSpeed) {
      snap = true;
      s.scrollSpeed = 0.0f;
      s.centerFlag = 0;
    }
  }
  // A snap starts from where the column stands; until then the column follows the motion.
  if (s.centerFlag == 0 && !snap) s.height = dummyHeight;
  if (!s.isTouched && s.scrollSpeed == 0.0f && s.centerFlag == 1) {
    // A touch that did not move the column.
    snap = true;
    // From the next frame the column follows dummyHeight, so the caller must place the motion at
    // the column's height when it gets true.
    s.centerFlag = 0;
  }
  s.height += s.scrollSpeed;
  const float lowest = ColumnHeightFor(totalLevels);
  // Also holds a snap's overshoot within the ends. Zero speed lets a coasting column snap on the
  // next frame.
  if (s.height > 0.0f || s.height < lowest) {
    s.height = ClampColumnHeight(s.height, totalLevels);
    s.scrollSpeed = 0.0f;
  }
  return snap;
}

}  // namespace game
