/*
 * Builds the options panel on a canvas of its own and ties it to its controls in both directions.
 * Each button's action calls a method of OptionsPanel, and the panel receives pointers to the
 * labels and fills so that it can show the current values. The panel is returned hidden, and
 * MakeOptionsButton then puts the button that opens it on another canvas, so BuildOptionsPanel has
 * to run first.
 */
#include "game/content/ui/OptionsPieces.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ui/MenuPieces.h"
#include "game/content/ui/UiPieces.h"
#include "game/menus/ActionButton.h"
#include "game/menus/OptionsPanel.h"
#include "game/state/SoundBase.h"

namespace game {

using namespace engine;

namespace {

constexpr glm::vec2 kMiddle{0.5f, 0.5f};
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kFace{0.16f, 0.3f, 0.62f, 1};
constexpr glm::vec4 kFaceHeld{0.11f, 0.21f, 0.45f, 1};
constexpr glm::vec2 kWindowSize{880, 560};
constexpr glm::vec2 kButtonSize{400, 74};
// Buttons 400 wide centred at 210 reach from 10 to 410 on each side, which leaves 20 between the
// columns and 30 to the window's edge at 440.
constexpr float kColumnX = 210.0f;  // from the window's middle
constexpr float kFirstRowY = 130.0f;
// With buttons 74 high this leaves 14 between rows.
constexpr float kRowStep = 88.0f;

// The two parts of a button that the panel is wired to afterwards: the text it writes and the face
// a slider is drawn on.
struct Control {
  Text* label;
  Image* face;
};

// The label starts empty because its text depends on the current setting. MakeButtonFace returns
// only the face, so the label is fetched back as its Text child.
Control Button(Transform& window, const std::string& name, glm::vec2 position,
               std::function<void()> action) {
  Image* face = MakeButtonFace(name, window, kMiddle, position, kButtonSize, "", 28, kFace);
  auto* button = face->gameObject().AddComponent<ActionButton>();
  button->heldColor = kFaceHeld;
  button->onClicked = std::move(action);
  return {face->gameObject().GetComponentInChildren<Text>(), face};
}

// A track along the button's lower edge with a fill that shows the value.
Image* SliderFill(Image& face) {
  // Track and fill have the same place and size, and the fill is made second so that it lies on
  // top. Both let presses through, so a tap on the bar still counts as a tap on the button.
  Transform& t = face.transform();
  Image* track = MakeImage(face.gameObject().name + "Track", t, {0.5f, 0}, {0, 8}, {360, 10},
                           {0, 0, 0, 0.45f});
  track->raycastTarget = false;
  Image* fill = MakeImage(face.gameObject().name + "Fill", t, {0.5f, 0}, {0, 8}, {360, 10},
                          {1.0f, 0.85f, 0.2f, 1});
  fill->raycastTarget = false;
  // The value changes how much of the fill is drawn, not its size: at one half, the left 180 of
  // its 360 units show.
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillOrigin = Image::kOriginLeft;
  return fill;
}

}  // namespace

OptionsPanel* BuildOptionsPanel() {
  GameObject* canvas = MakeCanvas("OptionsPanel", kOptionsPanelSortingOrder);
  Transform& c = canvas->transform();
  // Added before the buttons, because every action below captures this pointer. The buttons live
  // under the same canvas, so they go when the panel goes.
  auto* panel = canvas->AddComponent<OptionsPanel>();

  RectTransform* shade = MakeRect("OptionsShade", c, kMiddle, {0, 0}, {0, 0});
  // The shade covers the whole screen and still takes presses, so the menu behind an open panel
  // cannot be tapped.
  StretchToParent(*shade);
  shade->gameObject().AddComponent<Image>()->color = {0, 0, 0, 0.6f};

  Image* window =
      MakeImage("OptionsWindow", c, kMiddle, {0, 0}, kWindowSize, {0.07f, 0.09f, 0.18f, 1.0f});
  Transform& w = window->transform();
  MakeText("OptionsTitle", w, {0.5f, 1}, {0, -14}, {600, 60}, "OPTIONS", 44, {1.0f, 0.85f, 0.2f, 1},
           TextAnchor::MiddleCenter)
      ->raycastTarget = false;

  // Rows count downwards from 0: 130, 42, -46 and -134.
  auto row = [](int i) { return kFirstRowY - kRowStep * i; };
  // Sound and tilt on the left, screen and game on the right.
  Control music =
      Button(w, "MusicVolume", {-kColumnX, row(0)}, [panel] { panel->StepMusicVolume(); });
  Control effects =
      Button(w, "EffectsVolume", {-kColumnX, row(1)}, [panel] { panel->StepEffectsVolume(); });
  Control tilt =
      Button(w, "TiltSensitivity", {-kColumnX, row(2)}, [panel] { panel->StepTiltSensitivity(); });
  Control calibrate = Button(w, "Calibrate", {-kColumnX, row(3)}, [panel] { panel->Calibrate(); });
  Control frameCap =
      Button(w, "FrameCap", {kColumnX, row(0)}, [panel] { panel->ToggleFrameCap(); });
  Control fullScreen =
      Button(w, "FullScreen", {kColumnX, row(1)}, [panel] { panel->ToggleFullScreen(); });
  Control controls =
      Button(w, "ControlsChoice", {kColumnX, row(2)}, [panel] { panel->ToggleControls(); });
  Control symbols =
      Button(w, "ColourSymbols", {kColumnX, row(3)}, [panel] { panel->ToggleColourSymbols(); });
  Image* close = MakeButtonFace("OptionsClose", w, {0.5f, 0}, {0, 26}, {260, 70}, "CLOSE", 30,
                                {0.82f, 0.16f, 0.2f, 1});
  // Close has a fixed label, so the panel needs no pointer to it.
  auto* closeButton = close->gameObject().AddComponent<ActionButton>();
  closeButton->heldColor = {0.6f, 0.1f, 0.14f, 1};
  closeButton->onClicked = [panel] { panel->Close(); };

  panel->musicLabel = music.label;
  panel->effectsLabel = effects.label;
  panel->tiltLabel = tilt.label;
  panel->calibrateLabel = calibrate.label;
  panel->frameCapLabel = frameCap.label;
  panel->fullScreenLabel = fullScreen.label;
  panel->controlsLabel = controls.label;
  panel->symbolsLabel = symbols.label;
  // Only the three stepped settings get a bar; the toggles and the calibration show their state in
  // words.
  panel->musicFill = SliderFill(*music.face);
  panel->effectsFill = SliderFill(*effects.face);
  panel->tiltFill = SliderFill(*tilt.face);
  panel->fullScreenButton = &fullScreen.face->gameObject();
  // Hidden last, when everything is built and wired.
  canvas->SetActive(false);
  return panel;
}

// The action keeps a reference to the panel, so the panel must live as long as this button can be
// pressed.
void MakeOptionsButton(Transform& canvas, OptionsPanel& panel) {
  Image* face = MakeButtonFace("OptionsButton", canvas, {1, 1}, {-20, -14}, {190, 60}, "OPTIONS",
                               28, {0.2f, 0.26f, 0.45f, 1});
  auto* button = face->gameObject().AddComponent<ActionButton>();
  button->heldColor = {0.14f, 0.18f, 0.32f, 1};
  button->onClicked = [&panel] {
    PlayBankSound(&SoundBase::click);
    panel.Open();
  };
}

}  // namespace game
