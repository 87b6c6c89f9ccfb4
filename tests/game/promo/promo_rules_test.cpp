// The promotion tiles' pure rules: ids and queries on the wire, the reply parsers, the pick
// rule, the tile sizes and the probe's reading of its page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/promo/PromoRules.h"

using namespace game;

namespace {

// Dots in app ids travel as _DOT_ and are turned back on reading. A device id keeps its ASCII
// letters and digits with their case; the dash, underscore, colon, space and accented letter in
// the sample are dropped.
TEST(PromoRulesTest, IdsAndQueriesGoOnTheWireAsTheServiceExpects) {
  EXPECT_EQ(EncodeAppID("com.a.b"), "com_DOT_a_DOT_b");
  EXPECT_EQ(DecodeAppID("com_DOT_a_DOT_b"), "com.a.b");
  EXPECT_EQ(DeviceIDForWire("3f2a-91C0_77:zz é"), "3f2a91C077zz");
  struct Case {
    std::string value, encoded;
  };
  // The last row guards against signed char: byte 0xff has to give exactly two hex digits. A dot
  // is encoded too, while the underscore passes through, which is why an id in its _DOT_ form
  // comes out unchanged.
  for (const Case& c : std::vector<Case>{
           {"com_DOT_a_DOT_b", "com_DOT_a_DOT_b"},  // what the service sees is unchanged
           {"7", "7"},
           {"", ""},
           {"a&DeviceID=x", "a%26DeviceID%3Dx"},  // a reply cannot add a query field
           {"1 2\r\n#/?.", "1%202%0D%0A%23%2F%3F%2E"},
           {"\xff", "%FF"}})
    EXPECT_EQ(PercentEncode(c.value), c.encoded) << c.value;
  // The base already ends in a slash and gets no second one. Fields keep the order they were
  // given, and their values are percent-encoded.
  EXPECT_EQ(PromoRequestUrl("http://h/prod/", "appidclickcount",
                            {{"AppID", "x_DOT_y"}, {"PromoAppID", "a b"}, {"DeviceID", "d1"}}),
            "http://h/prod/appidclickcount?AppID=x_DOT_y&PromoAppID=a%20b&DeviceID=d1");
}

TEST(PromoRulesTest, ListRepliesBecomeThePool) {
  struct Case {
    std::string body;
    std::vector<std::string> pool;
  };
  // An empty reply and a useless one differ: the first gives a pool with one empty id, the second
  // an empty pool. A bad entry, such as one with an inner space or an ampersand, is dropped alone
  // and its neighbours stay. A space after a comma does no harm, but a 201-character entry is
  // refused.
  for (const Case& c : std::vector<Case>{
           {R"(["com.a.b","com.c.d","com.e.f"])", {"com.a.b", "com.c.d", "com.e.f"}},
           {"", {""}},  // an empty reply promotes the empty id
           {"[]", {""}},
           {"com.a.b,\n,com.c.d", {"com.a.b", "com.c.d"}},  // line-feed entries go
           {"[\"com.a.b\", \"com.c.d\"]\n", {"com.a.b", "com.c.d"}},
           {"<html><body>oops</body></html>", {}},  // garbage leaves nothing to promote
           {"com.a.b,x y,a&b=c,com.e.f", {"com.a.b", "com.e.f"}},
           {std::string(201, 'a'), {}}})
    EXPECT_EQ(ParseAppIDList(c.body), c.pool) << c.body;
}

// The bound is one past the highest index to pick: with three entries it is 2, so index 0 or 1 can
// come up. Taking removes the entry until one is left; here the pool goes from three to two to one
// and then stays at one.
TEST(PromoRulesTest, ThePickNeverTakesTheLastEntryWhileTwoOrMoreRemain) {
  EXPECT_EQ(PromoPickBound(1), 1);
  EXPECT_EQ(PromoPickBound(2), 1);
  EXPECT_EQ(PromoPickBound(3), 2);
  std::vector<std::string> pool = {"com.a.b", "com.c.d", "com.e.f"};
  EXPECT_EQ(TakePromoPick(pool, 1), "com.c.d");
  EXPECT_EQ(pool, (std::vector<std::string>{"com.a.b", "com.e.f"}));
  EXPECT_EQ(TakePromoPick(pool, 0), "com.a.b");
  EXPECT_EQ(TakePromoPick(pool, 0), "com.e.f");
  EXPECT_EQ(TakePromoPick(pool, 0), "com.e.f") << "the last entry stays for every later tile";
  EXPECT_EQ(pool.size(), 1u);
}

// The reply may come with or without its JSON quotes, but case counts in both checks. An address
// can pass without a .gif ending, as the /gifs/ one does.
TEST(PromoRulesTest, RepliesAndAddressesAreReadAsTheTileReadsThem) {
  EXPECT_TRUE(IsPortraitReply("\"Portrait\""));
  EXPECT_TRUE(IsPortraitReply("Portrait"));
  EXPECT_FALSE(IsPortraitReply("portrait"));
  EXPECT_FALSE(IsPortraitReply("\"Landscape\""));
  EXPECT_TRUE(IsGifAddress("http://h/pictures/spin.gif"));
  EXPECT_TRUE(IsGifAddress("http://h/gifs/1"));
  EXPECT_FALSE(IsGifAddress("http://h/pictures/SPIN.GIF"));
}

// For a 270 by 180 slot the landscape button keeps the full width at two thirds of the height, and
// the portrait one is 180 square. The backgrounds overhang their buttons: 297 is 1.1 times 270 and
// 162 is 1.35 times 120. Both sit slightly low, by 2.4 and 3.6, which is 0.02 of the button's
// height.
TEST(PromoRulesTest, TileLayoutFollowsTheSlot) {
  const TileLayout l = LayOutTile(270, 180);
  EXPECT_EQ(l.frame, glm::vec2(270, 180));
  EXPECT_EQ(l.tile, glm::vec2(270, 180));
  EXPECT_EQ(l.portraitButton, glm::vec2(180, 180));
  EXPECT_EQ(l.landscapeButton, glm::vec2(270, 120));
  EXPECT_FLOAT_EQ(l.landscapeBackground.x, 297.0f);
  EXPECT_FLOAT_EQ(l.landscapeBackground.y, 162.0f);
  EXPECT_FLOAT_EQ(l.portraitBackground.x, 216.0f);
  EXPECT_FLOAT_EQ(l.portraitBackground.y, 221.4f);
  EXPECT_NEAR(l.landscapeBackgroundAt.y, -2.4f, 1e-4f);
  EXPECT_NEAR(l.portraitBackgroundAt.y, -3.6f, 1e-4f);
  EXPECT_EQ(PortraitShape({270, 180}), glm::vec2(180, 180));
  EXPECT_EQ(LandscapeShape({270, 180}), glm::vec2(270, 120));
}

// A success gives a block of fixed size: longer pages are cut and shorter ones filled up with zero
// bytes. Status 298 still counts as success and 299 does not; a refused status gives an empty
// string rather than a block of zeros.
TEST(PromoRulesTest, TheProbeKeepsOneBlockOfASuccessfulPage) {
  const std::string page = "<html itemscope itemtype=\"http://schema.org/WebPage\">" + std::string(200, 'x');
  const std::string text = ProbeText(200, page);
  EXPECT_EQ(text, page.substr(0, kProbeBlock));
  EXPECT_TRUE(ProbeSaysConnected(text, "schema.org/WebPage"));
  EXPECT_EQ(ProbeText(200, "hi"), "hi" + std::string(kProbeBlock - 2, '\0'));
  EXPECT_FALSE(ProbeSaysConnected(ProbeText(200, "hi"), "schema.org/WebPage"));
  EXPECT_EQ(ProbeText(298, "ok").size(), kProbeBlock);
  for (int status : {0, 199, 299, 301, 404, 500}) EXPECT_EQ(ProbeText(status, page), "") << status;
  EXPECT_FALSE(ProbeSaysConnected("", "schema.org/WebPage"));
}

}  // namespace
