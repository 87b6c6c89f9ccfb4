/*
 * Runs one button of the showroom's tabs, paints, tyre sets or upgrades, with btnType choosing the
 * behaviour. A press or tap only writes a selection into the showroom's statics. Update reads
 * those statics and the stored ownership back each frame and sets the picture, visibility and
 * price from them. Start has to come first, because it keeps the normal picture and makes the
 * price label that Update works with.
 */
#include "game/garage/btn_VehicleSelection.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/store/Store.h"
#include "engine/ui/GUIText.h"
#include "engine/ui/GUITexture.h"
#include "game/garage/VehicleDisplayRotation.h"
#include "game/garage/VehicleTextureLinks.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundBase.h"
#include "game/widgets/ZelLabel.h"
#include "game/widgets/ZellabelInstantiater.h"
#include "game/widgets/ZoomingGUINew.h"

namespace game {

using namespace engine;

using Showroom = VehicleDisplayRotation;

void btn_VehicleSelection::Start() {
  if (!picture_) return;
  zoom_ = GetComponent<ZoomingGUINew>();
  // Taken before the first Update, which overwrites the picture's texture with one look or the
  // other.
  normalTexture = picture_->texture;
  // Text size grows with the screen height in whole pixels: a height of 720 gives 14400 / 640 =
  // 22.
  const float f = static_cast<float>(Screen::height() * 20 / 640);
  const Rect r = picture_->GetScreenRect();
  // Paints and tyre sets numbered up to kFreeItems get no price label, so priceLabel can stay null
  // and later uses test it.
  const bool priced = ((btnType == kPaint || btnType == kTyre) && btnNumber > kFreeItems) ||
                      btnType == kUpgrade;
  ZellabelInstantiater* holder = ZellabelInstantiater::instance;
  if (priced && holder && holder->zellabelPerfab) {
    GameObject* object = Engine::Get().world.Instantiate(holder->zellabelPerfab, &transform());
    object->name = gameObject().name + "Price";
    // Above the button's own picture and caption.
    object->transform().localPosition = {0.0f, 0.0f, 0.5f};
    priceLabel = object->GetComponent<ZelLabel>();
  }
  if (priceLabel) {
    if (btnType == kUpgrade) {
      priceLabel->ZelLabelInitilize(&priceLabel->transform(),
                                    {r.x + r.width * 0.5f, r.y + r.height * 0.28f},
                                    std::to_string(Showroom::upgradePrice[btnNumber]), f * 1.2f);
      priceLabel->setAnchor(TextAnchor::MiddleCenter);
      priceLabel->setAlignment(TextAlignment::Center);
      priceLabel->setColor({1.0f, 0.86f, 0.3f, 1.0f});
      // Differs from any real price, so the next Update sets the label, picture and zoom flag.
      upgradePriceLocal = 0;
    } else {
      // The swatch's width caps the text: with f at 22, a swatch 50 wide gets size 17, while one
      // 100 wide keeps 22.
      const PriceTable& prices = btnType == kPaint ? Showroom::paintPrice : Showroom::tyrePrice;
      // On the dark band along the bottom of a swatch that is not owned.
      priceLabel->ZelLabelInitilize(&priceLabel->transform(),
                                    {r.x + r.width * 0.5f, r.y + r.height * 0.17f},
                                    std::to_string(prices[btnNumber]), std::min(f, r.width * 0.34f));
      priceLabel->setAnchor(TextAnchor::MiddleCenter);
      priceLabel->setAlignment(TextAlignment::Center);
    }
    if (GUIText* t = priceLabel->text()) t->raycastTarget = false;  // a press on it is the button's
    // Hidden until Update has worked out whether the item is in view and still for sale.
    priceLabel->setActive(false);
  }
}

// Hides the picture and the children but leaves the button's own object active. The price label is
// skipped because showPrice decides it separately: an owned swatch is in view without a price.
void btn_VehicleSelection::draw(bool shown) {
  if (!picture_) return;
  picture_->setEnabled(shown);
  for (Transform* child : transform().children())
    if (!priceLabel || child != &priceLabel->transform()) child->gameObject().SetActive(shown);
}

void btn_VehicleSelection::showPrice(bool shown) {
  if (priceLabel && priceLabel->active != shown) priceLabel->setActive(shown);
}

void btn_VehicleSelection::Update() {
  if (!picture_) return;
  const int car = Showroom::targetDisplayedCar;
  // Tabs return before draw(), so they stay in view whichever tab is open.
  if (btnType == kTab) {
    picture_->texture = Showroom::currentSelectedItem == btnNumber ? glowTexture : normalTexture;
    return;
  }
  // The types of paint, tyre and upgrade buttons double as the number of the tab they belong to.
  const bool shown = Showroom::currentSelectedItem == btnType;
  draw(shown);

  if (btnType == kPaint || btnType == kTyre) {
    const char* status = btnType == kPaint ? kPaintStatusPrefix : kTyreStatusPrefix;
    // Read every frame for the car on display, so paging to another car or buying the item changes
    // the look without any call to this button.
    const bool owned = PlayerPrefs::GetInt(Key(status, car, btnNumber)) == 1;
    // glowTexture means something different for each type: the open tab, a swatch not owned, or an
    // upgrade not on offer.
    picture_->texture = owned ? normalTexture : glowTexture;
    if (car >= 1 && car <= static_cast<int>(colours.size())) picture_->color = colours[car - 1];
    if (shown && Showroom::currentUpperTransform)
      if (auto* links = Showroom::currentUpperTransform->gameObject().GetComponent<VehicleTextureLinks>()) {
        // The button whose number matches the displayed car's target hands its corner to the
        // showroom for the border. Only buttons of the open tab do so, which lets paints and tyres
        // share the one position.
        const int target = btnType == kPaint ? links->targetTexture : links->targetTyre;
        if (target == btnNumber)
          Showroom::colourBorderPosition = {picture_->pixelInset.x, picture_->pixelInset.y};
      }
    showPrice(Showroom::featuresVisible && shown && !owned);
    return;
  }

  // Upgrade buttons.
  const int price = Showroom::upgradePrice[static_cast<size_t>(btnNumber)];
  // The picture, label and zoom flag are touched only when the price changes. OnTap tests this
  // same copy, so a tap agrees with what the button shows.
  if (price != upgradePriceLocal) {
    upgradePriceLocal = price;
    if (price == kNoUpgrade) {
      if (zoom_) zoom_->flag = 1;
      picture_->texture = glowTexture;
    } else {
      if (priceLabel) priceLabel->setString(std::to_string(price));
      if (zoom_) zoom_->flag = 0;
      picture_->texture = normalTexture;
    }
  }
  showPrice(Showroom::featuresVisible && shown && upgradePriceLocal != kNoUpgrade);
}

// Tabs, paints and tyre sets act as soon as the finger lands; upgrades fall to the default and
// wait for OnTap.
void btn_VehicleSelection::OnTouchDown() {
  switch (btnType) {
    case kTab:
      PlayBankSound(&SoundBase::click);
      Showroom::currentSelectedItem = btnNumber;
      break;
    case kPaint:
      PlayBankSound(&SoundBase::click);
      Showroom::selectedColour = btnNumber;
      break;
    case kTyre:
      PlayBankSound(&SoundBase::click);
      Showroom::selectedTyre = btnNumber;
      break;
    default:
      break;
  }
}

// Only an upgrade on offer responds. The tap records the choice in selectedUpgrade and takes no
// coins here.
void btn_VehicleSelection::OnTap() {
  if (btnType == kUpgrade && upgradePriceLocal != kNoUpgrade) {
    PlayBankSound(&SoundBase::click);
    Showroom::selectedUpgrade = btnNumber;
  }
}

}  // namespace game
