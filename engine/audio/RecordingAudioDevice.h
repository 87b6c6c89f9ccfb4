// The audio device of headless runs and tests: plays nothing, keeps time for every voice the
// way a real device would (pitch speeds a clip up, paused voices hold, loops wrap), and keeps
// a log of the clips and one-shots started (the latest kLogLimit), so tests can ask what played.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class RecordingAudioDevice final : public AudioDevice {
 public:
  struct Played {
    std::string clip;
    std::string source;  // name of the source's object
    bool oneShot = false;
    bool loop = false;
    float volume = 1.0f;  // as asked: source volume × one-shot scale
    float gain = 1.0f;    // as heard when it started: 0 when muted or with the listener off
    float pitch = 1.0f;
    long long frame = 0;  // engine frame count when it started
  };

  // A headless run of hours starts hundreds of sounds a race; its log keeps the latest.
  static constexpr std::size_t kLogLimit = 1024;

  const std::vector<Played>& log() const { return log_; }
  // Starts of the named clip, clip plays and one-shots alike.
  int CountPlays(const std::string& clip) const;
  void ClearLog() { log_.clear(); }

 protected:
  bool StartVoice(int slot, const VoiceStart& start) override;
  void SetVoiceMix(int slot, const Mix& mix) override;
  void PauseVoice(int slot, bool paused) override;
  void StopVoice(int slot) override;
  bool VoiceEnded(int slot) const override;
  float VoiceTime(int slot) const override;
  void Advance(double realDelta) override;

 private:
  struct Track {
    bool active = false;
    bool paused = false;
    bool ended = false;
    double time = 0.0;
    double length = 0.0;
    Mix mix;
  };
  std::array<Track, kMaxVoices> tracks_;
  std::vector<Played> log_;
};

}  // namespace engine
