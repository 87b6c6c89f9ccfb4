/*
 * Checks the command line parser by giving it argument lists and comparing the result: the options
 * it fills in, the defaults it leaves, or the one error line it returns. The arguments exclude the
 * program name. A result is looked at through ok() and error first, since the options matter only
 * after a successful parse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

using app::ParseCommandLine;

namespace {

// Mixes the two spellings, a value as the next argument and a value after "=", in one call, and
// repeats --screenshot and --set to show that they add up instead of replacing the earlier one.
TEST(CommandLineTest, ReadsEveryOption) {
  app::ParseResult r =
      ParseCommandLine(std::vector<std::string>{"--headless",    "--frames",
                                                "600",           "--seconds=2.5",
                                                "--scene",       "GamePlay",
                                                "--data-dir",    "/d",
                                                "--prefs",       "/d/p.sqlite",
                                                "--config",      "c.json",
                                                "--seed",        "18446744073709551615",
                                                "--script",      "s.txt",
                                                "--autopilot",   "--screenshot",
                                                "10:/tmp/a.png", "--screenshot",
                                                "20:C:/b.png",   "--size",
                                                "800x600",       "--platform",
                                                "mobile",        "--log",
                                                "run.log",       "--set",
                                                "coins=-5",      "--set=gameType=2",
                                                "--trace",       "t.jsonl",
                                                "--print-prefs"});
  // Stops here on a refused list, printing the parser's message, so the checks below don't bury
  // the cause.
  ASSERT_TRUE(r.ok()) << r.error;
  const app::Options& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 600);
  // 2.5 has an exact binary form, so plain equality works.
  EXPECT_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.scene, "GamePlay");
  EXPECT_EQ(o.dataDir, "/d");
  EXPECT_EQ(o.prefsPath, "/d/p.sqlite");
  EXPECT_EQ(o.configPath, "c.json");
  // 2^64 - 1, the largest unsigned 64-bit value, would not survive a trip through a signed integer
  // or a double.
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_EQ(o.scriptPath, "s.txt");
  EXPECT_TRUE(o.autopilot);
  // Fatal on a wrong count, because the next lines index the second entry.
  ASSERT_EQ(o.screenshots.size(), 2u);
  EXPECT_EQ(o.screenshots[1].frame, 20);
  // Only the first colon separates frame from path: "20:C:/b.png" gives frame 20 and keeps the
  // drive's colon.
  EXPECT_EQ(o.screenshots[1].path, "C:/b.png");
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  EXPECT_TRUE(o.mobile);
  EXPECT_EQ(o.logPath, "run.log");
  EXPECT_EQ(o.tracePath, "t.jsonl");
  // Pairs keep the order of the arguments, and the minus sign in "coins=-5" belongs to the value.
  EXPECT_EQ(o.sets, (std::vector<std::pair<std::string, int>>{{"coins", -5}, {"gameType", 2}}));
  EXPECT_TRUE(o.printPrefs);
  EXPECT_FALSE(o.help);
}

TEST(CommandLineTest, DefaultsWithNoArguments) {
  app::ParseResult r = ParseCommandLine(std::vector<std::string>{});
  ASSERT_TRUE(r.ok());
  EXPECT_FALSE(r.options.headless);
  EXPECT_FALSE(r.options.frames);
  EXPECT_FALSE(r.options.mobile);
  EXPECT_EQ(r.options.width, 1280);
  EXPECT_EQ(r.options.height, 720);
  // Asking for help needs no other option beside it.
  EXPECT_TRUE(ParseCommandLine(std::vector<std::string>{"--help"}).options.help);
}

// Compares whole messages, so a change of wording in the parser has to be made here too.
TEST(CommandLineTest, BadArgumentsFailWithOneLine) {
  // Some cases sit on a boundary. In "--frames -1" the -1 is taken as the value and refused as a
  // number, not treated as a missing value. "0x600" fails as a size because its width is 0, and
  // 99999999999 lies beyond the 32-bit range of a --set value. The lone --headless is well formed
  // but gives the run no end.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--fames", "3"}, "unknown option '--fames'"},
      {{"-h"}, "unexpected argument '-h'"},
      {{"GamePlay"}, "unexpected argument 'GamePlay'"},
      {{"--frames"}, "--frames needs a value N"},
      {{"--frames", "ten"}, "--frames: 'ten' is not a whole number >= 0"},
      {{"--frames", "-1"}, "--frames: '-1' is not a whole number >= 0"},
      {{"--frames=3x"}, "--frames: '3x' is not a whole number >= 0"},
      {{"--seconds", "-0.5"}, "--seconds: '-0.5' is not a number of seconds >= 0"},
      {{"--seconds", "nan"}, "--seconds: 'nan' is not a number of seconds >= 0"},
      {{"--seed", "-1"}, "--seed: '-1' is not a whole number >= 0"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--scene="}, "--scene needs a non-empty value"},
      {{"--screenshot", "10"},
       "--screenshot: '10' is not FRAME:PATH with a frame number >= 0 and a path"},
      {{"--screenshot", "x:a.png"},
       "--screenshot: 'x:a.png' is not FRAME:PATH with a frame number >= 0 and a path"},
      {{"--screenshot", "5:"},
       "--screenshot: '5:' is not FRAME:PATH with a frame number >= 0 and a path"},
      {{"--size", "800"}, "--size: '800' is not a size WxH such as 1280x720"},
      {{"--size", "0x600"}, "--size: '0x600' is not a size WxH such as 1280x720"},
      {{"--size", "800x600x2"}, "--size: '800x600x2' is not a size WxH such as 1280x720"},
      {{"--platform", "ios"}, "--platform: 'ios' is not desktop or mobile"},
      {{"--set", "coins"}, "--set: 'coins' is not KEY=VALUE"},
      {{"--set", "=3"}, "--set: '=3' is not KEY=VALUE"},
      {{"--set", "coins=lots"}, "--set: value of 'coins' is not a whole number"},
      {{"--set", "coins=1.5"}, "--set: value of 'coins' is not a whole number"},
      {{"--set", "coins=99999999999"}, "--set: value of 'coins' is not a whole number"},
      {{"--headless"}, "--headless needs --frames, --seconds or --script to know when to end"},
  };
  for (const auto& [args, error] : cases) {
    app::ParseResult r = ParseCommandLine(args);
    // Several cases share their first argument, so the compared messages tell them apart. Each
    // list needs at least one argument for args[0] to exist.
    EXPECT_EQ(r.error, error) << args[0];
  }
}

}  // namespace
