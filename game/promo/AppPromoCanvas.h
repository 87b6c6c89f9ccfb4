// The promotion canvas: the three promotion frames with their tiles and the four places where
// other screens ask for a tile (pause, race won, race lost, main screen). Its first copy in a
// run is the live one (AppPromoCanvas::instance) and survives scene changes. Once a screen
// asks for the tiles at one of its places (ShowAdStatic), the canvas rotates them there every
// changeAdAfterSeconds of real time until HideAdStatic.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class Transform;
}

namespace game {

class AppPromoFrame;

class AppPromoCanvas : public engine::Component {
 public:
  static AppPromoCanvas* instance;

  engine::Transform* gameLostTransform = nullptr;
  engine::Transform* gameWonTransform = nullptr;
  engine::Transform* gamePauseTransform = nullptr;
  engine::Transform* gameMainScreenTransform = nullptr;
  std::vector<AppPromoFrame*> appPromoFrames;  // exactly three, in order

  // Shows the tiles at anchor, rotating; nothing without a live canvas.
  static void ShowAdStatic(engine::Transform* anchor);
  // Moves the tiles away and stops the rotation; nothing without a live canvas.
  static void HideAdStatic();
  // The anchors of the live canvas; null without one.
  static engine::Transform* getPauseScreenAdTransform();
  static engine::Transform* getWinScreenAdTransform();
  static engine::Transform* getLostScreenAdTransform();
  static engine::Transform* getGameMainScreenTransform();

  void Awake() override;

  void ShowAd(engine::Transform* anchor);
  // Without an anchor: hands the rotation back to the placeholder, tiles at their frames.
  void ShowAd();
  void HideAd();

 private:
  engine::Routine Rotate(double delay, engine::Transform* anchor);

  engine::SceneSingleton<AppPromoCanvas> instanceSlot_{instance};
};

}  // namespace game
