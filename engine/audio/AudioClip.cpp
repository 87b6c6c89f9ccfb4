/*
 * Stores PCM sound in one shared block and reads it through cheap handles. The two factories check
 * the sample layout, fill a float or a 16-bit block and wrap it in a clip; the accessors look
 * through the handle and give zero or empty values when there is no block. Copies share the block,
 * so a request to let the samples go, and their later release by the sound output, take effect in
 * all copies at once.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace engine {

struct AudioClip::Pcm {
  std::string name;
  int channels = 1;
  int frequency = 44100;
  int frames = 0;
  bool isFloat = true;
  // Mutable, like the vectors below, because handles hold the block through a pointer to const.
  mutable bool letGoOnceOutput = false;  // set as the clip is made
  // Emptied once the sound output copied them, for a clip that asked so (otherwise they
  // never change after the clip is made).
  mutable std::vector<float> floats;
  mutable std::vector<std::int16_t> ints;
};

namespace {

template <class Sample>
int FrameCount(const std::vector<Sample>& samples, int channels, int frequency) {
  // Must precede the modulo below, which would divide by zero for 0 channels.
  if (channels != 1 && channels != 2) throw std::invalid_argument("audio clip: 1 or 2 channels");
  // length() divides by the rate, so zero may not get in.
  if (frequency <= 0) throw std::invalid_argument("audio clip: sample rate must be positive");
  if (samples.size() % static_cast<std::size_t>(channels) != 0)
    throw std::invalid_argument("audio clip: sample count is not a whole number of frames");
  // 88200 stereo samples make 44100 frames; 5 stereo samples were rejected above.
  return static_cast<int>(samples.size() / static_cast<std::size_t>(channels));
}

}  // namespace

AudioClip AudioClip::FromFloat(std::string name, std::vector<float> samples, int channels,
                               int frequency) {
  auto pcm = std::make_shared<Pcm>();
  // Counts before the vector is moved from, and throws before any clip exists.
  pcm->frames = FrameCount(samples, channels, frequency);
  pcm->name = std::move(name);
  pcm->channels = channels;
  pcm->frequency = frequency;
  pcm->floats = std::move(samples);
  AudioClip clip;
  clip.pcm_ = std::move(pcm);
  return clip;
}

AudioClip AudioClip::FromInt16(std::string name, std::vector<std::int16_t> samples, int channels,
                               int frequency) {
  auto pcm = std::make_shared<Pcm>();
  pcm->frames = FrameCount(samples, channels, frequency);
  pcm->name = std::move(name);
  pcm->channels = channels;
  pcm->frequency = frequency;
  pcm->isFloat = false;
  pcm->ints = std::move(samples);
  AudioClip clip;
  clip.pcm_ = std::move(pcm);
  return clip;
}

const std::string& AudioClip::name() const {
  static const std::string none;
  return pcm_ ? pcm_->name : none;
}

int AudioClip::channels() const {
  return pcm_ ? pcm_->channels : 0;
}
int AudioClip::frequency() const {
  return pcm_ ? pcm_->frequency : 0;
}
int AudioClip::samples() const {
  return pcm_ ? pcm_->frames : 0;
}

float AudioClip::length() const {
  return pcm_ ? static_cast<float>(pcm_->frames) / static_cast<float>(pcm_->frequency) : 0.0f;
}

bool AudioClip::isFloat() const {
  return pcm_ && pcm_->isFloat;
}

const std::vector<float>& AudioClip::floatSamples() const {
  static const std::vector<float> none;
  return pcm_ ? pcm_->floats : none;
}

const std::vector<std::int16_t>& AudioClip::int16Samples() const {
  static const std::vector<std::int16_t> none;
  return pcm_ ? pcm_->ints : none;
}

float AudioClip::Sample(int frame, int channel) const {
  if (!pcm_ || frame < 0 || frame >= pcm_->frames || channel < 0 || channel >= pcm_->channels)
    return 0.0f;
  // Interleaved index: frame 3, channel 1 of a stereo clip is 3 * 2 + 1 = 7.
  const std::size_t i = static_cast<std::size_t>(frame) * pcm_->channels + channel;
  // The vector's size is tested too, since frames keeps its count after the samples were let go;
  // such a clip reads as silence.
  if (pcm_->isFloat) return i < pcm_->floats.size() ? pcm_->floats[i] : 0.0f;
  // -32768 becomes exactly -1, 32767 just under 1.
  return i < pcm_->ints.size() ? static_cast<float>(pcm_->ints[i]) / 32768.0f : 0.0f;
}

AudioClip& AudioClip::LetSamplesGoOnceOutput() {
  if (pcm_) pcm_->letGoOnceOutput = true;
  return *this;
}

bool AudioClip::letsSamplesGoOnceOutput() const {
  return pcm_ && pcm_->letGoOnceOutput;
}

void AudioClip::SamplesCopiedByOutput() const {
  if (!pcm_ || !pcm_->letGoOnceOutput) return;
  // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
  std::vector<float>().swap(pcm_->floats);
  std::vector<std::int16_t>().swap(pcm_->ints);
}

}  // namespace engine
