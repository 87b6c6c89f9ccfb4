#include "game/scenes/RaceScene.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/BendController.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalGradientEffect.h"
#include "game/content/RoadObjectTemplates.h"
#include "game/content/SoundClips.h"
#include "game/content/cars/CarTemplates.h"
#include "game/content/cars/OpponentTemplates.h"
#include "game/content/themes/Themes.h"
#include "game/content/ui/HudTemplates.h"
#include "game/content/ui/UiPieces.h"
#include "game/menus/MapSelecter.h"
#include "game/menus/ThemeHolder.h"
#include "game/race/ButtonResponderPause.h"
#include "game/race/ColourSymbolBadge.h"
#include "game/race/GamePlay.h"
#include "game/race/LevelData.h"
#include "game/race/MapManager.h"
#include "game/race/RaceSceneValues.h"
#include "game/scenes/AdsScene.h"
#include "game/scenes/CrashAlertScene.h"
#include "game/scenes/RaceControls.h"
#include "game/scenes/RaceHud.h"
#include "game/scenes/ResultsScene.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundBase.h"

namespace game {

using namespace engine;

namespace {

// The chase camera, before it is attached to the player's car.
constexpr glm::vec3 kCameraPosition{0.0f, 3.4f, -7.5f};
// BuildSky also uses this pitch to cancel the camera's tilt; its fixed position was worked out for
// the same angle.
constexpr float kCameraPitch = 9.0f;

GameObject* BuildSky(Transform& camera, const MaterialPtr& material) {
  GameObject* sky = GameObject::Create("Sky", &camera);
  // Upright 900 ahead of the eye, its lower edge just below the horizon, so the painted
  // horizon meets the fogged far road.
  sky->transform().localPosition = {0, 427, 844};
  // The camera's 9 degrees and the plane's -99 add up to -90, which stands it upright in the
  // world. Undoing the tilt on the position gives a height of 427 * cos 9 - 844 * sin 9, about
  // 290, and a distance of about 900; with half the height being 300, the lower edge lies about 10
  // below the eye.
  sky->transform().setLocalEulerAngles({-90 - kCameraPitch, 0, 0});
  sky->AddComponent<MeshRenderer>(Mesh::Plane(2400, 600, 1, 1), material);
  return sky;
}

constexpr float kMapSize = 260.0f;  // map units across; the waypoints lie within it

// One mini-map: the level's waypoints on a panel; only the selected level's survives, and
// only it has its track painted (the selected level is the one that is raced).
GameObject* BuildMap(Transform& panel, const LevelInfo& level, bool selected) {
  RectTransform* root = MakeRect("Map_" + std::to_string(level.level), panel, {0.5f, 0.5f},
                                 {0, 0}, {kMapSize, kMapSize});
  GameObject& object = root->gameObject();
  object.transform().localScale = glm::vec3(0.8f);
  object.SetActive(false);
  auto* map = object.AddComponent<MapManager>();
  map->trackLength = level.trackLength;
  map->levelPlayerSpeed = level.levelPlayerSpeed;
  map->smashCount = level.smashCount;
  map->smashColor = level.smashColor;
  for (const std::string& name : level.coinSets) map->coinSets.push_back(CoinSetTemplate(name));

  if (selected) {
    RectTransform* track =
        MakeRect("Track", root->transform(), {0.5f, 0.5f}, {0, 0}, {kMapSize, kMapSize});
    track->gameObject().AddComponent<RawImage>()->texture =
        MiniMapTrack(level.waypoints, kMapSize);
  }
  RectTransform* points = MakeRect("Waypoints", root->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
  map->waypointsParent = points;
  // The first waypoint stays shown as the start line's mark; the map hides the others.
  for (size_t i = 0; i < level.waypoints.size(); ++i) {
    const glm::vec4 colour = i == 0 ? glm::vec4(1.0f, 0.85f, 0.2f, 1) : glm::vec4(1, 1, 1, 0.6f);
    MakeImage("Waypoint_" + std::to_string(i), points->transform(), {0.5f, 0.5f},
              level.waypoints[i], {12, 12}, colour);
  }
  RectTransform* arrow =
      MakeRect("PlayerPoint", root->transform(), {0.5f, 0.5f}, level.waypoints[0], {32, 32});
  arrow->gameObject().AddComponent<RawImage>()->texture = MiniMapArrow();
  map->playerPoint = arrow;
  map->playerPointDummy = MakeRect("PlayerPointDummy", root->transform(), {0.5f, 0.5f},
                                   level.waypoints[0], {0, 0});
  return &object;
}

}  // namespace

void SetUpModeTemplates(GamePlay& race) {
  race.koLabelPrefab = KOLabelTemplate();
  race.rankDot = RankDotTemplate();
  race.opponentPrefabs = OpponentPrefabs();
}

void BuildRaceScene(const LevelTable& levels) {
  const int selected = PlayerPrefs::GetInt(kSelectedLevel);
  if (!levels.Find(selected)) {
    Application::Fail("race: level " + std::to_string(selected) +
                      " is outside 1.." + std::to_string(kLevelCount));
    return;
  }

  // The bank that lives on from a menu, or this scene's own: either plays the race music.
  GameObject* bank = SoundBankTemplate();
  for (SoundBase* b : {SoundBase::Instance, bank->GetComponent<SoundBase>()})
    if (b) FillRaceMusic(*b);
  AddAdsHandler();

  GameObject* sun = GameObject::Create("Sun");
  sun->AddComponent<DirectionalLight>();
  sun->transform().setLocalEulerAngles({50, -30, 0});

  GameObject* arch = BuildLapArch();
  arch->name = "LapArch";
  // The player's car moves it to 45 units ahead of itself.

  GameObject* cameraObject = GameObject::Create("RaceCamera");
  cameraObject->setTag("MainCamera");
  cameraObject->transform().localPosition = kCameraPosition;
  cameraObject->transform().setLocalEulerAngles({kCameraPitch, 0, 0});
  // The ears of the race: without a listener nothing is heard. The pause button, the resume
  // button and the crash pop-up switch it off and on.
  cameraObject->AddComponent<AudioListener>();
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->fieldOfView = 55.0f;
  camera->farClipPlane = 1200.0f;
  cameraObject->AddComponent<BendController>();
  auto skyMaterial = std::make_shared<Material>();
  skyMaterial->name = "Sky";
  skyMaterial->unlit = true;
  skyMaterial->fog = false;
  skyMaterial->worldBend = false;
  skyMaterial->background = true;
  BuildSky(cameraObject->transform(), skyMaterial);

  auto* race = cameraObject->AddComponent<GamePlay>();
  race->animateCamera = race_scene::kAnimateCamera;
  race->totalOpponents = race_scene::kTotalOpponents;
  race->extraOpponents = race_scene::kExtraOpponents;
  race->totalCheckpoints = race_scene::kTotalCheckpoints;
  race->nitroCount = race_scene::kNitroCount;
  race->minX = race_scene::kMinX;
  race->maxX = race_scene::kMaxX;
  race->colors.assign(race_scene::kColors.begin(), race_scene::kColors.end());
  race->colorNames.assign(race_scene::kColorNames.begin(), race_scene::kColorNames.end());
  race->lapArch = &arch->transform();
  race->directionalLight = &sun->transform();  // follows the car round the win orbit
  race->skyMaterial = skyMaterial;
  race->signBoardPrefab = SignBoardTemplate();
  race->checkpointPrefab = CheckpointTemplate();
  SetUpModeTemplates(*race);  // the cars, the knock-out label and the mini-map dot
  // After the race controller, so the car finds it when it wakes and registers as the player
  // before any start step.
  BuildCarSelector();

  // Head-up display.
  GameObject* hud = MakeCanvas("GamePlayCanvas", 0);
  race->gamePlayCanvases.push_back(&hud->transform());
  race->popUpLabel = MakeText("PopUpLabel", hud->transform(), {0.5f, 0.82f}, {0, 0}, {900, 90},
                              "", 64, {1, 0.85f, 0.2f, 1}, TextAnchor::MiddleCenter);
  // White to gold; Smash & Crash switches the gradient off to show the called-out colour.
  race->lapPopUpLabel = MakeText("LapPopUpLabel", hud->transform(), {0.5f, 0.6f}, {0, 0},
                                 {900, 140}, "", 56, {1, 1, 1, 1}, TextAnchor::MiddleCenter, false);
  auto* lapGradient = race->lapPopUpLabel->gameObject().AddComponent<VerticalGradientEffect>();
  lapGradient->topColor = {1, 1, 1, 1};
  lapGradient->bottomColor = {1, 0.78f, 0.2f, 1};
  AddTextOutline(*race->lapPopUpLabel);
  race->lapPopUpLabel->gameObject().SetActive(false);
  race->positionPopUpLabel =
      MakeText("PositionPopUpLabel", hud->transform(), {0.5f, 0.5f}, {0, 0}, {600, 120}, "", 72,
               {1, 1, 1, 1}, TextAnchor::MiddleCenter);
  race->smashCountHelp = MakeText("SmashCountHelp", hud->transform(), {0.5f, 0.72f}, {0, 0},
                                  {700, 80}, "", 30, {1, 1, 1, 1}, TextAnchor::MiddleCenter);
  // Smash & Crash: the called-out colour's symbol beside its name.
  ColourSymbolBadge::Attach(*race->lapPopUpLabel, true);
  ColourSymbolBadge::Attach(*race->smashCountHelp, true);
  BuildRaceHud(hud->transform(), *race);

  // Mini-maps of every level; the map selecter keeps the selected one.
  RectTransform* mapPanel =
      MakeRect("MiniMap", hud->transform(), {1, 1}, {-16, -16}, {210, 210});
  MakeRect("MiniMapBackground", mapPanel->transform(), {0.5f, 0.5f}, {0, 0}, {210, 210})
      ->gameObject()
      .AddComponent<RawImage>()
      ->texture = MiniMapPlate();
  auto* selecter = mapPanel->gameObject().AddComponent<MapSelecter>();
  for (const LevelInfo& level : levels.levels)
    selecter->maps.push_back(BuildMap(mapPanel->transform(), level, level.level == selected));

  // Controls, pause screen and countdown, with the start light on the arch.
  // On top of the arch's beam (its top is 9 units up), brackets resting on it.
  GameObject* startLight = MakeStartLight(&arch->transform(), {0, 10.35f, 0});
  BuildRaceControls(hud->transform(), &startLight->transform());
  // Over the controls and the pause screen.
  BuildCrashedAlert(hud->transform());

  // The results, over everything once the race ends.
  race->gameOverCanvas = BuildGameOverCanvas(PlayerPrefs::GetInt(kGameType));
}

void BuildThemeScene(const LevelTable& levels, int level) {
  const LevelInfo* info = levels.Find(level);
  // An unknown level and a level whose theme is not found both end up as null and share one
  // failure message.
  const ThemeContent* theme = info ? FindTheme(info->theme) : nullptr;
  if (!theme) {
    Application::Fail("theme scene: level " + std::to_string(level) + " has no theme");
    return;
  }
  GameObject* object = GameObject::Create("ThemeHolder");
  auto* holder = object->AddComponent<ThemeHolder>();
  holder->skyTexture = theme->skyTexture;
  holder->roadPrefabs = theme->roadPrefabs;

  // The theme sets the light and the air of the race it is added to.
  if (auto* camera = Engine::Get().world.FindObjectOfType<Camera>()) {
    camera->backgroundColor = theme->clearColour;
    camera->fog = theme->fog;
  }
  if (auto* sun = Engine::Get().world.FindObjectOfType<DirectionalLight>()) {
    sun->transform().setLocalEulerAngles(theme->sunDirectionEuler);
    sun->color = theme->sunColour;
    sun->ambient = theme->ambient;
  }
}

}  // namespace game
