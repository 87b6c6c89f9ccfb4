#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/RunTrace.h"

namespace {

// How far a median or a percentile may stand from the exact one: half a histogram bin.
constexpr double kBinShare = 0.0007;

// Frames that load a scene are kept apart: a load is slow by nature, a plain frame is not.
TEST(RunTraceTest, FiguresKeepSceneLoadsApartFromPlainFrames) {
  struct Case {
    const char* what;
    std::vector<double> ms;
    std::vector<bool> loads;
    double median, p99, max, slowestLoad;
    long long slow, slowestFrame;
  } cases[] = {
      {"no frames", {}, {}, 0, 0, 0, 0, 0, 0},
      {"a slow load", {300, 2, 4, 3}, {true, false, false, false}, 3, 4, 4, 300, 0, 3},
      {"slow plain frames",
       {2, 51, 2, 80, 2},
       {false, false, false, false, false},
       2,
       80,
       80,
       0,
       2,
       4},
      {"exactly at the limit is not slow", {50, 50}, {false, false}, 50, 50, 50, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app::FrameTally tally;
    for (std::size_t i = 0; i < c.ms.size(); ++i) tally.Add(c.ms[i], c.loads[i]);
    const app::FrameFigures f = tally.Figures();
    EXPECT_EQ(f.frames, static_cast<long long>(c.ms.size()));
    EXPECT_NEAR(f.medianMs, c.median, c.median * kBinShare);
    EXPECT_NEAR(f.p99Ms, c.p99, c.p99 * kBinShare);
    EXPECT_DOUBLE_EQ(f.maxMs, c.max);
    EXPECT_DOUBLE_EQ(f.slowestLoadMs, c.slowestLoad);
    EXPECT_EQ(f.slowFrames, c.slow);
    EXPECT_EQ(f.slowestFrame, c.slowestFrame);
    EXPECT_EQ(f.slowest.size(), static_cast<std::size_t>(c.slow));
  }
}

// The median and the 99th percentile of many frames, of times spread over five decades, stay
// within half a bin of the exact ones; the slow frames listed are the first twenty.
TEST(RunTraceTest, FiguresOfALongRunStayCloseToTheExactOnes) {
  app::FrameTally tally;
  std::vector<double> ms;
  for (int i = 0; i < 100000; ++i) {
    const double t = 0.01 * std::pow(10.0, 5.0 * ((i * 7919) % 100000) / 100000.0);
    ms.push_back(t);
    tally.Add(t, false);
  }
  std::sort(ms.begin(), ms.end());
  const app::FrameFigures f = tally.Figures();
  const double median = ms[static_cast<std::size_t>(0.5 * 99999 + 0.5)];
  const double p99 = ms[static_cast<std::size_t>(0.99 * 99999 + 0.5)];
  EXPECT_NEAR(f.medianMs, median, median * kBinShare);
  EXPECT_NEAR(f.p99Ms, p99, p99 * kBinShare);
  EXPECT_DOUBLE_EQ(f.maxMs, ms.back());
  EXPECT_EQ(f.slowest.size(), 20u);
  EXPECT_GT(f.slowFrames, 20);
}

}  // namespace
