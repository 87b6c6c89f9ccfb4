// The game's shared sound clips and the one audio source that plays menu music, race music
// and interface one-shots. The first bank made lives for the whole run; later copies (every
// new visit to a scene that carries one) remove themselves.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class AudioSource;
}

namespace game {

using namespace engine;

class SoundBase : public Component {
 public:
  static SoundBase* Instance;

  AudioClip click;
  AudioClip countdown;
  AudioClip goNow;
  AudioClip playerHitsObtacles;
  AudioClip playerHitsOpponent;
  AudioClip horn;
  AudioClip tickSound;
  AudioClip whooshSound;
  AudioClip levelComplete;
  AudioClip animateBadge;
  AudioClip nitroLaunch;
  AudioClip fuelNitroCollected;
  AudioClip fuelLow;
  AudioClip coinCollected;
  AudioClip badgeHit;
  AudioClip bestStar;
  AudioClip unlockLevel;
  AudioClip checkpoint;
  AudioClip menuMusic;
  std::vector<AudioClip> gameplayMusics;

  // The bank's own audio source.
  AudioSource* audio() const;

  void Awake() override;

 private:
  SceneSingleton<SoundBase> instanceSlot_{Instance};
};

// Plays one of the bank's clips once on its source; silent when there is no bank.
void PlayBankSound(AudioClip SoundBase::*clip);

}  // namespace game
