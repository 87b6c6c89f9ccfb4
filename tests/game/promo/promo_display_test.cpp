// The promotion display offline: tiles whose GIFs are decoded in place, the placeholder's
// rotation, a hide before any tile was shown, the canvas at the pause and lost anchors from
// the race's pause button and crash pop-up, and the outside-link buttons.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/web/GifPlayer.h"
#include "engine/web/WebClient.h"
#include "game/actors/CrashedAlert.h"
#include "game/promo/MoreApps_Invoke.h"
#include "game/promo/PromoRules.h"
#include "game/promo/RateUs_Invoke.h"
#include "game/promo/Share_Invoke.h"
#include "game/race/ButtonResponderPause.h"
#include "game/race/ButtonResponderResume.h"
#include "game/race/GamePlay.h"
#include "game/state/PrefKeys.h"
#include "tests/game/promo/PromoFixture.h"
#include "tests/support/RaceTestScene.h"
#include "tools/promo_service/PromoPictures.h"

using namespace engine;
using namespace game;
using test_support::PromoFixture;

namespace {

// A menu with the promotion canvas made, offline: every tile's chain ends at its first request.
class PromoDisplayTest : public ::testing::Test, protected test_support::RaceTestScene {
 protected:
  // The recording client is registered before the fixture is emplaced, so the tiles made by
  // MakeMenu find it when they send their first request. The 0.4 s run gives the tiles time to
  // appear. A failed ASSERT in SetUp keeps the test body from running, which matters because
  // DecodeGif and the tests dereference TileOf(0) to TileOf(2) without a null check.
  void SetUp() override {
    engine.setService<WebClient>(std::make_shared<RecordingWebClient>(engine));
    promo.emplace("{}", &engine);
    placeholder = promo->MakeMenu();
    promo->RunSeconds(0.4);
    ASSERT_NE(AppPromoTransform::TileOf(2), nullptr);
    // Read after the run, so it is the place the placeholder has once the menu has been running;
    // the tests compare tile positions with it.
    slot = placeholder->transform().position();
  }
  // Tile n gets a decoded GIF, as its download would leave it.
  static void DecodeGif(int n) {
    // Built on the first call and shared by later ones. Only the landscape image gets the bytes,
    // and a tile does not go on screen through this alone: a test still has to call GifReady to
    // start the display.
    static const std::string gif = promo_service::MakeAnimatedGif(27, 18, 2, {200, 60, 40});
    AppPromoTransform::TileOf(n)->RimageLandScape->GetComponent<GifPlayer>()->SetGifBytes(gif);
  }
  static bool Shown(int n, glm::vec3 at) { return PromoFixture::OnScreen(AppPromoTransform::TileOf(n), at); }
  static bool NoneShown(glm::vec3 at) { return !Shown(0, at) && !Shown(1, at) && !Shown(2, at); }

  // An optional because the fixture has to be built inside SetUp, after the web client is in place
  // on the engine.
  std::optional<PromoFixture> promo;
  AppPromoTransform* placeholder = nullptr;
  glm::vec3 slot{0.0f};
};

TEST_F(PromoDisplayTest, TheFirstReadyTileShowsAndTheNextReplacesItAfterFiveSeconds) {
  EXPECT_EQ(AppPromoTransform::ShowAdNumber, 0) << "the first placeholder of a run starts with frame 0";
  EXPECT_TRUE(NoneShown(slot));
  DecodeGif(0);
  DecodeGif(2);  // frame 1 never gets a GIF
  // Called by hand because offline no download gets far enough to report a finished GIF.
  AppPromoTransform::TileOf(0)->GifReady();
  EXPECT_TRUE(Shown(0, slot));
  EXPECT_TRUE(AppPromoTransform::isAdReadyStatic);
  promo->RunSeconds(4.95);
  EXPECT_TRUE(Shown(0, slot));
  promo->RunSeconds(0.1);
  EXPECT_TRUE(NoneShown(slot)) << "frame 1 is not ready: skipped";
  // The number moves on even though frame 1 puts nothing on screen; it names the frame being
  // tried, not the one last seen.
  EXPECT_EQ(AppPromoTransform::ShowAdNumber, 1);
  promo->RunSeconds(0.9);
  EXPECT_TRUE(NoneShown(slot));
  promo->RunSeconds(0.1);
  EXPECT_TRUE(Shown(2, slot)) << "the one after it, 1 s later";
  promo->RunSeconds(5.0);
  EXPECT_TRUE(Shown(0, slot));
}

// An early hide sets hideAfterAdReady and leaves the canvas active. The flag does not suppress the
// tiles: the first one still shows, and so does its successor after 5.05 s. The pause test covers
// the other case, where a hide after a shown tile switches the canvas off.
TEST_F(PromoDisplayTest, AHideBeforeAnyTileWasShownIsRemembered) {
  AppPromoCanvas::HideAdStatic();
  EXPECT_TRUE(AppPromoTransform::hideAfterAdReady);
  ASSERT_NE(AppPromoCanvas::instance, nullptr);
  EXPECT_TRUE(AppPromoCanvas::instance->gameObject().activeSelf()) << "nothing was shown to hide";
  DecodeGif(0);
  DecodeGif(1);
  AppPromoTransform::TileOf(0)->GifReady();
  EXPECT_TRUE(Shown(0, slot));
  promo->RunSeconds(5.05);
  EXPECT_TRUE(Shown(1, slot));
  EXPECT_TRUE(AppPromoCanvas::instance->gameObject().activeSelf());
}

// The rotation carries over between screens. Tile 0 shows in the menu, so the pause tries frame 1,
// skips it and reaches tile 2; the crash then continues with frame 0, which has a GIF and needs no
// extra second.
TEST_F(PromoDisplayTest, PauseAndCrashShowTheTilesAtTheirAnchorsAndResumingHidesThem) {
  DecodeGif(0);
  DecodeGif(2);
  AppPromoTransform::TileOf(0)->GifReady();
  ASSERT_TRUE(Shown(0, slot));

  SetRace(kGameTypeRally);
  GamePlay* race = nullptr;
  ButtonResponderPause* pause = nullptr;
  ButtonResponderResume* resume = nullptr;
  CrashedAlert* crash = nullptr;
  {
    World::BuildScope scope(engine.world);
    race = AddRace();
    pause = GameObject::Create("PauseButton")->AddComponent<ButtonResponderPause>();
    resume = GameObject::Create("ResumeButton")->AddComponent<ButtonResponderResume>();
    crash = GameObject::Create("CrashedAlert")->AddComponent<CrashedAlert>();
  }
  // One step after the scope closes lets the new components start before the test calls them
  // directly.
  engine.StepFixed();
  const glm::vec3 pauseAnchor = AppPromoCanvas::getPauseScreenAdTransform()->position();
  pause->pauseGame();
  EXPECT_FALSE(AppPromoTransform::isAdActive) << "the canvas drives from now on";
  engine.StepFixed();
  // Frame 1, after the one shown, has no GIF: frame 2 is tried a second later.
  EXPECT_TRUE(NoneShown(pauseAnchor));
  promo->RunSeconds(1.0);
  EXPECT_TRUE(Shown(2, pauseAnchor));
  resume->OnButtonClicked();
  EXPECT_EQ(race->isPaused, 0);
  EXPECT_TRUE(NoneShown(pauseAnchor));
  EXPECT_FALSE(AppPromoCanvas::instance->gameObject().activeSelf()) << "hidden once a tile was shown";

  crash->StartRoutine(crash->ShowCrashedAlert());
  const glm::vec3 lostAnchor = AppPromoCanvas::getLostScreenAdTransform()->position();
  // Checked without a step in between: the routine's first stretch runs inside StartRoutine and
  // already turns the canvas back on. The tile itself is looked for one step later.
  EXPECT_TRUE(AppPromoCanvas::instance->gameObject().activeSelf());
  engine.StepFixed();
  EXPECT_TRUE(Shown(0, lostAnchor));
  crash->ResumeGame();
  EXPECT_FALSE(AppPromoCanvas::instance->gameObject().activeSelf());
}

// The expected addresses come from the same Config keys, so changing a link does not break the
// test. The opener's list is compared whole, which also fixes the order of the two clicks, and it
// must still hold two entries after sharing.
TEST(OutsideLinksTest, RateAndMoreGamesOpenTheirPagesShareCopiesTheLink) {
  PromoFixture promo;
  OutsideLinks links;
  {
    World::BuildScope scope(promo.engine.world);
    links = AddOutsideLinks(MakeCanvas("MenuCanvas", 0)->transform(), {0.5f, 0.0f}, {0, 60});
  }
  promo.engine.StepFixed();
  for (const char* name : {"RateUs", "Share", "MoreApps"}) EXPECT_NE(GameObject::Find(name), nullptr) << name;
  const std::string rate = Config::GetString("links.rateUsUrl");
  links.rateUs->OnButtonClicked();
  links.moreApps->OnButtonClicked();
  EXPECT_EQ(promo.opener->opened(),
            (std::vector<std::string>{rate, Config::GetString("links.moreAppsUrl")}));

  // The notice already exists, inactive, before the first click, so the share button can switch it
  // on at once and off again within 2.6 s.
  GameObject* notice = links.share->notice;
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->name, "ShareNotice");
  EXPECT_FALSE(notice->activeSelf());
  links.share->OnButtonClicked();
  EXPECT_EQ(promo.clipboard->text(), "Skidwave - Free " + rate);
  EXPECT_EQ(promo.opener->opened().size(), 2u) << "sharing opens nothing";
  EXPECT_TRUE(notice->activeSelf());
  promo.RunSeconds(2.6);
  EXPECT_FALSE(notice->activeSelf()) << "the notice goes by itself";
}

}  // namespace
