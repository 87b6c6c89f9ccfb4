/*
 * Turns the level file's text into a table of levels, or into a one-line error. LoadLevelTable
 * reads the file and hands the text to ParseLevelTable, which checks the list and passes each
 * entry to ParseLevel. The small field readers throw a LevelError at the first problem, and
 * ParseLevelTable catches it, so callers get either a complete table or nullopt. Themes and coin
 * groups are checked through the callbacks in LevelContent, which must both be set.
 */
#include "game/race/LevelData.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/race/RaceRules.h"

namespace game {

// Levels count from 1, so level 1 is levels[0]. The pointer refers into the table and is valid
// only while the table lives and its list is unchanged.
const LevelInfo* LevelTable::Find(int level) const {
  if (level < 1 || level > static_cast<int>(levels.size())) return nullptr;
  return &levels[level - 1];
}

namespace {

using nlohmann::json;

// Carries a finished message out of the nested readers; it does not leave ParseLevelTable.
struct LevelError {
  std::string message;
};

// Returns a reference into the level's JSON, so the parsed document must outlive its use.
const json& Field(const json& level, const char* name, const std::string& where) {
  if (!level.contains(name)) throw LevelError{where + ": missing field '" + name + "'"};
  return level[name];
}

// A number written with a decimal point, such as 4000.0, is refused even though its value is
// whole.
int IntField(const json& level, const char* name, const std::string& where) {
  const json& v = Field(level, name, where);
  if (!v.is_number_integer())
    throw LevelError{where + ": field '" + name + "' must be an integer"};
  return v.get<int>();
}

LevelInfo ParseLevel(const json& j, int expected, const std::string& file,
                     const LevelContent& content) {
  const std::string where = file + ": level " + std::to_string(expected);
  if (!j.is_object()) throw LevelError{where + ": must be an object"};
  LevelInfo info;
  info.level = IntField(j, "level", where);
  // Find relies on position alone, so an entry out of order would be served under the wrong
  // number.
  if (info.level != expected)
    throw LevelError{where + ": field 'level' is " + std::to_string(info.level) +
                     ", levels must be listed 1 to 30 in order"};

  const json& theme = Field(j, "theme", where);
  if (!theme.is_string()) throw LevelError{where + ": field 'theme' must be a string"};
  info.theme = theme.get<std::string>();
  const std::optional<int> cycle = content.roadCycleOf(info.theme);
  if (!cycle) throw LevelError{where + ": field 'theme' names unknown theme '" + info.theme + "'"};

  info.trackLength = IntField(j, "trackLength", where);
  // Short tracks are tested at 4000 because MapManager::Awake raises them to that; a 3000 is
  // tested as 4000 but stored as 3000.
  if (LapLengthFor(info.trackLength < 4000 ? 4000 : info.trackLength, *cycle) <= 0)
    throw LevelError{where + ": field 'trackLength' " + std::to_string(info.trackLength) +
                     " gives no lap with a road cycle of " + std::to_string(*cycle)};
  info.levelPlayerSpeed = IntField(j, "levelPlayerSpeed", where);
  if (info.levelPlayerSpeed <= 0)
    throw LevelError{where + ": field 'levelPlayerSpeed' must be positive"};
  info.smashCount = IntField(j, "smashCount", where);
  info.smashColor = IntField(j, "smashColor", where);
  if (info.smashColor < 0 || info.smashColor > 5)
    throw LevelError{where + ": field 'smashColor' must be 0 (random) or a colour number 1..5"};

  const json& sets = Field(j, "coinSets", where);
  if (!sets.is_array()) throw LevelError{where + ": field 'coinSets' must be a list"};
  for (const json& s : sets) {
    // The type is tested first, because asking a non-string for its text would throw the library's
    // own error without naming the level.
    if (!s.is_string() || !content.hasCoinSet(s.get<std::string>()))
      throw LevelError{where + ": field 'coinSets' names an unknown coin group " + s.dump()};
    info.coinSets.push_back(s.get<std::string>());
  }

  const json& points = Field(j, "waypoints", where);
  if (!points.is_array()) throw LevelError{where + ": field 'waypoints' must be a list"};
  for (const json& p : points) {
    // The size is tested before the elements are read, so a point with one number stops at the
    // check.
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
      throw LevelError{where + ": field 'waypoints' holds a point that is not [x, y]"};
    info.waypoints.emplace_back(p[0].get<float>(), p[1].get<float>());
  }
  const int n = static_cast<int>(info.waypoints.size());
  // This allows 9, 13, 17, 21 or 25 points; 12 fails because 11 is not a multiple of 4.
  if (n < 9 || n > 25 || (n - 1) % 4 != 0)
    throw LevelError{where + ": field 'waypoints' has " + std::to_string(n) +
                     " points; a map needs 4m + 1 points with m from 2 to 6"};
  return info;
}

}  // namespace

std::optional<LevelTable> ParseLevelTable(const std::string& text, const std::string& file,
                                          const LevelContent& content, std::string& error) {
  try {
    const json root = json::parse(text);
    if (!root.is_object() || !root.contains("levels") || !root["levels"].is_array())
      throw LevelError{file + ": missing field 'levels'"};
    const json& list = root["levels"];
    // The count is checked before any level is parsed, so a short or long list is reported as
    // such.
    if (list.size() != kLevelCount)
      throw LevelError{file + ": field 'levels' has " + std::to_string(list.size()) +
                       " entries, expected " + std::to_string(kLevelCount)};
    LevelTable table;
    for (size_t i = 0; i < list.size(); ++i)
      table.levels.push_back(ParseLevel(list[i], static_cast<int>(i) + 1, file, content));
    return table;
  } catch (const LevelError& e) {
    // error is written only on failure and keeps its old content on success. The second handler
    // covers malformed JSON and other library errors, which name the file but not the level.
    error = e.message;
  } catch (const json::exception& e) {
    error = file + ": " + e.what();
  }
  return std::nullopt;
}

std::optional<LevelTable> LoadLevelTable(const std::string& path, const LevelContent& content,
                                         std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot read the level file";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseLevelTable(text.str(), path, content, error);
}

}  // namespace game
