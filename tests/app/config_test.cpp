/*
 * Exercises the settings in two layers. ConfigValues parses defaults, which fix the known keys and
 * their types, and then applies an override checked against them. Config serves the installed
 * values through typed static lookups. Because those values are global, the tests that call
 * Install also call Clear at their end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using test_support::LogCapture;

namespace {

// One key for each type a setting can have: string, bool, whole number and number. The 0.5 is what
// makes camera.shake a number that takes fractions.
const char* kDefaults = R"({
  "ads.bannerUnitId": "banner-1",
  "dev.unlockAllCars": false,
  "promo.changeSeconds": 5,
  "camera.shake": 0.5
})";

ConfigValues Defaults() {
  ConfigValues values;
  // An empty string means success. EXPECT is used because a fatal ASSERT can't stand in a function
  // that returns a value.
  EXPECT_EQ(values.ParseDefaults(kDefaults, "config.json"), "");
  return values;
}

TEST(ConfigTest, OverrideChangesOnlyTheKeysItNames) {
  ConfigValues values = Defaults();
  ASSERT_EQ(values.ApplyOverride(R"({"dev.unlockAllCars": true, "camera.shake": 2})", "o.json"),
            "");
  Config::Install(values);
  EXPECT_EQ(Config::GetString("ads.bannerUnitId"), "banner-1");
  EXPECT_TRUE(Config::GetBool("dev.unlockAllCars"));
  EXPECT_EQ(Config::GetInt("promo.changeSeconds"), 5);
  EXPECT_FLOAT_EQ(Config::GetFloat("camera.shake"), 2.0f);  // an int is a fine float
  // Reading a whole number as a float works too, whereas an override of 2.5 for this key is
  // refused in the next test.
  EXPECT_FLOAT_EQ(Config::GetFloat("promo.changeSeconds"), 5.0f);
  Config::Clear();
}

TEST(ConfigTest, BadOverrideIsAnErrorNamingFileAndKeyAndChangesNothing) {
  // The trailing comma puts the stray brace at column 20 of its line. 1e999 is too large for a
  // double, and its message carries no position. 99999999999 is a valid JSON integer but does not
  // fit in 32 bits.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"dev.unlockAllCar": true})", "o.json: unknown key 'dev.unlockAllCar'"},
      {R"({"dev.unlockAllCars": "yes"})",
       "o.json: 'dev.unlockAllCars' must be a bool, not a string"},
      {R"({"dev.unlockAllCars": 1})",
       "o.json: 'dev.unlockAllCars' must be a bool, not a whole number"},
      {R"({"promo.changeSeconds": 2.5})",
       "o.json: 'promo.changeSeconds' must be a whole number, not a number"},
      {R"({"promo.changeSeconds": 99999999999})",
       "o.json: 'promo.changeSeconds' is out of range for a whole number"},
      {R"({"ads.bannerUnitId": 7})",
       "o.json: 'ads.bannerUnitId' must be a string, not a whole number"},
      {R"({"camera.shake": null})", "o.json: 'camera.shake' must be a number, not null"},
      {R"({"ads.bannerUnitId": "b", "camera.shake": [1]})",
       "o.json: 'camera.shake' must be a number, not an array"},
      {R"({"camera.shake": 1,})", "o.json: not valid JSON (line 1, column 20, at '}')"},
      {R"({"camera.shake": 1e999})", "o.json: not valid JSON"},
      {R"([1, 2])", "o.json: must hold one JSON object of settings"},
  };
  for (const auto& [json, error] : cases) {
    ConfigValues values = Defaults();
    EXPECT_EQ(values.ApplyOverride(json, "o.json"), error) << json;
    // Matters most for the case that sets a valid banner id beside a bad camera.shake: applying
    // settings one by one would leave "b" here.
    EXPECT_EQ(std::get<std::string>(*values.Find("ads.bannerUnitId")), "banner-1") << json;
  }
}

TEST(ConfigTest, DefaultsMustBeFlatValues) {
  ConfigValues values;
  // Dots are part of a key's name, so a nested object is no other way to write "promo.url".
  EXPECT_EQ(values.ParseDefaults(R"({"promo": {"url": "x"}})", "config.json"),
            "config.json: 'promo' must be a string, number or bool, not an object");
}

TEST(ConfigTest, LookupOfUnknownKeyOrWrongTypeLogsAndGivesZeroValue) {
  Config::Install(Defaults());
  // Must exist before the lookups for their messages to be caught. Each of the three failed
  // lookups logs one line, in call order, and still returns a usable value: "", 0 or false.
  LogCapture log;
  EXPECT_EQ(Config::GetString("nope"), "");
  EXPECT_EQ(Config::GetInt("ads.bannerUnitId"), 0);
  EXPECT_FALSE(Config::GetBool("camera.shake"));
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                           "config: unknown key 'nope'",
                           "config: 'ads.bannerUnitId' is a string, not a whole number",
                           "config: 'camera.shake' is a number, not a bool",
                       }));
  Config::Clear();
}

TEST(ConfigTest, ShippedDefaultsLoadWithDevelopmentSwitchesOff) {
  const std::string path = std::string(SKIDWAVE_SOURCE_DIR) + "/data/config.json";
  ConfigLoadResult result = LoadConfig(path);
  // Without values there is nothing to install, so a failed load ends the test here.
  ASSERT_TRUE(result.ok()) << result.error;
  Config::Install(result.values);
  for (const char* key :
       {"dev.deletePrefs", "dev.unlockAllCars", "dev.unlockAllLevels", "dev.promoDeletePrefs",
        "dev.quickRaceMaps"})
    EXPECT_FALSE(Config::GetBool(key)) << key;
  EXPECT_EQ(Config::GetString("app.id"), "com.Racing.games.Skidwave");
  Config::Clear();
}

TEST(ConfigTest, LoadNamesTheFileThatCannotBeRead) {
  const std::string defaults = std::string(SKIDWAVE_SOURCE_DIR) + "/data/config.json";
  // First the defaults are missing, then the override while the defaults are readable. The message
  // names the file that failed, and an override that was asked for may not be absent.
  EXPECT_EQ(LoadConfig("/nonexistent/config.json").error,
            "/nonexistent/config.json: cannot read the configuration");
  EXPECT_EQ(LoadConfig(defaults, "/nonexistent/o.json").error,
            "/nonexistent/o.json: cannot read the configuration");
}

}  // namespace
