/*
 * Turns numbers into interface text; the two counter formats share Padded and differ only in their
 * prefix lists.
 */
#include "game/widgets/NumberFormats.h"

#include <cmath>

namespace game {

namespace {

// The first bound n lies within (−bound .. bound) picks the prefix of the same index.
std::string Padded(int n, std::initializer_list<const char*> prefixes) {
  int bound = 9;
  for (const char* prefix : prefixes) {
    if (n >= -bound && n <= bound) return prefix + std::to_string(n);
    // Bounds run 9, 99, 999: 123 passes the first two and takes the third prefix. Numbers beyond
    // the last bound come out unpadded.
    bound = bound * 10 + 9;
  }
  return std::to_string(n);
}

}  // namespace

std::string stringIn00xFormat(int n) {
  return Padded(n, {"000", "00", "0"});
}

std::string stringIn00xxxFormat(int n) {
  return Padded(n, {"00000", "0000", "000", "00", "0"});
}

std::string OrdinalSuffix(int rank) {
  switch (rank) {
    case 1:
    case 21:
    case 31:
      return "st";
    case 2:
    case 22:
    case 32:
      return "nd";
    case 3:
    case 23:
    case 33:
      return "rd";
    default:
      return "th";
  }
}

std::string RaceTimeText(float gameTime) {
  const int s = static_cast<int>(gameTime);
  const int minutes = s / 60;
  const int seconds = s % 60;
  // For 75.58, 7558 % 100 is 58, and dividing by 10 leaves 5; the last digit shown is a fixed
  // zero.
  const int tenths = (static_cast<int>(gameTime * 100.0f) % 100) / 10;
  // 599 seconds is 9:59, the last time with a one-digit minute.
  const std::string mm = (s <= 599 ? "0" : "") + std::to_string(minutes);
  const std::string ss = (seconds <= 9 ? "0" : "") + std::to_string(seconds);
  return mm + "." + ss + "." + std::to_string(tenths) + "0";
}

int SpeedReadout(float forwardSpeed) {
  // Truncates toward zero: 0.5 reads 45.
  return static_cast<int>(forwardSpeed * 0.5f * 180.0f);
}

}  // namespace game
