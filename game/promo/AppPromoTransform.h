// The promotion placeholder of a menu scene: a rectangle that fixes where and how large the
// promotion tiles are drawn. It makes a copy of the promotion canvas when it starts and, until
// some screen asks the canvas for its tiles at one of its places, rotates the tiles over
// itself: frame 0, 1, 2, 0, ... every changeAdAfterSeconds of game time, skipping (and trying
// again a second later with a fresh download) a tile whose GIF is not decoded yet. The state
// both drivers share lives in its statics.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/World.h"

namespace game {

class AppPromoButton;
class AppPromoCanvas;
class AppPromoFrame;

class AppPromoTransform : public engine::Component {
 public:
  engine::Template canvasTemplate;  // builds a promotion canvas
  bool isAndroid = true;
  int changeAdAfterSeconds = 5;
  std::string AppID;
  int delayBetweenAdSeconds = 0;
  bool DeletePrefs = false;
  bool showingAds = false;

  // Frame (0..2) whose tile is shown or next to be shown.
  static int ShowAdNumber;
  // The frames of the run's first canvas copy, in order.
  static std::vector<engine::Ref<AppPromoFrame>> appPromoFramesStatic;
  static AppPromoTransform* instance;  // the placeholder made last
  static engine::Ref<AppPromoCanvas> appPromoCanvas;  // the canvas copy made last
  static bool isAppAndroid;
  static std::string AppIDStatic;
  static int changeAdAfterSecondsStatic;
  static int delayBetweenAdSecondsStatic;
  static bool DeletePrefsStatic;
  static glm::vec3 framePosition;
  static float width;
  static float height;
  // true: this placeholder drives the rotation; false: the canvas does, at an anchor.
  static bool isAdActive;
  static bool isAdReadyStatic;    // a tile has been put on screen by a placeholder
  static bool hideAfterAdReady;   // a hide came before any tile was shown

  // Back to the state of a program start: frame 2 before the first, the placeholder
  // driving, no canvas, no tile shown (tests start each case from it).
  static void ResetRunState();

  void Awake() override;
  void Start() override;

  // A tile is ready (its number).
  void adReady(int index);
  // Actions for the scene's controls; nothing in the game calls them.
  void showAd();
  void HideAd();
  void CancelRotation();

  // The tile of frame n of the first canvas copy; null when there is none.
  static AppPromoButton* TileOf(int n);
  // Frame n's tile holds a decoded GIF.
  static bool isShownReady(int n);

 private:
  engine::Routine PlaceholderStart();
  engine::Routine Rotate(double delay);
  void HideLiveCanvas();

  engine::SceneSingleton<AppPromoTransform> instanceSlot_{instance};
};

// Moves the tiles of every frame of the first canvas copy to the far-away position.
void MoveTilesAway();

}  // namespace game
