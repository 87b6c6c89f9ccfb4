// The game's configuration values: service addresses, store pages, app and ad unit ids and
// the development switches. Defaults live in data/config.json (every key the game knows, with
// its type); a file given with --config is merged over them and may only change known keys,
// keeping each key's type. docs/config.md lists the keys.
//
//   std::string url = Config::GetString("links.rateUsUrl");
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class ConfigValues {
 public:
  // A JSON number without a fraction or exponent is an int; a key whose default is a float
  // also takes ints.
  using Value = std::variant<bool, int, double, std::string>;

  // Reads a JSON object of string, number and bool values. Returns an error naming source
  // (and the key, where one is at fault), or "" on success.
  std::string ParseDefaults(std::string_view json, const std::string& source);
  // Merges a JSON object over the values: a key that is not already known, or a value of
  // another type than the known one, is an error and leaves the values unchanged.
  std::string ApplyOverride(std::string_view json, const std::string& source);

  const Value* Find(const std::string& key) const;
  const std::map<std::string, Value>& values() const { return values_; }

 private:
  std::map<std::string, Value> values_;
};

struct ConfigLoadResult {
  ConfigValues values;
  std::string error;  // one line naming the file (and the key), empty on success
  bool ok() const { return error.empty(); }
};

// Loads the defaults file and, when overridePath is not empty, merges that file over it.
ConfigLoadResult LoadConfig(const std::string& defaultsPath, const std::string& overridePath = "");

// Game-facing lookups in the configuration the app installed. Asking for a key that does not
// exist, or with the wrong type, logs a line and gives "", 0 or false.
struct Config {
  static void Install(ConfigValues values);
  static void Clear();

  static std::string GetString(const std::string& key);
  static int GetInt(const std::string& key);
  static float GetFloat(const std::string& key);
  static bool GetBool(const std::string& key);
};

}  // namespace engine
