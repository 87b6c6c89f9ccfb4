// The audio backend of a run: an engine service that turns what audio sources ask for into
// voices and keeps them in step with the sources once per frame (volume × listener, mute,
// pitch, loop), reaping voices that have finished. The voice bookkeeping lives here, shared
// by the backends (OpenALAudioDevice, RecordingAudioDevice), which only start, change, pause
// and stop numbered voices. At most kMaxVoices play at once; a sound beyond that takes the
// slot of the oldest one-shot, never that of a clip a source controls. Each group (music,
// effects; see AudioSource::clipGroup) has a volume of its own that every voice of it is
// multiplied by.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

namespace engine {

class Engine;

class AudioDevice {
 public:
  static constexpr int kMaxVoices = 32;
  // Pitch range a voice is played at; a source's pitch is clamped into it.
  static constexpr float kMinPitch = 0.05f;
  static constexpr float kMaxPitch = 4.0f;

  // What a voice sounds like now.
  struct Mix {
    float gain = 1.0f;  // volume × one-shot scale × group volume × listener; 0 when muted
    float pitch = 1.0f;
    bool loop = false;
    bool operator==(const Mix&) const = default;
  };
  // A voice as tests and tools see it.
  struct VoiceInfo {
    std::string clip;
    std::string source;  // name of the source's object
    bool oneShot = false;
    bool paused = false;
    Mix mix;
    float time = 0.0f;  // seconds into the clip
  };

  AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  virtual ~AudioDevice() = default;

  // Once per frame (the engine's frame hook does it): advances by the real frame time,
  // reaps finished voices and copies the sources' settings to the live ones.
  void Update(double realDelta);

  // Live voices, oldest first.
  std::vector<VoiceInfo> Voices() const;

  // Volume 0..1 of a group (clamped); playing voices take it in the next audio phase.
  void SetGroupVolume(AudioGroup group, float volume);
  float groupVolume(AudioGroup group) const { return groupVolume_[static_cast<int>(group)]; }

 protected:
  struct VoiceStart {
    const AudioClip& clip;
    const std::string& source;
    bool oneShot;
    float volume;  // volume × one-shot scale, before mute and listener
    Mix mix;
  };
  // Returns false when the voice cannot be played; its slot is then given back.
  virtual bool StartVoice(int slot, const VoiceStart& start) = 0;
  virtual void SetVoiceMix(int slot, const Mix& mix) = 0;
  virtual void PauseVoice(int slot, bool paused) = 0;
  virtual void StopVoice(int slot) = 0;
  // A voice that is not looping reached the end of its clip.
  virtual bool VoiceEnded(int slot) const = 0;
  virtual float VoiceTime(int slot) const = 0;
  // Start of Update, before voices are reaped.
  virtual void Advance(double /*realDelta*/) {}

 private:
  friend class AudioSource;

  struct Voice {
    bool active = false;
    Ref<AudioSource> source;
    AudioClip clip;
    bool oneShot = false;
    bool paused = false;
    float volumeScale = 1.0f;
    unsigned long long serial = 0;  // start order, for stealing and listing
    Mix mix;
  };

  void Start(AudioSource& source, const AudioClip& clip, bool oneShot, float volumeScale);
  void PauseClip(AudioSource& source, bool paused);
  void StopClip(AudioSource& source);
  void StopAll(AudioSource& source);
  bool IsPlaying(const AudioSource& source) const;
  float Time(const AudioSource& source) const;

  int ClipVoice(const AudioSource& source) const;
  int FreeSlot();
  Mix MixFor(const AudioSource& source, const Voice& voice, float listenerGain) const;
  void Release(int slot);

  std::array<Voice, kMaxVoices> voices_;
  std::array<float, kAudioGroups> groupVolume_{1.0f, 1.0f};
  unsigned long long nextSerial_ = 1;
  bool warnedFull_ = false;
};

// Makes device the engine's audio service, updated in the audio phase of every frame.
AudioDevice& UseAudioDevice(Engine& engine, std::shared_ptr<AudioDevice> device);

// The audio of a run: OpenAL Soft on the default output, or the recording twin when headless
// or when no output device can be opened (logged; the game never fails for want of sound).
AudioDevice& InstallAudio(Engine& engine, bool headless);

// The engine's audio service; a recording device is installed when none was set.
AudioDevice& CurrentAudioDevice(Engine& engine);

}  // namespace engine
