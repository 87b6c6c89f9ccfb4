/*
 * Builds a small menu screen in code: camera, canvas and backdrop first, then the title, a line
 * with the stored level and car, and two buttons whose click handlers leave the scene. The choices
 * are read from PlayerPrefs once, while the scene is built, so that line does not follow later
 * changes. PLAY reads the car key again when pressed and loads the race itself, while BACK goes
 * through the SwitchScene component on the canvas.
 */
#include "game/scenes/VehicleSelectionStandIn.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ui/MenuPieces.h"
#include "game/content/ui/UiPieces.h"
#include "game/menus/ActionButton.h"
#include "game/menus/SwitchScene.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundBase.h"

namespace game {

using namespace engine;

void BuildVehicleSelectionStandIn() {
  MakeMenuCamera({0.04f, 0.05f, 0.1f, 1});
  GameObject* canvas = MakeCanvas("VehicleSelectionCanvas", 0);
  Transform& c = canvas->transform();
  MakeBackdrop(c, {0.16f, 0.12f, 0.26f, 1}, {0.03f, 0.02f, 0.06f, 1});
  auto* switcher = canvas->AddComponent<SwitchScene>();

  // Cars count from 1 and an absent key reads as 0, so 0 is shown as "Car 1". The stored value is
  // not touched here.
  const int car = std::max(1, PlayerPrefs::GetInt(kSelectedCar));
  MakeText("GarageTitle", c, {0.5f, 1}, {0, -60}, {900, 90}, "GARAGE", 72, {1, 0.85f, 0.2f, 1},
           TextAnchor::MiddleCenter);
  MakeText("GarageChoice", c, {0.5f, 0.5f}, {0, 60}, {900, 70},
           "Level " + std::to_string(PlayerPrefs::GetInt(kSelectedLevel)) + "  -  Car " +
               std::to_string(car),
           44, {1, 1, 1, 1}, TextAnchor::MiddleCenter);

  Image* play = MakeButtonFace("btn_VehiclePlay", c, {0.5f, 0.5f}, {0, -90}, {320, 110}, "PLAY",
                               52, {0.15f, 0.65f, 0.25f, 1});
  auto* playButton = play->gameObject().AddComponent<ActionButton>();
  playButton->heldColor = {0.1f, 0.5f, 0.2f, 1};
  playButton->onClicked = [] {
    PlayBankSound(&SoundBase::click);
    // The race brings its own music.
    if (SoundBase* bank = SoundBase::Instance)
      if (AudioSource* music = bank->audio()) music->Stop();
    // Stores the car the label already showed, before the load, so the race does not start with
    // car 0.
    if (PlayerPrefs::GetInt(kSelectedCar) == 0) PlayerPrefs::SetInt(kSelectedCar, 1);
    Engine::Get().scenes.LoadScene("GamePlay");
  };

  Image* back = MakeButtonFace("btn_VS_Back", c, {0, 1}, {20, -20}, {170, 70}, "BACK", 32,
                               {0.35f, 0.35f, 0.45f, 1});
  auto* backButton = back->gameObject().AddComponent<ActionButton>();
  backButton->heldColor = {0.25f, 0.25f, 0.32f, 1};
  backButton->onClicked = [switcher] {
    PlayBankSound(&SoundBase::click);
    switcher->GoToLevelSelection();
  };
}

}  // namespace game
