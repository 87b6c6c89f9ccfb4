/*
 * Turns the program's arguments into an Options value by way of one static table, whose rows pair
 * an option's name and help with an action that checks and stores its value. ParseCommandLine
 * splits each argument into name and value, finds the row and runs its action. The first error
 * stops the parse and comes back as text in ParseResult, next to whatever options were stored
 * before it. Usage prints the same table, so a new row is both parsed and documented.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>

namespace app {

namespace {

// Accepts a text only when the number fills it: from_chars stops at the first character that does
// not fit, so "12x" yields 12 with end before the x and is refused. Values beyond the range of T
// fail through ec. A minus sign is not read for unsigned T, so "-1" is no seed.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> ParseReal(std::string_view text) {
  double value = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reads "inf" and "nan" as numbers. NaN would even pass a caller's "< 0.0" test,
  // hence the check for a finite value.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Each option's action reads its value (empty for flags) and returns an error or "".
using Action =
    std::function<std::string(Options&, const std::string& name, const std::string& value)>;
// A null value field does more than shorten the usage: it makes the parser refuse "--name=value"
// and leave the next argument alone.
struct OptionSpec {
  const char* name;
  const char* value;  // nullptr for flags; shown in the usage
  const char* help;
  Action action;
};

std::string Bad(const std::string& name, const std::string& value, const char* wanted) {
  return name + ": '" + value + "' is not " + wanted;
}

Action Flag(bool Options::*field) {
  return [field](Options& o, const std::string&, const std::string&) {
    o.*field = true;
    return std::string();
  };
}

// An empty text is refused because Options uses the empty string for "not given"; "--scene=" would
// otherwise be silently ignored.
Action Text(std::string Options::*field) {
  return [field](Options& o, const std::string& name, const std::string& value) {
    if (value.empty()) return name + " needs a non-empty value";
    o.*field = value;
    return std::string();
  };
}

const std::vector<OptionSpec>& Specs() {
  // Built on the first call and never changed afterwards, so pointers to its rows stay valid for
  // the whole run.
  static const std::vector<OptionSpec> specs = {
      {"--headless", nullptr, "run without a window", Flag(&Options::headless)},
      {"--frames", "N", "stop after N frames",
       [](Options& o, const std::string& n, const std::string& v) {
         auto frames = ParseWhole<long long>(v);
         if (!frames || *frames < 0) return Bad(n, v, "a whole number >= 0");
         o.frames = *frames;
         return std::string();
       }},
      {"--seconds", "S", "stop after S seconds of game time",
       [](Options& o, const std::string& n, const std::string& v) {
         auto s = ParseReal(v);
         if (!s || *s < 0.0) return Bad(n, v, "a number of seconds >= 0");
         o.seconds = *s;
         return std::string();
       }},
      {"--scene", "NAME", "start scene (default MainMenu)", Text(&Options::scene)},
      {"--data-dir", "DIR", "where the store and other per-user files live",
       Text(&Options::dataDir)},
      {"--prefs", "PATH", "the store file (default DIR/prefs.sqlite)", Text(&Options::prefsPath)},
      {"--config", "PATH", "configuration values merged over data/config.json",
       Text(&Options::configPath)},
      {"--seed", "N", "seed of the random generator",
       [](Options& o, const std::string& n, const std::string& v) {
         auto seed = ParseWhole<std::uint64_t>(v);
         if (!seed) return Bad(n, v, "a whole number >= 0");
         o.seed = *seed;
         return std::string();
       }},
      {"--script", "FILE", "timed input events to play", Text(&Options::scriptPath)},
      {"--autopilot", nullptr, "let a driver bot play races", Flag(&Options::autopilot)},
      {"--screenshot", "FRAME:PATH", "save a screenshot after FRAME (repeatable)",
       [](Options& o, const std::string& n, const std::string& v) {
         auto colon = v.find(':');
         // Without a colon, find returns npos and substr takes the whole text, so this line needs
         // no check first; the next one refuses that case. "120:out.png" gives frame 120 and path
         // "out.png". The first colon splits, so the path may contain more.
         auto frame = ParseWhole<long long>(std::string_view(v).substr(0, colon));
         if (colon == std::string::npos || !frame || *frame < 0 || colon + 1 == v.size())
           return Bad(n, v, "FRAME:PATH with a frame number >= 0 and a path");
         o.screenshots.push_back({*frame, v.substr(colon + 1)});
         return std::string();
       }},
      {"--size", "WxH", "screen size in pixels",
       [](Options& o, const std::string& n, const std::string& v) {
         auto x = v.find('x');
         std::string_view sv(v);
         auto w = ParseWhole<int>(sv.substr(0, x));
         // The npos test must come first: npos + 1 wraps to 0, and "1280" would then be read as
         // both width and height.
         auto h = x == std::string::npos ? std::nullopt : ParseWhole<int>(sv.substr(x + 1));
         if (!w || !h || *w <= 0 || *h <= 0) return Bad(n, v, "a size WxH such as 1280x720");
         o.width = *w;
         o.height = *h;
         return std::string();
       }},
      {"--platform", "desktop|mobile", "which platform the game believes it runs on",
       [](Options& o, const std::string& n, const std::string& v) {
         if (v != "desktop" && v != "mobile") return Bad(n, v, "desktop or mobile");
         o.mobile = v == "mobile";
         return std::string();
       }},
      {"--log", "PATH", "write the log to a file instead of stderr", Text(&Options::logPath)},
      {"--set", "KEY=VALUE", "store an int before the start (repeatable)",
       [](Options& o, const std::string& n, const std::string& v) {
         // The key ends at the first '=' and may not be empty. "--set=coins=5" works too:
         // ParseCommandLine cuts at its own first '=' and passes "coins=5" here. Pairs keep their
         // order, so of two for one key RunGame stores the later one last.
         auto eq = v.find('=');
         if (eq == std::string::npos || eq == 0) return Bad(n, v, "KEY=VALUE");
         auto value = ParseWhole<int>(std::string_view(v).substr(eq + 1));
         if (!value) return n + ": value of '" + v.substr(0, eq) + "' is not a whole number";
         o.sets.emplace_back(v.substr(0, eq), *value);
         return std::string();
       }},
      {"--trace", "FILE",
       "write a JSON line per scene loaded (with memory) and per change the store saved, "
       "and the frame-time figures at exit",
       Text(&Options::tracePath)},
      {"--print-prefs", nullptr, "print the store as one JSON object at exit",
       Flag(&Options::printPrefs)},
      {"--help", nullptr, "show this help", Flag(&Options::help)},
  };
  return specs;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // With position 0, rfind tests only the start of the argument, which makes it a prefix check.
    if (arg.rfind("--", 0) != 0) {
      result.error = "unexpected argument '" + arg + "'";
      return result;
    }
    std::string name = arg;
    std::optional<std::string> value;
    if (auto eq = arg.find('='); eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
    }
    const OptionSpec* spec = nullptr;
    for (const OptionSpec& s : Specs())
      if (name == s.name) spec = &s;
    if (!spec) {
      result.error = "unknown option '" + name + "'";
      return result;
    }
    if (!spec->value && value) {
      result.error = name + " takes no value";
      return result;
    }
    // "--frames=" has a value, though an empty one, and goes on to the action; only a missing '='
    // makes the parser take the next argument. That one is taken even if it starts with "--", so
    // "--frames --help" reports that '--help' is not a whole number.
    if (spec->value && !value) {
      if (i + 1 >= args.size()) {
        result.error = name + " needs a value " + spec->value;
        return result;
      }
      value = args[++i];
    }
    result.error = spec->action(result.options, name, value.value_or(""));
    if (!result.ok()) return result;
  }
  // Checked after the loop because options come in any order: --frames may well follow --headless.
  const Options& o = result.options;
  // Nothing else ends a headless run: there is no window to close.
  if (o.headless && !o.help && !o.frames && !o.seconds && o.scriptPath.empty())
    result.error = "--headless needs --frames, --seconds or --script to know when to end";
  return result;
}

// Skips argv[0], the program's name.
ParseResult ParseCommandLine(int argc, const char* const argv[]) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseCommandLine(args);
}

std::string Usage() {
  std::string out = "usage: skidwave [options]\n\noptions:\n";
  for (const OptionSpec& s : Specs()) {
    std::string left = std::string("  ") + s.name + (s.value ? std::string(" ") + s.value : "");
    // Help texts line up at column 30: "  --frames N" is 12 characters and gets 18 spaces. A
    // longer left part is not cut but followed by two spaces.
    if (left.size() < 30)
      left.resize(30, ' ');
    else
      left += "  ";
    out += left + s.help + "\n";
  }
  return out;
}

}  // namespace app
