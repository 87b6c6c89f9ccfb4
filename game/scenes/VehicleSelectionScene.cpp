/*
 * Builds the garage: a lit stage with every player car on a turntable, and over it a flat layer of
 * pictures, captions and buttons placed in screen pixels. The VehicleDisplayRotation component on
 * the root object is the hub: the builder hands it the cars, bars, labels, borders and groups it
 * works with. Sizes are worked out once from the screen size, and later rectangles are derived
 * from earlier ones, so the order of the layout code matters. The owned-car and locked-car groups
 * take the same place at the bottom right, with the alert and the loading screen in higher layers.
 */
#include "game/scenes/VehicleSelectionScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/GUIText.h"
#include "engine/ui/GUITexture.h"
#include "game/content/Primitives.h"
#include "game/content/SoundClips.h"
#include "game/content/cars/CarTemplates.h"
#include "game/content/ui/GaragePictures.h"
#include "game/garage/GarageButtons.h"
#include "game/garage/GarageRules.h"
#include "game/garage/SmoothFollowCopy.h"
#include "game/garage/VehicleBase.h"
#include "game/garage/VehicleDisplayRotation.h"
#include "game/garage/VehicleRewardVidoHandler.h"
#include "game/garage/btn_Option.h"
#include "game/garage/btn_VehicleSelection.h"
#include "game/scenes/AdsScene.h"
#include "game/widgets/FocusRing.h"
#include "game/widgets/StaticAlertGUI.h"
#include "game/widgets/ZelLabel.h"
#include "game/widgets/ZellabelInstantiater.h"
#include "game/widgets/ZoomingGUINew.h"

namespace game {

using namespace engine;

namespace {

const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kGold{1.0f, 0.86f, 0.3f, 1.0f};
const glm::vec4 kGrey{0.72f, 0.76f, 0.84f, 1.0f};
const glm::vec4 kBlue{0.2f, 0.45f, 0.9f, 1.0f};
const glm::vec4 kGreen{0.15f, 0.68f, 0.28f, 1.0f};
const glm::vec4 kOrange{0.95f, 0.55f, 0.1f, 1.0f};
const glm::vec4 kRed{0.8f, 0.2f, 0.18f, 1.0f};

// Screen depth of the layers of legacy pictures: lower ones are drawn first.
constexpr float kPanelZ = 0.0f;
constexpr float kButtonZ = 1.0f;
constexpr float kCaptionZ = 2.0f;
constexpr float kFrameZ = 3.0f;
// The alert uses depths 10 to 13, counting the captions on its buttons, so the loading screen at
// 20 still covers it.
constexpr float kAlertZ = 10.0f;
constexpr float kLoadingZ = 20.0f;

// Places in screen pixels, laid out for 1280 x 720 and scaled to fit the screen.
struct Layout {
  // W and H are the screen in pixels, s is the scale from layout units to pixels and m is the
  // outer margin, already in pixels.
  float W, H, s, m;
  float px(float v) const { return v * s; }
};

// Sits at its parent's origin, so the depths of its children keep their meaning, and one SetActive
// shows or hides the lot.
GameObject* Group(const std::string& name, Transform* parent) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().localPosition = {0, 0, 0};
  return o;
}

// The place comes wholly from the pixel rectangle; the object's position carries only the layer
// depth in z. The texture may be null, as several callers pass just a colour.
GUITexture* Picture(const std::string& name, Transform* parent, Rect rect, TexturePtr texture,
                    glm::vec4 colour = kWhite, float z = kButtonZ) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().localPosition = {0, 0, z};
  auto* picture = o->AddComponent<GUITexture>();
  picture->texture = std::move(texture);
  picture->color = colour;
  picture->pixelInset = rect;
  return picture;
}

// The size is cut to a whole number and held at 8 or more: 19 units at a scale of 0.8 is 15.2, so
// 15, while at 0.3 it is 5.7 and becomes 8.
GUIText* Caption(const std::string& name, Transform* parent, glm::vec2 at, const std::string& text,
                 float size, glm::vec4 colour = kWhite, TextAnchor anchor = TextAnchor::MiddleCenter,
                 float z = kCaptionZ) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().localPosition = {0, 0, z};
  auto* t = o->AddComponent<GUIText>();
  t->text = text;
  t->fontSize = std::max(8, static_cast<int>(size));
  t->color = colour;
  t->anchor = anchor;
  t->alignment = TextAlignment::Center;
  t->pixelOffset = at;
  t->fontStyle = FontStyle::Bold;
  // Captions lie over their buttons, so they must let presses through to the face.
  t->raycastTarget = false;
  return t;
}

glm::vec2 Centre(const Rect& r) {
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// A button picture with its caption; the caption's object is a child, so it hides with it.
template <class T>
T* Button(const std::string& name, Transform* parent, Rect rect, TexturePtr picture,
          const std::string& caption, float fontSize, bool zooms = true) {
  // The behaviour T goes on last, when the face, its caption and the zoom are already there.
  // Callers set its fields on the returned pointer.
  GUITexture* face = Picture(name, parent, rect, std::move(picture));
  if (!caption.empty()) {
    GUIText* t = Caption(name + "Caption", &face->transform(), Centre(rect), caption, fontSize);
    // Replaces the depth set by Caption, since a child's position adds to its parent's: 1 for the
    // face plus 2 - 1 gives the caption layer, 2.
    t->gameObject().transform().localPosition = {0, 0, kCaptionZ - kButtonZ};
  }
  if (zooms) face->gameObject().AddComponent<ZoomingGUINew>();
  return face->gameObject().AddComponent<T>();
}

// Fills the showroom's vehiclesArray, vehiclesReflectonArray and carNames side by side, so one
// index means the same car in all three.
void BuildShowroomStage(VehicleDisplayRotation& showroom, const Layout& l) {
  GameObject* sun = GameObject::Create("ShowroomLight");
  auto* light = sun->AddComponent<DirectionalLight>();
  light->intensity = 1.05f;
  light->ambient = glm::vec3(0.5f, 0.52f, 0.58f);
  sun->transform().setLocalEulerAngles({48, 25, 0});

  // A glossy floor: see-through, so the cars' mirror images show in it.
  auto floorMaterial = std::make_shared<Material>();
  floorMaterial->name = "showroom floor";
  // The alpha of 0.78 lets about a fifth of what lies beneath show through; at 1 the mirror images
  // would vanish.
  floorMaterial->color = {0.07f, 0.08f, 0.1f, 0.78f};
  floorMaterial->transparent = true;
  floorMaterial->fog = false;
  // The stage must stay flat, so the bend used for the race's road is kept off it.
  floorMaterial->worldBend = false;
  GameObject* floor = GameObject::Create("ShowroomFloor");
  floor->AddComponent<MeshRenderer>(Mesh::Plane(80, 80, 1, 1), floorMaterial);

  GameObject* turntable = GameObject::Create("Turntable");
  turntable->AddComponent<VehicleBase>();
  // The plate is placed 0.01 above the turntable's origin, because the floor lies in that same
  // plane and two surfaces at one depth flicker.
  auto plateMaterial = std::make_shared<Material>();
  plateMaterial->name = "turntable";
  plateMaterial->color = {0.32f, 0.36f, 0.44f, 0.55f};
  plateMaterial->transparent = true;
  plateMaterial->worldBend = false;
  // The plate the car stands on stays still as the car turns: a plain disc looks the same
  // either way, and a still one leaves the picture around the car as it was, so that a frame
  // of the turning car draws only the car's part of the screen again.
  AddMeshChild(nullptr, "TurntablePlate", std::make_shared<Mesh>(FlatEllipse(3.6f, 3.6f, 0.6f)),
               plateMaterial, turntable->transform().localPosition + glm::vec3(0, 0.01f, 0));

  // Cars are numbered from 1 but the lists from 0, so car 3 is entry 2.
  for (int car = 1; car <= kPlayerCarCount; ++car) {
    // ShowroomCarTemplate gives back a function that makes the model, hence the second pair of
    // brackets.
    GameObject* model = ShowroomCarTemplate(car)();
    // Parented first, so the position and angles that follow are measured from the turntable and
    // the car turns with it.
    model->transform().SetParent(&turntable->transform(), false);
    model->transform().localPosition = {0, 0, 0};
    model->transform().setLocalEulerAngles({0, 215, 0});  // front three-quarters to the camera
    showroom.vehiclesArray.push_back(model);
    // Stays null for a model without a direct child named "Reflection". The null is still pushed,
    // or the later mirrors would slip to the wrong cars.
    GameObject* mirror = nullptr;
    for (Transform* child : model->transform().children())
      if (child->gameObject().name == "Reflection") mirror = &child->gameObject();
    showroom.vehiclesReflectonArray.push_back(mirror);
    showroom.carNames.push_back(CarModelName(car));
  }

  GameObject* cameraObject = GameObject::Create("ShowroomCamera");
  cameraObject->setTag("MainCamera");
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->backgroundColor = {0.13f, 0.15f, 0.2f, 1.0f};
  // The car fills the middle of the screen on wide and narrow screens alike.
  const float aspect = l.W / l.H;
  // Half the vertical view angle. Below an aspect of 1.7 its tangent grows as the screen narrows,
  // which keeps the width in view constant. At 16:9 the factor stays 1 and the full angle is 29
  // degrees; at 4:3 it is 1.7 / 1.333 = 1.275, giving about 36.5 degrees.
  const float half = std::atan(std::tan(glm::radians(14.5f)) * std::max(1.0f, 1.7f / aspect));
  camera->fieldOfView = glm::degrees(half * 2.0f);
  cameraObject->AddComponent<AudioListener>();
  // A static value that outlives the scene, so it is set again on every build, before the camera's
  // place is worked out from it.
  SmoothFollowCopy::zCor = 10.0f;
  const OrbitPlace start = OrbitPlaceFor(SmoothFollowCopy::zCor, 13.0f);
  cameraObject->transform().localPosition = {0, start.y, -start.zCor};
  GameObject* target = GameObject::Create("CameraTarget");
  target->transform().localPosition = {0, 0.15f, 0};
  auto* orbit = cameraObject->AddComponent<SmoothFollowCopy>();
  orbit->target = &target->transform();
  // Aims the camera at once, so its first view already faces the target. It needs both positions
  // set.
  cameraObject->transform().LookAt(target->transform().position());
}

}  // namespace

// Builds the stage first, then the screen from top to bottom. The option button is placed from the
// back button, the page from the stats panel and play button, and the lock group from the page and
// play button, so moving one moves its dependants.
void BuildVehicleSelectionScene() {
  SoundBankTemplate();
  PrepareRaceMusic();  // the chosen level's track, should the level screen's guess be another
  AddAdsHandler();
  AddRewardVideoHandler();
  GameObject* labels = GameObject::Create("ZellabelInstantiater");
  // The label prefab is a function: each call makes a new object with its own ZelLabel.
  labels->AddComponent<ZellabelInstantiater>()->zellabelPerfab = [] {
    GameObject* o = GameObject::Create("Zellabel");
    o->AddComponent<ZelLabel>();
    return o;
  };

  Layout l;
  l.W = static_cast<float>(Screen::width());
  l.H = static_cast<float>(Screen::height());
  // The smaller ratio wins, so the layout fits both ways. At 1920 x 1080 both are 1.5; at 1024 x
  // 768 they are 0.8 and 1.067, so the scale is 0.8 and the spare room goes to the height.
  l.s = std::min(l.W / 1280.0f, l.H / 720.0f);
  l.m = l.px(22);

  GameObject* root = GameObject::Create("VehicleDisplay");
  root->AddComponent<AudioSource>();
  auto* showroom = root->AddComponent<VehicleDisplayRotation>();
  showroom->labelFontSize = l.px(26);
  BuildShowroomStage(*showroom, l);
  Transform* ui = &root->transform();
  const float f = l.px(26);

  // Top: back, steering switch, the car's name, the coins.
  const Rect back{l.m, l.H - l.m - l.px(64), l.px(150), l.px(64)};
  // Rectangles are measured up from the bottom edge: at 1280 x 720 the back button's y is 720 - 22
  // - 64 = 634 and its top is at 698, one margin below the screen's top.
  auto* backButton = Button<btn_VS_Back>("btn_VS_Back", ui, back, GarageButtonPicture(kGrey * glm::vec4(0.55f, 0.55f, 0.55f, 1)),
                      "BACK", f);
  const Rect option{back.x + back.width + l.px(14), back.y, l.px(190), back.height};
  // Made without picture or caption, because this button holds two pictures for its states and
  // needs a pointer to its label, which Button doesn't return.
  auto* steering = Button<btn_Option>("btn_Option", ui, option, nullptr, "", f);
  steering->normalTexture = GarageButtonPicture(kBlue);
  steering->lockNormalTexture = GarageButtonPicture(kOrange);
  steering->label = Caption("btn_OptionCaption", &steering->transform(), Centre(option), "",
                            l.px(19));
  steering->label->gameObject().transform().localPosition = {0, 0, kCaptionZ - kButtonZ};

  showroom->carNameLabel =
      Caption("CarName", ui, {l.W * 0.5f, l.H - l.m - l.px(26)}, "", l.px(46), kWhite);
  showroom->carNumberLabel =
      Caption("CarNumber", ui, {l.W * 0.5f, l.H - l.m - l.px(70)}, "", l.px(24), kGrey);

  // Measured from the right edge: at 1280 wide the panel runs from 1008 to 1258.
  const Rect coins{l.W - l.m - l.px(250), back.y, l.px(250), back.height};
  Picture("CoinPanel", ui, coins, GaragePanelPicture(), kWhite, kPanelZ);
  Picture("CoinIcon", ui, {coins.x + l.px(14), coins.y + l.px(12), l.px(40), l.px(40)},
          CoinPicture());
  // Anchored by its right end, so a longer number grows to the left, towards the coin, and stays
  // inside the panel's edge.
  showroom->totalCoinsLabel = Caption("TotalCoins", ui, {coins.x + coins.width - l.px(18), Centre(coins).y},
                                      "0", l.px(36), kGold, TextAnchor::MiddleRight);

  // Paging arrows at the sides of the car.
  const float arrowY = l.H * 0.52f - l.px(60);
  // arrowY takes off half the arrow's height of 120, so its middle lies at 0.52 of the screen
  // height: 374.4 - 60 = 314.4 on a screen 720 high.
  Button<btn_VehiclePrev>("btn_VehiclePrev", ui, {l.m, arrowY, l.px(80), l.px(120)},
                          ArrowPicture(true), "", f);
  Button<btn_VehicleNext>("btn_VehicleNext", ui,
                          {l.W - l.m - l.px(80), arrowY, l.px(80), l.px(120)}, ArrowPicture(false),
                          "", f);

  // Bottom left: the value bars with their maximum marks.
  const Rect stats{l.m, l.m, l.px(450), l.px(176)};
  Picture("StatsPanel", ui, stats, GaragePanelPicture(), kWhite, kPanelZ);
  const char* names[] = {"SPEED", "HANDLING", "BRAKE"};
  const glm::vec4 barColours[] = {kRed, kBlue, kGreen};
  // Entries follow the order of the names above; the assignments after the loop rely on 0 being
  // speed, 1 handling and 2 brake.
  GUITexture* bars[3] = {};
  GUITexture* marks[3] = {};
  for (int i = 0; i < 3; ++i) {
    // At 1280 x 720 the rows come out at 22 + 176 - 48 = 150, then 100 and 50.
    const float y = stats.y + stats.height - l.px(48) - l.px(50) * static_cast<float>(i);
    Caption(std::string(names[i]) + "Caption", ui, {stats.x + l.px(18), y + l.px(12)}, names[i],
            l.px(22), kGrey, TextAnchor::MiddleLeft);
    const Rect bar{stats.x + l.px(168), y, l.px(204), l.px(24)};
    // Half a layer above the panel, so the faint track is drawn over the panel and under the
    // coloured bar.
    Picture(std::string(names[i]) + "BarBack", ui, bar, nullptr, {1, 1, 1, 0.12f}, kPanelZ + 0.5f);
    bars[i] = Picture(std::string(names[i]) + "Bar", ui, bar, BarPicture(barColours[i]));
    // The mark starts at the bar's left end and stands out 5 units above and below it. It is kept
    // in marks so that the showroom can place it.
    marks[i] = Picture(std::string(names[i]) + "MaxLine", ui,
                       {bar.x, bar.y - l.px(5), l.px(4), bar.height + l.px(10)}, nullptr, kGold,
                       kCaptionZ);
  }
  showroom->speedBar = bars[0];
  showroom->handlingBar = bars[1];
  showroom->breakBar = bars[2];
  showroom->speedMaxLine = marks[0];
  showroom->handlingMaxLine = marks[1];
  showroom->breakMaxLine = marks[2];

  // Bottom right: the features of an owned car (tabs, pages, play).
  GameObject* features = Group("FeaturesGroup", ui);
  showroom->featuresGroup = features;
  Transform* ft = &features->transform();
  // The lock group's buy button reuses this rectangle, so the main button stays in one spot for
  // owned and locked cars.
  const Rect play{l.W - l.m - l.px(230), l.m, l.px(230), l.px(96)};
  auto* playButton = Button<btn_VehiclePlay>("btn_VehiclePlay", ft, play, GarageButtonPicture(kGreen), "PLAY",
                          l.px(40));
  const float pageX = stats.x + stats.width + l.px(18);
  // The page takes what is left between the stats panel and the play button: 1028 - 18 - 490 = 520
  // at 1280 wide. The scale is at most the width over 1280, so it never gets below 520 layout
  // units; wider screens give it more.
  const float pageW = play.x - l.px(18) - pageX;
  const Rect page{pageX, l.m, pageW, l.px(112)};
  // The extra 62 holds the tab row: 6 below the tabs, 48 for the tabs and 8 above them.
  Picture("FeaturesPanel", ft, {page.x, page.y, page.width, page.height + l.px(62)},
          GaragePanelPicture(), kWhite, kPanelZ);
  const char* tabs[] = {"PAINT", "TYRES", "UPGRADE"};
  // Three tabs share the page after a margin of 8 on both sides and two gaps of 8: (520 - 16 - 16)
  // / 3 is about 162.7.
  const float tabW = (pageW - l.px(16) - l.px(8) * 2) / 3.0f;
  for (int i = 0; i < 3; ++i) {
    const Rect r{page.x + l.px(8) + (tabW + l.px(8)) * static_cast<float>(i),
                 page.y + page.height + l.px(6), tabW, l.px(48)};
    auto* tab = Button<btn_VehicleSelection>("Tab_" + std::to_string(i + 2), ft, r,
                                             GarageButtonPicture(kGrey * glm::vec4(0.4f, 0.4f, 0.45f, 1)),
                                             tabs[i], l.px(21));
    tab->btnType = btn_VehicleSelection::kTab;
    // Tabs are numbered 2 to 4, here and in the object names, so paint is 2, tyres 3 and upgrades
    // 4.
    tab->btnNumber = i + 2;
    tab->glowTexture = GarageButtonPicture(kBlue);
  }
  // Eight swatches in a row, paints on the paint tab and tyre sets on the tyre tab.
  const float gap = l.px(6);
  // Limited by the width or the height, whichever is tighter. A page 520 wide gives (520 - 16 -
  // 42) / 8 = 57.75; one 840 wide would give 97.75, so the height limit of 112 - 24 = 88 applies.
  const float swatch = std::min((pageW - l.px(16) - gap * 7) / 8.0f, page.height - l.px(24));
  // Centres the row, which matters once the height limits the swatches: 8 x 88 + 42 = 746 in a
  // page of 840 leaves 47 at both ends.
  const float rowX = page.x + (pageW - (swatch * 8 + gap * 7)) * 0.5f;
  const float rowY = page.y + (page.height - swatch) * 0.5f;
  // Paints and tyres lie on the very same places, one set per tab. The row above is sized for
  // eight, so a change of kPaintCount means changing the 8s and 7s there.
  for (int kind : {btn_VehicleSelection::kPaint, btn_VehicleSelection::kTyre})
    for (int n = 1; n <= kPaintCount; ++n) {
      const Rect r{rowX + (swatch + gap) * static_cast<float>(n - 1), rowY, swatch, swatch};
      const bool paint = kind == btn_VehicleSelection::kPaint;
      auto* b = Button<btn_VehicleSelection>((paint ? "Paint_" : "Tyre_") + std::to_string(n), ft, r,
                                             paint ? PaintSwatchPicture(false) : TyreSwatchPicture(false),
                                             "", f);
      b->btnType = kind;
      b->btnNumber = n;
      b->glowTexture = paint ? PaintSwatchPicture(true) : TyreSwatchPicture(true);
      // Paints follow the car on display; the tyre sets are the same for every car.
      for (int car = 1; car <= kPlayerCarCount; ++car)
        b->colours.push_back(paint ? PaintSwatch(car, n) : TyreSwatch(n));
    }
  // Both borders start around the first swatch and are exactly one swatch in size, so choosing
  // another means moving the rectangle only.
  const Rect frame{rowX, rowY, swatch, swatch};
  showroom->colourBorder = Picture("ColourBorder", ft, frame, SelectionFramePicture(), kWhite, kFrameZ);
  showroom->tyreBorder = Picture("TyreBorder", ft, frame, SelectionFramePicture(), kWhite, kFrameZ);
  const char* upgrades[] = {"SPEED +5", "HANDLING +5", "BRAKE +5"};
  for (int i = 0; i < 3; ++i) {
    const Rect r{page.x + l.px(8) + (tabW + l.px(8)) * static_cast<float>(i), page.y + l.px(10), tabW,
                 page.height - l.px(20)};
    // Put together by hand in Button's order, because the caption belongs at 0.7 of the height and
    // Button would centre it. The width is the tabs' width, so the three line up under them.
    GUITexture* face = Picture("Upgrade_" + std::to_string(i + 1), ft, r, GarageButtonPicture(kOrange));
    Caption("Upgrade_" + std::to_string(i + 1) + "Caption", &face->transform(),
            {Centre(r).x, r.y + r.height * 0.7f}, upgrades[i], l.px(21))
        ->gameObject()
        .transform()
        .localPosition = {0, 0, kCaptionZ - kButtonZ};
    face->gameObject().AddComponent<ZoomingGUINew>();
    auto* b = face->gameObject().AddComponent<btn_VehicleSelection>();
    b->btnType = btn_VehicleSelection::kUpgrade;
    b->btnNumber = i + 1;
    b->glowTexture = GarageButtonPicture(kGrey * glm::vec4(0.35f, 0.35f, 0.38f, 1));
  }

  // In their place for a locked car: its price, buy and the watch-video offer.
  GameObject* lock = Group("LockGroup", ui);
  // Covers the same area as the features group, so the two are meant to be shown one at a time.
  showroom->lockGroup = lock;
  Transform* lt = &lock->transform();
  Picture("LockPanel", lt, {page.x, page.y, page.width, page.height + l.px(62)},
          GaragePanelPicture(), kWhite, kPanelZ);
  Caption("LockedCaption", lt, {page.x + l.px(24), page.y + page.height + l.px(22)}, "LOCKED",
          l.px(30), kRed * glm::vec4(1.3f, 1.3f, 1.3f, 1), TextAnchor::MiddleLeft);
  Caption("PriceCaption", lt, {page.x + l.px(24), page.y + l.px(56)}, "PRICE", l.px(24), kGrey,
          TextAnchor::MiddleLeft);
  showroom->cashGuiOnLock =
      &Picture("CashGuiOnLock", lt, {page.x + l.px(124), page.y + l.px(36), l.px(40), l.px(40)},
               CoinPicture())
           ->gameObject();
  // Only a place is handed over, no label. It is 10 to the right of the coin, which ends at 124 +
  // 40 = 164, and level with its middle, 36 + 20 = 56.
  showroom->priceLabelPosition = {page.x + l.px(174), page.y + l.px(56)};
  Button<btn_VehicleBuyAlert>("btn_VehicleBuyAlert", lt, play, GarageButtonPicture(kOrange), "BUY",
                              l.px(40));
  // The height of 68 with 22 below it leaves 22 above in a page of 112, so the button is centred
  // upright.
  showroom->watchVideoButton =
      &Button<VehicleRewardVidoHandler>("WatchVideoButton", lt,
                                        {page.x + page.width - l.px(190), page.y + l.px(22), l.px(170), l.px(68)},
                                        GarageButtonPicture(kBlue), "WATCH\nVIDEO", l.px(20))
           ->gameObject();

  // The alert window over everything, its backdrop taking every other press.
  GameObject* alert = Group("AlertGroup", ui);
  showroom->alertGroup = alert;
  Transform* at = &alert->transform();
  Picture("AlertBackdrop", at, {0, 0, l.W, l.H}, nullptr, {0, 0, 0, 0.6f}, kAlertZ);
  const Rect window{l.W * 0.5f - l.px(320), l.H * 0.5f - l.px(160), l.px(640), l.px(320)};
  // Starts without a texture; the pictures it can show are handed to the StaticAlertGUI on the
  // same object.
  GUITexture* picture = Picture("AlertPicture", at, window, nullptr, kWhite, kAlertZ + 1);
  auto* pictures = picture->gameObject().AddComponent<StaticAlertGUI>();
  pictures->normalTexture1 = AlertPicture("BUY THIS CAR", kOrange);
  pictures->normalTexture2 = AlertPicture("BUY THIS PAINT", kOrange);
  pictures->normalTexture3 = AlertPicture("BUY THESE TYRES", kOrange);
  pictures->normalTexture4 = AlertPicture("UPGRADE SPEED", kRed);
  pictures->normalTexture5 = AlertPicture("UPGRADE HANDLING", kBlue);
  pictures->normalTexture6 = AlertPicture("UPGRADE BRAKE", kGreen);
  pictures->normalTexture7 = AlertPicture("BUY", kOrange);
  pictures->normalTexture8 = AlertPicture("NOT ENOUGH COINS", kRed);
  Picture("AlertCoin", at, {Centre(window).x - l.px(100), Centre(window).y - l.px(2), l.px(48), l.px(48)},
          CoinPicture(), kWhite, kAlertZ + 2);
  // Level with the middle of the coin, which starts 2 below the window's centre and is 48 high: -2
  // + 24 = 22.
  showroom->alertLabelPosition = {Centre(window).x + l.px(20), Centre(window).y + l.px(22)};
  const Rect confirm{window.x + l.px(50), window.y + l.px(30), l.px(250), l.px(76)};
  // Mirrors the confirm button: 300 from the right edge less its width of 250 leaves the same
  // margin of 50, with 40 between the two.
  const Rect cancel{window.x + window.width - l.px(300), confirm.y, l.px(250), l.px(76)};
  // The showroom wants the picture, not the behaviour that Button returns, so it is fetched from
  // the same object.
  showroom->buyButton =
      Button<btn_VehicleBuyConfirm>("btn_VehicleBuyConfirm", at, confirm, GarageButtonPicture(kGreen),
                                    "BUY", l.px(34))
          ->GetComponent<GUITexture>();
  showroom->cancelButton =
      Button<btn_VehicleBuyCancel>("btn_VehicleBuyCancel", at, cancel, GarageButtonPicture(kRed),
                                   "CANCEL", l.px(34))
          ->GetComponent<GUITexture>();
  // Button puts its face at depth 1, which is behind the backdrop at 10. Raised to 12 it lies over
  // the window at 11, and the caption, being a child, follows to 13.
  for (GUITexture* b : {showroom->buyButton, showroom->cancelButton}) {
    b->gameObject().transform().localPosition.z = kAlertZ + 2;
  }

  GameObject* loading = Group("Loading", ui);
  Picture("LoadingScreen", &loading->transform(), {0, 0, l.W, l.H}, nullptr,
          {0.05f, 0.06f, 0.08f, 1}, kLoadingZ);
  Caption("LoadingCaption", &loading->transform(), {l.W * 0.5f, l.H * 0.5f}, "LOADING...",
          l.px(44), kWhite, TextAnchor::MiddleCenter, kLoadingZ + 1);
  // Built complete but hidden, so a button that leaves the screen only has to switch it on.
  loading->SetActive(false);
  // Set this late because the loading group is made after the buttons. Play and back share the one
  // group.
  playButton->loading = loading;
  backButton->loading = loading;

  // Play (or buy, for a locked car) has the focus first; paging to a car of the other kind
  // moves it to the button that takes its place, and pushing on from an arrow pages on. The
  // alert holds the focus while it is open.
  AddFocusScope(*root, FocusScope::kScreenLayer, "btn_VS_Back",
                {"btn_VehiclePlay", "btn_VehicleBuyAlert"}, {"btn_VehiclePrev", "btn_VehicleNext"});
  // A scope of its own on the window layer, with confirm first in line for the focus. The strings
  // must match the object names given to Button above.
  AddFocusScope(*alert, FocusScope::kWindowLayer, "btn_VehicleBuyCancel",
                {"btn_VehicleBuyConfirm", "btn_VehicleBuyCancel"});
}

}  // namespace game
