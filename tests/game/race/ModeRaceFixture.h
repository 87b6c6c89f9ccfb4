// A small race for the spawning and mode-rule tests: a road, a mini-map, a stand-in player car
// and car templates, with the race controller on a camera. Cars are stand-ins that only keep
// their place, unless a test asks for the real opponent cars.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/actors/Opponent.h"
#include "game/actors/Player.h"
#include "game/content/ui/UiPieces.h"
#include "game/menus/ThemeHolder.h"
#include "game/race/GamePlay.h"
#include "game/race/MapManager.h"
#include "game/race/RaceSceneValues.h"
#include "game/scenes/RaceScene.h"
#include "game/state/PrefKeys.h"
#include "tests/support/RaceTestScene.h"
#include "tests/support/StandInCars.h"

namespace game::mode_race {

using test_support::StandInCar;
using test_support::StandInOpponent;

// Car template number k, named "car<k>" so tests can tell which template a car came from.
template <class Car>
engine::Template CarTemplate(int k) {
  // The lambda holds k by value, so the template can be run again and again after this function
  // has returned. Both kinds of car get the same 2 by 1.5 by 4 collider, which keeps distances
  // between cars comparable whichever kind a test picks.
  return [k] {
    engine::GameObject* object = engine::GameObject::Create("car" + std::to_string(k));
    object->AddComponent<engine::BoxCollider>()->size = {2, 1.5f, 4};
    object->AddComponent<Car>();
    return object;
  };
}

// A test calls Build first and then steps the engine, since the pointers below are null until
// Build has run. To build again for another game type, empty the world with DestroyAll and call
// Build once more; it points the members at the new objects.
class ModeRaceFixture : public ::testing::Test, protected test_support::RaceTestScene {
 protected:
  // templates: car templates made (8 opponents + traffic). realCars: real Opponent cars.
  void Build(int gameType, int templates = 10, bool realCars = false) {
    // The game type is set before any object is made, so nothing created below can see the type of
    // an earlier race.
    SetRace(gameType);
    engine::World::BuildScope scope(engine.world);

    auto* theme = engine::GameObject::Create("Theme")->AddComponent<ThemeHolder>();
    // Three interchangeable road pieces, each a flat box 14 wide and 400 long, so the choice of
    // piece makes no difference to a test.
    for (int i = 0; i < 3; ++i)
      theme->roadPrefabs.push_back([] {
        engine::GameObject* piece = engine::GameObject::Create("road");
        piece->AddComponent<engine::BoxCollider>()->size = {14, 0.2f, 400};
        return piece;
      });

    hud = MakeCanvas("GamePlayCanvas", 0);
    engine::RectTransform* mapRect =
        MakeRect("MiniMap", hud->transform(), {1, 1}, {0, 0}, {200, 200});
    map = mapRect->gameObject().AddComponent<MapManager>();
    map->trackLength = 4000;
    map->levelPlayerSpeed = 35;  // V = 2
    map->smashCount = 5;
    map->smashColor = 1;
    engine::RectTransform* points =
        MakeRect("Waypoints", mapRect->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    map->waypointsParent = points;
    // The waypoints become children of the Waypoints rect in this order, so their order here is
    // the order of the path on the map.
    for (glm::vec2 p : {glm::vec2{0, 0}, {10, 0}, {20, 10}, {10, 20}, {0, 10}})
      MakeRect("wp", points->transform(), {0.5f, 0.5f}, p, {4, 4});
    map->playerPoint = MakeRect("arrow", mapRect->transform(), {0.5f, 0.5f}, {0, 0}, {4, 4});
    map->playerPointDummy =
        MakeRect("arrowDummy", mapRect->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});

    engine::GameObject* arch = engine::GameObject::Create("LapArch");
    arch->transform().localPosition = {0, 0, 45};

    car = test_support::MakeStandInCar();
    // The same value as the V noted at the map's levelPlayerSpeed; change the two together.
    car->maxSpeed = 2.0f;
    car->acceleration = 0.01f;

    sun = engine::GameObject::Create("Sun");
    sun->transform().setLocalEulerAngles({50, -30, 0});

    engine::GameObject* cam = engine::GameObject::Create("RaceCamera");
    cam->transform().localPosition = {0, 3.4f, -7.5f};
    race = cam->AddComponent<GamePlay>();
    race->lapArch = &arch->transform();
    race->minX = race_scene::kMinX;
    race->maxX = race_scene::kMaxX;
    race->totalOpponents = 7;
    // Limits, colours and colour names are copied from the race scene's own constants, so tests
    // run on the values the real scene uses.
    race->colors.assign(race_scene::kColors.begin(), race_scene::kColors.end());
    race->colorNames.assign(race_scene::kColorNames.begin(), race_scene::kColorNames.end());
    race->directionalLight = &sun->transform();
    race->gamePlayCanvases.push_back(&hud->transform());
    race->popUpLabel = MakeText("PopUpLabel", hud->transform(), {0.5f, 0.8f}, {0, 0}, {900, 90}, "",
                                64, {1, 1, 1, 1}, engine::TextAnchor::MiddleCenter);
    race->lapPopUpLabel =
        MakeText("LapPopUpLabel", hud->transform(), {0.5f, 0.6f}, {0, 0}, {900, 140}, "", 56,
                 {1, 1, 1, 1}, engine::TextAnchor::MiddleCenter);
    race->smashCountHelp =
        MakeText("SmashCountHelp", hud->transform(), {0.5f, 0.9f}, {0, 0}, {700, 80}, "", 30,
                 {1, 1, 1, 1}, engine::TextAnchor::MiddleCenter);
    race->positionAlert = MakeImage("PositionAlert", hud->transform(), {0.5f, 0.3f}, {0, 0},
                                    {100, 100}, {1, 0, 0, 1});
    race->positionAlertBg = MakeImage("PositionAlertBg", hud->transform(), {0.5f, 0.3f}, {0, 0},
                                      {120, 120}, {0, 0, 0, 1});
    race->whiteAlertBg = MakeImage("WhiteAlertBg", hud->transform(), {0.5f, 0.5f}, {0, 0},
                                   {1280, 720}, {1, 1, 1, 1});
    race->targetIndicator = MakeRect("TargetIndicator", hud->transform(), {0, 1}, {0, 0}, {60, 60})
                                ->gameObject()
                                .AddComponent<engine::RawImage>();
    // Five separate textures, so comparing pointers tells which indicator is in use although none
    // has a picture.
    for (int i = 0; i < 5; ++i)
      race->targetIndicators.push_back(std::make_shared<engine::Texture>());
    race->winEffect = [] { return engine::GameObject::Create("WinEffect"); };
    // This has to come before the clear below. In the other order the opponent list could hold its
    // templates ahead of the numbered cars, and an index would no longer match the number in a
    // car's name.
    SetUpModeTemplates(*race);
    race->opponentPrefabs.clear();  // plain cars named after their template number instead
    // With the default of ten templates the list holds car0 to car9, and index k in the list is
    // the template named car<k>.
    for (int k = 0; k < templates; ++k)
      race->opponentPrefabs.push_back(realCars ? CarTemplate<Opponent>(k)
                                               : CarTemplate<StandInOpponent>(k));
  }

  Opponent* Car(int index) const {
    return race->opponentsParent->transform()
        .GetChild(index)
        ->gameObject()
        .GetComponent<Opponent>();
  }
  // Destroyed objects can still be in the world's list, so they are passed over here. Inactive
  // ones do count, and the name must match in full: "car1" does not count "car10".
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& o : engine.world.objects())
      if (o->name == name && !o->isDestroyed()) ++n;
    return n;
  }
  // Plain pointers to objects that live in the engine's world; they dangle once the world is
  // emptied, until the next Build.
  GamePlay* race = nullptr;
  MapManager* map = nullptr;
  StandInCar* car = nullptr;
  engine::GameObject* hud = nullptr;
  engine::GameObject* sun = nullptr;
};

}  // namespace game::mode_race
