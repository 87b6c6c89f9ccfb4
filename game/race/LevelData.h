// The level table: per level its mini-map waypoints, track length, speed figure, smash goal,
// coin groups and theme. Loaded from data/levels.json and checked field by field.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace game {

struct LevelInfo {
  int level = 0;
  std::string theme;
  int trackLength = 0;
  int levelPlayerSpeed = 0;
  int smashCount = 0;
  int smashColor = 0;
  std::vector<std::string> coinSets;
  std::vector<glm::vec2> waypoints;
};

struct LevelTable {
  std::vector<LevelInfo> levels;  // levels[i] is level i + 1
  const LevelInfo* Find(int level) const;
};

// What the loader needs to know of the game's content to check a level.
struct LevelContent {
  // Road cycle length of a theme (templates x piece length), or nullopt for an unknown theme.
  std::function<std::optional<int>(const std::string& theme)> roadCycleOf;
  // Whether a coin-group template of that name exists.
  std::function<bool(const std::string& name)> hasCoinSet;
};

constexpr int kLevelCount = 30;

// Parses and checks the table; on failure returns nullopt and sets error to one line naming
// the file, the level and the field.
std::optional<LevelTable> ParseLevelTable(const std::string& text, const std::string& fileName,
                                          const LevelContent& content, std::string& error);
std::optional<LevelTable> LoadLevelTable(const std::string& path, const LevelContent& content,
                                         std::string& error);

}  // namespace game
