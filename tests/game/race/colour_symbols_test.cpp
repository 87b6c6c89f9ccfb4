// Smash & Crash's colour symbols: one shape per colour number, on the cars' roofs and beside
// the called-out colour in the pop-ups and the counter, switchable by the player.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/Opponent.h"
#include "game/content/SymbolShapes.h"
#include "game/garage/OppTextureManager.h"
#include "game/race/ColourSymbolBadge.h"
#include "game/race/ColourSymbols.h"
#include "game/race/GamePlay.h"
#include "game/race/RoofSymbol.h"
#include "game/state/PrefKeys.h"
#include "tests/support/RaceTestScene.h"

using namespace engine;
using namespace game;

namespace {

// Which points of a 9 x 9 grid over -1..1 the shape covers: its outline, coarsely.
std::string Silhouette(ColourSymbol symbol) {
  // Rows are joined into one 81-character string, so two shapes are equal here only if they agree
  // at every sample; the samples run from -0.9 to 0.9 (-0.9 + 0.225 * 8).
  std::string cover;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x)
      cover +=
          Covers(SymbolTriangles(symbol), {-0.9f + 0.225f * x, -0.9f + 0.225f * y}) ? '#' : '.';
  return cover;
}

}  // namespace

TEST(ColourSymbolsTest, BoxedCoverageAnswersAsTheTrianglesDo) {
  // Every sample the symbol pictures take (64 x 64 pixels, 4 x 4 each), for the shape and
  // for its grown edge.
  constexpr int kSamples = 64 * 4;
  for (ColourSymbol symbol : {ColourSymbol::kCircle, ColourSymbol::kTriangle,
                              ColourSymbol::kSquare, ColourSymbol::kCross,
                              ColourSymbol::kDiamond}) {
    // The triangles are scaled while the sample points stay put: at 1/1.3 a corner at 1 moves in
    // to about 0.77.
    for (const float scale : {1.0f, 1.0f / 1.3f}) {
      std::vector<SymbolTriangle> triangles = SymbolTriangles(symbol);
      for (SymbolTriangle& t : triangles)
        for (glm::vec2& v : t) v *= scale;
      // Built after the scaling, so that both answers below come from the same triangles.
      const SymbolCoverage boxed(triangles);
      int differ = 0;
      for (int y = 0; y < kSamples; ++y)
        for (int x = 0; x < kSamples; ++x) {
          // Samples sit at the middle of each sub-pixel with row 0 at the top. The first is
          // (-31.875, 31.875), which divided by 31 is about 1.03 out, so points just beyond the
          // -1..1 square are compared too.
          const glm::vec2 p((x + 0.5f) / 4.0f - 32.0f, 32.0f - (y + 0.5f) / 4.0f);
          const glm::vec2 at = p / 31.0f;
          // Mismatches are added up instead of checked one by one, so a failure prints a single
          // count and not up to 65536 messages.
          differ += boxed.Covers(at) != Covers(triangles, at);
        }
      EXPECT_EQ(differ, 0) << SymbolName(symbol) << " at scale " << scale;
    }
  }
}

TEST(ColourSymbolsTest, EachColourNumberHasItsOwnShape) {
  // Numbers 1 to 5 have shapes; 0, 6 and -1 cover both ends of the range and must give kNone with
  // an empty name.
  const struct {
    int colour;
    ColourSymbol symbol;
    const char* name;
  } cases[] = {{1, ColourSymbol::kCircle, "circle"},   {2, ColourSymbol::kTriangle, "triangle"},
               {3, ColourSymbol::kSquare, "square"},   {4, ColourSymbol::kCross, "cross"},
               {5, ColourSymbol::kDiamond, "diamond"}, {0, ColourSymbol::kNone, ""},
               {6, ColourSymbol::kNone, ""},           {-1, ColourSymbol::kNone, ""}};
  std::set<std::string> silhouettes;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colour);
    EXPECT_EQ(SymbolOfColour(c.colour), c.symbol);
    EXPECT_STREQ(SymbolName(c.symbol), c.name);
    // The triangles, the sprite and the roof mesh must agree on whether there is anything to draw:
    // all present for a real symbol, all absent for kNone.
    const bool drawn = c.symbol != ColourSymbol::kNone;
    EXPECT_EQ(!SymbolTriangles(c.symbol).empty(), drawn);
    EXPECT_EQ(SymbolSprite(c.symbol) != nullptr, drawn);
    EXPECT_EQ(RoofSymbolMesh(c.symbol, 1.3f) != nullptr, drawn);
    if (drawn) silhouettes.insert(Silhouette(c.symbol));
  }
  // A set keeps equal strings once, so two shapes with the same outline would leave fewer than
  // five.
  EXPECT_EQ(silhouettes.size(), 5u) << "five different outlines";
}

namespace {

class ColourSymbolsRaceTest : public ::testing::Test, protected test_support::RaceTestScene {
 protected:
  // Every opponent's roof and what the pop-up's badge shows.
  struct Seen {
    // A car counts as matching only if the symbol is its own colour's and the plate is active;
    // shown ignores the plate.
    int cars = 0, matching = 0, shown = 0;
    ColourSymbol popUp = ColourSymbol::kNone;
  };
  Seen Look() {
    Seen seen;
    for (Opponent* car : engine.world.FindObjectsOfType<Opponent>()) {
      const RoofSymbol* roof = car->GetComponent<RoofSymbol>();
      if (!roof) continue;
      ++seen.cars;
      seen.shown += roof->shown() != ColourSymbol::kNone;
      seen.matching += roof->shown() == SymbolOfColour(ColorNumber(*car)) &&
                       roof->plate->gameObject().activeSelf();
    }
    // Without a race, a label or a badge popUp stays kNone, the same answer as a badge that shows
    // nothing.
    if (GamePlay::agent && GamePlay::agent->lapPopUpLabel)
      if (auto* badge = GamePlay::agent->lapPopUpLabel->GetComponent<ColourSymbolBadge>())
        seen.popUp = badge->shown();
    return seen;
  }
};

}  // namespace

TEST_F(ColourSymbolsRaceTest, SmashAndCrashCarsAndPopUpWearTheColoursSymbolUntilSwitchedOff) {
  ASSERT_TRUE(LoadGamePlay(kGameTypeSmashAndCrash, 1));
  RunSeconds(0.5);
  GamePlay* race = GamePlay::agent;
  ASSERT_NE(race, nullptr);
  Seen on = Look();
  // With no cars the next check would pass as 0 == 0.
  ASSERT_GT(on.cars, 0);
  EXPECT_EQ(on.matching, on.cars) << "every roof shows its own colour's symbol";
  EXPECT_EQ(on.popUp, SymbolOfColour(race->targetColor));
  ColourSymbolBadge* badge = race->lapPopUpLabel->GetComponent<ColourSymbolBadge>();
  EXPECT_EQ(badge->badge->sprite, SymbolSprite(SymbolOfColour(race->targetColor)));
  EXPECT_EQ(badge->badge->color, race->lapPopUpLabel->color);

  // The setting changes in the middle of the race, with no reload: roofs and badge must follow
  // within a tenth of a second.
  PlayerPrefs::SetInt(kColourSymbols, 0);
  RunSeconds(0.1);
  Seen off = Look();
  EXPECT_EQ(off.shown, 0);
  EXPECT_EQ(off.popUp, ColourSymbol::kNone);
  EXPECT_FALSE(badge->badge->gameObject().activeSelf());
}

TEST_F(ColourSymbolsRaceTest, OtherGameTypesShowNoSymbols) {
  ASSERT_TRUE(LoadGamePlay(kGameTypeRally, 1));
  RunSeconds(0.5);
  Seen seen = Look();
  // Guards against an empty race, where shown would be 0 anyway.
  ASSERT_GT(seen.cars, 0);
  EXPECT_EQ(seen.shown, 0);
}
