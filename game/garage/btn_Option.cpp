#include "game/garage/btn_Option.h"

#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "engine/ui/GUIText.h"
#include "engine/ui/GUITexture.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundBase.h"

namespace game {

using namespace engine;

void btn_Option::Start() {
  if (!button) button = picture_;
  if (button) {
    ActualX = button->pixelInset.x;
    ActualY = button->pixelInset.y;
    ActualWidth = button->pixelInset.width;
    ActualHeight = button->pixelInset.height;
  }
  height = ActualHeight * ConstantPercentage / 100.0f;
  width = ActualWidth * ConstantPercentage / 100.0f;
  if (PlayerPrefs::GetInt(kControlsType) == 0) PlayerPrefs::SetInt(kControlsType, kControlsTilt);
  if (PlayerPrefs::GetInt(kControlsType) == kControlsTilt)
    look(normalTexture, "TILT\nCONTROLS");
  else
    look(lockNormalTexture, "TOUCH\nCONTROLS");
}

void btn_Option::look(const TexturePtr& picture, const char* caption) {
  targetNormalTexture = picture;
  if (button) button->texture = picture;
  if (label) label->text = caption;
}

void btn_Option::restore() {
  if (!button) return;
  button->texture = targetNormalTexture;
  button->pixelInset = {ActualX, ActualY, ActualWidth, ActualHeight};
}

void btn_Option::OnTouchDown() {
  PlayBankSound(&SoundBase::click);
  if (!button) return;
  // Smaller by `width` x `height`, its lower-left corner kept.
  const float w = ActualWidth, h = ActualHeight;
  button->pixelInset = {ActualX + (ActualWidth - w) * 0.5f, ActualY + (ActualHeight - h) * 0.5f,
                        w - width, h - height};
}

void btn_Option::OnMouseDrag() {
  if (button && !button->HitTest(Input::mousePosition())) restore();
}

void btn_Option::OnTap() {
  const int type = PlayerPrefs::GetInt(kControlsType, kControlsTilt);
  if (type == kControlsTilt) {
    PlayerPrefs::SetInt(kControlsType, kControlsTouch);
    look(lockNormalTexture, "TOUCH\nCONTROL");
  } else if (type == kControlsTouch) {
    PlayerPrefs::SetInt(kControlsType, kControlsTilt);
    look(normalTexture, "TILT\nCONTROL");
  }
  restore();
}

}  // namespace game
