/*
 * Turns the JSON level file into a checked table of levels, or into one message that says what is
 * wrong and where. Text is read, parsed and handed level by level to a parser that tests each
 * field before storing it. The helpers report a bad value by throwing, and the table parser
 * catches this and fills the caller's error string, so callers see only an empty result. The first
 * fault rejects the whole table. Themes and coin groups are checked against the content object
 * passed in, which must therefore know them before loading starts.
 */
#include "game/race/LevelData.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/InputText.h"
#include "game/race/RaceRules.h"

namespace game {

// Levels count from 1, so level 1 is entry 0; anything outside the table gives null. The pointer
// leads into the table's own vector and is good only while that table exists unchanged.
const LevelInfo* LevelTable::Find(int level) const {
  if (level < 1 || level > static_cast<int>(levels.size())) return nullptr;
  return &levels[level - 1];
}

namespace {

using nlohmann::json;

// Carries a finished message from the helpers up to ParseLevelTable, which is where it is caught.
struct LevelError {
  std::string message;
};

// The test comes first because reading a missing key from a const json object is undefined. The
// reference returned points into the parsed document and must not outlive it.
const json& Field(const json& level, const char* name, const std::string& where) {
  if (!level.contains(name)) throw LevelError{where + ": missing field '" + name + "'"};
  return level[name];
}

// Upper bounds well above every shipped level, so that no figure can make a race build
// without end (sign boards along a lap, cars to smash, coin groups).
constexpr int kMaxTrackLength = 50000;
constexpr int kMaxPlayerSpeed = 500;
constexpr int kMaxSmashCount = 500;
constexpr std::size_t kMaxCoinSets = 16;

// Accepts whole numbers from lowest to highest, both included. A figure written as 3.0 is a
// floating-point value in JSON terms and is refused. Since both bounds are ints, the final
// narrowing to int cannot lose anything.
int IntField(const json& level, const char* name, const std::string& where, int lowest,
             int highest) {
  const json& v = Field(level, name, where);
  if (!v.is_number_integer())
    throw LevelError{where + ": field '" + name + "' must be an integer"};
  // Compared at full width: a value past the int range must not wrap into it.
  const bool huge =
      v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX);
  // An unsigned figure too big for 64 signed bits is replaced by the largest one, which then fails
  // the upper bound; the message still prints the original through dump().
  const std::int64_t value = huge ? INT64_MAX : v.get<std::int64_t>();
  if (value < lowest || value > highest)
    throw LevelError{where + ": field '" + name + "' is " + v.dump() + ", must be from " +
                     std::to_string(lowest) + " to " + std::to_string(highest)};
  return v.get<int>();
}

LevelInfo ParseLevel(const json& j, int expected, const std::string& file,
                     const LevelContent& content) {
  const std::string where = file + ": level " + std::to_string(expected);
  if (!j.is_object()) throw LevelError{where + ": must be an object"};
  LevelInfo info;
  info.level = IntField(j, "level", where, 1, kLevelCount);
  // Find relies on position alone, so a gap, a duplicate or a swapped pair has to be refused here.
  if (info.level != expected)
    throw LevelError{where + ": field 'level' is " + std::to_string(info.level) +
                     ", levels must be listed 1 to 30 in order"};

  const json& theme = Field(j, "theme", where);
  if (!theme.is_string()) throw LevelError{where + ": field 'theme' must be a string"};
  info.theme = theme.get<std::string>();
  const std::optional<int> cycle = content.roadCycleOf(info.theme);
  if (!cycle)
    throw LevelError{where + ": field 'theme' names unknown theme '" + engine::Excerpt(info.theme) +
                     "'"};

  // Lengths under 4000 race as 4000.
  info.trackLength = IntField(j, "trackLength", where, 0, kMaxTrackLength);
  // The check uses the length that will be raced: a trackLength of 0 is tested as 4000, but info
  // keeps the 0 from the file.
  if (LapLengthFor(info.trackLength < 4000 ? 4000 : info.trackLength, *cycle) <= 0)
    throw LevelError{where + ": field 'trackLength' " + std::to_string(info.trackLength) +
                     " gives no lap with a road cycle of " + std::to_string(*cycle)};
  info.levelPlayerSpeed = IntField(j, "levelPlayerSpeed", where, 1, kMaxPlayerSpeed);
  info.smashCount = IntField(j, "smashCount", where, 0, kMaxSmashCount);
  // 0 is a random colour, 1..5 a colour number.
  info.smashColor = IntField(j, "smashColor", where, 0, 5);

  const json& sets = Field(j, "coinSets", where);
  if (!sets.is_array()) throw LevelError{where + ": field 'coinSets' must be a list"};
  if (sets.size() > kMaxCoinSets)
    throw LevelError{where + ": field 'coinSets' has " + std::to_string(sets.size()) +
                     " entries, at most " + std::to_string(kMaxCoinSets) + " are allowed"};
  for (const json& s : sets) {
    // The type test must stay first, because get<std::string>() throws on a value that is not a
    // string. An empty list is accepted, and a group named twice is kept twice.
    if (!s.is_string() || !content.hasCoinSet(s.get<std::string>()))
      throw LevelError{where + ": field 'coinSets' names an unknown coin group " +
                       engine::Excerpt(s.dump())};
    info.coinSets.push_back(s.get<std::string>());
  }

  const json& points = Field(j, "waypoints", where);
  if (!points.is_array()) throw LevelError{where + ": field 'waypoints' must be a list"};
  const std::size_t n = points.size();
  // 9 points pass as m = 2, while 11 fail because 10 does not divide by 4. Testing n < 9 first
  // also keeps n - 1 from wrapping when the list is empty.
  if (n < 9 || n > 25 || (n - 1) % 4 != 0)
    throw LevelError{where + ": field 'waypoints' has " + std::to_string(n) +
                     " points; a map needs 4m + 1 points with m from 2 to 6"};
  for (const json& p : points) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
      throw LevelError{where + ": field 'waypoints' holds a point that is not [x, y]"};
    const glm::vec2 point(p[0].get<float>(), p[1].get<float>());
    // A figure such as 1e39 is a valid JSON number but too large for a float, so finiteness is
    // tested after the conversion.
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
      throw LevelError{where + ": field 'waypoints' holds a point beyond the float range"};
    info.waypoints.push_back(point);
  }
  return info;
}

}  // namespace

// Returns the full table or nothing; error is written only on failure. The parse_error handler
// must stand before the one for json::exception, its base class, or the position in the text would
// never be reported.
std::optional<LevelTable> ParseLevelTable(const std::string& text, const std::string& file,
                                          const LevelContent& content, std::string& error) {
  try {
    const json root = json::parse(text);
    if (!root.is_object() || !root.contains("levels") || !root["levels"].is_array())
      throw LevelError{file + ": missing field 'levels'"};
    const json& list = root["levels"];
    if (list.size() != kLevelCount)
      throw LevelError{file + ": field 'levels' has " + std::to_string(list.size()) +
                       " entries, expected " + std::to_string(kLevelCount)};
    LevelTable table;
    for (size_t i = 0; i < list.size(); ++i)
      table.levels.push_back(ParseLevel(list[i], static_cast<int>(i) + 1, file, content));
    return table;
  } catch (const LevelError& e) {
    error = e.message;
  } catch (const json::parse_error& e) {
    // The library counts bytes from 1, so byte 5 becomes offset 4, and 0 is kept as it is to avoid
    // wrapping.
    error =
        file + ": not valid JSON (" + engine::Whereabouts(text, e.byte == 0 ? 0 : e.byte - 1) + ")";
  } catch (const json::exception& e) {
    error = file + ": " + engine::Excerpt(e.what(), 200);
  }
  return std::nullopt;
}

// The path doubles as the file name in the parser's messages, and both steps report through the
// same error string.
std::optional<LevelTable> LoadLevelTable(const std::string& path, const LevelContent& content,
                                         std::string& error) {
  std::string text;
  if (!engine::ReadInputFile(path, "the level file", text, error)) return std::nullopt;
  return ParseLevelTable(text, path, content, error);
}

}  // namespace game
