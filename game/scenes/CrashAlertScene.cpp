/*
 * Builds the crash pop-up as a tree: a holder stretched over the canvas, a dark screen inside it,
 * and a panel with two texts and three buttons. The CrashedAlert component sits on the holder,
 * while its crashAlert field points to the dark screen below, so the pop-up can be switched off
 * without switching off the component's own object. Each button carries an action and a pointer
 * back to that component.
 */
#include "game/scenes/CrashAlertScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/actors/CrashedAlert.h"
#include "game/content/ui/MenuPieces.h"
#include "game/content/ui/UiPieces.h"
#include "game/widgets/FocusRing.h"

namespace game {

using namespace engine;

namespace {

const glm::vec2 kMiddle{0.5f, 0.5f};
// The pop-up is laid out to fit the narrowest screen the game runs on, 4:3, where the canvas
// (scaled to the screen's height) is 960 units wide.
constexpr float kPanelWidth = 880.0f;
constexpr glm::vec2 kButtonSize{250, 92};
// Centres 285 apart leave gaps of 35 between buttons 250 wide. The outer edges lie at 285 + 125 =
// 410 from the middle, 30 inside the panel's half width of 440; a wider button or spacing has to
// keep within that.
constexpr float kButtonSpacing = 285.0f;

ButtonResponderCrash* MakeCrashButton(const std::string& name, Transform& panel, glm::vec2 centre,
                                      const std::string& label, glm::vec4 colour,
                                      ButtonResponderCrash::Action action, CrashedAlert* alert) {
  Image* face = MakeButtonFace(name, panel, kMiddle, centre, kButtonSize, label, 36, colour);
  auto* button = face->gameObject().AddComponent<ButtonResponderCrash>();
  // Only the colour channels are darkened to three quarters; alpha is set to 1 so that a held
  // button stays opaque.
  button->heldColor = glm::vec4(glm::vec3(colour) * 0.75f, 1.0f);
  button->action = action;
  button->alert = alert;
  return button;
}

}  // namespace

CrashedAlert* BuildCrashedAlert(Transform& hudCanvas) {
  RectTransform* holder = MakeRect("CrashedAlert", hudCanvas, kMiddle, {0, 0}, {0, 0});
  StretchToParent(*holder);
  auto* alert = holder->gameObject().AddComponent<CrashedAlert>();

  // A dark screen over the whole canvas takes the presses the buttons do not.
  Image* screen = MakeImage("CrashAlert", holder->transform(), kMiddle, {0, 0},
                            {kReferenceWidth, kReferenceHeight}, {0, 0, 0, 0.6f});
  StretchToParent(*screen->rectTransform());  // over every screen shape, 4:3 to the widest phones
  Transform& popUp = screen->transform();
  Image* panel =
      MakeImage("CrashPanel", popUp, kMiddle, {0, 10}, {kPanelWidth, 400}, {0.08f, 0.09f, 0.13f, 0.92f});
  Transform& p = panel->transform();
  // Neither text is a raycast target, so a press on the words goes to whatever lies behind them.
  MakeText("CrashTitle", p, kMiddle, {0, 120}, {kPanelWidth - 40, 110}, "CRASHED!", 84, {1, 0.3f, 0.2f, 1},
           TextAnchor::MiddleCenter)
      ->raycastTarget = false;
  MakeText("CrashHint", p, kMiddle, {0, 40}, {kPanelWidth - 40, 60}, "Get back on the road?", 34,
           {0.85f, 0.85f, 0.9f, 1}, TextAnchor::MiddleCenter)
      ->raycastTarget = false;
  MakeCrashButton("CrashResume", p, {-kButtonSpacing, -90}, "RESUME", {0.15f, 0.65f, 0.25f, 1},
                  ButtonResponderCrash::Resume, alert);
  MakeCrashButton("CrashRestart", p, {0, -90}, "RESTART", {0.9f, 0.55f, 0.1f, 1},
                  ButtonResponderCrash::Restart, alert);
  MakeCrashButton("CrashLevelSelection", p, {kButtonSpacing, -90}, "LEVELS", {0.2f, 0.4f, 0.85f, 1},
                  ButtonResponderCrash::Levels, alert);
  alert->crashAlert = &popUp;
  // The scope sits on the pop-up, not on the holder, and refers to the resume button by its object
  // name, so renaming that button means changing the name here too.
  AddFocusScope(popUp.gameObject(), FocusScope::kWindowLayer, "CrashResume", {"CrashResume"});
  return alert;
}

}  // namespace game
