/*
 * Simulates playback with plain arithmetic on one track per voice slot. StartVoice resets a slot
 * and logs the start, Advance moves the running tracks forward, and VoiceEnded and VoiceTime
 * report what Advance worked out. A mix set by SetVoiceMix takes effect at the next Advance.
 */
#include "engine/audio/RecordingAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/RecentHistory.h"

namespace engine {

int RecordingAudioDevice::CountPlays(const std::string& clip) const {
  return static_cast<int>(
      std::count_if(log_.begin(), log_.end(), [&](const Played& p) { return p.clip == clip; }));
}

bool RecordingAudioDevice::StartVoice(int slot, const VoiceStart& start) {
  Track& t = tracks_[slot];
  t = Track{};
  t.active = true;
  t.length = start.clip.length();
  t.mix = start.mix;
  // A clip without length counts as ended at once, so Advance skips it and fmod is not reached
  // with a zero divisor.
  t.ended = t.length <= 0.0;
  const Engine* engine = Engine::TryGet();
  AppendRecent(log_,
               Played{start.clip.name(), start.source, start.oneShot, start.mix.loop, start.volume,
                      start.mix.gain, start.mix.pitch, engine ? engine->clock.frameCount : 0},
               kLogLimit);
  return true;
}

void RecordingAudioDevice::SetVoiceMix(int slot, const Mix& mix) {
  tracks_[slot].mix = mix;
}

void RecordingAudioDevice::PauseVoice(int slot, bool paused) {
  tracks_[slot].paused = paused;
}

void RecordingAudioDevice::StopVoice(int slot) {
  tracks_[slot] = Track{};
}

bool RecordingAudioDevice::VoiceEnded(int slot) const {
  return tracks_[slot].ended;
}

float RecordingAudioDevice::VoiceTime(int slot) const {
  return static_cast<float>(tracks_[slot].time);
}

void RecordingAudioDevice::Advance(double realDelta) {
  for (Track& t : tracks_) {
    if (!t.active || t.paused || t.ended) continue;
    t.time += realDelta * t.mix.pitch;
    if (t.time < t.length) continue;
    if (t.mix.loop) {
      // Keeps the overshoot: a 1.5 s loop at pitch 2 goes from 0 to 2.0 in a 1 s step, then wraps
      // to 0.5.
      t.time = std::fmod(t.time, t.length);
    } else {
      t.time = t.length;
      t.ended = true;
    }
  }
}

}  // namespace engine
