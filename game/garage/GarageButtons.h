// The showroom's buttons. Each sits on a screen picture and acts on a tap: a press that began
// on the picture and is let go over it. They talk to the showroom through its statics.
//
//   btn_VehiclePrev, btn_VehicleNext   page to the previous or next car
//   btn_VehiclePlay                    start the race with the car on display
//   btn_VS_Back                        back to the level selection
//   btn_VehicleBuyAlert                ask to buy the car on display
//   btn_VehicleBuyConfirm, ...Cancel   answer the open alert
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GUITexture;
}

namespace game {

class GarageButton : public engine::Component {
 public:
  void Awake() override;
  void OnMouseDown() override;
  void OnMouseUp() override;

  virtual void OnTouchDown() {}
  virtual void OnTap() {}

 protected:
  engine::GUITexture* picture_ = nullptr;

 private:
  bool pressed_ = false;
};

class btn_VehiclePrev : public GarageButton {
 public:
  void OnTap() override;
};

class btn_VehicleNext : public GarageButton {
 public:
  void OnTap() override;
};

class btn_VehiclePlay : public GarageButton {
 public:
  engine::GameObject* loading = nullptr;  // the loading overlay
  void OnTap() override;
};

class btn_VS_Back : public GarageButton {
 public:
  engine::GameObject* loading = nullptr;
  void OnTap() override;
};

class btn_VehicleBuyAlert : public GarageButton {
 public:
  void OnTap() override;
};

class btn_VehicleBuyConfirm : public GarageButton {
 public:
  void OnTap() override;
};

class btn_VehicleBuyCancel : public GarageButton {
 public:
  void OnTap() override;
};

}  // namespace game
