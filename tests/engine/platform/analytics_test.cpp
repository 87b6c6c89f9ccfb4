// Progression events appended to analytics.jsonl.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/Analytics.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace engine {
namespace {

namespace fs = std::filesystem;

// Splits at each line feed, so a raw one left inside an event would show up as an extra line and
// break the count. Binary mode leaves carriage returns in place for the same reason. A file that
// cannot be opened gives an empty list.
std::vector<std::string> Lines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(AnalyticsFileTest, EachEventIsOneJsonLineWithItsNameEscaped) {
  struct Case {
    ProgressionStatus status;
    std::string name;
    std::string status_text;
    std::string readBack;  // the name as a JSON reader sees it
  };
  // Names with quotes, backslashes and control characters must come back unchanged, as must valid
  // UTF-8. The lone byte ff is not valid UTF-8 and comes back as the replacement character U+FFFD,
  // whose bytes are ef bf bd.
  const std::vector<Case> cases = {
      {ProgressionStatus::Start, "gameType 2LevelStart_5", "start", "gameType 2LevelStart_5"},
      {ProgressionStatus::Complete, "gameType 1LevelCompleted_30", "complete",
       "gameType 1LevelCompleted_30"},
      {ProgressionStatus::Fail, "say \"hi\"\\ now", "fail", "say \"hi\"\\ now"},
      {ProgressionStatus::Start, "two\nlines\r\tand\x01", "start", "two\nlines\r\tand\x01"},
      {ProgressionStatus::Start, "caf\xc3\xa9", "start", "caf\xc3\xa9"},
      {ProgressionStatus::Start, "bad \xff byte", "start", "bad \xef\xbf\xbd byte"},
  };
  test_support::TempDir dir;
  // The folder "new" does not exist yet, so the sink has to create it.
  const fs::path path = dir.path() / "new" / "analytics.jsonl";
  auto sink = MakeAnalyticsFile(path.string());
  for (const Case& c : cases) sink->Progression(c.status, c.name);
  // A second sink on the same file (the next run) appends.
  MakeAnalyticsFile(path.string())->Progression(ProgressionStatus::Fail, "next run");

  // The first sink is still alive here, so its events must have reached the file without waiting
  // for its destructor.
  const std::vector<std::string> lines = Lines(path);
  ASSERT_EQ(lines.size(), cases.size() + 1);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    const nlohmann::json event = nlohmann::json::parse(lines[i]);
    ASSERT_TRUE(event.is_object());
    EXPECT_EQ(event.size(), 2u);
    EXPECT_EQ(event.at("status"), cases[i].status_text);
    EXPECT_EQ(event.at("name"), cases[i].readBack);
  }
  // Compares the raw text, since parsing would hide a change in key order or spacing.
  EXPECT_EQ(lines[0], R"({"status":"start","name":"gameType 2LevelStart_5"})");
  EXPECT_EQ(nlohmann::json::parse(lines.back()).at("name"), "next run");
}

TEST(AnalyticsFileTest, UnwritableFileIsLoggedOnceAndTheGameGoesOn) {
  test_support::TempDir dir;
  const fs::path path = dir.path() / "analytics.jsonl";
  // A folder in the file's place makes opening for append fail whatever rights the user running
  // the test has.
  fs::create_directory(path);
  test_support::LogCapture log;
  auto sink = MakeAnalyticsFile(path.string());
  for (int i = 0; i < 3; ++i) sink->Progression(ProgressionStatus::Start, "x");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("analytics: cannot append to"));
  // Removes the empty folder, so the same sink can now create its file. The second log line proves
  // that it tries again on each event instead of giving up after the first failure.
  fs::remove(path);
  sink->Progression(ProgressionStatus::Complete, "y");
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.Contains("works again"));
}

}  // namespace
}  // namespace engine
