// Every file from outside that a run reads (--config, --script, data/levels.json) is read with
// a size limit and range-checked, and its error is one short line that is safe to print.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Config.h"
#include "engine/core/InputText.h"
#include "engine/input/InputScript.h"
#include "game/race/LevelData.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

// Tells Load which of the three readers gets a case's file.
enum class Loader { kConfig, kScript, kLevels };

// Runs one reader and returns just its error text, dropping the loaded values. For the config, the
// shipped defaults load first and the path under test is the override, so those defaults decide
// which keys are known.
std::string Load(Loader loader, const std::string& path) {
  switch (loader) {
    case Loader::kConfig:
      return engine::LoadConfig(std::string(SKIDWAVE_SOURCE_DIR) + "/data/config.json", path).error;
    case Loader::kScript:
      return engine::LoadInputScript(path).error;
    case Loader::kLevels: {
      // Accepts any content name: the first lookup answers 1200 and the second true, whatever they
      // are asked, so neither can be the cause of a refusal.
      const game::LevelContent any{[](const std::string&) -> std::optional<int> { return 1200; },
                                   [](const std::string&) { return true; }};
      std::string error;
      game::LoadLevelTable(path, any, error);
      return error;
    }
  }
  // Each enumerator returns above; this covers a value outside the enum.
  return "";
}

// The shipped level table with one change made to it.
std::string Levels(const std::function<void(json&)>& spoil) {
  // Starting from the shipped table leaves the changed field as the one difference. Indices count
  // from 0 and the messages from 1, so a change to levels[3] is reported as level 4.
  std::ifstream in(std::string(SKIDWAVE_SOURCE_DIR) + "/data/levels.json");
  json table = json::parse(in);
  spoil(table);
  return table.dump();
}

TEST(BadInputFilesTest, AreRefusedWithOneShortSafeLine) {
  // Holds a terminal's clear-screen and set-title sequences, then bytes that are not valid UTF-8:
  // FF and FE never occur in it, and C3 needs a continuation byte, which 28, a plain "(", is not.
  // That is why the expected messages escape C3 but print the bracket.
  const std::string binary = "\x1b[2J\x1b]0;pwned\x07\xff\xfe\xc3\x28";
  // Sizes are chosen around the 4 MiB limit: 5 << 20 is 5 MiB and must be refused for size, while
  // the 1 MiB key and the 3 MiB event fit, so they reach the parser and test how the message
  // shortens them. The device never ends, so reading has to stop at the limit.
  struct Case {
    const char* what;
    Loader loader;
    std::function<std::string()> content;  // nullptr: path names a device
    const char* path;
    std::string expected;  // the message after the path
  } cases[] = {
      {"endless config", Loader::kConfig, nullptr, "/dev/zero",
       ": the configuration is larger than 4 MiB"},
      {"big config", Loader::kConfig, [] { return "{" + std::string(5 << 20, ' ') + "}"; }, nullptr,
       ": the configuration is larger than 4 MiB"},
      {"long key of control characters", Loader::kConfig,
       [] { return "{\"\\u001b[2J\\u0007\\u009b" + std::string(1 << 20, 'k') + "\": 1}"; }, nullptr,
       ": unknown key '\\x1B[2J\\x07\\xC2\\x9Bkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...'"},
      {"binary in JSON", Loader::kConfig, [&] { return "{\"a\": " + binary + "}"; }, nullptr,
       ": not valid JSON (line 1, column 7, at '\\x1B[2J\\x1B]0;pwned\\x07\\xFF\\xFE\\xC3(}')"},
      {"endless script", Loader::kScript, nullptr, "/dev/zero",
       ": the input script is larger than 4 MiB"},
      {"long binary event", Loader::kScript,
       [&] { return "0.5 " + binary + std::string(3 << 20, 'x') + " 1 2\n"; }, nullptr,
       ":1: unknown event '\\x1B[2J\\x1B]0;pwned\\x07\\xFF\\xFE\\xC3(xxxxxxxxxxxxxxxxxxxxxx...'"},
      {"big level file", Loader::kLevels, [] { return std::string(5 << 20, ' '); }, nullptr,
       ": the level file is larger than 4 MiB"},
      {"binary level file", Loader::kLevels, [&] { return "{\"levels\": [" + binary; }, nullptr,
       ": not valid JSON (line 1, column 13, at '\\x1B[2J\\x1B]0;pwned\\x07\\xFF\\xFE\\xC3(')"},
      {"level past 2^32", Loader::kLevels,
       [] { return Levels([](json& j) { j["levels"][0]["level"] = 4294967297ull; }); }, nullptr,
       ": level 1: field 'level' is 4294967297, must be from 1 to 30"},
      {"negative past the int range", Loader::kLevels,
       [] { return Levels([](json& j) { j["levels"][3]["smashCount"] = -4294967295ll; }); },
       nullptr, ": level 4: field 'smashCount' is -4294967295, must be from 0 to 500"},
      {"track past 2^63", Loader::kLevels,
       [] {
         // This is 2^64 - 1, which would turn into -1 as a signed 64-bit number, so the message
         // must keep the digits as written. The 32-bit cases work alike: 4294967297 and
         // -4294967295 both wrap to 1, which would pass their range checks.
         return Levels([](json& j) { j["levels"][1]["trackLength"] = 18446744073709551615ull; });
       },
       nullptr, ": level 2: field 'trackLength' is 18446744073709551615, must be from 0 to 50000"},
      {"track of 2^31-1", Loader::kLevels,
       [] { return Levels([](json& j) { j["levels"][1]["trackLength"] = 2147483647; }); }, nullptr,
       ": level 2: field 'trackLength' is 2147483647, must be from 0 to 50000"},
      {"track of 4,000,000", Loader::kLevels,
       [] { return Levels([](json& j) { j["levels"][2]["trackLength"] = 4000000; }); }, nullptr,
       ": level 3: field 'trackLength' is 4000000, must be from 0 to 50000"},
      {"speed", Loader::kLevels,
       [] { return Levels([](json& j) { j["levels"][5]["levelPlayerSpeed"] = 1000000; }); },
       nullptr, ": level 6: field 'levelPlayerSpeed' is 1000000, must be from 1 to 500"},
      {"10,000 coin sets", Loader::kLevels,
       [] {
         // The names are all alike and accepted by Load's lookup, so it is the count that gets
         // refused.
         return Levels([](json& j) {
           j["levels"][6]["coinSets"] = json(std::vector<std::string>(10000, "coinLine"));
         });
       },
       nullptr, ": level 7: field 'coinSets' has 10000 entries, at most 16 are allowed"},
      {"float overflow", Loader::kLevels,
       [] { return Levels([](json& j) { j["levels"][29]["waypoints"][4][1] = 1e39; }); }, nullptr,
       ": level 30: field 'waypoints' holds a point beyond the float range"},
  };
  test_support::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = c.path ? c.path : (dir.path() / "input").string();
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load reads it. Binary mode keeps the bytes as given, and opening truncates what the previous
    // case left.
    if (c.content) std::ofstream(path, std::ios::binary) << c.content();
    const std::string error = Load(c.loader, path);
    EXPECT_EQ(error, path + c.expected);
    // The limit includes the path, so a long key or event has to be cut.
    EXPECT_LT(error.size(), 200u);
    // Nothing in it that a terminal would act on: escaping changes nothing more.
    EXPECT_EQ(engine::Excerpt(error, error.size()), error);
  }
}

}  // namespace
