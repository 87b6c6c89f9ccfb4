/*
 * Feeds level tables to ParseLevelTable and checks both what it rejects and what it says. A valid
 * table is built in code and spoiled in one place per case, with two small callbacks standing for
 * the known themes and coin groups. The table in the source tree is then parsed for real, and its
 * waypoints are run through the bend functions to see that each map turns both ways.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/race/BendSchedule.h"
#include "game/race/LevelData.h"

using namespace game;

namespace {

// An empty optional marks an unknown theme. The 100000 of "tiny" is there so that a trackLength of
// 4000 gives no lap.
LevelContent Content() {
  return {[](const std::string& theme) -> std::optional<int> {
            if (theme == "coast") return 1200;
            if (theme == "tiny") return 100000;
            return std::nullopt;
          },
          [](const std::string& name) { return name == "coinLine"; }};
}

// Nine waypoints per level, so that erasing one leaves the 8 that the first case expects to see
// reported.
nlohmann::json ValidTable() {
  nlohmann::json levels = nlohmann::json::array();
  for (int i = 1; i <= 30; ++i)
    levels.push_back({{"level", i},
                      {"theme", "coast"},
                      {"trackLength", 4000},
                      {"levelPlayerSpeed", 35},
                      {"smashCount", 5},
                      {"smashColor", 1},
                      {"coinSets", {"coinLine"}},
                      {"waypoints", nlohmann::json::array({{0, 0}, {1, 0}, {2, 1}, {3, 3}, {2, 5},
                                                           {0, 6}, {-2, 5}, {-3, 3}, {-2, 1}})}});
  return {{"levels", levels}};
}

// Array indices start at 0 and levels at 1, so spoiling levels[4] must produce a message about
// level 5.
TEST(LevelDataTest, BadLevelsFailNamingTheLevelAndField) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> spoil;
    const char* expected;
  } cases[] = {
      {"waypoints", [](auto& j) { j["levels"][4]["waypoints"].erase(0); },
       "levels.json: level 5: field 'waypoints' has 8 points"},
      {"track", [](auto& j) { j["levels"][2]["theme"] = "tiny"; },
       "levels.json: level 3: field 'trackLength' 4000 gives no lap"},
      {"missing", [](auto& j) { j["levels"][9].erase("levelPlayerSpeed"); },
       "levels.json: level 10: missing field 'levelPlayerSpeed'"},
      {"theme", [](auto& j) { j["levels"][29]["theme"] = "moon"; },
       "levels.json: level 30: field 'theme' names unknown theme 'moon'"},
      {"count", [](auto& j) { j["levels"].erase(29); }, "levels.json: field 'levels' has 29"},
      {"coins", [](auto& j) { j["levels"][0]["coinSets"][0] = "gold"; },
       "levels.json: level 1: field 'coinSets' names an unknown coin group"},
  };
  for (const Case& c : cases) {
    // A fresh table for each case, so that one fault cannot hide behind another.
    nlohmann::json table = ValidTable();
    c.spoil(table);
    std::string error;
    EXPECT_FALSE(ParseLevelTable(table.dump(), "levels.json", Content(), error)) << c.what;
    // Searching backwards from position 0 can match at the start only, which makes this a prefix
    // test; the rest of the message is free.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.what << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
  }
  std::string error;
  EXPECT_FALSE(ParseLevelTable("{ nope", "levels.json", Content(), error));
  EXPECT_EQ(error.rfind("levels.json: ", 0), 0u);
}

// The shipped table: valid, lengths growing, and every map bending both ways.
TEST(LevelDataTest, ShippedLevelsAreValidAndBendBothWays) {
  std::ifstream in(std::string(SKIDWAVE_SOURCE_DIR) + "/data/levels.json");
  std::stringstream text;
  text << in.rdbuf();
  // Accepts any theme and coin group, so this test judges the table and not the content it names.
  const LevelContent any{[](const std::string&) -> std::optional<int> { return 1200; },
                         [](const std::string&) { return true; }};
  std::string error;
  const auto table = ParseLevelTable(text.str(), "levels.json", any, error);
  ASSERT_TRUE(table) << error;
  EXPECT_NEAR(table->levels.front().trackLength, 4000, 200);
  EXPECT_NEAR(table->levels.back().trackLength, 12000, 500);
  for (const LevelInfo& level : table->levels) {
    const auto& w = level.waypoints;
    const int n = static_cast<int>(w.size());
    bool right = false, left = false;
    // Bends begin at points 1, 5, 9 and so on, and each ends three points later.
    for (int start = 1; start < n; start += 4) {
      // The map is a closed loop, so an end past the last point wraps: with 12 points, start 9
      // ends at 12 - 12 = 0.
      const int end = start + 3 >= n ? start + 3 - n : start + 3;
      // The arrow heads along the segment that leads into the bend.
      const glm::vec2 a = w[start - 1], b = w[start];
      // atan cannot tell opposite directions apart, so the three lines below add 180 when the
      // segment points the other way. From (0, 0) to (-1, 1) it gives -45, and the rise in y turns
      // that into 135.
      float heading = std::atan((b.y - a.y) / (b.x - a.x)) * 57.29578f;
      if (heading < 0 && b.y > a.y) heading += 180;
      if (heading > 0 && b.y < a.y) heading += 180;
      if (heading == 0 && b.x < a.x) heading += 180;
      const bool onRight = WhetherOnRight(heading, a, w[end]);
      // Just the sign is used: above zero marks a right bend, anything else a left one.
      const float bend = SetUpBend(BendAngleFor(w[start], w[end], onRight), 0, -7, 7).bend;
      (bend > 0 ? right : left) = true;
    }
    EXPECT_TRUE(right && left) << "level " << level.level;
  }
}

}  // namespace
