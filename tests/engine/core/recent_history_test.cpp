#include <gtest/gtest.h>

#include <vector>

#include "engine/core/RecentHistory.h"

namespace {

// A recording twin's history: whole while short, the latest entries once long, and never more
// room than its limit however many calls come.
TEST(RecentHistoryTest, KeepsTheLatestWithinItsLimit) {
  struct Case {
    int calls;
    std::size_t size;  // entries held after the calls
    int first;         // the oldest entry held
  } cases[] = {
      {0, 0, 0}, {5, 5, 0}, {8, 8, 0}, {9, 5, 4}, {12, 8, 4}, {13, 5, 8}, {1000, 8, 992},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls);
    std::vector<int> history;
    for (int i = 0; i < c.calls; ++i) engine::AppendRecent(history, i, 8);
    ASSERT_EQ(history.size(), c.size);
    if (c.size == 0) continue;
    EXPECT_EQ(history.front(), c.first);
    EXPECT_EQ(history.back(), c.calls - 1);
    EXPECT_LE(history.capacity(), 8u);
  }
}

}  // namespace
