// A speaker on a game object: it plays one clip at a time (music, an engine or siren loop)
// under Play, Pause, UnPause and Stop, and any number of one-shots over it (clicks, ticks,
// whooshes) that ring out on their own: those controls, isPlaying, time and a change of clip
// leave one-shots alone, while mute, volume and pitch act on both. Disabling the component or
// its object stops everything it plays. Sound is 2D (position does not matter); the fields
// reach the device in the audio phase at the end of the frame. The clip is heard in the
// source's group (music or effects, each with its own volume on the device); one-shots are
// always effects.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// The mixer groups the player sets a volume for.
enum class AudioGroup { kEffects = 0, kMusic = 1 };
inline constexpr int kAudioGroups = 2;

class AudioSource : public Component {
 public:
  AudioClip clip;
  bool loop = false;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback rate; 2 plays an octave up and twice as fast
  bool mute = false;
  // Plays the clip each time the component is enabled (on creation too).
  bool playOnAwake = false;
  AudioGroup clipGroup = AudioGroup::kEffects;

  // Starts the clip from its beginning (restarts it when it plays already).
  void Play();
  // Holds the clip at its position; UnPause goes on from there.
  void Pause();
  void UnPause();
  void Stop();
  // Plays clip once over whatever the source plays, at volume × volumeScale.
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);

  // The clip is playing (not paused, not finished, not replaced by another clip).
  bool isPlaying() const;
  // Position in the clip in seconds (a paused clip keeps it); 0 when no clip plays.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
