// Every screen of the game rendered at two screen sizes, each judged by the statistics of its
// pixels: it is no blank or single-colour picture, it shows text, and a race shows road below
// and sky above. The pictures stay in the build folder (screens/) for people to look at.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/web/WebRequest.h"
#include "tests/support/GameRun.h"

namespace {

using support::GameRunResult;
using support::GameRunTest;
using support::GameTrace;

struct Size {
  int width, height;
  std::string text() const { return std::to_string(width) + "x" + std::to_string(height); }
};
const Size kSizes[] = {{1280, 720}, {1024, 768}};

// A region of a picture as fractions of its width and height, y from the top.
struct Region {
  float x0, y0, x1, y1;
};

// What the pixels of a region say.
struct PixelStats {
  int colours = 0;         // distinct colours, 5 bits a channel
  float commonest = 0.0f;  // share of the commonest of those
  float edges = 0.0f;      // high-contrast steps between neighbours, per 1000 pixels
  float road = 0.0f;       // share of mid greys
  float sky = 0.0f;        // share of light blues and bright whites
};

PixelStats Measure(const engine::Texture& picture, Region r) {
  const int x0 = static_cast<int>(r.x0 * picture.width()),
            x1 = static_cast<int>(r.x1 * picture.width());
  const int y0 = static_cast<int>(r.y0 * picture.height()),
            y1 = static_cast<int>(r.y1 * picture.height());
  const auto luma = [](glm::u8vec4 p) { return (299 * p.r + 587 * p.g + 114 * p.b) / 1000; };
  std::vector<int> counts(1 << 15, 0);
  int all = 0, steps = 0, road = 0, sky = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const glm::u8vec4 p = picture.GetPixel(x, y);
      ++counts[(p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3)];
      ++all;
      // Two pixels apart: the smoothed edge of a letter spans one or two.
      if (x + 2 < x1 && std::abs(luma(p) - luma(picture.GetPixel(x + 2, y))) > 110) ++steps;
      if (std::abs(p.r - p.g) < 18 && std::abs(p.g - p.b) < 18 && p.r > 60 && p.r < 200) ++road;
      if ((p.b > 150 && p.b >= p.r + 20 && p.b >= p.g) || (p.r > 200 && p.g > 200 && p.b > 200))
        ++sky;
    }
  PixelStats s;
  for (int c : counts) s.colours += c > 0 ? 1 : 0;
  s.commonest = static_cast<float>(*std::max_element(counts.begin(), counts.end())) / all;
  s.edges = 1000.0f * steps / all;
  s.road = static_cast<float>(road) / all;
  s.sky = static_cast<float>(sky) / all;
  return s;
}

enum class Kind { Menu, RaceStart, Race, Overlay };

struct Shot {
  std::string name;
  long long frame;
  Kind kind;
};

class ScreensTest : public GameRunTest {
 protected:
  // Where the pictures are kept: the build folder's screens/, beside the test program.
  static std::filesystem::path ShotDir() {
    const std::filesystem::path dir = std::filesystem::current_path() / "screens";
    std::filesystem::create_directories(dir);
    return dir;
  }

  // Takes the shots in one run at each size and judges every picture.
  void ShootAndJudge(const std::string& args, const std::string& prefix,
                     const std::vector<Shot>& shots) {
    long long last = 0;
    for (const Shot& s : shots) last = std::max(last, s.frame);
    for (const Size& size : kSizes) {
      // Each run starts from a fresh store, as the first run did.
      std::filesystem::remove_all(Path("data"));
      std::string shotArgs;
      for (const Shot& s : shots)
        shotArgs += " --screenshot " + std::to_string(s.frame) + ":" + File(prefix, s, size);
      const GameRunResult r =
          Run(args + " --size " + size.text() + " --frames " + std::to_string(last) + shotArgs);
      ASSERT_EQ(r.exitCode, 0) << r.err;
      for (const Shot& s : shots) {
        SCOPED_TRACE(File(prefix, s, size));
        const std::string png = File(prefix, s, size);
        if (!std::filesystem::exists(png)) GTEST_SKIP() << "no display to render screenshots";
        Judge(png, s.kind, size);
      }
    }
  }

  static std::string File(const std::string& prefix, const Shot& s, const Size& size) {
    return (ShotDir() / (prefix + "-" + s.name + "-" + size.text() + ".png")).string();
  }

  static void Judge(const std::string& png, Kind kind, const Size& size) {
    engine::WebReply file;
    file.text = Read(png);
    std::string why;
    const engine::TexturePtr picture = file.texture(&why);
    ASSERT_TRUE(picture) << why;
    ASSERT_EQ(picture->width(), size.width);
    ASSERT_EQ(picture->height(), size.height);
    const PixelStats whole = Measure(*picture, {0, 0, 1, 1});
    EXPECT_GE(whole.colours, 40) << "too few colours for a drawn screen";
    EXPECT_LT(whole.commonest, 0.8f) << "one colour fills the screen";
    // Text: the sharp light-on-dark steps of letters, in the top band (titles, headings, the
    // race's timer and position) or, on a pop-up or the results, in the middle.
    if (kind == Kind::Overlay) {
      EXPECT_GT(Measure(*picture, {0.2f, 0.3f, 0.8f, 0.7f}).edges, 4.0f) << "no text in the middle";
    } else {
      EXPECT_GT(Measure(*picture, {0, 0, 1, 0.4f}).edges, 4.0f) << "no text in the top band";
    }
    if (kind == Kind::RaceStart || kind == Kind::Race) {
      EXPECT_GT(Measure(*picture, {0.3f, 0.6f, 0.7f, 0.95f}).road, 0.3f) << "no road below";
    }
    // Mid-race the camera may be close behind a bus; at the start it looks down the road.
    if (kind == Kind::RaceStart) {
      EXPECT_GT(Measure(*picture, {0.0f, 0.0f, 1.0f, 0.2f}).sky, 0.3f) << "no sky above";
    }
  }
};

struct GameType {
  const char* button;
  const char* name;
};

void PrintTo(const GameType& type, std::ostream* out) { *out << type.name; }

class EveryGameTypeTest : public ScreensTest, public ::testing::WithParamInterface<GameType> {};

// The path of a race in each game type: main menu, level screen, showroom, the race at its
// start and halfway, and the results. A first run without pictures finds when each shows.
TEST_P(EveryGameTypeTest, EveryScreenOfTheRaceShowsItsContent) {
  const GameType& type = GetParam();
  Write("path.txt", std::string("1 tap-object ") + type.button +
                        "\n2.5 tap-object LevelButton_1\n4 tap-object btn_VehiclePlay\n");
  // No ads: the results' interstitial would cover them.
  Write("no-ads.json", R"({"ads.fillRate": 0})");
  const std::string args = "--headless --autopilot --script " + Path("path.txt") + " --config " +
                           Path("no-ads.json") + " --data-dir " + Path("data");
  const GameRunResult first = Run(args + " --seconds 400 --trace " + Path("trace"));
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const GameTrace trace = ReadTrace(Path("trace"));
  long long level = 0, showroom = 0, race = 0, results = 0;
  for (const GameTrace::Load& l : trace.loads) {
    if (l.scene == "LevelSelection" && !level) level = l.frame;
    if (l.scene == "VehicleSelection" && !showroom) showroom = l.frame;
    if (l.scene == "GamePlay" && !race) race = l.frame;
  }
  ASSERT_TRUE(level && showroom && race) << "the path did not reach the race";
  // The results store the race's rank as they open.
  for (const GameTrace::Saved& s : trace.saved)
    if (s.frame > race + 60 && !results) results = s.frame;
  ASSERT_GT(results, 0) << "the race did not end within 400 s";
  ShootAndJudge(args, type.name,
                {{"menu", 50, Kind::Menu},
                 {"levels", level + 60, Kind::Menu},
                 {"showroom", showroom + 60, Kind::Menu},
                 {"race-start", race + 30, Kind::RaceStart},
                 {"race-mid", (race + results) / 2, Kind::Race},
                 {"results", results + 180, Kind::Overlay}});
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryGameTypeTest,
                         ::testing::Values(GameType{"PlayRally", "rally"},
                                           GameType{"PlayKnockOut", "knock-out"},
                                           GameType{"PlayHP", "cop-pursuit"},
                                           GameType{"PlaySmashAndCrash", "smash-and-crash"}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           n.erase(std::remove(n.begin(), n.end(), '-'), n.end());
                           return n;
                         });

// The pause screen, and the crash pop-up of a car steered into the roadside.
TEST_F(ScreensTest, PauseScreenAndCrashPopUpShowTheirContent) {
  Write("crash.txt",
        "1 tap-object PlayHP\n2.5 tap-object LevelButton_1\n4 tap-object btn_VehiclePlay\n"
        "9 tap-object PauseButton\n11 tap-object ResumeButton\n12 key-down right\n");
  Write("no-ads.json", R"({"ads.fillRate": 0})");
  ShootAndJudge("--headless --script " + Path("crash.txt") + " --config " + Path("no-ads.json") +
                    " --data-dir " + Path("data"),
                "cop-pursuit",
                {{"pause", 10 * 60, Kind::Overlay}, {"crash", 16 * 60, Kind::Overlay}});
}

}  // namespace
