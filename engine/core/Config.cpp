/*
 * Holds settings read from JSON, where the defaults decide which keys exist and what type each
 * has. LoadConfig reads the defaults, then lets an optional second file change values but not add
 * keys or change types. Parsing failures come back as text, empty on success. Config::Install puts
 * a loaded set into one process-wide store that the Get functions read; they log a missing or
 * mistyped key and return an empty string, zero or false instead of failing.
 */
#include "engine/core/Config.h"

#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/InputText.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// The case numbers follow the order of types in Value: bool, int, double, string. ApplyOverride
// switches on the same numbers, so a new or moved type means changing both.
const char* TypeName(const ConfigValues::Value& v) {
  switch (v.index()) {
    case 0:
      return "a bool";
    case 1:
      return "a whole number";
    case 2:
      return "a number";
    default:
      return "a string";
  }
}

const char* TypeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::boolean:
      return "a bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "a whole number";
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::null:
      return "null";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    default:
      return "an unsupported value";
  }
}

// Reads text as one JSON object, or sets error.
std::optional<Json> ParseObject(std::string_view text, const std::string& source,
                                std::string& error) {
  Json json;
  try {
    json = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    // The parser counts bytes from 1 and Whereabouts gets an offset from 0; the test for 0 keeps
    // the unsigned value from wrapping.
    error = source + ": not valid JSON (" + Whereabouts(text, e.byte == 0 ? 0 : e.byte - 1) + ")";
    return std::nullopt;
  } catch (const Json::exception&) {
    error = source + ": not valid JSON";
    return std::nullopt;
  }
  if (!json.is_object()) {
    error = source + ": must hold one JSON object of settings";
    return std::nullopt;
  }
  return json;
}

std::optional<int> AsInt(const Json& j) {
  if (j.is_number_integer()) {
    auto v = j.get<long long>();
    // 3000000000 parses well but is above 2147483647, so it gives nullopt rather than a wrapped
    // int.
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
      return static_cast<int>(v);
  }
  return std::nullopt;
}

std::string Describe(const std::string& source, const std::string& key, const std::string& what) {
  return source + ": '" + Excerpt(key) + "' " + what;
}

}  // namespace

std::string ConfigValues::ParseDefaults(std::string_view json, const std::string& source) {
  std::string error;
  std::optional<Json> object = ParseObject(json, source, error);
  if (!object) return error;
  std::map<std::string, Value> parsed;
  for (const auto& [key, j] : object->items()) {
    if (j.is_boolean()) {
      parsed[key] = j.get<bool>();
    } else if (j.is_number_integer()) {
      // Tested before is_number, which is true for integers too. So 5 makes an int key and 5.0 a
      // double key, and overrides are held to that type.
      std::optional<int> v = AsInt(j);
      if (!v) return Describe(source, key, "is out of range for a whole number");
      parsed[key] = *v;
    } else if (j.is_number()) {
      parsed[key] = j.get<double>();
    } else if (j.is_string()) {
      parsed[key] = j.get<std::string>();
    } else {
      return Describe(source, key,
                      std::string("must be a string, number or bool, not ") + TypeName(j));
    }
  }
  // Reached once each entry has passed, so an error leaves the earlier values in place.
  values_ = std::move(parsed);
  return "";
}

std::string ConfigValues::ApplyOverride(std::string_view json, const std::string& source) {
  std::string error;
  std::optional<Json> object = ParseObject(json, source, error);
  if (!object) return error;
  // Works on a copy, so one bad entry discards the whole override.
  std::map<std::string, Value> merged = values_;
  for (const auto& item : object->items()) {
    const std::string& key = item.key();
    const Json& j = item.value();
    auto it = merged.find(key);
    if (it == merged.end()) return source + ": unknown key '" + Excerpt(key) + "'";
    Value& slot = it->second;
    auto wrongType = [&] {
      return Describe(source, key,
                      std::string("must be ") + TypeName(slot) + ", not " + TypeName(j));
    };
    switch (slot.index()) {
      case 0:
        if (!j.is_boolean()) return wrongType();
        slot = j.get<bool>();
        break;
      case 1: {
        if (!j.is_number_integer()) return wrongType();
        std::optional<int> v = AsInt(j);
        if (!v) return Describe(source, key, "is out of range for a whole number");
        slot = *v;
        break;
      }
      case 2:
        // Accepts whole numbers as well and stores them as double, so 3 may override 2.5 and the
        // key keeps its type; the reverse, 2.0 for an int key, is refused above.
        if (!j.is_number()) return wrongType();
        slot = j.get<double>();
        break;
      default:
        if (!j.is_string()) return wrongType();
        slot = j.get<std::string>();
        break;
    }
  }
  values_ = std::move(merged);
  return "";
}

// The pointer refers into values_ and goes stale when a later parse replaces the map.
const ConfigValues::Value* ConfigValues::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

ConfigLoadResult LoadConfig(const std::string& defaultsPath, const std::string& overridePath) {
  ConfigLoadResult result;
  std::string text;
  if (!ReadInputFile(defaultsPath, "the configuration", text, result.error)) return result;
  result.error = result.values.ParseDefaults(text, defaultsPath);
  if (!result.ok() || overridePath.empty()) return result;
  // When the override fails, result.values still holds the defaults, so the error has to be
  // checked before they are used.
  if (!ReadInputFile(overridePath, "the configuration", text, result.error)) return result;
  result.error = result.values.ApplyOverride(text, overridePath);
  return result;
}

namespace {

ConfigValues& Installed() {
  // Created on first use, so lookups made before Install find an empty set.
  static ConfigValues values;
  return values;
}

// The value of key if it holds a T; otherwise logs why not and gives nullptr.
template <class T>
const T* Lookup(const std::string& key, const char* wanted) {
  const ConfigValues::Value* v = Installed().Find(key);
  if (!v) {
    Log("config: unknown key '", key, "'");
    return nullptr;
  }
  if (const T* t = std::get_if<T>(v)) return t;
  Log("config: '", key, "' is ", TypeName(*v), ", not ", wanted);
  return nullptr;
}

}  // namespace

void Config::Install(ConfigValues values) {
  Installed() = std::move(values);
}
void Config::Clear() {
  Installed() = ConfigValues();
}

std::string Config::GetString(const std::string& key) {
  const std::string* v = Lookup<std::string>(key, "a string");
  return v ? *v : std::string();
}

int Config::GetInt(const std::string& key) {
  const int* v = Lookup<int>(key, "a whole number");
  return v ? *v : 0;
}

// The int test comes first because Lookup<double> would log a whole-number key as the wrong type.
// A missing key falls through to Lookup, which logs it and leads to 0.
float Config::GetFloat(const std::string& key) {
  // Whole-number keys read as floats too.
  if (const ConfigValues::Value* v = Installed().Find(key))
    if (const int* i = std::get_if<int>(v)) return static_cast<float>(*i);
  const double* v = Lookup<double>(key, "a number");
  return v ? static_cast<float>(*v) : 0.0f;
}

bool Config::GetBool(const std::string& key) {
  const bool* v = Lookup<bool>(key, "a bool");
  return v ? *v : false;
}

}  // namespace engine
