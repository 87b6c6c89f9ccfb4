/*
 * Runs the showroom: it shows one car at a time, draws its values and sells cars, paints, tyres
 * and upgrades for stored coins. Buttons write requests into the statics; Update compares them
 * with what is on display, opens an alert through showAlert, and on a confirm press
 * confirmPurchase pays and stores the result. For paint and tyres, the selected value is the
 * request and the current value is what the car wears. PlayerPrefs holds the lasting state, and
 * the members are copies read back from it after changes.
 */
#include "game/garage/VehicleDisplayRotation.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/store/Store.h"
#include "engine/ui/GUIText.h"
#include "engine/ui/GUITexture.h"
#include "game/ads/CSJSDelegate.h"
#include "game/ads/JCBridge.h"
#include "game/garage/VehicleTextureLinks.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundBase.h"
#include "game/widgets/PressFeedback.h"
#include "game/widgets/StaticAlertGUI.h"
#include "game/widgets/ZelLabel.h"
#include "game/widgets/ZellabelInstantiater.h"

namespace game {

using namespace engine;

// These statics outlive the scene, so Awake and Start give them fresh values whenever the showroom
// opens.
int VehicleDisplayRotation::targetDisplayedCar = 1;
int VehicleDisplayRotation::totalVehicles = kGarageCarCount;
int VehicleDisplayRotation::selectedColour = 1;
int VehicleDisplayRotation::selectedTyre = 1;
int VehicleDisplayRotation::selectedUpgrade = 0;
bool VehicleDisplayRotation::featuresVisible = true;
PriceTable VehicleDisplayRotation::paintPrice = kPaintPrice;
PriceTable VehicleDisplayRotation::tyrePrice = kTyrePrice;
// Indexed by upgrade number 1 to 3; updatePrices fills just those slots.
std::array<int, 5> VehicleDisplayRotation::upgradePrice{};
glm::vec2 VehicleDisplayRotation::colourBorderPosition{0.0f};
Transform* VehicleDisplayRotation::currentUpperTransform = nullptr;
int VehicleDisplayRotation::currentSelectedItem = VehicleDisplayRotation::kTabPaint;
int VehicleDisplayRotation::buyVehicleFlag = VehicleDisplayRotation::kIdle;

namespace {

bool Owned(const char* prefix, int car, int item) {
  // Exactly 1 means owned, so a missing entry that reads as 0 counts as not owned.
  return PlayerPrefs::GetInt(Key(prefix, car, item)) == 1;
}

void SetHeight(GameObject* object, float y) {
  if (!object) return;
  glm::vec3 p = object->transform().localPosition;
  p.y = y;
  object->transform().localPosition = p;
}

// Screen depth of the labels: over the panels, and the alert's over its window.
constexpr float kLabelZ = 5.0f;
constexpr float kAlertLabelZ = 13.0f;

void Show(GameObject* object, bool value) {
  if (object) object->SetActive(value);
}

}  // namespace

void VehicleDisplayRotation::Awake() {
  // The tables are copied first because firstRun, readValues and updatePrices all read these
  // members.
  vehiclePrice = kVehiclePrice;
  speedPercent = kSpeedPercent;
  handlingPercent = kHandlingPercent;
  breakPercent = kBreakPercent;
  speedMaximum = kSpeedMaximum;
  handlingMaximum = kHandlingMaximum;
  breakMaximum = kBreakMaximum;
  paintPrice = kPaintPrice;
  tyrePrice = kTyrePrice;

  // A missing flag reads as "before set-up", so an empty store also triggers the first run.
  if (PlayerPrefs::GetInt(kFirstTimeFlag, kFirstTimeFlagBeforeSetUp) == kFirstTimeFlagBeforeSetUp)
    firstRun();
  // This has to come after firstRun, which writes 0 as the status of every car, car 1 included.
  PlayerPrefs::SetInt(Key(kVehicleStatusPrefix, 1), 1);  // car 1 is always owned
  if (PlayerPrefs::GetInt(kSelectedCar) == 0) PlayerPrefs::SetInt(kSelectedCar, 1);
  // Keeps the number inside the price and value tables: a stored 12 shows car 8.
  targetDisplayedCar = std::clamp(PlayerPrefs::GetInt(kSelectedCar), 1, kGarageCarCount);

  const int car = targetDisplayedCar;
  selectedColour = PlayerPrefs::GetInt(Key(kSelectedColourPrefix, car), kSelectedColourDefault);
  selectedTyre = PlayerPrefs::GetInt(Key(kSelectedTyrePrefix, car), kSelectedTyreDefault);
  readValues();
  updatePrices();
}

void VehicleDisplayRotation::firstRun() {
  for (int n = 1; n <= kGarageCarCount; ++n) {
    PlayerPrefs::SetInt(Key(kSpeedPercentPrefix, n), static_cast<int>(speedPercent[n]));
    PlayerPrefs::SetInt(Key(kHandlingPercentPrefix, n), static_cast<int>(handlingPercent[n]));
    PlayerPrefs::SetInt(Key(kBrakePercentPrefix, n), static_cast<int>(breakPercent[n]));
    PlayerPrefs::SetInt(Key(kSelectedColourPrefix, n), 1);
    PlayerPrefs::SetInt(Key(kSelectedTyrePrefix, n), 1);
    PlayerPrefs::SetInt(Key(kVehicleStatusPrefix, n), 0);
    for (int m = 1; m <= kPaintCount; ++m) {
      PlayerPrefs::SetInt(Key(kPaintStatusPrefix, n, m), m <= kFreeItems ? 1 : 0);
      PlayerPrefs::SetInt(Key(kTyreStatusPrefix, n, m), m <= kFreeItems ? 1 : 0);
    }
  }
  // A fresh install has no coins; coins already stored (a race run before the garage was
  // ever opened) are kept rather than wiped.
  PlayerPrefs::SetInt(kTotalCoins, PlayerPrefs::GetInt(kTotalCoins));
  PlayerPrefs::SetInt(Key(kThemeStatusPrefix, 1), 1);
  for (int t = 2; t <= 4; ++t) PlayerPrefs::SetInt(Key(kThemeStatusPrefix, t), 0);
  // Set after all the defaults, so the flag stands for a completed set-up.
  PlayerPrefs::SetInt(kFirstTimeFlag, kFirstTimeFlagAfterSetUp);
  Log("writing...");
}

void VehicleDisplayRotation::Start() {
  audio_ = GetComponent<AudioSource>();
  if (audio_ && PlayerPrefs::GetInt(kOption4) == kOption4Silent) audio_->mute = true;
  if (!cashSound && SoundBase::Instance) cashSound = SoundBase::Instance->coinCollected;
  Show(lockGroup, false);
  Show(watchVideoButton, false);
  Show(alertGroup, false);
  featuresVisible = true;
  // The scene's car list replaces the default count, and paging stops at this number.
  totalVehicles = static_cast<int>(vehiclesArray.size());
  currentSelectedItem = kTabPaint;
  buyVehicleFlag = kIdle;
  selectedUpgrade = 0;

  // The full widths must be read before drawBars overwrites them. A bar of 200 at value 40 is
  // drawn 80 wide; taking that 80 as the full width would shrink it to 32 at the next drawing.
  if (speedBar) speedWidth = speedBar->pixelInset.width;
  if (handlingBar) handlingWidth = handlingBar->pixelInset.width;
  if (breakBar) breakWidth = breakBar->pixelInset.width;
  if (cancelButton) cancelX_ = cancelButton->pixelInset.x;
  availableCash = PlayerPrefs::GetInt(kTotalCoins);
  if (totalCoinsLabel) totalCoinsLabel->text = std::to_string(availableCash);

  // Each value label stands just right of its bar.
  const auto beside = [](const GUITexture* bar, float width) {
    if (!bar) return glm::vec2(0.0f);
    // A bar at x 100, 200 wide and 20 high gets its label at x 312, level with the bar's middle.
    return glm::vec2(bar->pixelInset.x + width + bar->pixelInset.height * 0.6f,
                     bar->pixelInset.y + bar->pixelInset.height * 0.5f);
  };
  speedLabel = makeLabel("SpeedLabel", beside(speedBar, speedWidth), labelFontSize, kLabelZ);
  handlingLabel = makeLabel("HandlingLabel", beside(handlingBar, handlingWidth), labelFontSize, kLabelZ);
  breakLabel = makeLabel("BrakeLabel", beside(breakBar, breakWidth), labelFontSize, kLabelZ);
  alertLabel = makeLabel("AlertLabel", alertLabelPosition, labelFontSize * 1.6f, kAlertLabelZ);
  if (alertLabel) {
    alertLabel->setAnchor(TextAnchor::MiddleCenter);
    alertLabel->setAlignment(TextAlignment::Center);
    alertLabel->setActive(false);
  }
  vehiclePriceLabel = makeLabel("VehiclePriceLabel", priceLabelPosition, labelFontSize * 1.4f, kLabelZ);
  if (vehiclePriceLabel) {
    vehiclePriceLabel->setAnchor(TextAnchor::MiddleLeft);
    vehiclePriceLabel->setColor({1.0f, 0.86f, 0.3f, 1.0f});
    vehiclePriceLabel->setActive(false);
  }

  for (size_t i = 0; i < vehiclesArray.size(); ++i) {
    const bool shown = static_cast<int>(i) + 1 == currentlyDisplayedCar;
    Show(vehiclesArray[i], shown);
    if (i < vehiclesReflectonArray.size()) Show(vehiclesReflectonArray[i], shown);
  }
  // The car the scene shows first is shown in full here; any other stored choice is paged to
  // on the first frame.
  if (currentlyDisplayedCar == targetDisplayedCar) showCar();
  drawBars();
}

ZelLabel* VehicleDisplayRotation::makeLabel(const std::string& name, glm::vec2 position,
                                            float size, float z) {
  ZellabelInstantiater* holder = ZellabelInstantiater::instance;
  // Without a label template the screen runs without labels, which is why every use of a label
  // checks for null.
  if (!holder || !holder->zellabelPerfab) return nullptr;
  GameObject* object = Engine::Get().world.Instantiate(holder->zellabelPerfab, &transform());
  object->name = name;
  object->transform().localPosition = {0.0f, 0.0f, z};
  auto* label = object->GetComponent<ZelLabel>();
  if (!label) return nullptr;
  label->ZelLabelInitilize(&object->transform(), position, "", size);
  label->setAnchor(TextAnchor::MiddleLeft);
  label->setAlignment(TextAlignment::Left);
  // The label text is kept from being a pointer target, as it lies over the panels.
  if (GUIText* t = label->text()) t->raycastTarget = false;
  return label;
}

void VehicleDisplayRotation::setLabel(ZelLabel* label, int value) {
  if (label) label->setString(std::to_string(value));
}

void VehicleDisplayRotation::OnDestroy() {
  // The pointer is static and would otherwise be left dangling after the models are destroyed.
  currentUpperTransform = nullptr;  // the car models go with the scene
}

void VehicleDisplayRotation::readValues() {
  // Reads the target car, not the displayed one, so Update makes the two equal before calling
  // showCar.
  const int car = std::clamp(targetDisplayedCar, 1, kGarageCarCount);
  speedSelected = static_cast<float>(PlayerPrefs::GetInt(
      Key(kSpeedPercentPrefix, car), static_cast<int>(speedPercent[car])));
  handlingSelected = static_cast<float>(PlayerPrefs::GetInt(
      Key(kHandlingPercentPrefix, car), static_cast<int>(handlingPercent[car])));
  breakSelected = static_cast<float>(PlayerPrefs::GetInt(
      Key(kBrakePercentPrefix, car), static_cast<int>(breakPercent[car])));
}

void VehicleDisplayRotation::updatePrices() {
  const int car = std::clamp(targetDisplayedCar, 1, kGarageCarCount);
  // Car 1 starts at speed 40 with maximum 50: the price is 500 at 40, 1000 at 45 and kNoUpgrade at
  // 50.
  upgradePrice[kUpgradeSpeed] = UpgradePrice(speedSelected, speedPercent[car], speedMaximum[car]);
  upgradePrice[kUpgradeHandling] =
      UpgradePrice(handlingSelected, handlingPercent[car], handlingMaximum[car]);
  upgradePrice[kUpgradeBrake] = UpgradePrice(breakSelected, breakPercent[car], breakMaximum[car]);
}

void VehicleDisplayRotation::drawBars() {
  const int car = std::clamp(currentlyDisplayedCar, 1, kGarageCarCount);
  const auto draw = [](GUITexture* bar, GUITexture* mark, float full, float value, float maximum) {
    // Car 1 at speed 40 with a full width of 200 gets a bar 80 wide, and its maximum of 50 puts
    // the mark 100 from the bar's left edge.
    if (bar) bar->pixelInset.width = BarWidth(full, value);
    if (bar && mark) mark->pixelInset.x = bar->pixelInset.x + BarWidth(full, maximum);
  };
  draw(speedBar, speedMaxLine, speedWidth, speedSelected, speedMaximum[car]);
  draw(handlingBar, handlingMaxLine, handlingWidth, handlingSelected, handlingMaximum[car]);
  draw(breakBar, breakMaxLine, breakWidth, breakSelected, breakMaximum[car]);
  setLabel(speedLabel, static_cast<int>(speedSelected));
  setLabel(handlingLabel, static_cast<int>(handlingSelected));
  setLabel(breakLabel, static_cast<int>(breakSelected));
}

int VehicleDisplayRotation::carPrice() const {
  // The clamp keeps the index within the table's 11 entries; the unused ends hold price 0.
  return vehiclePrice[static_cast<size_t>(std::clamp(currentlyDisplayedCar, 0, 10))];
}

void VehicleDisplayRotation::Update() {
  CSJSDelegate::vehicleNum = currentlyDisplayedCar;
  placeBorders();

  // Paging is settled before any purchase. The status keys use the displayed car while readValues
  // uses the target, so both must name the same car by then.
  if (currentlyDisplayedCar != targetDisplayedCar) {
    currentlyDisplayedCar = targetDisplayedCar;
    showCar();
  }

  const bool alertOpen = alertGroup && alertGroup->activeSelf();
  // The request stays set while its alert is open, and the alertOpen test stops it from being
  // raised again on every frame.
  if (selectedUpgrade != 0 && !alertOpen) {
    const int price = upgradePrice[static_cast<size_t>(std::clamp(selectedUpgrade, 0, 4))];
    if (!CanAfford(availableCash, price)) {
      shortfallPrice_ = price;
      showAlert(kAlertNotEnoughCoins);
    } else {
      showAlert(kAlertUpgrade);
    }
  }
  askForPaintOrTyre();

  // A response of 5 makes the displayed car owned without taking coins. Any response is then reset
  // to 0, so it acts once.
  if (JCBridge::rewardResponse == 5) {
    showOwned();
    PlayerPrefs::SetInt(Key(kVehicleStatusPrefix, currentlyDisplayedCar), 1);
    updateCash();
  }
  if (JCBridge::rewardResponse != 0) JCBridge::rewardResponse = 0;

  switch (buyVehicleFlag) {
    case kBuyAsked:
      Log("availableCash ", availableCash, " vehiclePrice ", carPrice());
      if (!CanAfford(availableCash, carPrice())) {
        shortfallPrice_ = carPrice();
        showAlert(kAlertNotEnoughCoins);
      } else {
        showAlert(kAlertCar);
      }
      // Leaving kBuyAsked at once makes the alert open one time instead of on each frame.
      buyVehicleFlag = kAlertOpen;
      break;
    case kConfirmPressed:
      // The confirm and cancel buttons serve every kind of alert; currentPurchase tells which one
      // is being answered.
      confirmPurchase();
      buyVehicleFlag = kIdle;
      break;
    case kCancelPressed:
      hideAlert(kHideCancelled);
      buyVehicleFlag = kIdle;
      break;
    default:
      break;
  }
}

void VehicleDisplayRotation::showCar() {
  const int car = currentlyDisplayedCar;
  for (size_t i = 0; i < vehiclesArray.size(); ++i) {
    const bool shown = static_cast<int>(i) + 1 == car;
    Show(vehiclesArray[i], shown);
    if (i < vehiclesReflectonArray.size()) Show(vehiclesReflectonArray[i], shown);
  }
  // An empty slot or a number outside the list gives null, and dressCar then does nothing.
  currentUpperTransform =
      car >= 1 && car <= static_cast<int>(vehiclesArray.size()) && vehiclesArray[car - 1]
          ? &vehiclesArray[car - 1]->transform()
          : nullptr;
  // CarSelector reads this same key, so paging alone changes the choice a race starts from.
  PlayerPrefs::SetInt(kSelectedCar, car);

  readValues();
  updatePrices();
  drawBars();

  selectedColour = PlayerPrefs::GetInt(Key(kSelectedColourPrefix, car), kSelectedColourDefault);
  selectedTyre = PlayerPrefs::GetInt(Key(kSelectedTyrePrefix, car), kSelectedTyreDefault);
  // Making current equal to selected means that changing cars does not look like a tap on a paint
  // or tyre set.
  currentColour = selectedColour;
  currentTyre = selectedTyre;
  dressCar();
  if (carNameLabel && car <= static_cast<int>(carNames.size())) carNameLabel->text = carNames[car - 1];
  if (carNumberLabel)
    carNumberLabel->text = std::to_string(car) + " / " + std::to_string(totalVehicles);

  if (PlayerPrefs::GetInt(Key(kVehicleStatusPrefix, car)) != 0)
    showOwned();
  else
    showLocked();
}

void VehicleDisplayRotation::showOwned() {
  // The panel is moved rather than deactivated. The ownership itself is stored by the callers, not
  // here.
  SetHeight(featuresGroup, kFeaturesShown);
  featuresVisible = true;
  Show(lockGroup, false);
  Show(watchVideoButton, false);
  if (vehiclePriceLabel) vehiclePriceLabel->setActive(false);
}

void VehicleDisplayRotation::showLocked() {
  SetHeight(featuresGroup, kFeaturesHidden);
  // Beyond the panel, this flag hides the selection borders and makes askForPaintOrTyre ignore
  // taps.
  featuresVisible = false;
  Show(lockGroup, true);
  // Checked only now: the button is not updated again until the next car change.
  Show(watchVideoButton, CSJSDelegate::RewardVideoHandler_Instance != 0 &&
                             currentlyDisplayedCar != 1 && CSJSDelegate::rewardBasedVideoIsLoaded);
  Show(cashGuiOnLock, true);
  if (vehiclePriceLabel) {
    vehiclePriceLabel->setActive(true);
    setLabel(vehiclePriceLabel, carPrice());
  }
}

void VehicleDisplayRotation::dressCar() {
  if (!currentUpperTransform) return;
  if (auto* links = currentUpperTransform->gameObject().GetComponent<VehicleTextureLinks>()) {
    // Only the numbers are handed over here; a model without VehicleTextureLinks keeps its look.
    links->targetTexture = currentColour;
    links->targetTyre = currentTyre;
  }
}

void VehicleDisplayRotation::placeBorders() {
  const auto place = [](GUITexture* border, bool shown) {
    if (!border) return;
    // Both borders use the one shared position, and the open tab decides which of them is visible.
    border->pixelInset.x = colourBorderPosition.x;
    border->pixelInset.y = colourBorderPosition.y;
    border->gameObject().SetActive(shown);
  };
  place(colourBorder, featuresVisible && currentSelectedItem == kTabPaint);
  place(tyreBorder, featuresVisible && currentSelectedItem == kTabTyres);
}

// A tapped paint or tyre set that the car owns goes on at once; one it does not own opens
// its buy alert (or the not-enough-coins window).
void VehicleDisplayRotation::askForPaintOrTyre() {
  if ((alertGroup && alertGroup->activeSelf()) || !featuresVisible) return;
  const int car = currentlyDisplayedCar;
  // selected and current are references, so the one body can accept or undo a request for either
  // paint or tyres.
  const auto ask = [this, car](int& selected, int& current, const char* status,
                               const PriceTable& prices, int kind) {
    if (selected == current) return;
    // kPaintCount bounds tyres as well, which works because both counts are 8. A number outside
    // the range is dropped by going back to what the car wears.
    if (selected < 1 || selected > kPaintCount) {
      selected = current;
      return;
    }
    if (Owned(status, car, selected)) {
      // Once current catches up with selected, the next frame finds nothing to do.
      current = selected;
      PlayerPrefs::SetInt(Key(kind == kAlertPaint ? kSelectedColourPrefix : kSelectedTyrePrefix, car),
                          selected);
      dressCar();
      return;
    }
    const int price = prices[static_cast<size_t>(selected)];
    if (CanAfford(availableCash, price)) {
      // The selection is left pending here: confirmPurchase takes the item number from it, and
      // cancelling puts it back.
      showAlert(kind);
    } else {
      shortfallPrice_ = price;
      showAlert(kAlertNotEnoughCoins);
    }
  };
  ask(selectedColour, currentColour, kPaintStatusPrefix, paintPrice, kAlertPaint);
  ask(selectedTyre, currentTyre, kTyreStatusPrefix, tyrePrice, kAlertTyre);
}

// Takes the price only when the stored coins cover it, so the coins never go below zero.
void VehicleDisplayRotation::confirmPurchase() {
  const int car = currentlyDisplayedCar;
  // Coins are read from the store, not from availableCash, and captured once. pay may therefore
  // succeed only once per call, as a second payment would start from the same old sum.
  const int coins = PlayerPrefs::GetInt(kTotalCoins);
  const auto pay = [coins](int price) {
    if (!CanAfford(coins, price)) {
      Log("showroom: ", coins, " coins do not pay ", price);
      return false;
    }
    PlayerPrefs::SetInt(kTotalCoins, coins - price);
    return true;
  };
  switch (currentPurchase) {
    case kAlertCar:
      // A car already owned is not charged again. With 1000 coins, car 2 at 350 leaves 650; with
      // 300, pay refuses and the break leads to the cancelling hideAlert at the end.
      if (PlayerPrefs::GetInt(Key(kVehicleStatusPrefix, car)) == 0 && !pay(carPrice())) break;
      showOwned();
      PlayerPrefs::SetInt(Key(kVehicleStatusPrefix, car), 1);
      updateCash();
      hideAlert(kHideBought);
      return;
    case kAlertPaint:
    case kAlertTyre: {
      const bool paint = currentPurchase == kAlertPaint;
      const char* status = paint ? kPaintStatusPrefix : kTyreStatusPrefix;
      const int item = std::clamp(paint ? selectedColour : selectedTyre, 0, 10);
      const PriceTable& prices = paint ? paintPrice : tyrePrice;
      if (!Owned(status, car, item) && !pay(prices[static_cast<size_t>(item)])) break;
      PlayerPrefs::SetInt(Key(status, car, item), 1);
      updateCash();
      hideAlert(kHideBought);
      // The alert has to be closed first, because askForPaintOrTyre returns while it is open.
      // kHideBought has kept the selection, so the item is still the one asked for.
      askForPaintOrTyre();  // now owned: it goes on the car
      return;
    }
    case kAlertUpgrade: {
      // Value and price are read afresh, so the charge matches what is stored and not what was
      // last drawn.
      readValues();
      updatePrices();
      const int upgrade = std::clamp(selectedUpgrade, 0, 4);
      const char* prefixes[] = {nullptr, kSpeedPercentPrefix, kHandlingPercentPrefix,
                                kBrakePercentPrefix};
      const float values[] = {0.0f, speedSelected, handlingSelected, breakSelected};
      // The range test comes first, so a number outside 1 to 3 neither costs coins nor reaches the
      // arrays. A value at its maximum has a negative price, which pay refuses.
      if (upgrade < kUpgradeSpeed || upgrade > kUpgradeBrake || !pay(upgradePrice[upgrade])) break;
      // Speed 40 becomes 45, and reading it back below raises the next price from 500 to 1000.
      PlayerPrefs::SetInt(Key(prefixes[upgrade], car), static_cast<int>(values[upgrade]) + kUpgradeStep);
      readValues();
      updatePrices();
      drawBars();
      updateCash();
      // hideAlert clears the upgrade only on a cancel. Left set, it would make Update offer the
      // next step straight away.
      selectedUpgrade = 0;
      hideAlert(kHideBought);
      return;
    }
    default:
      return;
  }
  // Reached by every break above, when nothing was bought: the pending selections are undone.
  hideAlert(kHideCancelled);
}

void VehicleDisplayRotation::showAlert(int number) {
  int price = 0;
  int picture = 0;
  switch (number) {
    case kAlertCar:
      price = carPrice();
      picture = kPictureCar;
      break;
    case kAlertPaint:
      price = paintPrice[static_cast<size_t>(std::clamp(selectedColour, 0, 10))];
      picture = kPicturePaint;
      break;
    case kAlertTyre:
      price = tyrePrice[static_cast<size_t>(std::clamp(selectedTyre, 0, 10))];
      picture = kPictureTyre;
      break;
    case kAlertUpgrade:
      price = upgradePrice[static_cast<size_t>(std::clamp(selectedUpgrade, 0, 4))];
      // The upgrade pictures are taken as consecutive from kPictureSpeed, so upgrade 2 uses the
      // one after it.
      picture = kPictureSpeed + std::clamp(selectedUpgrade, 1, 3) - 1;
      break;
    case kAlertNotEnoughCoins:
      // The caller must set shortfallPrice_ before asking for this window.
      price = shortfallPrice_;
      picture = kPictureNotEnoughCoins;
      break;
    default:
      return;
  }
  // Remembered for confirmPurchase. An unknown number has returned above, leaving any open alert
  // and its kind untouched.
  currentPurchase = number;
  StaticAlertGUI::currentAlert = picture;
  Show(alertGroup, true);
  if (alertLabel) {
    alertLabel->setActive(true);
    setLabel(alertLabel, price);
  }
  const bool canBuy = number != kAlertNotEnoughCoins;
  if (buyButton) buyButton->gameObject().SetActive(canBuy);
  // Alone in the window, the cancel button moves to the middle.
  if (cancelButton) {
    // On a 1000 pixel wide screen a 200 pixel wide button goes to x 400. Alerts that can be bought
    // from put it back at the place saved in Start.
    const float x = canBuy ? cancelX_ : Screen::width() / 2.0f - cancelButton->pixelInset.width / 2.0f;
    cancelButton->pixelInset.x = x;
    // Its press feedback springs back to where the button now is.
    if (auto* feedback = cancelButton->GetComponent<PressFeedback>()) feedback->ActualX = x;
  }
}

void VehicleDisplayRotation::hideAlert(int number) {
  if (number != kHideCancelled && number != kHideBought) return;
  Show(alertGroup, false);
  if (alertLabel) alertLabel->setActive(false);
  // Without this reset the rejected request would still differ from what the car has, and Update
  // would open the same alert again.
  if (number == kHideCancelled) {
    selectedColour = currentColour;
    selectedTyre = currentTyre;
    selectedUpgrade = 0;
  }
}

void VehicleDisplayRotation::updateCash() {
  if (audio_ && !!cashSound) audio_->PlayOneShot(cashSound);
  // Callers store the new sum before this call, since the label and availableCash are refreshed
  // from the store.
  availableCash = PlayerPrefs::GetInt(kTotalCoins);
  if (totalCoinsLabel) totalCoinsLabel->text = std::to_string(availableCash);
}

}  // namespace game
