#include <gtest/gtest.h>

#include <vector>

#include "app/RunTrace.h"

namespace {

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
    const app::FrameFigures f = app::Figures(c.ms, c.loads);
    EXPECT_EQ(f.frames, static_cast<long long>(c.ms.size()));
    EXPECT_DOUBLE_EQ(f.medianMs, c.median);
    EXPECT_DOUBLE_EQ(f.p99Ms, c.p99);
    EXPECT_DOUBLE_EQ(f.maxMs, c.max);
    EXPECT_DOUBLE_EQ(f.slowestLoadMs, c.slowestLoad);
    EXPECT_EQ(f.slowFrames, c.slow);
    EXPECT_EQ(f.slowestFrame, c.slowestFrame);
    EXPECT_EQ(f.slowest.size(), static_cast<std::size_t>(c.slow));
  }
}

}  // namespace
