// The number formats of the interface: zero-padded counters, rank suffixes, the race clock
// and the speedometer. Pure functions; the counters and labels call them.
#pragma once

#include <string>

namespace game {

// Four digits: 7 -> "0007", 123 -> "0123"; the minus sign counts as a digit (-5 -> "000-5").
std::string stringIn00xFormat(int n);
// Six digits the same way: 7 -> "000007".
std::string stringIn00xxxFormat(int n);
// "st", "nd", "rd" for 1, 2, 3, 21, 22, 23, 31, 32, 33; "th" for every other rank.
std::string OrdinalSuffix(int rank);
// MM.SS.T0 from seconds: 75.5 -> "01.15.50", 600 -> "10.00.00".
std::string RaceTimeText(float gameTime);
// The speedometer reading of a forward speed in units per frame.
int SpeedReadout(float forwardSpeed);

}  // namespace game
