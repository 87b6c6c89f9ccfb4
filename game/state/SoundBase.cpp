/*
 * Keeps one sound bank across scene loads and pauses its music while the game is away. Focus and
 * pause events each set their own flag, then leave the decision to holdMusicWhileAway.
 */
#include "game/state/SoundBase.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/race/GamePlay.h"

namespace game {

using namespace engine;

SoundBase* SoundBase::Instance = nullptr;

AudioSource* SoundBase::audio() const { return gameObject().GetComponent<AudioSource>(); }

void SoundBase::Awake() {
  // A later copy must return here, before it is marked to survive scene loads.
  if (!instanceSlot_.ClaimFirst(this)) {
    GameObject::Destroy(&gameObject());
    return;
  }
  GameObject::DontDestroyOnLoad(&gameObject());
  // The bank's clip is the menu or race music; its one-shots are effects.
  if (AudioSource* source = audio()) source->clipGroup = AudioGroup::kMusic;
}

void PlayBankSound(AudioClip SoundBase::*clip) {
  SoundBase* bank = SoundBase::Instance;
  if (!bank) return;
  if (AudioSource* source = bank->audio()) source->PlayOneShot(bank->*clip);
}

void SoundBase::OnApplicationFocus(bool hasFocus) {
  unfocused_ = !hasFocus;
  holdMusicWhileAway();
}

void SoundBase::OnApplicationPause(bool paused) {
  backgrounded_ = paused;
  holdMusicWhileAway();
}

void SoundBase::holdMusicWhileAway() {
  AudioSource* source = audio();
  if (!source) return;
  const bool away = unfocused_ || backgrounded_;
  // musicHeld_ is set only when music was really playing, so coming back does not start a source
  // that was already stopped. Both flags must clear before it resumes.
  if (away && !musicHeld_ && source->isPlaying() && !GamePlay::agent) {
    source->Pause();
    musicHeld_ = true;
  } else if (!away && musicHeld_) {
    source->UnPause();
    musicHeld_ = false;
  }
}

}  // namespace game
