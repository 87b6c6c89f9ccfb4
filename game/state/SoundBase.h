// The game's shared sound clips and the one audio source that plays menu music, race music
// and interface one-shots; its menu music waits while the game is away. The first bank made
// lives for the whole run; later copies (every new visit to a scene that carries one) remove
// themselves.
#pragma once


#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class AudioSource;
}

namespace game {

class SoundBase : public engine::Component {
 public:
  static SoundBase* Instance;

  engine::AudioClip click;
  engine::AudioClip countdown;
  engine::AudioClip goNow;
  engine::AudioClip playerHitsObtacles;
  engine::AudioClip playerHitsOpponent;
  engine::AudioClip horn;
  engine::AudioClip tickSound;
  engine::AudioClip whooshSound;
  engine::AudioClip levelComplete;
  engine::AudioClip animateBadge;
  engine::AudioClip nitroLaunch;
  engine::AudioClip fuelNitroCollected;
  engine::AudioClip fuelLow;
  engine::AudioClip coinCollected;
  engine::AudioClip badgeHit;
  engine::AudioClip bestStar;
  engine::AudioClip unlockLevel;
  engine::AudioClip checkpoint;
  engine::AudioClip menuMusic;
  engine::AudioClip raceMusic;  // the track of the race's level (FillRaceMusic)

  // The bank's own audio source.
  engine::AudioSource* audio() const;

  void Awake() override;
  // In the menus the music holds while the game is away (window without focus, minimised or
  // in the background) and goes on when it is back. A race pauses instead, and stays silent
  // until the player resumes.
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;

 private:
  void holdMusicWhileAway();
  bool unfocused_ = false;
  bool backgrounded_ = false;
  bool musicHeld_ = false;  // the bank paused its music for the time away

  engine::SceneSingleton<SoundBase> instanceSlot_{Instance};
};

// Plays one of the bank's clips once on its source; silent when there is no bank.
void PlayBankSound(engine::AudioClip SoundBase::*clip);

}  // namespace game
