/*
 * Renders sound as vectors of float samples: generators such as Tone, Sweep and Noise make a new
 * wave, and shapers such as ApplyEnvelope, LowPass and MakeLoop change one in place. Mix and
 * Concat join waves, and Melody calls an Instrument for the notes that are not rests. Generators
 * turn seconds into samples through SampleCount, so equal durations give equal lengths. Levels may
 * pass 1 along the way and ToClip cuts off the excess, so Normalize belongs after the last step
 * that changes the level.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine::Synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Rounds to the nearest sample, so 0.03 s gives 1323; zero, negative and NaN lengths give 0 and
// thus an empty wave.
std::size_t SampleCount(float seconds) {
  return seconds > 0.0f ? static_cast<std::size_t>(std::lround(seconds * kSampleRate)) : 0;
}

// Value of the shape at phase 0..1.
float ShapeAt(Shape shape, double phase) {
  switch (shape) {
    case Shape::Sine:
      return static_cast<float>(std::sin(kTwoPi * phase));
    case Shape::Square:
      return phase < 0.5 ? 1.0f : -1.0f;
    // Rises from 0 to 1 over the first half, drops to -1 and climbs back to 0: phase 0.25 gives
    // 0.5 and 0.75 gives -0.5.
    case Shape::Saw:
      return static_cast<float>(phase < 0.5 ? 2.0 * phase : 2.0 * phase - 2.0);
    case Shape::Triangle:
      if (phase < 0.25) return static_cast<float>(4.0 * phase);
      if (phase < 0.75) return static_cast<float>(2.0 - 4.0 * phase);
      return static_cast<float>(4.0 * phase - 4.0);
  }
  return 0.0f;
}

Wave RenderTone(Shape shape, double hz, std::size_t count, float amplitude) {
  Wave wave(count);
  for (std::size_t i = 0; i < count; ++i) {
    // From the sample index, not accumulated, so long tones keep their exact phase.
    const double cycles = hz * static_cast<double>(i) / kSampleRate;
    wave[i] = amplitude * ShapeAt(shape, cycles - std::floor(cycles));
  }
  return wave;
}

// Evenly in pitch: from * (to / from)^t for t in 0..1 over the wave.
double Glide(double from, double to, std::size_t i, std::size_t count) {
  // A single sample would divide by zero below. Dividing by count - 1 puts the last sample on to:
  // 100 to 400 over three samples gives 100, 200, 400. The ratio needs from to be nonzero and of
  // the same sign as to.
  if (count < 2) return from;
  return from * std::pow(to / from, static_cast<double>(i) / static_cast<double>(count - 1));
}

}  // namespace

Wave Tone(Shape shape, float hz, float seconds, float amplitude) {
  return RenderTone(shape, hz, SampleCount(seconds), amplitude);
}

Wave LoopTone(Shape shape, float hz, float seconds, float amplitude) {
  const std::size_t count = SampleCount(seconds);
  if (count == 0) return {};
  // At least one cycle, or a low hz would round to 0 and give a constant. 3 Hz over 0.5 s is 1.5
  // cycles, which becomes 2, so the tone is rendered at 4 Hz.
  const double cycles = std::max(1.0, std::round(hz * static_cast<double>(count) / kSampleRate));
  return RenderTone(shape, cycles * kSampleRate / static_cast<double>(count), count, amplitude);
}

Wave Sweep(Shape shape, float fromHz, float toHz, float seconds, float amplitude) {
  const std::size_t count = SampleCount(seconds);
  Wave wave(count);
  double phase = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    wave[i] = amplitude * ShapeAt(shape, phase);
    // The phase is summed step by step because the frequency changes; dropping whole cycles keeps
    // it in the 0..1 that ShapeAt expects.
    phase += Glide(fromHz, toHz, i, count) / kSampleRate;
    phase -= std::floor(phase);
  }
  return wave;
}

Wave LoopGlide(Shape shape, const std::function<float(float t)>& hz, float seconds,
               float amplitude) {
  const std::size_t count = SampleCount(seconds);
  std::vector<double> step(count);
  double cycles = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    step[i] = hz(static_cast<float>(static_cast<double>(i) / kSampleRate)) / kSampleRate;
    cycles += step[i];
  }
  // The first pass measured the total, and scaling each step makes it whole: 9.6 cycles become 10
  // with a scale of about 1.042. A total of 0 or less keeps a scale of 1, which avoids dividing by
  // zero.
  const double scale = cycles > 0.0 ? std::max(1.0, std::round(cycles)) / cycles : 1.0;
  Wave wave(count);
  double phase = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    wave[i] = amplitude * ShapeAt(shape, phase);
    phase += step[i] * scale;
    phase -= std::floor(phase);
  }
  return wave;
}

Wave Noise(float seconds, std::uint32_t seed, float amplitude) {
  // xorshift32 from a scrambled seed (a zero state would stay zero).
  std::uint32_t state = seed * 2654435761u ^ 0x9E3779B9u;
  if (state == 0) state = 1;
  Wave wave(SampleCount(seconds));
  for (float& s : wave) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits fit a float exactly; dividing by 2^23 gives 0 up to just below 2, so the
    // noise covers -1 up to just below 1 before amplitude.
    s = amplitude * (static_cast<float>(state >> 8) / 8388608.0f - 1.0f);
  }
  return wave;
}

Wave Silence(float seconds) {
  return Wave(SampleCount(seconds), 0.0f);
}

void ApplyEnvelope(Wave& wave, const Envelope& envelope) {
  const double n = static_cast<double>(wave.size());
  double attack = std::max(0.0f, envelope.attack) * kSampleRate;
  double decay = std::max(0.0f, envelope.decay) * kSampleRate;
  double release = std::max(0.0f, envelope.release) * kSampleRate;
  // With 100 samples and stages of 100, 50 and 50, the total of 200 halves them to 50, 25 and 25,
  // leaving no sustain stretch.
  if (const double total = attack + decay + release; total > n && total > 0.0) {
    attack *= n / total;
    decay *= n / total;
    release *= n / total;
  }
  const double sustain = std::clamp(envelope.sustain, 0.0f, 1.0f);
  const double releaseStart = n - release;
  for (std::size_t i = 0; i < wave.size(); ++i) {
    const double t = static_cast<double>(i);
    double level = sustain;
    // A stage of length 0 is not entered, since its range of t is empty, so none of these
    // divisions has a zero divisor.
    if (t >= releaseStart) {
      level = sustain * (n - 1.0 - t) / release;  // the last sample is exactly 0
    } else if (t < attack) {
      level = t / attack;
    } else if (t < attack + decay) {
      level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
    }
    wave[i] *= static_cast<float>(std::max(level, 0.0));
  }
}

void LowPass(Wave& wave, float cutoffHz) {
  LowPass(wave, cutoffHz, cutoffHz);
}

void LowPass(Wave& wave, float fromHz, float toHz) {
  double y = 0.0;
  for (std::size_t i = 0; i < wave.size(); ++i) {
    const double cutoff = Glide(fromHz, toHz, i, wave.size());
    // Share of the gap to the input closed per sample, about 0.35 at 3000 Hz. As y starts at 0,
    // the opening is filtered as if silence came before it.
    const double a = 1.0 - std::exp(-kTwoPi * cutoff / kSampleRate);
    y += a * (wave[i] - y);
    wave[i] = static_cast<float>(y);
  }
}

void Gain(Wave& wave, float factor) {
  for (float& s : wave) s *= factor;
}

void Modulate(Wave& wave, const Wave& by) {
  const std::size_t n = std::min(wave.size(), by.size());
  for (std::size_t i = 0; i < n; ++i) wave[i] *= by[i];
}

void Normalize(Wave& wave, float peak) {
  float loudest = 0.0f;
  for (float s : wave) loudest = std::max(loudest, std::abs(s));
  if (loudest > 0.0f) Gain(wave, peak / loudest);
}

Wave Mix(const std::vector<Wave>& parts) {
  std::size_t longest = 0;
  for (const Wave& p : parts) longest = std::max(longest, p.size());
  Wave out(longest, 0.0f);
  for (const Wave& p : parts)
    for (std::size_t i = 0; i < p.size(); ++i) out[i] += p[i];
  return out;
}

Wave Concat(const std::vector<Wave>& parts) {
  Wave out;
  for (const Wave& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

void MakeLoop(Wave& wave, float seconds) {
  // Half the wave at most, so the blended start and the removed end do not overlap.
  const std::size_t fade = std::min(SampleCount(seconds), wave.size() / 2);
  if (fade == 0) return;
  const std::size_t length = wave.size() - fade;
  // The start takes over from the end: sample 0 is what followed sample length − 1.
  for (std::size_t i = 0; i < fade; ++i) {
    const float in = static_cast<float>(i) / static_cast<float>(fade);
    wave[i] = wave[i] * in + wave[length + i] * (1.0f - in);
  }
  wave.resize(length);
}

float KeyHz(int key) {
  // Twelve keys to the octave: key 81 gives 880 Hz, 57 gives 220 Hz.
  return 440.0f * std::pow(2.0f, static_cast<float>(key - 69) / 12.0f);
}

Instrument Patch(Shape shape, Envelope envelope, float amplitude) {
  return [shape, envelope, amplitude](float hz, float seconds) {
    Wave note = Tone(shape, hz, seconds, amplitude);
    ApplyEnvelope(note, envelope);
    return note;
  };
}

Wave Melody(const std::vector<Note>& notes, float bpm, const Instrument& instrument) {
  const double samplesPerBeat = kSampleRate * 60.0 / bpm;
  double beats = 0.0;
  for (const Note& note : notes) beats += note.beats;
  Wave out;
  out.reserve(static_cast<std::size_t>(std::llround(beats * samplesPerBeat)));
  double beat = 0.0;
  for (const Note& note : notes) {
    // Both ends are rounded from the running beat total, so rounding errors do not pile up:
    // one-beat notes at 130 bpm last 20354, 20354, 20354 and 20353 samples.
    const auto start = static_cast<std::size_t>(std::llround(beat * samplesPerBeat));
    beat += note.beats;
    const auto end = static_cast<std::size_t>(std::llround(beat * samplesPerBeat));
    const std::size_t count = end - start;
    Wave part = note.key == kRest
                    ? Wave(count, 0.0f)
                    : instrument(KeyHz(note.key), static_cast<float>(count) / kSampleRate);
    // Trims or pads whatever the instrument returned, so a note of another length cannot shift the
    // ones after it.
    part.resize(count, 0.0f);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

AudioClip ToClip(std::string name, const Wave& wave) {
  // 16-bit samples: half the memory of floats, and what every audio device takes.
  std::vector<std::int16_t> samples(wave.size());
  std::transform(wave.begin(), wave.end(), samples.begin(), [](float s) {
    // Clamping comes first, since a larger value would not fit 16 bits; 0.8 becomes 26214.
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
  });
  return AudioClip::FromInt16(std::move(name), std::move(samples), 1, kSampleRate);
}

std::vector<AudioClip> DemoClips() {
  Wave click = Noise(0.03f, 1, 0.8f);
  LowPass(click, 3000.0f);
  // The envelope follows the filter so the click still starts and ends at 0; Normalize then makes
  // up for the level both took away.
  ApplyEnvelope(click, {0.001f, 0.01f, 0.3f, 0.015f});
  Normalize(click, 0.8f);

  Wave whoosh = Noise(0.6f, 2);
  LowPass(whoosh, 300.0f, 4000.0f);
  ApplyEnvelope(whoosh, {0.25f, 0.1f, 0.6f, 0.25f});
  Normalize(whoosh, 0.7f);

  // Two detuned square voices a third apart, the classic car horn.
  Wave horn =
      Mix({Tone(Shape::Square, 370.0f, 0.5f, 0.4f), Tone(Shape::Square, 466.0f, 0.5f, 0.4f)});
  LowPass(horn, 2000.0f);
  ApplyEnvelope(horn, {0.01f, 0.05f, 0.8f, 0.05f});
  Normalize(horn, 0.8f);

  Wave chirp = Sweep(Shape::Square, 600.0f, 900.0f, 0.15f, 0.5f);
  LowPass(chirp, 3000.0f);
  ApplyEnvelope(chirp, {0.005f, 0.02f, 0.8f, 0.02f});
  Wave alarm = Concat({chirp, Silence(0.08f), chirp, Silence(0.08f), chirp});
  Normalize(alarm, 0.8f);

  // 70 Hz and its sub-octave both fit 44100 samples in whole cycles, and the blend is two
  // 70 Hz cycles, so the loop has no seam and no dip; the car raises its pitch to rev it.
  Wave engine =
      Mix({LoopTone(Shape::Saw, 70.0f, 1.0f, 0.6f), LoopTone(Shape::Square, 35.0f, 1.0f, 0.3f)});
  LowPass(engine, 900.0f);
  // Two 70 Hz cycles are 1260 samples, leaving 42840, which is 68 cycles. The blend has to follow
  // LowPass, whose start from silence would otherwise not match the end of the wave.
  MakeLoop(engine, 2.0f / 70.0f);
  Normalize(engine, 0.8f);

  const Instrument lead = Patch(Shape::Triangle, {0.005f, 0.1f, 0.5f, 0.1f}, 0.4f);
  const Instrument bass = Patch(Shape::Sine, {0.01f, 0.2f, 0.6f, 0.2f}, 0.5f);
  // Both parts last four beats, 88200 samples at 120 bpm, so they wrap together.
  Wave music = Mix({Melody({{60, 0.5f},
                            {64, 0.5f},
                            {67, 0.5f},
                            {72, 0.5f},
                            {67, 0.5f},
                            {64, 0.5f},
                            {kRest, 0.5f},
                            {67, 0.5f}},
                           120.0f, lead),
                    Melody({{48, 2.0f}, {43, 2.0f}}, 120.0f, bass)});
  Normalize(music, 0.8f);

  return {ToClip("click", click), ToClip("whoosh", whoosh), ToClip("horn", horn),
          ToClip("alarm", alarm), ToClip("engine", engine), ToClip("music", music)};
}

}  // namespace engine::Synth
