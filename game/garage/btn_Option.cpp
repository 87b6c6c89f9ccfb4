/*
 * Keeps the steering setting in PlayerPrefs and the button's look in step: Start shows the stored
 * setting, a tap stores the other one, and both go through look().
 */
#include "game/garage/btn_Option.h"

#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "engine/ui/GUIText.h"
#include "engine/ui/GUITexture.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundBase.h"
#include "game/widgets/ZoomingGUINew.h"

namespace game {

using namespace engine;

void btn_Option::Start() {
  if (!button) button = picture_;
  // A stored 0 is no setting, so tilt is written back and the race finds a definite value.
  if (PlayerPrefs::GetInt(kControlsType) == 0) PlayerPrefs::SetInt(kControlsType, kControlsTilt);
  if (PlayerPrefs::GetInt(kControlsType) == kControlsTilt)
    look(normalTexture, "TILT\nCONTROLS");
  else
    look(lockNormalTexture, "TOUCH\nCONTROLS");
}

// The new look stays after the press is let go: the press feedback restores this picture.
void btn_Option::look(const TexturePtr& picture, const char* caption) {
  // The picture goes to three places: the record of the current look, the button itself and the
  // press feedback, which would otherwise bring back the old one.
  targetNormalTexture = picture;
  if (button) button->texture = picture;
  if (auto* feedback = GetComponent<ZoomingGUINew>()) feedback->normalTexture = picture;
  if (label) label->text = caption;
}

// Only the sound belongs to the press; the setting changes in OnTap.
void btn_Option::OnTouchDown() {
  PlayBankSound(&SoundBase::click);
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
}

}  // namespace game
