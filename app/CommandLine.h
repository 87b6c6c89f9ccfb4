// The command line of the skidwave program: what a run is asked to do.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct Screenshot {
  long long frame = 0;
  std::string path;
};

struct Options {
  bool headless = false;
  std::optional<long long> frames;  // stop after this many frames
  std::optional<double> seconds;    // stop once this much game time has run
  std::string scene;                // start scene; empty: the default one
  std::string dataDir;              // empty: the user's data directory
  std::string prefsPath;            // empty: prefs.sqlite in the data directory
  std::string configPath;           // merged over data/config.json
  std::uint64_t seed = 0;
  std::string scriptPath;
  bool autopilot = false;
  std::vector<Screenshot> screenshots;
  int width = 1280;
  int height = 720;
  bool mobile = false;  // --platform mobile
  std::string logPath;
  std::string tracePath;  // see RunTrace.h
  std::vector<std::pair<std::string, int>> sets;  // stored ints written before the start
  bool printPrefs = false;
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // one line, empty on success
  bool ok() const { return error.empty(); }
};

// Accepts "--name value" and "--name=value". Options given twice keep the last value, except
// the repeatable --screenshot and --set.
ParseResult ParseCommandLine(const std::vector<std::string>& args);
ParseResult ParseCommandLine(int argc, const char* const argv[]);

std::string Usage();

}  // namespace app
