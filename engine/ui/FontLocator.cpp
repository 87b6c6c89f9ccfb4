/*
 * Finds the font file for a style by trying paths in order: two beside the data directory, then
 * the system's DejaVu folder. SetDataDir sets the directory that later searches use.
 */
#include "engine/ui/FontLocator.h"

#include <filesystem>
#include <set>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::string g_dataDir;
std::set<FontStyle> g_reported;

const char* FileName(FontStyle style) {
  return style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

}  // namespace

void FontLocator::SetDataDir(const std::string& dataDir) {
  g_dataDir = dataDir;
  g_reported.clear();
}

std::vector<std::string> FontLocator::Candidates(FontStyle style) {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  if (!g_dataDir.empty()) {
    fs::path data = fs::path(g_dataDir).lexically_normal();
    // "/game/data/" has an empty last part. Without this step `beside` would be "/game/data"
    // instead of "/game".
    if (!data.has_filename()) data = data.parent_path();  // a trailing slash
    const fs::path beside = data.parent_path();
    out.push_back((beside / "assets" / "fonts" / FileName(style)).string());
    out.push_back((beside / "fonts" / FileName(style)).string());
  }
  out.push_back(std::string("/usr/share/fonts/truetype/dejavu/") + FileName(style));
  return out;
}

std::string FontLocator::Find(FontStyle style) {
  const std::vector<std::string> candidates = Candidates(style);
  // With an error code, a path that cannot be checked counts as missing instead of throwing.
  std::error_code ec;
  for (const std::string& path : candidates)
    if (std::filesystem::is_regular_file(path, ec)) return path;
  // insert succeeds only the first time, so each style is logged once until SetDataDir clears the
  // set.
  if (g_reported.insert(style).second) {
    std::string looked;
    for (const std::string& path : candidates) looked += (looked.empty() ? "" : ", ") + path;
    Log("ui: no font file for ", style == FontStyle::Bold ? "bold" : "normal", " text; looked in ",
        looked, "; such text is not drawn");
  }
  return "";
}

}  // namespace engine
