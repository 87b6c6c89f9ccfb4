/*
 * Turns a source's controls into calls on the engine's audio device, which holds all playing
 * state; the source itself holds only settings. Starting a sound installs a device if there is
 * none, while the other controls and the queries do nothing, or report silence, without one.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The device, without installing one: stopping and asking need none.
AudioDevice* InstalledDevice() {
  Engine* engine = Engine::TryGet();
  return engine ? engine->service<AudioDevice>() : nullptr;
}

// A disabled source is logged, but an empty clip is refused quietly.
bool CanPlay(const AudioSource& source, const AudioClip& clip, const char* what) {
  if (!source.isActiveAndEnabled()) {
    Log("audio: ", what, " on '", source.name(), "' ignored: the audio source is disabled");
    return false;
  }
  return static_cast<bool>(clip);
}

}  // namespace

void AudioSource::Play() {
  if (!CanPlay(*this, clip, "Play")) return;
  AudioDevice& device = CurrentAudioDevice(Engine::Get());
  // Without this stop a restart would leave two clip voices for one source, and the device's
  // lookups would find only the first.
  device.StopClip(*this);
  device.Start(*this, clip, false, 1.0f);
}

void AudioSource::Pause() {
  if (AudioDevice* device = InstalledDevice()) device->PauseClip(*this, true);
}

void AudioSource::UnPause() {
  if (AudioDevice* device = InstalledDevice()) device->PauseClip(*this, false);
}

void AudioSource::Stop() {
  if (AudioDevice* device = InstalledDevice()) device->StopClip(*this);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  if (!CanPlay(*this, oneShot, "PlayOneShot")) return;
  CurrentAudioDevice(Engine::Get()).Start(*this, oneShot, true, volumeScale);
}

bool AudioSource::isPlaying() const {
  const AudioDevice* device = InstalledDevice();
  return device && device->IsPlaying(*this);
}

float AudioSource::time() const {
  const AudioDevice* device = InstalledDevice();
  return device ? device->Time(*this) : 0.0f;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  // Ends one-shots as well, which Stop leaves ringing.
  if (AudioDevice* device = InstalledDevice()) device->StopAll(*this);
}

}  // namespace engine
