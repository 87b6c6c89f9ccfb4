// A sound the game can play: immutable PCM samples (float or 16-bit, mono or stereo,
// interleaved; music lets them go once the sound output holds a copy, see
// LetSamplesGoOnceOutput) with a name and a sample rate. A clip is a cheap shared handle,
// like a clip asset: copies play the same samples, and an empty clip is "no clip".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip() = default;
  // Samples are interleaved frame by frame; channels is 1 or 2; float samples lie in -1..1.
  static AudioClip FromFloat(std::string name, std::vector<float> samples, int channels,
                             int frequency);
  static AudioClip FromInt16(std::string name, std::vector<std::int16_t> samples, int channels,
                             int frequency);

  explicit operator bool() const { return pcm_ != nullptr; }
  bool operator==(const AudioClip& other) const { return pcm_ == other.pcm_; }

  const std::string& name() const;
  int channels() const;
  int frequency() const;
  // Frames: samples per channel.
  int samples() const;
  // Seconds.
  float length() const;

  bool isFloat() const;
  const std::vector<float>& floatSamples() const;         // empty for 16-bit clips
  const std::vector<std::int16_t>& int16Samples() const;  // empty for float clips
  // One sample scaled to -1..1, whatever the storage.
  float Sample(int frame, int channel) const;

  // Alive while any copy of this clip lives; backends key their uploaded buffers by it.
  std::weak_ptr<const void> samplesToken() const { return pcm_; }

  // A long clip (music) may let its samples go once the game's sound output holds a copy of
  // its own: set as the clip is made. From then on only that output plays it (a recording or
  // loopback device keeps every sample; another output would find none); name, frames and
  // length stay.
  AudioClip& LetSamplesGoOnceOutput();
  bool letsSamplesGoOnceOutput() const;
  // Called by the sound output once it copied the samples: they go when the clip asked so.
  void SamplesCopiedByOutput() const;

 private:
  struct Pcm;
  std::shared_ptr<const Pcm> pcm_;
};

}  // namespace engine
