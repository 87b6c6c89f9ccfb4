// Long runs of the built game: seeded autopilot races chosen at random through the menus and
// the showroom, the same race restarted again and again, and random input through every
// scene. In the sanitizer build a report ends the run with a failure; memory is read from
// the run's trace. CI runs them short; scripts/quality.sh runs them long through
// SKIDWAVE_SOAK_RACES and SKIDWAVE_RANDOM_FRAMES.
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/GameRun.h"

namespace {

using support::EnvNumber;
using support::GameRunResult;
using support::GameRunTest;
using support::GameTrace;

struct Choice {
  std::string name;
  double weight;
};

// A script time, to the hundredth of a second (the frames are sixtieths).
std::string At(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f ", seconds);
  return text;
}

// A press and release of a pad button, `at` seconds in.
std::string PadPress(double at, const std::string& button) {
  return At(at) + "pad-button " + button + " down\n" + At(at + 0.05) + "pad-button " + button +
         " up\n";
}

struct Moves {
  std::string script;
  double seconds = 0.0;  // when the last move is done
};

// Script lines of a player's moves drawn at random by weight, one every `every` seconds until
// `seconds`, or fewer once the script would pass `maxBytes`. A move is a tap on a named object
// (skipped when the object is not in view), or one of two walks a player makes to reach what
// is out of view:
//   "WalkLevels": the pad's d-pad held down for 0 to 30 steps of the focus ring (the first at
//     once, the next after 0.4 s, then one every 0.15 s), then A. On the level screen, which
//     opens on the highest open level and scrolls its column to the focused level, that picks
//     any level of the thirty (after a tap the first step only shows the ring, so 30 steps
//     reach level 1).
//   "PageCars": the showroom's next or previous button 1 to 7 times, as a player pages through
//     the cars from the one the showroom opens on (the last raced).
// A walk takes the time it takes; the next move comes `every` seconds after it.
Moves RandomMoves(const std::vector<Choice>& choices, double seconds, double every,
                  std::size_t maxBytes, std::mt19937& random) {
  std::vector<double> weights;
  for (const Choice& c : choices) weights.push_back(c.weight);
  std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
  std::uniform_int_distribution<int> levelSteps(0, 30), carPages(1, 7), side(0, 1);
  Moves out;
  for (double t = 0.5; t < seconds; t += every) {
    const std::string& name = choices[pick(random)].name;
    std::string move;
    if (name == "WalkLevels") {
      // Held to the middle between the last step wanted and the next.
      const int steps = levelSteps(random);
      if (steps > 0) {
        const double held = steps == 1 ? 0.2 : 0.4 + 0.15 * (steps - 2) + 0.07;
        move += At(t) + "pad-button dpdown down\n" + At(t + held) + "pad-button dpdown up\n";
        t += held + 0.3;
      }
      move += PadPress(t, "a");
    } else if (name == "PageCars") {
      const char* button = side(random) != 0 ? "btn_VehicleNext" : "btn_VehiclePrev";
      for (int n = carPages(random); n > 0; --n, t += 0.4)
        move += At(t) + "tap-object " + button + "\n";
    } else {
      move += At(t) + "tap-object " + name + "\n";
    }
    if (out.script.size() + move.size() > maxBytes) break;
    out.script += move;
    out.seconds = t;
  }
  return out;
}

// Every level of every game type open and every car owned, so random picks can race them: the
// store as after the showroom's first visit (which sets up the garage, every car but the first
// locked, and the first three paints and tyres of each car owned) and every car bought.
std::string EverythingOpen() {
  std::string sets = " --set firstTimeFlag=2";
  for (const char* prefix : {"LevelRank", "CheckpointLevelRank", "HPLevelRank", "SCLevelRank"})
    for (int n = 1; n <= 30; ++n)
      sets += " --set " + std::string(prefix) + std::to_string(n) + "=-1";
  for (int n = 1; n <= 8; ++n) {
    const std::string car = std::to_string(n);
    sets += " --set vehicleStatus" + car + "=1";
    for (int m = 1; m <= 3; ++m)
      sets += " --set paintStatus" + car + "_" + std::to_string(m) + "=1 --set tyreStatus" + car +
              "_" + std::to_string(m) + "=1";
  }
  return sets;
}

struct RaceSeen {
  long long gameType = 0, level = 0, car = 0;
};

// What each race was, from the store as saved before its load, and the allocator's bytes at
// each return to the level screen after a race, with the number of races run before it.
struct SoakRaces {
  std::vector<RaceSeen> races;
  std::vector<long long> heapKiB;
  std::vector<std::size_t> racesBefore;
};

SoakRaces RacesOf(const GameTrace& trace) {
  SoakRaces out;
  bool raced = false;
  std::size_t saved = 0;
  nlohmann::json store = nlohmann::json::object();
  for (const GameTrace::Load& l : trace.loads) {
    for (; saved < trace.saved.size() && trace.saved[saved].frame < l.frame; ++saved)
      store = trace.saved[saved].store;
    if (l.scene == "GamePlay") {
      raced = true;
      out.races.push_back({store.value("gameType", 0LL), store.value("selectedLevel", 0LL),
                           store.value("selectedCar", 0LL)});
    }
    if (l.scene == "LevelSelection" && raced) {
      out.heapKiB.push_back(l.heapKiB);
      out.racesBefore.push_back(out.races.size());
      raced = false;
    }
  }
  return out;
}

// The theme of each level, from the game's level table.
std::map<long long, std::string> ThemesOfLevels() {
  std::ifstream in(std::string(SKIDWAVE_SOURCE_DIR) + "/data/levels.json");
  const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
  std::map<long long, std::string> themes;
  if (table.is_object())
    for (const nlohmann::json& level : table.value("levels", nlohmann::json::array()))
      themes[level.value("level", 0LL)] = level.value("theme", std::string());
  return themes;
}

// The first return to the level screen by which every theme has been raced; past the end when
// some theme never was.
std::size_t FirstReturnWithEveryTheme(const SoakRaces& soak) {
  const std::map<long long, std::string> themes = ThemesOfLevels();
  std::set<std::string> all, seen;
  for (const auto& [level, theme] : themes) all.insert(theme);
  std::size_t race = 0;
  for (std::size_t i = 0; i < soak.heapKiB.size(); ++i) {
    for (; race < soak.racesBefore[i]; ++race) {
      const auto it = themes.find(soak.races[race].level);
      if (it != themes.end()) seen.insert(it->second);
    }
    if (!all.empty() && seen == all) return i;
  }
  return soak.heapKiB.size();
}

long long Median(std::vector<long long> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

class SoakTest : public GameRunTest {
 protected:
  // Runs to its end; the sanitizers' reports fail the run.
  GameRunResult RunClean(const std::string& args) { return ExpectClean(Run(args)); }

  static GameRunResult ExpectClean(GameRunResult r) {
    EXPECT_EQ(r.exitCode, 0) << r.err.substr(0, 4000);
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err.substr(0, 4000);
    EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err.substr(0, 4000);
    return r;
  }

  // Runs the game until its trace shows it back on the level screen after `races` races, then
  // stops it as a player stops a headless run (SIGTERM: it ends after its frame, cleanly); a run
  // that ends first (its budget of game time spent) ends by itself.
  GameRunResult RunUntilRaces(const std::string& args, long long races) {
    const pid_t pid = Start(args);
    std::ifstream trace;
    std::string line, partial;
    long long returns = 0;
    bool raced = false;
    for (;;) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) return ExpectClean(Finished(status, "run"));
      if (!trace.is_open()) trace.open(Path("trace"));
      // New lines only: the trace holds the whole store at every save, megabytes in a soak.
      while (trace.is_open() && std::getline(trace, line)) {
        if (trace.eof()) {  // a line still being written: read it whole next time
          partial += line;
          break;
        }
        line = partial + line;
        partial.clear();
        if (line.find("\"scene\":\"GamePlay\"") != std::string::npos) raced = true;
        if (line.find("\"scene\":\"LevelSelection\"") != std::string::npos && raced) {
          raced = false;
          ++returns;
        }
      }
      trace.clear();
      if (returns >= races) {
        kill(pid, SIGTERM);
        return ExpectClean(Wait(pid));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
  }
};

// Seeded races over random game types, levels and cars, each entered from the menus and the
// showroom on autopilot, in one process. Once every level has been seen the level screen's
// memory stays level from race to race.
TEST_F(SoakTest, RandomRacesThroughTheMenusRunCleanWithoutGrowth) {
  const long long races = EnvNumber("SKIDWAVE_SOAK_RACES", 3);
  std::mt19937 random(static_cast<unsigned>(EnvNumber("SKIDWAVE_SOAK_SEED", 1)));
  std::vector<Choice> choices = {
      {"PlayRally", 1},         {"PlayKnockOut", 1},  {"PlayHP", 1},
      {"PlaySmashAndCrash", 1}, {"WalkLevels", 1},    {"PageCars", 1},
      {"btn_VehiclePlay", 1},   {"MenuButton_1", 2},  {"MenuButton_2", 1},
      {"AdClose", 1},           {"CrashResume", 2},   {"btn_VehicleBuyCancel", 0.2},
      {"ResumeButton", 0.2},    {"OptionsClose", 0.2}};
  // A race takes two to three minutes of game time, the wandering of random moves included
  // (seed 1: 30 races in 4,747 s, 200 in 33,500 s). The run stops once the races are done; the
  // moves run out after four minutes a race, or once the script comes near the 4 MiB a script
  // may hold (about 90,000 s of moves), and a run that gets nowhere ends 30 s later.
  const Moves moves =
      RandomMoves(choices, 240.0 * static_cast<double>(races) + 60.0, 0.75, 4000 * 1000, random);
  Write("soak.txt", moves.script);
  const double seconds = moves.seconds + 30.0;
  RunUntilRaces("--headless --autopilot --seconds " + std::to_string(seconds) + " --script " +
                    Path("soak.txt") + " --data-dir " + Path("data") + " --log " + Path("log") +
                    " --trace " + Path("trace") + EverythingOpen(),
                races);
  const GameTrace trace = ReadTrace(Path("trace"));
  const SoakRaces soak = RacesOf(trace);
  ASSERT_GE(static_cast<long long>(soak.races.size()), races) << "fewer races than asked for";
  std::string figures;
  for (long long kib : soak.heapKiB) figures += std::to_string(kib) + " ";
  std::set<long long> levels, cars;
  std::map<long long, int> gameTypes;
  for (const RaceSeen& r : soak.races) {
    levels.insert(r.level);
    cars.insert(r.car);
    ++gameTypes[r.gameType];
  }
  std::printf("soak: %zu races over %zu levels and %zu cars (game types", soak.races.size(),
              levels.size(), cars.size());
  for (const auto& [type, n] : gameTypes) std::printf(" %lld: %d", type, n);
  std::printf("), heap KiB after each: %s\n", figures.c_str());
  // A theme's first race builds its sky, ground and road pieces, kept for the run (4-5 MB
  // each). From the first return after every theme has been raced (and no earlier than a
  // quarter of the way), the level screen's bytes must hold: the last quarter's median may
  // pass the median from there to halfway by less than 512 KiB.
  const std::vector<long long>& heap = soak.heapKiB;
  const std::size_t from = std::max(FirstReturnWithEveryTheme(soak), heap.size() / 4);
  if (heap.size() >= 20 && from < heap.size() / 2) {
    const std::vector<long long> first(heap.begin() + static_cast<std::ptrdiff_t>(from),
                                       heap.begin() + static_cast<std::ptrdiff_t>(heap.size() / 2));
    const std::vector<long long> last(
        heap.begin() + static_cast<std::ptrdiff_t>(3 * heap.size() / 4), heap.end());
    EXPECT_LT(Median(last) - Median(first), 512) << "KiB after each race: " << figures;
  } else if (heap.size() >= 20) {
    std::printf("soak: every theme raced only by return %zu of %zu; growth not judged\n", from,
                heap.size());
  }
}

// The same race restarted from its results: after the first start nothing is added from one
// race to the next.
TEST_F(SoakTest, TheSameRaceRestartedHoldsItsMemory) {
  std::string script =
      "1 tap-object PlayRally\n2.5 tap-object LevelButton_1\n"
      "4 tap-object btn_VehiclePlay\n";
  for (int t = 20; t < 200; ++t)
    script += std::to_string(t) + " tap-object MenuButton_1\n" + std::to_string(t) +
              ".5 tap-object MenuButton_3\n";
  Write("again.txt", script);
  RunClean("--headless --autopilot --seconds 200 --script " + Path("again.txt") + " --data-dir " +
           Path("data") + " --trace " + Path("trace"));
  std::vector<long long> heap;
  for (const GameTrace::Load& l : ReadTrace(Path("trace")).loads)
    if (l.scene == "GamePlay") heap.push_back(l.heapKiB);
  ASSERT_GE(heap.size(), 4u) << "the results did not restart the race";
  // From the second start on: a scene's worth of objects is megabytes; allow a little slack
  // for containers that grow in steps.
  EXPECT_LT(heap.back() - heap[1], 512) << "KiB added over " << heap.size() - 2 << " races";
}

// Random touches, taps on every named object, keys, tilts, pad events and focus changes
// through every scene. The run never crashes, reaches every scene, and never stays a minute
// on a screen where no named object can be tapped and no scene follows.
TEST_F(SoakTest, RandomInputThroughEveryScene) {
  const long long frames = EnvNumber("SKIDWAVE_RANDOM_FRAMES", 10000);
  std::mt19937 random(static_cast<unsigned>(EnvNumber("SKIDWAVE_RANDOM_SEED", 1)));
  std::vector<std::string> names = {"PlayRally",
                                    "PlayKnockOut",
                                    "PlayHP",
                                    "PlaySmashAndCrash",
                                    "RateUs",
                                    "Share",
                                    "MoreApps",
                                    "OptionsButton",
                                    "WatchVideo",
                                    "btn_VS_Back",
                                    "btn_Option",
                                    "btn_VehiclePrev",
                                    "btn_VehicleNext",
                                    "btn_VehiclePlay",
                                    "btn_VehicleBuyAlert",
                                    "btn_VehicleBuyConfirm",
                                    "btn_VehicleBuyCancel",
                                    "WatchVideoButton",
                                    "PauseButton",
                                    "ResumeButton",
                                    "CrashResume",
                                    "CrashRestart",
                                    "CrashLevelSelection",
                                    "AdClose",
                                    "AdRewardClose",
                                    "LandScapeButton",
                                    "PortraitButton"};
  for (int n = 1; n <= 30; ++n) names.push_back("LevelButton_" + std::to_string(n));
  for (int n = 1; n <= 5; ++n) names.push_back("MenuButton_" + std::to_string(n));
  for (int n = 1; n <= 4; ++n) names.push_back("Control_" + std::to_string(n));
  for (int n = 2; n <= 4; ++n) names.push_back("Tab_" + std::to_string(n));
  for (int n = 1; n <= 8; ++n) names.push_back("Paint_" + std::to_string(n));
  for (int n = 1; n <= 8; ++n) names.push_back("Tyre_" + std::to_string(n));
  for (int n = 1; n <= 3; ++n) names.push_back("Upgrade_" + std::to_string(n));
  for (int n = 0; n <= 2; ++n) names.push_back("PromoTile_" + std::to_string(n));
  for (const char* n : {"MusicVolume", "EffectsVolume", "TiltSensitivity", "Calibrate", "FrameCap",
                        "FullScreen", "ControlsChoice", "ColourSymbols", "OptionsClose"})
    names.push_back(n);
  const std::vector<std::string> keys = {"left", "right", "up", "down", "space", "escape", "return",
                                         "w",    "a",     "s",  "d",    "f9",    "p"};
  const std::vector<std::string> padButtons = {"a",    "b",    "x",      "y",      "start",
                                               "back", "dpup", "dpdown", "dpleft", "dpright"};
  const std::vector<std::string> padAxes = {"leftx", "lefty", "righttrigger", "lefttrigger"};
  std::uniform_int_distribution<int> kind(0, 13), x(0, 1279), y(0, 719), finger(0, 3);
  // The way forward (a mode, an open level, play) is drawn more often, so that 10,000 frames
  // reach the race whatever the seed.
  std::vector<double> weights;
  for (const std::string& n : names)
    weights.push_back(
        n.rfind("Play", 0) == 0 || n == "btn_VehiclePlay" || n == "LevelButton_1" ? 4.0 : 1.0);
  std::discrete_distribution<std::size_t> name(weights.begin(), weights.end());
  std::uniform_int_distribution<std::size_t> key(0, keys.size() - 1);
  std::uniform_real_distribution<double> tilt(-1.0, 1.0);
  std::string script;
  // One event every five frames on average; taps on named objects are three in seven of them.
  std::vector<std::pair<double, std::string>> taps;
  for (long long f = 30; f < frames; f += 1 + static_cast<long long>(random() % 9)) {
    const double t = static_cast<double>(f) / 60.0;
    const std::string at = std::to_string(t) + " ";
    switch (kind(random)) {
      case 0:
        script += at + "tap " + std::to_string(x(random)) + " " + std::to_string(y(random)) + "\n";
        break;
      case 1:
        script += at + "touch-down " + std::to_string(finger(random)) + " " +
                  std::to_string(x(random)) + " " + std::to_string(y(random)) + "\n";
        break;
      case 2:
        script += at + "touch-move " + std::to_string(finger(random)) + " " +
                  std::to_string(x(random)) + " " + std::to_string(y(random)) + "\n";
        break;
      case 3:
        script += at + "touch-up " + std::to_string(finger(random)) + " " +
                  std::to_string(x(random)) + " " + std::to_string(y(random)) + "\n";
        break;
      case 4:
        script += at + (random() % 2 ? "key-down " : "key-up ") + keys[key(random)] + "\n";
        break;
      case 5:
        script += at + "tilt " + std::to_string(tilt(random)) + "\n";
        break;
      case 6:
        script += at + "pad-button " + padButtons[random() % padButtons.size()] +
                  (random() % 2 ? " down\n" : " up\n");
        break;
      case 7:
        // Now and then the game loses the player for a moment.
        if (random() % 8 == 0)
          script += at + (random() % 2 ? "focus-lost\n" : "focus-gained\n");
        else {
          const std::string& axis = padAxes[random() % padAxes.size()];
          const double value = tilt(random);  // triggers rest at 0 and go to 1
          script +=
              at + "pad-axis " + axis + " " +
              std::to_string(axis.find("trigger") != std::string::npos ? std::abs(value) : value) +
              "\n";
        }
        break;
      default: {
        const std::string& n = names[name(random)];
        script += at + "tap-object " + n + "\n";
        taps.emplace_back(t, n);
      }
    }
  }
  Write("random.txt", script);
  RunClean("--headless --frames " + std::to_string(frames) + " --script " + Path("random.txt") +
           " --data-dir " + Path("data") + " --log " + Path("log") + " --trace " + Path("trace") +
           " --set totalCoins=20000");
  const GameTrace trace = ReadTrace(Path("trace"));
  for (const char* scene : {"MainMenu", "LevelSelection", "VehicleSelection", "GamePlay"})
    EXPECT_GT(trace.LoadsOf(scene), 0) << scene << " was never reached";

  // Which named taps found their object: the log names each one skipped, in order.
  std::vector<std::string> skipped;
  const std::string log = Read(Path("log"));
  const std::string mark = "script: object ";
  for (std::size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
    const std::size_t from = at + mark.size();
    skipped.push_back(log.substr(from, log.find(' ', from) - from));
  }
  std::vector<double> leadsOn;  // times something could be tapped or a scene loaded
  std::size_t next = 0;
  for (const auto& [t, n] : taps) {
    if (next < skipped.size() && skipped[next] == n)
      ++next;
    else
      leadsOn.push_back(t);
  }
  for (const GameTrace::Load& l : trace.loads)
    leadsOn.push_back(static_cast<double>(l.frame) / 60.0);
  leadsOn.push_back(static_cast<double>(frames) / 60.0);
  std::sort(leadsOn.begin(), leadsOn.end());
  double longest = 0.0, when = 0.0;
  for (std::size_t i = 1; i < leadsOn.size(); ++i)
    if (leadsOn[i] - leadsOn[i - 1] > longest) {
      longest = leadsOn[i] - leadsOn[i - 1];
      when = leadsOn[i - 1];
    }
  std::string scene = "?", tried;
  for (const GameTrace::Load& l : trace.loads)
    if (static_cast<double>(l.frame) / 60.0 <= when) scene = l.scene;
  for (const auto& [t, n] : taps)
    if (t > when && t < when + longest) tried += " " + n;
  // Sixty seconds: a race in tilt mode shows only two named objects (accelerate and pause)
  // among the hundred drawn from; a minute of draws misses both once in thousands of runs.
  EXPECT_LT(longest, 60.0) << "from " << when << " s in " << scene
                           << " nothing could be tapped and no scene came; tried:" << tried;
}

}  // namespace
