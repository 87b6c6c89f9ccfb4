/*
 * Keeps a fixed table of voices in step with the audio sources that started them, and drives a
 * backend through virtual calls by slot number. Start claims a slot, works out the mix and asks
 * the backend to play. Update, called from the engine's frame hook, lets the backend advance,
 * frees voices that ended or lost their source or clip, and passes on mixes that changed. The
 * functions at the end pick a device, make it the engine's service and see that the hook is added
 * once.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenALAudioDevice.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void AudioDevice::Update(double realDelta) {
  Advance(realDelta);
  const float listenerGain = AudioListener::MixGain();
  for (int slot = 0; slot < kMaxVoices; ++slot) {
    Voice& v = voices_[slot];
    if (!v.active) continue;
    // A null source ends one-shots too, as nothing is left to take volume and pitch from.
    const AudioSource* source = v.source.get();
    // A source that gave its clip up (a new clip set) no longer plays the old one.
    if (!source || VoiceEnded(slot) || (!v.oneShot && source->clip != v.clip)) {
      Release(slot);
      continue;
    }
    const Mix mix = MixFor(*source, v, listenerGain);
    // The backend hears of a mix just when it differs from the last one sent, so a steady voice
    // costs no calls.
    if (mix != v.mix) {
      v.mix = mix;
      SetVoiceMix(slot, mix);
    }
  }
}

std::vector<AudioDevice::VoiceInfo> AudioDevice::Voices() const {
  std::vector<int> slots;
  for (int slot = 0; slot < kMaxVoices; ++slot)
    if (voices_[slot].active) slots.push_back(slot);
  // Slots are reused in any order, so the start serial, not the slot number, tells age.
  std::sort(slots.begin(), slots.end(),
            [&](int a, int b) { return voices_[a].serial < voices_[b].serial; });
  std::vector<VoiceInfo> out;
  for (int slot : slots) {
    const Voice& v = voices_[slot];
    const AudioSource* source = v.source.get();
    out.push_back({v.clip.name(), source ? source->name() : std::string(), v.oneShot, v.paused,
                   v.mix, VoiceTime(slot)});
  }
  return out;
}

void AudioDevice::Start(AudioSource& source, const AudioClip& clip, bool oneShot,
                        float volumeScale) {
  // Catches both "no clip" and a clip of no frames. A clip whose samples were let go still has its
  // frame count and passes.
  if (clip.samples() == 0) return;
  const int slot = FreeSlot();
  if (slot < 0) {
    // Logged once per device, so a source that keeps asking does not flood the log.
    if (!warnedFull_)
      Log("audio: all ", kMaxVoices, " voices hold clips; '", clip.name(), "' not played");
    warnedFull_ = true;
    return;
  }
  Voice& v = voices_[slot];
  v = Voice{};
  v.active = true;
  v.source = &source;
  v.clip = clip;
  v.oneShot = oneShot;
  // A negative scale becomes 0; one above 1 is kept and can lift the gain over 1.
  v.volumeScale = std::max(volumeScale, 0.0f);
  v.serial = nextSerial_++;
  // MixFor reads oneShot and volumeScale, so both are set before this. The voice starts at its
  // right gain instead of waiting for the next Update.
  v.mix = MixFor(source, v, AudioListener::MixGain());
  const float volume = std::clamp(source.volume, 0.0f, 1.0f) * v.volumeScale;
  // On failure the slot is cleared without StopVoice, so a backend must undo its own half-made
  // start.
  if (!StartVoice(slot, VoiceStart{clip, source.name(), oneShot, volume, v.mix})) v = Voice{};
}

void AudioDevice::PauseClip(AudioSource& source, bool paused) {
  const int slot = ClipVoice(source);
  if (slot < 0 || voices_[slot].paused == paused) return;
  voices_[slot].paused = paused;
  PauseVoice(slot, paused);
}

void AudioDevice::StopClip(AudioSource& source) {
  // Also a voice of a clip the source has just given up, which Update would reap.
  for (int slot = 0; slot < kMaxVoices; ++slot)
    if (voices_[slot].active && !voices_[slot].oneShot && voices_[slot].source == &source)
      Release(slot);
}

void AudioDevice::StopAll(AudioSource& source) {
  for (int slot = 0; slot < kMaxVoices; ++slot)
    if (voices_[slot].active && voices_[slot].source == &source) Release(slot);
}

bool AudioDevice::IsPlaying(const AudioSource& source) const {
  const int slot = ClipVoice(source);
  return slot >= 0 && !voices_[slot].paused && !VoiceEnded(slot);
}

float AudioDevice::Time(const AudioSource& source) const {
  const int slot = ClipVoice(source);
  return slot >= 0 && !VoiceEnded(slot) ? VoiceTime(slot) : 0.0f;
}

void AudioDevice::SetGroupVolume(AudioGroup group, float volume) {
  groupVolume_[static_cast<int>(group)] = std::clamp(volume, 0.0f, 1.0f);
}

// Finds the voice that the source controls, or -1. The clip must match as well: once the source
// has a new clip, the old voice no longer counts for isPlaying, time or pause, even before Update
// frees it.
int AudioDevice::ClipVoice(const AudioSource& source) const {
  for (int slot = 0; slot < kMaxVoices; ++slot) {
    const Voice& v = voices_[slot];
    if (v.active && !v.oneShot && v.source == &source && v.clip == source.clip) return slot;
  }
  return -1;
}

// Gives the first idle slot. With none idle it cuts off the one-shot with the lowest serial: of
// one-shots 40, 12 and 25, number 12 goes. Returns -1 when all slots hold clips under a source's
// control.
int AudioDevice::FreeSlot() {
  int oldestOneShot = -1;
  for (int slot = 0; slot < kMaxVoices; ++slot) {
    const Voice& v = voices_[slot];
    if (!v.active) return slot;
    if (v.oneShot && (oldestOneShot < 0 || v.serial < voices_[oldestOneShot].serial))
      oldestOneShot = slot;
  }
  if (oldestOneShot >= 0) Release(oldestOneShot);
  return oldestOneShot;
}

AudioDevice::Mix AudioDevice::MixFor(const AudioSource& source, const Voice& voice,
                                     float listenerGain) const {
  Mix mix;
  const AudioGroup group = voice.oneShot ? AudioGroup::kEffects : source.clipGroup;
  // Volume 0.8, scale 0.5, group volume 0.5 and listener gain 1 give 0.8 * 0.5 * 0.5 * 1 = 0.2.
  mix.gain = source.mute ? 0.0f
                         : std::clamp(source.volume, 0.0f, 1.0f) * voice.volumeScale *
                               groupVolume(group) * listenerGain;
  mix.pitch = std::clamp(source.pitch, kMinPitch, kMaxPitch);
  // A looping one-shot would never end and would hold its slot, so the source's loop flag is
  // ignored for it.
  mix.loop = !voice.oneShot && source.loop;
  return mix;
}

// Clearing the entry also drops its clip handle, which may be the last one keeping the samples
// alive.
void AudioDevice::Release(int slot) {
  StopVoice(slot);
  voices_[slot] = Voice{};
}

namespace {

// Marks an engine whose frame hook updates the audio service.
struct AudioFrameHook {
  int id = 0;
};

// The marker service records that the hook is in place; without it each call would add another
// hook and Update would run several times a frame.
void EnsureFrameHook(Engine& engine) {
  if (engine.service<AudioFrameHook>()) return;
  // The hook looks the service up each frame, so a device replaced later is the one updated.
  const int id = engine.AddFrameHook(FramePhase::Audio, [&engine] {
    if (AudioDevice* device = engine.service<AudioDevice>())
      device->Update(engine.clock.unscaledDeltaTime);
  });
  engine.setService(std::make_shared<AudioFrameHook>(AudioFrameHook{id}));
}

}  // namespace

AudioDevice& UseAudioDevice(Engine& engine, std::shared_ptr<AudioDevice> device) {
  EnsureFrameHook(engine);
  return engine.setService<AudioDevice>(std::move(device));
}

AudioDevice& InstallAudio(Engine& engine, bool headless) {
  if (!headless) {
    std::string why;
    if (auto device = OpenALAudioDevice::Open(OpenALAudioDevice::Output::Speakers, &why))
      return UseAudioDevice(engine, std::move(device));
    Log("audio: ", why, "; the game runs silent");
  }
  return UseAudioDevice(engine, std::make_shared<RecordingAudioDevice>());
}

// Ensures the hook even when a device is already set, since that device may have been made a
// service without UseAudioDevice.
AudioDevice& CurrentAudioDevice(Engine& engine) {
  EnsureFrameHook(engine);
  if (AudioDevice* device = engine.service<AudioDevice>()) return *device;
  return UseAudioDevice(engine, std::make_shared<RecordingAudioDevice>());
}

}  // namespace engine
