#include "game/state/SoundBase.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace game {

using namespace engine;

SoundBase* SoundBase::Instance = nullptr;

AudioSource* SoundBase::audio() const { return gameObject().GetComponent<AudioSource>(); }

void SoundBase::Awake() {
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

}  // namespace game
