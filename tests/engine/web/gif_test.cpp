// GIF decoding (disposal, transparency, interlacing, delays, limits) and the GIF player.
#include <gif_lib.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/web/GifDecoder.h"
#include "engine/web/GifPlayer.h"
#include "engine/web/WebClient.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace engine {
namespace {

using Rgba = glm::u8vec4;

// The colour channels are zero too, not just alpha. Pixels are compared on all four channels, so
// an area cleared by disposal has to come back as plain zeros to match.
constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

// Palette index of each colour in the test GIFs; index 0 is the one made transparent.
enum : std::uint8_t { kSee = 0, kR = 1, kG = 2, kB = 3 };

// The member order matters: several tests fill this as a positional aggregate, so a new field
// belongs at the end, with a default.
struct FrameSpec {
  int left, top, width, height;
  std::vector<std::uint8_t> indices;  // width * height, row by row from the top
  int delay = 10;                     // centiseconds
  int disposal = DISPOSE_DO_NOT;
  int transparent = NO_TRANSPARENT_COLOR;
  bool interlace = false;
};

// Writes a GIF89a with giflib's encoder; the palette has 8 entries.
std::string EncodeGif(int width, int height, const std::vector<FrameSpec>& frames) {
  // Entries 1 to 3 line up with kR, kG and kB. Entries 4 to 7 have red values 10 to 40, which the
  // interlacing test uses to tell rows apart.
  GifColorType colours[8] = {{0, 0, 0},    {255, 0, 0},  {0, 255, 0},  {0, 0, 255},
                             {10, 10, 10}, {20, 20, 20}, {30, 30, 30}, {40, 40, 40}};
  std::string out;
  int error = 0;
  // giflib hands its output to the callback in pieces, and UserData carries the address of `out`.
  // Returning the full length tells the encoder that the write succeeded.
  GifFileType* gif = EGifOpen(
      &out,
      [](GifFileType* g, const GifByteType* data, int length) {
        static_cast<std::string*>(g->UserData)->append(reinterpret_cast<const char*>(data), length);
        return length;
      },
      &error);
  EXPECT_NE(gif, nullptr);
  // The version has to be chosen before the screen descriptor, because the header goes out with
  // it.
  EGifSetGifVersion(gif, true);
  ColorMapObject* map = GifMakeMapObject(8, colours);
  EGifPutScreenDesc(gif, width, height, 8, 0, map);
  for (const FrameSpec& f : frames) {
    GraphicsControlBlock control{f.disposal, false, f.delay, f.transparent};
    GifByteType block[4];
    // A graphics control extension applies to the image that follows it, so it is written before
    // that image's descriptor. Delay, disposal and transparency would otherwise attach to the
    // wrong frame.
    const size_t length = EGifGCBToExtension(&control, block);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block);
    // The null colour map makes the frame use the global palette given with the screen descriptor.
    EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlace, nullptr);
    // An interlaced frame is stored in four passes: every 8th row from 0, every 8th from 4,
    // every 4th from 2, every 2nd from 1.
    std::vector<int> rows;
    if (f.interlace) {
      // For 8 rows this gives the order 0, 4, 2, 6, 1, 3, 5, 7. A frame shorter than 5 rows simply
      // gets nothing from the second pass.
      const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < f.height; y += step[pass]) rows.push_back(y);
    } else {
      for (int y = 0; y < f.height; ++y) rows.push_back(y);
    }
    for (int y : rows) {
      // The row is copied because EGifPutLine takes a pointer to mutable pixels, while the spec is
      // const.
      std::vector<GifPixelType> line(f.indices.begin() + y * f.width,
                                     f.indices.begin() + (y + 1) * f.width);
      EGifPutLine(gif, line.data(), f.width);
    }
  }
  // Closing appends the trailer byte to `out`, so it must come before the return. It also frees
  // `gif`, but not `map`: the encoder keeps its own copy of the palette, and this one is released
  // separately.
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

// The fields left out keep their defaults: 10 centiseconds, kept on disposal, no transparent
// index, not interlaced.
FrameSpec Fill(int left, int top, int width, int height, std::uint8_t index) {
  return {left, top, width, height, std::vector<std::uint8_t>(width * height, index)};
}

// Decoded frames cover the whole canvas, whatever rectangle the GIF stored, so the row stride is
// the animation's width. On a canvas 4 wide, pixel (2, 2) starts at byte (2 * 4 + 2) * 4 = 40.
Rgba PixelOf(const GifAnimation& a, int frame, int x, int y) {
  const std::uint8_t* p = &a.frames[frame].rgba[(y * a.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Frame 0 fills a 4 x 4 canvas red; frame 1 is a 2 x 2 green square at (1, 1) whose top-left
// pixel is transparent; frame 2 is one blue pixel at (0, 0).
std::string ThreeFrames(int firstDisposal, int secondDisposal) {
  FrameSpec first = Fill(0, 0, 4, 4, kR);
  first.disposal = firstDisposal;
  // Row by row, the transparent index lands on (1, 1) and green on (2, 1), (1, 2) and (2, 2).
  FrameSpec second{1, 1, 2, 2, {kSee, kG, kG, kG}, 10, secondDisposal, kSee};
  return EncodeGif(4, 4, {first, second, Fill(0, 0, 1, 1, kB)});
}

// A frame's disposal shows up in the next frame, not in its own pixels. That is why the first
// disposal is checked through frame 1 and the second through frame 2.
TEST(GifDecodeTest, FramesAreCompositedByDisposal) {
  struct Case {
    const char* name;
    int firstDisposal, secondDisposal;
    Rgba underTransparent;  // frame 1 at (1, 1), where its own pixel is transparent
    Rgba afterSecond;       // frame 2 at (2, 2), inside the square of frame 1
    Rgba outsideSecond;     // frame 2 at (3, 3), outside it
  };
  // In "second restored", (2, 2) is red, turns green in frame 1, and is put back to red before
  // frame 2 is drawn. In "first cleared" the whole canvas is emptied after frame 0, so frame 1
  // shows nothing through its transparent pixel, and (3, 3), which it does not cover, stays clear.
  const std::vector<Case> cases = {
      {"keep", DISPOSE_DO_NOT, DISPOSE_DO_NOT, kRed, kGreen, kRed},
      {"unspecified keeps", DISPOSAL_UNSPECIFIED, DISPOSAL_UNSPECIFIED, kRed, kGreen, kRed},
      {"second cleared", DISPOSE_DO_NOT, DISPOSE_BACKGROUND, kRed, kClear, kRed},
      {"second restored", DISPOSE_DO_NOT, DISPOSE_PREVIOUS, kRed, kRed, kRed},
      {"first cleared", DISPOSE_BACKGROUND, DISPOSE_DO_NOT, kClear, kGreen, kClear},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GifDecodeResult result = DecodeGif(ThreeFrames(c.firstDisposal, c.secondDisposal));
    // These two checks abort the test on failure, since PixelOf indexes the frames without testing
    // the range.
    ASSERT_TRUE(result.ok()) << result.error;
    const GifAnimation& a = result.animation;
    ASSERT_EQ(a.frames.size(), 3u);
    EXPECT_EQ(PixelOf(a, 0, 2, 2), kRed);
    EXPECT_EQ(PixelOf(a, 1, 1, 1), c.underTransparent);
    EXPECT_EQ(PixelOf(a, 1, 2, 2), kGreen);
    EXPECT_EQ(PixelOf(a, 2, 0, 0), kBlue);
    EXPECT_EQ(PixelOf(a, 2, 2, 2), c.afterSecond);
    EXPECT_EQ(PixelOf(a, 2, 3, 3), c.outsideSecond);
  }
}

TEST(GifDecodeTest, InterlacedRowsLandInPlace) {
  // One pixel per row, whose palette index equals its row number.
  FrameSpec frame{0, 0, 1, 8, {0, 1, 2, 3, 4, 5, 6, 7}};
  frame.interlace = true;
  GifDecodeResult result = DecodeGif(EncodeGif(1, 8, {frame}));
  ASSERT_TRUE(result.ok()) << result.error;
  // The red channels of palette entries 0 to 7 in order. Had the rows stayed in their stored
  // order, row 1 would hold entry 4 and read 10 instead of 255.
  const std::vector<std::uint8_t> reds = {0, 255, 0, 0, 10, 20, 30, 40};
  for (int y = 0; y < 8; ++y) EXPECT_EQ(PixelOf(result.animation, 0, 0, y).r, reds[y]) << y;
}

TEST(GifDecodeTest, DelaysFollowBrowsers) {
  std::vector<FrameSpec> frames;
  for (int delay : {0, 1, 2, 50}) {
    frames.push_back(Fill(0, 0, 1, 1, kR));
    frames.back().delay = delay;
  }
  GifDecodeResult result = DecodeGif(EncodeGif(1, 1, frames));
  ASSERT_TRUE(result.ok()) << result.error;
  std::vector<double> delays;
  for (const auto& f : result.animation.frames) delays.push_back(f.delay);
  // Delays of 0 and 1 centiseconds both become 0.1 s, while 2 is kept as 0.02 s. The comparison is
  // exact, with no tolerance.
  EXPECT_EQ(delays, (std::vector<double>{0.1, 0.1, 0.02, 0.5}));
}

TEST(GifDecodeTest, BrokenOrOversizedGifsAreRefused) {
  const std::string good = ThreeFrames(DISPOSE_DO_NOT, DISPOSE_DO_NOT);
  struct Case {
    const char* name;
    std::string bytes;
    bool ok;
  };
  // Limits are judged by the canvas, not by the stored 1 x 1 frame. At 2048 * 1024 * 4 bytes a
  // frame, four frames make exactly 32 MiB and pass; a fifth brings it to 40 MiB and is refused.
  const std::vector<Case> cases = {
      {"without its trailer", good.substr(0, good.size() - 1), true},
      {"cut inside a frame", good.substr(0, good.size() / 2), false},
      {"empty", "", false},
      {"garbage", std::string(200, '\x5a'), false},
      {"header only", "GIF89a", false},
      {"png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(40, '\0'), false},
      {"wider than 4096", EncodeGif(4097, 1, {Fill(0, 0, 1, 1, kR)}), false},
      {"at 4096", EncodeGif(4096, 1, {Fill(0, 0, 1, 1, kR)}), true},
      // 8 MiB a frame decoded, from a few bytes each.
      {"32 MiB of frames", EncodeGif(2048, 1024, std::vector(4, Fill(0, 0, 1, 1, kR))), true},
      {"over 32 MiB of frames", EncodeGif(2048, 1024, std::vector(5, Fill(0, 0, 1, 1, kR))), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GifDecodeResult result = DecodeGif(c.bytes);
    EXPECT_EQ(result.ok(), c.ok) << result.error;
    // A refusal must not hand back the frames decoded before the fault was found.
    if (!c.ok) {
      EXPECT_TRUE(result.animation.frames.empty());
    }
  }
}

class GifPlayerTest : public ::testing::Test {
 protected:
  // Declared before `player`, because members are initialised in order and the engine has to exist
  // when the player's object is created.
  Engine engine;
  GifPlayer* player = GameObject::Create("gif")->AddComponent<GifPlayer>();
  int readyCalls = 0;

  void SetUp() override {
    player->onReady = [this] { ++readyCalls; };
  }
  // One pixel is enough, as the test frames are a single colour throughout.
  Rgba Shown() const { return player->texture()->GetPixel(0, 0); }
};

// Red for 0.2 s, then blue for 0.1 s (a delay of 0 plays as 0.1 s).
std::string RedThenBlue() {
  FrameSpec red = Fill(0, 0, 2, 2, kR);
  red.delay = 20;
  FrameSpec blue = Fill(0, 0, 2, 2, kB);
  blue.delay = 0;
  return EncodeGif(2, 2, {red, blue});
}

TEST_F(GifPlayerTest, PlaysFramesWithTheirDelaysAndLoops) {
  // Taken before any picture is loaded. The player must go on filling this same texture, so that
  // whoever already holds it sees the GIF without fetching it again.
  const TexturePtr texture = player->texture();
  player->SetGifBytes(RedThenBlue());
  ASSERT_TRUE(player->isReady());
  EXPECT_EQ(readyCalls, 1);
  EXPECT_EQ(player->texture(), texture);
  EXPECT_EQ(texture->width(), 2);
  // Frame count after which each colour is on show, at 60 frames a second.
  const std::vector<std::pair<int, Rgba>> timeline = {
      {0, kRed}, {11, kRed}, {12, kBlue}, {17, kBlue}, {18, kRed}, {29, kRed}, {30, kBlue}};
  // Carried over between entries, so each one steps on from the last. Red's 0.2 s is 12 frames and
  // blue's 0.1 s is 6, so the loop restarts at 18 and blue returns at 30.
  int stepped = 0;
  for (const auto& [frames, colour] : timeline) {
    for (; stepped < frames; ++stepped) engine.StepFixed();
    EXPECT_EQ(Shown(), colour) << "after " << frames << " frames";
  }
}

TEST_F(GifPlayerTest, AutoPlayOffHoldsTheFrame) {
  player->autoPlay = false;
  player->SetGifBytes(RedThenBlue());
  for (int i = 0; i < 20; ++i) engine.StepFixed();
  EXPECT_EQ(Shown(), kRed);
}

TEST_F(GifPlayerTest, DownloadsThroughTheWebClient) {
  auto web = std::make_shared<RecordingWebClient>(engine);
  web->SetReply("https://cdn.test/promo.gif", WebReply{"", 200, RedThenBlue()});
  // The client is installed before Init, which sends its request through it.
  engine.setService<WebClient>(web);
  player->fileName = "https://cdn.test/promo.gif";
  player->Init();
  EXPECT_FALSE(player->isReady());
  engine.StepFixed();
  ASSERT_TRUE(player->isReady());
  EXPECT_EQ(readyCalls, 1);
  EXPECT_EQ(Shown(), kRed);
  // The frame the picture arrived in does not count against its first frame.
  for (int i = 0; i < 11; ++i) engine.StepFixed();
  EXPECT_EQ(Shown(), kRed);
  engine.StepFixed();
  EXPECT_EQ(Shown(), kBlue);
}

TEST_F(GifPlayerTest, NonGifBodiesNeverReportReady) {
  auto web = std::make_shared<RecordingWebClient>(engine);
  // Three ways to fail: a successful reply that is no GIF, an error status whose body starts like
  // a GIF, and an address with no reply set, which the client answers as offline.
  web->SetReply("https://cdn.test/page.gif", WebReply{"", 200, "<html>moved</html>"});
  web->SetReply("https://cdn.test/missing.gif", WebReply{"HTTP status 404", 404, "GIF89a"});
  engine.setService<WebClient>(web);
  test_support::LogCapture log;
  for (const char* url : {"https://cdn.test/page.gif", "https://cdn.test/missing.gif",
                          "https://cdn.test/unknown.gif"}) {
    player->fileName = url;
    player->Init();
    engine.StepFixed();
  }
  player->SetGifBytes(std::string(300, '\x01'));
  for (int i = 0; i < 5; ++i) engine.StepFixed();
  EXPECT_FALSE(player->isReady());
  EXPECT_EQ(readyCalls, 0);
  EXPECT_TRUE(log.Contains("gif: https://cdn.test/page.gif is not a playable GIF: not a GIF"));
  EXPECT_TRUE(
      log.Contains("gif: download of https://cdn.test/missing.gif failed: HTTP status 404"));
  EXPECT_TRUE(log.Contains("gif: download of https://cdn.test/unknown.gif failed: offline"));
}

// Starts the download and destroys its object in the same frame; the reply comes a frame
// after the object is gone.
struct InitThenDestroy : Component {
  void Start() override {
    // Init goes first, so that a request is already under way when the object is destroyed.
    GetComponent<GifPlayer>()->Init();
    GameObject::Destroy(&gameObject());
  }
};

TEST_F(GifPlayerTest, DestroyedPlayerIgnoresItsDownload) {
  auto web = std::make_shared<RecordingWebClient>(engine);
  web->SetReply("https://cdn.test/promo.gif", WebReply{"", 200, RedThenBlue()});
  engine.setService<WebClient>(web);
  player->fileName = "https://cdn.test/promo.gif";
  player->gameObject().AddComponent<InitThenDestroy>();
  for (int i = 0; i < 3; ++i) engine.StepFixed();
  // One recorded request proves that the download did start, so the zero below is not just a sign
  // that Init never ran. `player` is not touched here, since its object is gone.
  EXPECT_EQ(web->requests().size(), 1u);
  EXPECT_EQ(readyCalls, 0);
}

}  // namespace
}  // namespace engine
