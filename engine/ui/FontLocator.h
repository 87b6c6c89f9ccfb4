// Finds the game's font files (DejaVu Sans regular and bold). It looks first in a fonts folder
// beside the data directory (<data>/../assets/fonts, then <data>/../fonts) so a packaged build
// can carry its own, then in the system's copy of the fonts-dejavu-core package. A style with
// no file anywhere gets one log line naming the places it looked, and no text is drawn in it.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/TextLayout.h"

namespace engine {

struct FontLocator {
  // The data directory of the run (where config.json lives); empty: system fonts only.
  static void SetDataDir(const std::string& dataDir);
  // The places looked at for a style, in order.
  static std::vector<std::string> Candidates(FontStyle style);
  // The first candidate that exists, or "" after logging the failure (once per style).
  static std::string Find(FontStyle style);
};

}  // namespace engine
