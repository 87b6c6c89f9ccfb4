// The level table loader (data/levels.json), with every theme and coin group known.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "game/race/LevelData.h"

// Feeds arbitrary bytes to the level table parser as the text of levels.json. The stub content
// gives every non-empty theme 1200 and accepts any coin group, so unknown names do not stop the
// input early; the outcome and error text are ignored.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const game::LevelContent content{[](const std::string& theme) -> std::optional<int> {
                                            return theme.empty() ? std::nullopt
                                                                 : std::optional<int>(1200);
                                          },
                                          [](const std::string&) { return true; }};
  std::string error;
  game::ParseLevelTable(std::string(reinterpret_cast<const char*>(data), size), "levels.json",
                        content, error);
  return 0;
}
