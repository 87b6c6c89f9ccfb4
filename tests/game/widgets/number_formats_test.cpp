/*
 * Tables of inputs and expected results for the number read-outs: padded counters, ordinal
 * suffixes, the race clock, the speedometer and the fuel gauge. The functions are called directly,
 * with no engine or scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/widgets/FuelBar.h"
#include "game/widgets/NumberFormats.h"

using namespace engine;

using namespace game;

// The zeros depend on the count of digits, and the signed number follows them: -5 has one digit,
// so it gets three zeros and reads 000-5, one character wider than 0005. Numbers too long for the
// width are shown whole.
TEST(NumberFormats, ZeroPaddedCountersByMagnitude) {
  struct Case {
    int n;
    const char* four;
    const char* six;
  } cases[] = {
      {0, "0000", "000000"},         {7, "0007", "000007"},           {9, "0009", "000009"},
      {10, "0010", "000010"},        {123, "0123", "000123"},         {999, "0999", "000999"},
      {1000, "1000", "001000"},      {9999, "9999", "009999"},        {10000, "10000", "010000"},
      {99999, "99999", "099999"},    {100000, "100000", "100000"},    {-5, "000-5", "00000-5"},
      {-9, "000-9", "00000-9"},      {-10, "00-10", "0000-10"},       {-999, "0-999", "000-999"},
      {-10000, "-10000", "0-10000"}, {-100000, "-100000", "-100000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stringIn00xFormat(c.n), c.four) << c.n;
    EXPECT_EQ(stringIn00xxxFormat(c.n), c.six) << c.n;
  }
}

TEST(NumberFormats, OrdinalSuffixes) {
  struct Case {
    int rank;
    const char* suffix;
  } cases[] = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},  {10, "th"},
               {11, "th"}, {12, "th"}, {13, "th"}, {21, "st"}, {22, "nd"},
               {23, "rd"}, {31, "st"}, {33, "rd"}, {41, "th"}, {0, "th"}};
  for (const Case& c : cases) EXPECT_EQ(OrdinalSuffix(c.rank), c.suffix) << c.rank;
}

// Tenths are cut, not rounded: 9.99 shows 90 in the last field and does not turn into 10 seconds.
TEST(NumberFormats, RaceClockShowsMinutesSecondsAndTenths) {
  struct Case {
    float seconds;
    const char* shown;
  } cases[] = {{0.0f, "00.00.00"},   {9.99f, "00.09.90"},  {75.5f, "01.15.50"},
               {599.9f, "09.59.90"}, {600.0f, "10.00.00"}, {300.0f, "05.00.00"}};
  for (const Case& c : cases) EXPECT_EQ(RaceTimeText(c.seconds), c.shown) << c.seconds;
}

TEST(NumberFormats, SpeedometerAndFuelGauge) {
  // The factor is 90: 2.0 gives 180, and 1.234 gives 111.06, shown as 111.
  EXPECT_EQ(SpeedReadout(2.0f), 180);
  EXPECT_EQ(SpeedReadout(1.234f), 111);
  struct Case {
    float fuel;
    float fill;
  } cases[] = {{105.0f, 1.0f}, {100.0f, 1.0f}, {99.9f, 0.9f}, {10.0f, 0.1f}, {9.9f, 0.0f}};
  // The gauge falls in whole tenths, rounded down, so 99.9 already shows 0.9 and 9.9 shows empty;
  // fuel above 100 still shows just full.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(FuelFill(c.fuel), c.fill) << c.fuel;
}
