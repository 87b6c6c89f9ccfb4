// The showroom: shows one of the eight cars on the turntable with bars for its speed,
// handling and brake, pages through them, buys cars, paints, tyre sets and upgrades with
// coins, and stores the car on display as the one to race with. On the game's first run it
// writes the garage's stored data. The buttons reach it through its statics.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/garage/GarageRules.h"

namespace engine {
class AudioSource;
class GameObject;
class GUIText;
class GUITexture;
class Transform;
}  // namespace engine

namespace game {

class ZelLabel;

class VehicleDisplayRotation : public engine::Component {
 public:
  // buyVehicleFlag, the alert handshake.
  static constexpr int kIdle = 0;
  static constexpr int kBuyAsked = 1;
  static constexpr int kAlertOpen = 2;
  static constexpr int kConfirmPressed = 3;
  static constexpr int kCancelPressed = 4;
  // Alert kinds (showAlert, currentPurchase).
  static constexpr int kAlertCar = 1;
  static constexpr int kAlertPaint = 2;
  static constexpr int kAlertTyre = 3;
  static constexpr int kAlertUpgrade = 4;
  static constexpr int kAlertNotEnoughCoins = 5;
  // StaticAlertGUI pictures.
  static constexpr int kPictureCar = 1;
  static constexpr int kPicturePaint = 2;
  static constexpr int kPictureTyre = 3;
  static constexpr int kPictureSpeed = 4;  // 5 handling, 6 brake
  static constexpr int kPictureNotEnoughCoins = 8;
  // hideAlert.
  static constexpr int kHideCancelled = 1;
  static constexpr int kHideBought = 2;
  // currentSelectedItem, the open tab.
  static constexpr int kTabPaint = 2;
  static constexpr int kTabTyres = 3;
  static constexpr int kTabUpgrades = 4;
  // The features group's height in and out of view.
  static constexpr float kFeaturesShown = 0.0f;
  static constexpr float kFeaturesHidden = -1000.0f;

  static int targetDisplayedCar;
  static int totalVehicles;
  static int selectedColour;
  static int selectedTyre;
  static int selectedUpgrade;
  static bool featuresVisible;
  static PriceTable paintPrice;
  static PriceTable tyrePrice;
  static std::array<int, 5> upgradePrice;  // 1 speed, 2 handling, 3 brake
  static glm::vec2 colourBorderPosition;
  static engine::Transform* currentUpperTransform;
  static int currentSelectedItem;
  static int buyVehicleFlag;

  engine::GUIText* totalCoinsLabel = nullptr;
  int currentColour = 1;
  int currentTyre = 1;
  int currentPurchase = 0;
  engine::AudioClip cashSound;
  int currentlyDisplayedCar = 1;
  std::vector<engine::GameObject*> vehiclesArray;          // index = car - 1
  std::vector<engine::GameObject*> vehiclesReflectonArray;  // their mirror images
  engine::GUITexture* speedBar = nullptr;
  engine::GUITexture* handlingBar = nullptr;
  engine::GUITexture* breakBar = nullptr;
  engine::GUITexture* speedMaxLine = nullptr;
  engine::GUITexture* handlingMaxLine = nullptr;
  engine::GUITexture* breakMaxLine = nullptr;
  engine::GameObject* cashGuiOnLock = nullptr;
  engine::GameObject* featuresGroup = nullptr;
  engine::GameObject* lockGroup = nullptr;
  engine::GameObject* alertGroup = nullptr;
  engine::GUITexture* cancelButton = nullptr;
  engine::GUITexture* buyButton = nullptr;
  float speedWidth = 0.0f;
  float handlingWidth = 0.0f;
  float breakWidth = 0.0f;
  PriceTable vehiclePrice{};
  CarTable speedPercent{}, handlingPercent{}, breakPercent{};
  CarTable speedMaximum{}, handlingMaximum{}, breakMaximum{};
  float speedSelected = 0.0f;
  float handlingSelected = 0.0f;
  float breakSelected = 0.0f;
  int availableCash = 0;
  ZelLabel* speedLabel = nullptr;
  ZelLabel* handlingLabel = nullptr;
  ZelLabel* breakLabel = nullptr;
  ZelLabel* alertLabel = nullptr;
  ZelLabel* vehiclePriceLabel = nullptr;
  engine::GUITexture* colourBorder = nullptr;
  engine::GUITexture* tyreBorder = nullptr;
  engine::GameObject* watchVideoButton = nullptr;
  engine::GUIText* carNameLabel = nullptr;   // the model's name
  engine::GUIText* carNumberLabel = nullptr;  // its place in the line-up, "3 / 8"
  std::vector<std::string> carNames;          // index = car - 1
  // Where the labels go, in screen pixels: the alert's price and the locked car's price.
  glm::vec2 alertLabelPosition{0.0f};
  glm::vec2 priceLabelPosition{0.0f};
  float labelFontSize = 24.0f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void showAlert(int number);
  void hideAlert(int number);
  void updateCash();

 private:
  void firstRun();
  void readValues();
  void updatePrices();
  void drawBars();
  void showCar();
  void showOwned();
  void showLocked();
  void placeBorders();
  void askForPaintOrTyre();
  void confirmPurchase();
  void dressCar();
  int carPrice() const;
  ZelLabel* makeLabel(const std::string& name, glm::vec2 position, float size, float z);
  void setLabel(ZelLabel* label, int value);

  engine::AudioSource* audio_ = nullptr;
  float cancelX_ = 0.0f;  // the cancel button's place beside the buy button
  int shortfallPrice_ = 0;  // the price the coins did not cover, for the not-enough window
};

}  // namespace game
