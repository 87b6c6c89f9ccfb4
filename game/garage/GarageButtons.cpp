/*
 * Turns presses on showroom pictures into requests. GarageButton pairs press and release and calls
 * OnTap, which the concrete buttons override. Paging and buying only write
 * VehicleDisplayRotation's statics, which its Update acts on later, while play and back load
 * another scene directly.
 */
#include "game/garage/GarageButtons.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Focusable.h"
#include "engine/ui/GUITexture.h"
#include "game/garage/GarageRules.h"
#include "game/garage/VehicleDisplayRotation.h"
#include "game/state/SoundBase.h"

namespace game {

using namespace engine;

namespace {

// Shows the loading overlay and loads the scene; a scene the game does not have is logged
// and the showroom stays as it is.
void LoadFromShowroom(const std::string& scene, GameObject* loading) {
  // The check comes before the overlay is shown, so a missing scene cannot leave the showroom
  // covered by a loading picture.
  if (!Engine::Get().scenes.HasScene(scene)) {
    Log("showroom: there is no scene \"", scene, "\" to go to");
    return;
  }
  if (loading) loading->SetActive(true);
  Engine::Get().scenes.LoadScene(scene);
}

}  // namespace

void GarageButton::Awake() {
  Focusable::Mark(gameObject());
  picture_ = GetComponent<GUITexture>();
}

void GarageButton::OnMouseDown() {
  pressed_ = true;
  OnTouchDown();
}

void GarageButton::OnMouseUp() {
  // The hit test uses the pointer at release, so sliding off the picture before letting go cancels
  // the tap. A button without a GUITexture never taps.
  const bool tap = pressed_ && picture_ && picture_->HitTest(Input::mousePosition());
  // Cleared before OnTap, so a second release without a new press does nothing.
  pressed_ = false;
  if (tap) OnTap();
}

void btn_VehiclePrev::OnTap() {
  PlayBankSound(&SoundBase::click);
  VehicleDisplayRotation::targetDisplayedCar =
      PagedCar(VehicleDisplayRotation::targetDisplayedCar, -1, VehicleDisplayRotation::totalVehicles);
}

void btn_VehicleNext::OnTap() {
  PlayBankSound(&SoundBase::click);
  VehicleDisplayRotation::targetDisplayedCar =
      PagedCar(VehicleDisplayRotation::targetDisplayedCar, 1, VehicleDisplayRotation::totalVehicles);
}

void btn_VehiclePlay::OnTap() {
  PlayBankSound(&SoundBase::click);
  // The bank's music is stopped before the load is requested, and so also when the scene turns out
  // to be missing.
  if (SoundBase* bank = SoundBase::Instance)
    if (AudioSource* music = bank->audio(); music && music->isPlaying()) music->Stop();
  LoadFromShowroom("GamePlay", loading);
}

void btn_VS_Back::OnTap() {
  PlayBankSound(&SoundBase::click);
  LoadFromShowroom("LevelSelection", loading);
}

void btn_VehicleBuyAlert::OnTap() {
  PlayBankSound(&SoundBase::click);
  // All three purchase buttons write this one flag, so a later tap replaces a request not yet
  // handled.
  VehicleDisplayRotation::buyVehicleFlag = VehicleDisplayRotation::kBuyAsked;
}

void btn_VehicleBuyConfirm::OnTap() {
  PlayBankSound(&SoundBase::click);
  VehicleDisplayRotation::buyVehicleFlag = VehicleDisplayRotation::kConfirmPressed;
}

void btn_VehicleBuyCancel::OnTap() {
  PlayBankSound(&SoundBase::click);
  VehicleDisplayRotation::buyVehicleFlag = VehicleDisplayRotation::kCancelPressed;
}

}  // namespace game
