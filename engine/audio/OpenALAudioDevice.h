// The OpenAL Soft backend: one device and context, a fixed pool of OpenAL sources (one per
// voice) and one buffer per clip, uploaded when the clip first plays and released once the
// clip is gone. Voices play unpositioned (2D). A loopback output mixes into memory instead
// of a sound card, which tests use to listen to the mix without hardware.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class OpenALAudioDevice final : public AudioDevice {
 public:
  enum class Output { Speakers, Loopback };
  static constexpr int kLoopbackRate = 44100;

  // nullptr when no device or context can be made; why then holds the reason.
  static std::shared_ptr<OpenALAudioDevice> Open(Output output, std::string* why = nullptr);
  ~OpenALAudioDevice() override;

  // Loopback output only: mixes the next frames, returned as interleaved stereo floats at
  // kLoopbackRate. Empty for the speakers.
  std::vector<float> Render(int frames);

 protected:
  bool StartVoice(int slot, const VoiceStart& start) override;
  void SetVoiceMix(int slot, const Mix& mix) override;
  void PauseVoice(int slot, bool paused) override;
  void StopVoice(int slot) override;
  bool VoiceEnded(int slot) const override;
  float VoiceTime(int slot) const override;
  void Advance(double realDelta) override;

 private:
  struct Impl;
  explicit OpenALAudioDevice(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
