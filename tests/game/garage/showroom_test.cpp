// The showroom scene as the player uses it: taps on its named buttons through the same input
// path as a player, in a headless engine with the game's own scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Store.h"
#include "engine/ui/GUIText.h"
#include "engine/ui/GUITexture.h"
#include "engine/ui/UiWorld.h"
#include "game/ads/JCBridge.h"
#include "game/content/cars/CarTemplates.h"
#include "game/garage/VehicleDisplayRotation.h"
#include "game/garage/VehicleTexture.h"
#include "game/garage/VehicleTextureLinks.h"
#include "game/garage/btn_VehicleSelection.h"
#include "game/menus/LevelsManager.h"
#include "game/race/GamePlay.h"
#include "game/actors/Player.h"
#include "game/scenes/Scenes.h"
#include "game/state/PrefKeys.h"
#include "game/widgets/StaticAlertGUI.h"
#include "game/widgets/ZoomingGUINew.h"
#include "tests/support/RaceTestScene.h"

using namespace engine;
using namespace game;

namespace {

using Showroom = VehicleDisplayRotation;

// Opens the car showroom and drives it by taps, then reads the outcome from the stored
// preferences, the labels on screen and the recorded sounds. Open has to come before the other
// helpers, since it loads the scene and fills in the device and showroom pointers. Taps run engine
// frames themselves, so a test can check the result straight after one.
class ShowroomTest : public ::testing::Test, protected test_support::RaceTestScene {
 protected:
  // Stored values first (as a run's --set), then the scene.
  void Open(std::initializer_list<std::pair<const char*, int>> stored = {}) {
    // Open can run more than once in a test, so the audio device and the scene list are set up on
    // the first call only. Later calls just store values and load the scene again.
    if (!device) {
      device = &static_cast<RecordingAudioDevice&>(
          UseAudioDevice(engine, std::make_shared<RecordingAudioDevice>()));
      std::string error;
      ASSERT_TRUE(RegisterScenes(engine.scenes, std::string(SKIDWAVE_SOURCE_DIR) + "/data", error))
          << error;
    }
    for (const auto& [key, value] : stored) PlayerPrefs::SetInt(key, value);
    ASSERT_TRUE(engine.scenes.LoadSceneNow("VehicleSelection"));
    engine.RunFrames(2);
    // Looked up again on each Open, so the pointer belongs to the scene just loaded and not to the
    // one before it.
    showroom = engine.world.FindObjectOfType<VehicleDisplayRotation>();
    ASSERT_NE(showroom, nullptr);
  }

  bool Visible(const std::string& name) { return FindVisibleUiObject(name, engine.world).has_value(); }

  // Press, hold a few frames and let go at the centre of the named object.
  void Tap(const std::string& name) {
    // The position is looked up at the moment of the tap, so a button that is hidden or on a
    // closed tab fails here. That failure leaves Tap but does not stop the calling test.
    std::optional<glm::vec2> at = FindVisibleUiObject(name, engine.world);
    ASSERT_TRUE(at) << name << " is not on screen";
    engine.input().InjectMouseMove(*at);
    engine.input().InjectMouseButton(0, true);
    engine.RunFrames(3);
    engine.input().InjectMouseButton(0, false);
    // These frames let the button act on the release before the caller checks anything.
    engine.RunFrames(2);
  }

  int Stored(const std::string& key, int otherwise = 0) { return PlayerPrefs::GetInt(key, otherwise); }
  int Coins() { return Stored(kTotalCoins); }
  std::string Text(const std::string& name) {
    GameObject* o = GameObject::Find(name);
    // The marker text keeps a missing label apart from one that is there but empty.
    return o && o->GetComponent<GUIText>() ? o->GetComponent<GUIText>()->text : "<none>";
  }
  bool AlertOpen() { return showroom->alertGroup->activeSelf(); }
  // Gives the texture links of the car on show at the time of the call, or null when no car is on
  // show.
  VehicleTextureLinks* Model() {
    return Showroom::currentUpperTransform
               ? Showroom::currentUpperTransform->gameObject().GetComponent<VehicleTextureLinks>()
               : nullptr;
  }

  RecordingAudioDevice* device = nullptr;
  VehicleDisplayRotation* showroom = nullptr;
};

TEST_F(ShowroomTest, FirstRunSetsUpTheGarageWithCarOneOwned) {
  Open();
  EXPECT_EQ(Stored(kFirstTimeFlag), kFirstTimeFlagAfterSetUp);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Stored(kSelectedCar), 1);
  // Listed by car number, so car 1 is entry 0.
  const int speeds[] = {40, 45, 45, 40, 55, 65, 75, 75};
  for (int car = 1; car <= 8; ++car) {
    SCOPED_TRACE(car);
    EXPECT_EQ(Stored(Key(kVehicleStatusPrefix, car)), car == 1 ? 1 : 0);
    EXPECT_EQ(Stored(Key(kSpeedPercentPrefix, car)), speeds[car - 1]);
    // Paints 1 to 3 and tyre sets 1 to 3 count as owned on all eight cars, even on those still
    // locked.
    for (int m = 1; m <= 8; ++m) {
      EXPECT_EQ(Stored(Key(kPaintStatusPrefix, car, m)), m <= 3 ? 1 : 0);
      EXPECT_EQ(Stored(Key(kTyreStatusPrefix, car, m)), m <= 3 ? 1 : 0);
    }
  }
  EXPECT_TRUE(Visible("btn_VehiclePlay"));
  EXPECT_FALSE(Visible("btn_VehicleBuyAlert"));
  EXPECT_FALSE(Visible("WatchVideoButton"));  // no rewarded-video controller
  EXPECT_EQ(Text("SpeedLabel"), "40");
  EXPECT_EQ(Text("TotalCoins"), "0");
}

TEST_F(ShowroomTest, FirstRunKeepsCoinsAlreadyStored) {
  Open({{kTotalCoins, 700}});
  EXPECT_EQ(Coins(), 700);
  EXPECT_EQ(Text("TotalCoins"), "700");
}

// Car 2 costs 350, so 400 coins leave 50. Car 3 costs 900, so 500 coins stay as they are and the
// alert can only be cancelled.
TEST_F(ShowroomTest, BuyingACarTakesItsPriceOnlyWhenTheCoinsCoverIt) {
  struct Case {
    int car, coins;
    bool bought;
    int coinsAfter;
    const char* alertShows;
  } cases[] = {{2, 400, true, 50, "350"}, {3, 500, false, 500, "900"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.car);
    // Without this the second case would begin with car 2 owned and still selected, and the paging
    // below would stop at the wrong car.
    PlayerPrefs::DeleteAll();
    Open({{kTotalCoins, c.coins}});
    // A first run shows car 1, so reaching car N takes N - 1 taps.
    for (int i = 1; i < c.car; ++i) Tap("btn_VehicleNext");
    EXPECT_EQ(Stored(kSelectedCar), c.car);  // stored the moment it shows
    EXPECT_FALSE(Visible("btn_VehiclePlay"));  // a locked car cannot be raced
    EXPECT_FALSE(Visible("Paint_4"));
    Tap("btn_VehicleBuyAlert");
    ASSERT_TRUE(AlertOpen());
    EXPECT_EQ(Text("AlertLabel"), c.alertShows);
    // The alert opens even when the coins fall short, but then it has no confirm button.
    EXPECT_EQ(Visible("btn_VehicleBuyConfirm"), c.bought);
    Tap(c.bought ? "btn_VehicleBuyConfirm" : "btn_VehicleBuyCancel");
    EXPECT_FALSE(AlertOpen());
    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(Text("TotalCoins"), std::to_string(c.coinsAfter));
    EXPECT_EQ(Stored(Key(kVehicleStatusPrefix, c.car)), c.bought ? 1 : 0);
    EXPECT_EQ(Visible("btn_VehiclePlay"), c.bought);
    EXPECT_EQ(Showroom::featuresVisible, c.bought);
  }
}

TEST_F(ShowroomTest, BuyTappedTwiceOpensTheSameAlertAndChargesOnce) {
  Open({{kTotalCoins, 400}});
  Tap("btn_VehicleNext");
  Tap("btn_VehicleBuyAlert");
  ASSERT_TRUE(AlertOpen());
  // A second buy while the window is open (the backdrop keeps a finger off the button).
  Showroom::buyVehicleFlag = Showroom::kBuyAsked;
  engine.RunFrames(1);
  // The repeated request is absorbed within one frame: the flag returns to the open state and the
  // purchase in hand is still the car.
  EXPECT_EQ(Showroom::buyVehicleFlag, Showroom::kAlertOpen);
  EXPECT_EQ(showroom->currentPurchase, Showroom::kAlertCar);
  Tap("btn_VehicleBuyConfirm");
  // 400 coins less the price of 350.
  EXPECT_EQ(Coins(), 50);
  // A confirm arriving once the car is owned takes nothing more.
  Showroom::buyVehicleFlag = Showroom::kConfirmPressed;
  engine.RunFrames(1);
  EXPECT_EQ(Coins(), 50);
}

TEST_F(ShowroomTest, SpeedUpgradesOfCarOneUntilTheMaximum) {
  Open({{kTotalCoins, 2000}});
  // Upgrade_1 has to be on screen before Tap can find it, so its tab is opened first.
  Tap("Tab_4");
  // The price grows with each step: 40 to 45 costs 500 and leaves 1500 of the 2000 coins, then 45
  // to 50 costs 1000 and leaves 500.
  struct Step {
    int price, speedAfter, coinsAfter;
  } steps[] = {{500, 45, 1500}, {1000, 50, 500}};
  for (const Step& s : steps) {
    EXPECT_EQ(Showroom::upgradePrice[kUpgradeSpeed], s.price);
    EXPECT_EQ(Text("Upgrade_1Price"), std::to_string(s.price));
    Tap("Upgrade_1");
    ASSERT_TRUE(AlertOpen());
    EXPECT_EQ(Text("AlertLabel"), std::to_string(s.price));
    Tap("btn_VehicleBuyConfirm");
    EXPECT_EQ(Stored(Key(kSpeedPercentPrefix, 1)), s.speedAfter);
    EXPECT_EQ(Coins(), s.coinsAfter);
    EXPECT_EQ(Text("SpeedLabel"), std::to_string(s.speedAfter));
  }
  // At its maximum the speed upgrade is no longer offered: no price, glowing, taps ignored.
  EXPECT_EQ(Showroom::upgradePrice[kUpgradeSpeed], kNoUpgrade);
  GameObject* button = GameObject::Find("Upgrade_1");
  auto* b = button->GetComponent<btn_VehicleSelection>();
  EXPECT_EQ(button->GetComponent<GUITexture>()->texture, b->glowTexture);
  EXPECT_EQ(button->GetComponent<ZoomingGUINew>()->flag, 1);
  EXPECT_FALSE(Visible("Upgrade_1Price"));
  Tap("Upgrade_1");
  EXPECT_FALSE(AlertOpen());
  // The coins would still cover a first step's price of 500, so it is the reached maximum that
  // keeps the alert shut, not a lack of money.
  EXPECT_EQ(Coins(), 500);
  // The handling upgrade asks 500, which the coins still pay; brake with too few coins shows
  // what it would cost.
  Tap("Upgrade_2");
  EXPECT_EQ(Text("AlertLabel"), "500");
  Tap("btn_VehicleBuyCancel");
  EXPECT_EQ(Coins(), 500);
}

TEST_F(ShowroomTest, PagingStopsAtBothEndsAndClicksEveryTime) {
  Open();
  Tap("btn_VehiclePrev");
  EXPECT_EQ(Stored(kSelectedCar), 1);
  // Seven taps lead from car 1 to car 8, and the last two have nowhere to go.
  for (int i = 0; i < 9; ++i) Tap("btn_VehicleNext");
  EXPECT_EQ(Stored(kSelectedCar), 8);
  EXPECT_EQ(Text("CarName"), CarModelName(8));
  EXPECT_EQ(Text("VehiclePriceLabel"), "3000");
  // One tap back and nine forward make ten clicks, so the three taps that change no car sound as
  // well.
  EXPECT_EQ(device->CountPlays("click"), 10);
}

TEST_F(ShowroomTest, SteeringSwitchCaptions) {
  Open();
  EXPECT_EQ(Stored(kControlsType), kControlsTilt);  // absent becomes tilt
  // The caption set on opening ends in CONTROLS, while those set by a tap end in CONTROL. The
  // comparison is exact, so the two forms must not be mixed up.
  EXPECT_EQ(Text("btn_OptionCaption"), "TILT\nCONTROLS");
  Tap("btn_Option");
  EXPECT_EQ(Stored(kControlsType), kControlsTouch);
  EXPECT_EQ(Text("btn_OptionCaption"), "TOUCH\nCONTROL");
  Tap("btn_Option");
  EXPECT_EQ(Stored(kControlsType), kControlsTilt);
  EXPECT_EQ(Text("btn_OptionCaption"), "TILT\nCONTROL");
}

TEST_F(ShowroomTest, PaintsAndTyresGoOnWhenOwnedAndAreSoldOtherwise) {
  // The coins run 2500, then 1000 after paint 5 at 1500, and 500 after tyre set 4 at 500. Paint 6
  // is tried in between, when 1000 coins cannot cover its 2500.
  Open({{kTotalCoins, 2500}});
  VehicleTextureLinks* model = Model();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->currentTexture, 1);  // paint 1 and tyre set 1 from the first frame
  EXPECT_EQ(model->currentTyre, 1);

  Tap("Paint_2");  // owned: on at once, stored, nothing paid
  EXPECT_FALSE(AlertOpen());
  EXPECT_EQ(Stored(Key(kSelectedColourPrefix, 1)), 2);
  EXPECT_EQ(model->currentTexture, 2);
  // Paints are numbered from 1 but the texture list from 0, so paint 2 is entry 1.
  EXPECT_EQ(model->bodyMaterial->mainTexture, model->textures[1]);

  Tap("Paint_5");  // 1500, not owned
  ASSERT_TRUE(AlertOpen());
  EXPECT_EQ(StaticAlertGUI::currentAlert, Showroom::kPicturePaint);
  Tap("btn_VehicleBuyConfirm");
  EXPECT_EQ(Stored(Key(kPaintStatusPrefix, 1, 5)), 1);
  EXPECT_EQ(Coins(), 1000);
  // Buying a paint also puts it on the car and stores it as the chosen one, with no second tap.
  EXPECT_EQ(Stored(Key(kSelectedColourPrefix, 1)), 5);
  EXPECT_EQ(model->currentTexture, 5);

  Tap("Paint_6");  // 2500: not enough, nothing changes
  EXPECT_EQ(Text("AlertLabel"), "2500");
  EXPECT_FALSE(Visible("btn_VehicleBuyConfirm"));
  Tap("btn_VehicleBuyCancel");
  // After the cancelled purchase the selection is the last owned paint, not the one that was
  // tapped.
  EXPECT_EQ(Showroom::selectedColour, 5);
  EXPECT_EQ(model->currentTexture, 5);
  EXPECT_EQ(Coins(), 1000);

  Tap("Tab_3");
  Tap("Tyre_4");  // 500
  Tap("btn_VehicleBuyConfirm");
  EXPECT_EQ(Stored(Key(kTyreStatusPrefix, 1, 4)), 1);
  EXPECT_EQ(Stored(Key(kSelectedTyrePrefix, 1)), 4);
  EXPECT_EQ(Coins(), 500);
  EXPECT_EQ(model->currentTyre, 4);
  auto* tyre = model->wheels->GetChild(0)->gameObject().GetComponentInChildren<MeshRenderer>();
  EXPECT_EQ(tyre->material, TyreSets()[3]);
}

TEST_F(ShowroomTest, VideoGrantTurnsTheCarOwnedOnTheNextFrame) {
  // No coins are stored, so car 2 cannot become owned through a purchase here.
  Open();
  Tap("btn_VehicleNext");
  ASSERT_FALSE(Showroom::featuresVisible);
  // Sounds logged while opening and paging are dropped, so the coin sound counted below belongs to
  // the grant.
  device->ClearLog();
  JCBridge::rewardResponse = 5;
  engine.RunFrames(1);
  // The response is set back to 0 once it has been handled, so one grant is not taken again on
  // later frames.
  EXPECT_EQ(JCBridge::rewardResponse, 0);
  EXPECT_EQ(Stored(Key(kVehicleStatusPrefix, 2)), 1);
  EXPECT_TRUE(Showroom::featuresVisible);
  EXPECT_TRUE(Visible("btn_VehiclePlay"));
  EXPECT_FALSE(Visible("btn_VehicleBuyAlert"));
  EXPECT_GE(device->CountPlays("coinCollected"), 1);
}

TEST_F(ShowroomTest, BackOpensTheLevelScreen) {
  Open({{kGameType, kGameTypeRally}, {kSelectedLevel, 1}});
  Tap("btn_VS_Back");
  engine.RunFrames(2);
  EXPECT_EQ(engine.world.FindObjectOfType<VehicleDisplayRotation>(), nullptr);
  EXPECT_NE(engine.world.FindObjectOfType<LevelsManager>(), nullptr);
}

TEST_F(ShowroomTest, PlayRacesTheShownCarInItsPaintAndTyres) {
  Open({{kGameType, kGameTypeRally}, {kSelectedLevel, 1}});
  // Car 3 is marked as owned directly, because the play button is hidden for a locked car.
  PlayerPrefs::SetInt(Key(kVehicleStatusPrefix, 3), 1);
  Tap("btn_VehicleNext");
  Tap("btn_VehicleNext");
  // Paint 3 and tyre set 2 are among those owned from the start, so these taps open no alert that
  // would cover the play button.
  Tap("Paint_3");
  Tap("Tab_3");
  Tap("Tyre_2");
  Tap("btn_VehiclePlay");
  engine.RunFrames(2);
  EXPECT_EQ(engine.world.FindObjectOfType<VehicleDisplayRotation>(), nullptr);
  ASSERT_NE(GamePlay::player, nullptr);
  auto* look = GamePlay::player->gameObject().GetComponent<VehicleTexture>();
  ASSERT_NE(look, nullptr);
  // The race must pick up the car, paint and tyres chosen in the showroom. Paint 3 is entry 2 of
  // the textures and tyre set 2 is entry 1 of the sets.
  EXPECT_EQ(look->number, 3);
  EXPECT_EQ(look->mat->mainTexture, look->textures[2]);
  auto* tyre = look->wheels->GetChild(0)->gameObject().GetComponentInChildren<MeshRenderer>();
  EXPECT_EQ(tyre->material, TyreSets()[1]);
}

}  // namespace
