// Promotion tiles against the local promotion service on loopback: the request chain from a
// fresh install and from each stored flag state, the shared pool, the enabled answer, empty
// and failing lists, pictures, taps, the connectivity probe and the service's faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/store/Store.h"
#include "game/promo/CheckInternet.h"
#include "game/promo/PromoRules.h"
#include "game/state/PrefKeys.h"
#include "tests/game/promo/PromoFixture.h"
#include "tests/support/LogCapture.h"
#include "tools/promo_service/PromoService.h"

using namespace engine;
using namespace game;
using namespace std::chrono_literals;

namespace {

// Drives the promotion tiles against a real HTTP service on loopback and checks them from three
// sides: the requests the service recorded, the keys in the store and the tiles' own fields. A
// tile registers the app and the device, asks whether promotion is enabled, then for its category
// and the list, and takes an id from a pool shared by the tiles. Replies arrive in real time, so
// tests step frames until a condition holds. A scene can be rebuilt within a test while the
// service and its request log carry on.
constexpr char kOwnApp[] = "com_DOT_Racing_DOT_games_DOT_Skidwave";
// Joined to an id with dots, whereas the id above is in the form used in requests.
constexpr char kStorePrefix[] = "https://store-android.skidwave.invalid/store/apps/details?id=";

// The service's data: this game in category "7" with three promoted games (two GIFs, one
// still picture) or in the empty category "8".
std::string Data(const std::string& enabledReply = "1", const std::string& category = "\\\"7\\\"") {
  // Both arguments are pasted into JSON strings, so quotes meant for the reply must arrive
  // escaped. The default category becomes \"7\" in the JSON text and is answered as "7" with its
  // quotes, while the default enabled reply is a bare 1.
  return R"({"apps": {"com.Racing.games.Skidwave": {"enabledReply": ")" + enabledReply +
         R"(", "categoryReply": ")" + category + R"("}},
  "categories": {"7": ["com.a.b", "com.c.d", "com.e.f"], "8": []},
  "games": {"com.a.b": {"picture": "a.gif"},
            "com.c.d": {"picture": "c.gif", "orientationReply": "\"Portrait\""},
            "com.e.f": {"picture": "e.png"}}})";
}

class PromoClientTest : public ::testing::Test {
 protected:
  explicit PromoClientTest(const std::string& data = Data()) : service(data) {}
  // Port 0 lets the system choose a free port. The addresses are known only once the service has
  // started, which is why the scene is an optional filled in here.
  void SetUp() override {
    ASSERT_GT(service.Start(0), 0);
    scene.emplace(Overrides());
  }
  // The game's addresses pointed at the service (or at base).
  std::string Overrides(std::string base = "") const {
    if (base.empty()) base = service.BaseUrl("prod_Android/");
    // A different base moves the promotion requests alone; the probe keeps pointing at the
    // service.
    return R"({"promo.baseUrlAndroid": ")" + base + R"(", "probe.url": ")" + service.BaseUrl("probe") +
           R"("})";
  }
  // The requests to the service that name the operation.
  int Asked(const std::string& operation) const {
    // The slash and question mark around the name keep it from matching inside a longer one. The
    // count covers every scene of the test, as the log belongs to the service.
    int n = 0;
    for (const std::string& r : service.requests()) n += r.find("/" + operation + "?") != std::string::npos;
    return n;
  }
  // Compares the whole target, so parameter order and encoding have to match too.
  bool AskedFor(const std::string& target) const {
    const auto all = service.requests();
    return std::find(all.begin(), all.end(), target) != all.end();
  }
  // The three tiles of the promotion canvas have started.
  bool TilesMade() const { return AppPromoTransform::TileOf(2) != nullptr; }
  // The device id as the game sends it, which is also the key for the service's counts.
  static std::string WireDevice() { return DeviceIDForWire(SystemInfo::deviceUniqueIdentifier()); }

  // Declared before the scene, so the scene is destroyed first and its engine goes while the
  // service still exists.
  promo_service::PromoService service;
  std::optional<test_support::PromoFixture> scene;
};

TEST_F(PromoClientTest, AFreshInstallRegistersAndTheTilesShareOutThePool) {
  scene->MakeMenu();
  // The null check comes first because the tiles do not exist until the promotion canvas is made,
  // a moment after the menu.
  auto picked = [] {
    for (int n = 0; n < kPromoFrameCount; ++n)
      if (!AppPromoTransform::TileOf(n) || AppPromoTransform::TileOf(n)->ClickedAppID.empty()) return false;
    return true;
  };
  ASSERT_TRUE(scene->StepUntil(picked));
  EXPECT_EQ(PlayerPrefs::GetInt(kIsNewAppIDRegistered), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(kIsDeviceRegistered), 1);
  EXPECT_EQ(PlayerPrefs::GetString(kAppIDPlayerPrefs), kOwnApp);
  EXPECT_TRUE(AskedFor(std::string("/prod_Android/registernewappid?AppID=") + kOwnApp));
  EXPECT_TRUE(AskedFor(std::string("/prod_Android/registerappiddeviceid?AppID=") + kOwnApp +
                       "&DeviceID=" + WireDevice()));
  // The category goes out as a bare 7 although the service answered it in quotes, so the tile has
  // to strip them.
  EXPECT_TRUE(AskedFor("/prod_Android/getallappidsfromdeviceid?DeviceID=" + WireDevice() + "&CategoryID=7"));

  // The first pick is one of the first two, the second the first of the two left, and the
  // last entry stays for every later tile.
  std::set<std::string> promoted;
  for (int n = 0; n < kPromoFrameCount; ++n) promoted.insert(AppPromoTransform::TileOf(n)->ClickedAppID);
  EXPECT_EQ(promoted, (std::set<std::string>{"com.a.b", "com.c.d", "com.e.f"}));
  ASSERT_EQ(AppPromoButton::splittedAppIDsArray.size(), 1u);
  // If com.c.d is drawn first, com.a.b becomes the first of the two left and goes next; if com.a.b
  // is drawn first, com.c.d follows. Either way com.e.f remains, and the third tile takes it
  // without removing it.
  const std::string last = AppPromoButton::splittedAppIDsArray[0];
  EXPECT_NE(last, "com.a.b") << "picked first: it is never the last entry";
  const std::string saved = PlayerPrefs::GetString(kSavedURLPlayerPref);
  EXPECT_TRUE(saved == kStorePrefix + std::string("com.a.b") || saved == kStorePrefix + std::string("com.c.d") ||
              saved == kStorePrefix + std::string("com.e.f"))
      << saved;

  // Ids go out with "_DOT_"; a tap opens the store page with dots.
  EXPECT_TRUE(scene->StepUntil([&] { return AskedFor("/prod_Android/getimagefromappid?PromoAppID=com_DOT_a_DOT_b"); }));
  AppPromoButton* tileA = nullptr;
  // Which tile holds com.a.b depends on the draw, so it is searched for.
  for (int n = 0; n < kPromoFrameCount; ++n)
    if (AppPromoTransform::TileOf(n)->ClickedAppID == "com.a.b") tileA = AppPromoTransform::TileOf(n);
  ASSERT_NE(tileA, nullptr);
  EXPECT_EQ(tileA->resultString, kStorePrefix + std::string("com.a.b"));

  // A GIF tile goes on screen over the placeholder and its impression is counted.
  const glm::vec3 slot = AppPromoTransform::instance->transform().position();
  auto someTileShown = [&] {
    for (int n = 0; n < kPromoFrameCount; ++n)
      if (test_support::PromoFixture::OnScreen(AppPromoTransform::TileOf(n), slot)) return true;
    return false;
  };
  ASSERT_TRUE(scene->StepUntil(someTileShown));
  // How many tiles have been shown by now depends on timing, so one impression across the three
  // ids is enough.
  ASSERT_TRUE(scene->StepUntil([&] {
    int impressions = 0;
    for (const char* id : {"com.a.b", "com.c.d", "com.e.f"})
      impressions += service.CountsFor(WireDevice(), id).impressions;
    return impressions >= 1;
  }));
}

// Each pair of flags must make the tile enter the chain at a different request, and from each
// entry it must still reach a pick with the device registered.
TEST_F(PromoClientTest, ATileStartsWhereTheStoredFlagsLeftOff) {
  struct Case {
    int appRegistered, deviceRegistered;
    std::string firstRequest;
  };
  for (const Case& c : std::vector<Case>{{0, 0, "registernewappid"},
                                         {1, 0, "registerappiddeviceid"},
                                         {1, 1, "getisadenabledfromappid"}}) {
    SCOPED_TRACE(c.firstRequest);
    scene.reset();
    // The flags are written between this and MakeMenu: they belong in the new engine's store, and
    // the tiles read them when they start.
    scene.emplace(Overrides());
    PlayerPrefs::SetInt(kIsNewAppIDRegistered, c.appRegistered);
    PlayerPrefs::SetInt(kIsDeviceRegistered, c.deviceRegistered);
    const std::size_t before = service.requests().size();
    scene->MakeMenu();
    // The first request of the chain (pictures and counts of the case before may still come in).
    auto firstOfChain = [&]() -> std::string {
      const auto all = service.requests();
      for (std::size_t i = before; i < all.size(); ++i)
        for (const char* op : {"registernewappid", "registerappiddeviceid", "getisadenabledfromappid"})
          if (all[i].find(std::string("/") + op + "?") != std::string::npos) return op;
      return "";
    };
    ASSERT_TRUE(scene->StepUntil([&] { return !firstOfChain().empty(); }));
    EXPECT_EQ(firstOfChain(), c.firstRequest);
    ASSERT_TRUE(scene->StepUntil([] {
      const AppPromoButton* tile = AppPromoTransform::TileOf(0);
      return tile && !tile->ClickedAppID.empty();
    }));
    EXPECT_EQ(PlayerPrefs::GetInt(kIsDeviceRegistered), 1);
  }
}

TEST_F(PromoClientTest, TheListFailingFallsBackToTheStoredStoreAddress) {
  // The fault fields are, in order, the operations that fail, those answered with garbage, those
  // answered with an oversized reply, and a delay in seconds.
  service.SetFaults({{"getallappidsfromdeviceid"}, {}, {}, 0.0});
  scene->MakeMenu();
  ASSERT_TRUE(scene->StepUntil([&] { return Asked("getallappidsfromdeviceid") == kPromoFrameCount; }));
  ASSERT_TRUE(scene->StepUntil([] { return !AppPromoTransform::TileOf(2)->resultString.empty(); }));
  // With no saved address the tile falls back to the game's own store page, and that fallback is
  // not written to the store.
  EXPECT_EQ(AppPromoTransform::TileOf(2)->resultString, kStorePrefix + std::string("com.Racing.games.Skidwave"));
  EXPECT_FALSE(PlayerPrefs::HasKey(kSavedURLPlayerPref));
  EXPECT_EQ(Asked("getimagefromappid"), 0) << "no picture for a tile without a pick";

  scene.reset();
  scene.emplace(Overrides());
  // The list still fails in this second scene, as the service keeps its faults. The saved text has
  // a leading quote and bracket and a closing quote, all of which must be gone from the address
  // the tile ends up with.
  PlayerPrefs::SetString(kSavedURLPlayerPref, "\"[https://store.invalid/app?id=com.z\"");
  scene->MakeMenu();
  ASSERT_TRUE(scene->StepUntil([] {
    const AppPromoButton* tile = AppPromoTransform::TileOf(0);
    return tile && !tile->resultString.empty();
  }));
  EXPECT_EQ(AppPromoTransform::TileOf(0)->resultString, "https://store.invalid/app?id=com.z");
}

TEST_F(PromoClientTest, ATapOpensTheStorePageOnceUntilTheClickIsCounted) {
  scene->MakeMenu();
  ASSERT_TRUE(scene->StepUntil([] {
    const AppPromoButton* tile = AppPromoTransform::TileOf(0);
    return tile && !tile->ClickedAppID.empty();
  }));
  AppPromoButton* tile = AppPromoTransform::TileOf(0);
  const std::string id = tile->ClickedAppID;
  // Holds back the reply to the click so that the later taps fall while it is pending. It is set
  // after the pick so as not to slow the chain before it.
  service.SetFaults({{}, {}, {}, 0.4});
  // Two taps in one frame and a third in the next cover both a repeat before any frame has run and
  // one after; didOpenURL stays set until the click's reply arrives.
  tile->OpenURL();
  tile->OpenURL();
  scene->engine.StepFixed();
  tile->OpenURL();
  EXPECT_EQ(scene->opener->opened(), std::vector<std::string>{kStorePrefix + id});
  ASSERT_TRUE(scene->StepUntil([&] { return !tile->didOpenURL; }));
  EXPECT_EQ(service.CountsFor(WireDevice(), id).clicks, 1);
  tile->OpenURL();
  EXPECT_EQ(scene->opener->opened().size(), 2u) << "open again once the click was counted";
  // Two pages were opened, so two conversions are due; the ignored taps must add none.
  ASSERT_TRUE(scene->StepUntil([&] { return service.CountsFor(WireDevice(), id).conversions == 2; }));
}

TEST_F(PromoClientTest, TheProbeReadsThePageOrReportsNoConnectionWithinItsTimeout) {
  CheckInternet probe;
  {
    test_support::LogCapture log;
    EXPECT_TRUE(probe.IsInternetConnected());
    EXPECT_TRUE(log.Contains("web <!doctype html><html itemscope itemtype=\"http://schema.org/WebPage\""));
  }
  struct Case {
    const char* what;
    promo_service::Faults faults;
  };
  // The order matters: "down" stops the service for good, so it has to be the last case. The 10 s
  // delay is far beyond the 5 s allowed below, so the probe must give up by its own timeout.
  for (const Case& c : {Case{"slow", {{}, {}, {}, 10.0}}, Case{"failing", {{"probe"}, {}, {}, 0.0}},
                        Case{"down", {}}}) {
    SCOPED_TRACE(c.what);
    service.SetFaults(c.faults);
    if (std::string(c.what) == "down") service.Stop();
    test_support::LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    // The probe answers from the call itself, with no frame stepped, so its timeout bounds how
    // long a caller is held.
    EXPECT_FALSE(probe.IsInternetConnected());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    // A failed probe still logs its line, exactly once.
    EXPECT_EQ(log.Count("web "), 1);
  }
}

// Hands the data to the service while the fixture is being constructed, before SetUp starts it.
// Test fixtures are built without arguments, so each set of answers needs a small class of its own
// below.
class PromoAnswersTest : public PromoClientTest {
 protected:
  explicit PromoAnswersTest(const std::string& data) : PromoClientTest(data) {}
};

// The enabled reply is "1" with its quotes, in contrast to the default bare 1.
class QuotedEnabledTest : public PromoAnswersTest {
 protected:
  QuotedEnabledTest() : PromoAnswersTest(Data("\\\"1\\\"")) {}
};

TEST_F(QuotedEnabledTest, AQuotedOneIsNotEnabledAndHidesTheButtons) {
  scene->MakeMenu();
  auto hidden = [] {
    for (int n = 0; n < kPromoFrameCount; ++n) {
      const AppPromoButton* tile = AppPromoTransform::TileOf(n);
      // A tile that has not been made yet counts as not hidden, so the wait cannot end before all
      // of them exist.
      if (!tile || tile->portraitButton->activeSelf() || tile->LandScapeButton->activeSelf()) return false;
    }
    return true;
  };
  ASSERT_TRUE(scene->StepUntil(hidden));
  for (int n = 0; n < kPromoFrameCount; ++n) EXPECT_FALSE(AppPromoTransform::TileOf(n)->isAdEnabled);
  // The condition is never true, so this just runs frames for 200 ms and its result is ignored. A
  // category request sent late would then still be caught by the next check.
  scene->StepUntil([] { return false; }, 200ms);
  EXPECT_EQ(Asked("getcategoryidfromourappid"), 0);
}

// Puts the game in the category with no games; the category reply is also unquoted here, unlike
// the default.
class EmptyListTest : public PromoAnswersTest {
 protected:
  EmptyListTest() : PromoAnswersTest(Data("1", "8")) {}
};

TEST_F(EmptyListTest, AnEmptyListPromotesTheEmptyIdWithoutAPicture) {
  scene->MakeMenu();
  // The orientation request follows the pick, so one from each tile shows that all of them are
  // past the list.
  ASSERT_TRUE(scene->StepUntil([&] { return Asked("getorientationfromappid") == kPromoFrameCount; }));
  // Splitting an empty reply gives one empty string, not an empty pool. The last entry is never
  // removed, so every tile takes that same empty id; it stops the picture request but not the
  // orientation request.
  ASSERT_EQ(AppPromoButton::splittedAppIDsArray, std::vector<std::string>{""});
  EXPECT_EQ(AppPromoTransform::TileOf(0)->ClickedAppID, "");
  EXPECT_EQ(Asked("getimagefromappid"), 0);
}

class PictureTest : public PromoAnswersTest {
 protected:
  // Promotion off, so only the pictures the test asks for arrive.
  PictureTest() : PromoAnswersTest(Data("0")) {}
};

TEST_F(PictureTest, AGifIsAnnouncedOnlyOnceDecodedAStillPictureAtOnce) {
  scene->MakeMenu();
  // Waits until every tile has asked whether promotion is enabled, so the chain has got as far as
  // it will go before pictures are requested by hand.
  ASSERT_TRUE(scene->StepUntil([&] { return TilesMade() && Asked("getisadenabledfromappid") == 3; }));
  test_support::LogCapture log;
  // The second argument is the number that appears in the "adReady" line, which is how the log is
  // matched to a tile.
  AppPromoTransform::TileOf(0)->GetTexture(service.BaseUrl("pictures/e.png"), 0);
  // A "gif" address whose body is no GIF: never announced.
  AppPromoTransform::TileOf(1)->GetTexture(service.BaseUrl("pictures/e.png?as=gif"), 1);
  AppPromoTransform::TileOf(2)->GetTexture(service.BaseUrl("pictures/a.gif"), 2);
  ASSERT_TRUE(scene->StepUntil([&] { return log.Contains("adReady 0") && log.Contains("adReady 2"); }));
  // Further frames give a late announcement for tile 1 the chance to appear before its absence is
  // checked.
  for (int i = 0; i < 30; ++i) scene->engine.StepFixed();
  EXPECT_FALSE(log.Contains("adReady 1"));
  EXPECT_FALSE(AppPromoTransform::TileOf(0)->hasDecodedGif());
  EXPECT_TRUE(AppPromoTransform::TileOf(0)->hasPicture());
  // isGifReady is true although nothing was decoded, so it does not show that frames exist;
  // hasDecodedGif does.
  EXPECT_TRUE(AppPromoTransform::TileOf(1)->isGifReady);
  EXPECT_FALSE(AppPromoTransform::TileOf(1)->hasDecodedGif());
  EXPECT_TRUE(AppPromoTransform::TileOf(2)->hasDecodedGif());
}

// Service faults: nothing crashes, no frame waits for the network, and the store holds only
// what a good reply earned.
TEST_F(PromoClientTest, AFaultyServiceNeverBlocksAFrameNorWritesTheStore) {
  struct Case {
    const char* what;
    promo_service::Faults faults;
    bool registered;   // the registration flags end up set
    int flagsBefore;   // both flags stored before the start
  };
  // The name "all" puts every operation under the fault, while the second set hits the list alone.
  const std::set<std::string> all = {"all"};
  const std::set<std::string> list = {"getallappidsfromdeviceid"};
  for (const Case& c : {Case{"down", {}, false, 0}, Case{"failing", {all, {}, {}, 0.0}, false, 0},
                        Case{"garbage", {{}, all, {}, 0.0}, false, 0},
                        Case{"huge", {{}, {}, all, 0.0}, false, 0},
                        Case{"slow", {{}, {}, {}, 0.15}, true, 0},
                        Case{"garbage list", {{}, list, {}, 0.0}, true, 1},
                        Case{"huge list", {{}, {}, list, 0.0}, true, 1}}) {
    SCOPED_TRACE(c.what);
    service.SetFaults(c.faults);
    const bool down = std::string(c.what) == "down";
    scene.reset();
    // The "down" case sends the game to another loopback port instead of stopping the service,
    // which the later cases still need.
    scene.emplace(Overrides(down ? "http://127.0.0.1:9/prod_Android/" : ""));
    if (c.flagsBefore) {
      PlayerPrefs::SetInt(kIsNewAppIDRegistered, 1);
      PlayerPrefs::SetInt(kIsDeviceRegistered, 1);
    }
    // Taken after the flags are written and before the tiles exist, so an equal store afterwards
    // means the tiles wrote nothing.
    const auto before = scene->engine.store().All();
    scene->MakeMenu();
    auto slowest = std::chrono::steady_clock::duration::zero();
    // Long enough for the slow service's whole chain; a second for the others.
    const auto end = std::chrono::steady_clock::now() + (c.faults.delaySeconds > 0 ? 2s : 1s);
    // Only StepFixed is timed, not the sleep that gives replies time to arrive. In the slow case
    // the five requests up to the list take 0.15 s each, about 0.75 s before a tile can pick,
    // hence the longer run.
    while (std::chrono::steady_clock::now() < end) {
      const auto start = std::chrono::steady_clock::now();
      scene->engine.StepFixed();
      slowest = std::max(slowest, std::chrono::steady_clock::now() - start);
      std::this_thread::sleep_for(2ms);
    }
    EXPECT_LT(slowest, 250ms);
    auto stored = scene->engine.store().All();
    // The address is saved only after a usable list, and the slow service is the one case here
    // that delivers it.
    EXPECT_EQ(stored.count(kSavedURLPlayerPref) > 0, std::string(c.what) == "slow");
    if (c.registered) {
      EXPECT_EQ(PlayerPrefs::GetInt(kIsDeviceRegistered), 1);
    } else {
      EXPECT_EQ(stored, before) << "nothing stored";
    }
    // Outside the slow case no tile may hold an id or a picture, even where registration had
    // succeeded; tiles that were not made are skipped.
    if (std::string(c.what) != "slow")
      for (int n = 0; n < kPromoFrameCount; ++n)
        if (const AppPromoButton* tile = AppPromoTransform::TileOf(n)) {
          EXPECT_EQ(tile->ClickedAppID, "");
          EXPECT_FALSE(tile->hasPicture());
        }
  }
}

}  // namespace
