/*
 * Checks the sound synthesis functions by measuring the sample arrays they return instead of
 * comparing them with stored audio. The helpers count sign changes, measure level and compare the
 * step at the loop point with the steps inside the wave. Pitch is read from the crossing count, at
 * two per cycle, so the tests need no frequency analysis. The last test turns the finished clips
 * back into float waves and puts them through the same measurements.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"

using namespace engine;
using namespace engine::Synth;

namespace {

// Compares each sample in [from, to) with the one before it, so the index starts at 1 at the
// lowest, and the default end is cut down to the size. Zero counts as positive: -0.1, 0, 0.1 gives
// one crossing, not two.
int ZeroCrossings(const Wave& w, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  to = std::min(to, w.size());
  int n = 0;
  for (std::size_t i = std::max<std::size_t>(from, 1); i < to; ++i)
    if ((w[i - 1] < 0.0f) != (w[i] < 0.0f)) ++n;
  return n;
}

// The cast drops the fraction, so a product just below a whole number gives the sample before it.
std::size_t At(float seconds) {
  return static_cast<std::size_t>(seconds * kSampleRate);
}

// Sums in double, because adding tens of thousands of small squares in float would lose precision.
// An empty wave gives 0 instead of dividing by zero.
float Rms(const Wave& w) {
  double sum = 0.0;
  for (float s : w) sum += static_cast<double>(s) * s;
  return w.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(w.size())));
}

float Peak(const Wave& w) {
  float p = 0.0f;
  for (float s : w) p = std::max(p, std::abs(s));
  return p;
}

// The step from the last sample back to the first is no bigger than the wave's own steps.
bool WrapsSeamlessly(const Wave& w) {
  float biggest = 0.0f;
  for (std::size_t i = 1; i < w.size(); ++i) biggest = std::max(biggest, std::abs(w[i] - w[i - 1]));
  // The 5 % slack allows for rounding in the samples. The wave must hold at least one sample,
  // since front() and back() are read.
  return std::abs(w.front() - w.back()) <= biggest * 1.05f;
}

Wave Samples(const AudioClip& clip) {
  Wave w;
  // 32767 maps to exactly 1. A sample of -32768 would come out just beyond -1, so the peak check
  // on the clips would catch it.
  for (std::int16_t s : clip.int16Samples()) w.push_back(static_cast<float>(s) / 32767.0f);
  return w;
}

TEST(SynthTest, ToneCrossesZeroTwicePerCycle) {
  struct Case {
    Shape shape;
    float hz;
  };
  const Case cases[] = {{Shape::Sine, 440.0f},
                        {Shape::Square, 1000.0f},
                        {Shape::Saw, 220.0f},
                        {Shape::Triangle, 3000.0f},
                        {Shape::Sine, 27.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hz);
    const Wave w = Tone(c.shape, c.hz, 1.0f, 0.5f);
    ASSERT_EQ(w.size(), static_cast<std::size_t>(kSampleRate));
    // 440 Hz for one second should cross 880 times. The margin of 2 covers crossings that fall on
    // either end of the wave.
    EXPECT_NEAR(ZeroCrossings(w), 2.0f * c.hz, 2.0f);
    EXPECT_NEAR(Peak(w), 0.5f, 0.01f);
  }
}

TEST(SynthTest, SweepGlidesBetweenItsFrequenciesWithoutJumps) {
  const Wave w = Sweep(Shape::Sine, 200.0f, 800.0f, 2.0f);
  // Evenly in pitch: 200 Hz × 4^(t / 2 s), about 207 Hz over the first 0.1 s, 773 Hz over the last.
  EXPECT_NEAR(ZeroCrossings(w, 0, At(0.1f)), 2 * 20.7, 2.0);
  // The last 0.1 s holds about 77.3 cycles, hence 154.6 crossings.
  EXPECT_NEAR(ZeroCrossings(w, At(1.9f)), 2 * 77.3, 2.0);
  float biggest = 0.0f;
  for (std::size_t i = 1; i < w.size(); ++i) biggest = std::max(biggest, std::abs(w[i] - w[i - 1]));
  // A sine of amplitude 1 changes by at most 2π·f / rate per sample, which is largest at 800 Hz. A
  // break in phase would make a bigger step.
  EXPECT_LE(biggest, 2.0f * 3.1416f * 800.0f / kSampleRate * 1.01f) << "no phase jumps";
}

TEST(SynthTest, EnvelopeStartsAndEndsAtZero) {
  struct Case {
    const char* name;
    float seconds;
    Envelope envelope;
    float peak;  // level after the attack
  };
  const Case cases[] = {
      {"ordinary", 0.5f, {0.05f, 0.05f, 0.6f, 0.1f}, 1.0f},
      {"stages longer than the wave", 0.3f, {1.0f, 1.0f, 0.5f, 1.0f}, 1.0f},
      {"held at full", 0.2f, {0.01f, 0.0f, 1.0f, 0.05f}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // On a wave of ones, the samples after the call are the envelope's own gain.
    Wave w(At(c.seconds), 1.0f);
    ApplyEnvelope(w, c.envelope);
    EXPECT_EQ(w.front(), 0.0f);
    EXPECT_EQ(w.back(), 0.0f);
    EXPECT_NEAR(Peak(w), c.peak, 0.01f);
    for (float s : w) ASSERT_GE(s, 0.0f);
  }
  Wave w(At(0.5f), 1.0f);
  ApplyEnvelope(w, {0.05f, 0.05f, 0.6f, 0.1f});
  EXPECT_NEAR(w[At(0.2f)], 0.6f, 1e-4f) << "holds the sustain level between decay and release";
  // The attack ends at 0.05 s and the decay at 0.1 s, so at 0.075 s the level is midway between 1
  // and 0.6.
  EXPECT_NEAR(w[At(0.075f)], 0.8f, 0.01f) << "halfway down the decay";
}

TEST(SynthTest, NoiseIsTheSameForTheSameSeed) {
  const Wave a = Noise(0.5f, 7, 0.8f);
  EXPECT_EQ(a, Noise(0.5f, 7, 0.8f));
  EXPECT_NE(a, Noise(0.5f, 8, 0.8f));
  EXPECT_NE(Noise(0.1f, 0), Noise(0.1f, 1)) << "seed 0 is a seed like any other";
  EXPECT_LE(Peak(a), 0.8f);
  EXPECT_NEAR(std::accumulate(a.begin(), a.end(), 0.0) / static_cast<double>(a.size()), 0.0, 0.02);
  // Uniform noise over -a..a has an RMS of a / √3, here about 0.46.
  EXPECT_NEAR(Rms(a), 0.8f / std::sqrt(3.0f), 0.02f) << "uniform over -0.8..0.8";
}

TEST(SynthTest, LowPassDampsHighTonesAndItsSweepOpensUp) {
  Wave low = Tone(Shape::Sine, 100.0f, 0.5f);
  Wave high = Tone(Shape::Sine, 5000.0f, 0.5f);
  LowPass(low, 500.0f);
  LowPass(high, 500.0f);
  EXPECT_GT(Rms(low) / Rms(Tone(Shape::Sine, 100.0f, 0.5f)), 0.95f);
  EXPECT_LT(Rms(high) / Rms(Tone(Shape::Sine, 5000.0f, 0.5f)), 0.15f);

  Wave opening = Tone(Shape::Sine, 3000.0f, 1.0f);
  LowPass(opening, 100.0f, 10000.0f);
  const Wave start(opening.begin() + At(0.05f), opening.begin() + At(0.15f));
  const Wave end(opening.end() - At(0.1f), opening.end());
  // The filter starts far below the 3000 Hz tone and ends far above it, so the tone must grow
  // louder.
  EXPECT_GT(Rms(end), 4.0f * Rms(start));
}

TEST(SynthTest, LoopsWrapWithoutAClick) {
  Wave noise = Noise(1.0f, 3);
  LowPass(noise, 400.0f);
  Wave blended = noise;
  MakeLoop(blended, 0.05f);
  EXPECT_EQ(blended.size(), noise.size() - At(0.05f));
  EXPECT_TRUE(WrapsSeamlessly(blended));
  EXPECT_TRUE(WrapsSeamlessly(LoopTone(Shape::Sine, 443.7f, 0.3f)));
  EXPECT_TRUE(WrapsSeamlessly(LoopTone(Shape::Saw, 61.0f, 0.77f)));
  // 440.25 cycles leave the phase a quarter turn from its start, which also shows that the helper
  // can report a bad seam.
  EXPECT_FALSE(WrapsSeamlessly(Tone(Shape::Sine, 440.25f, 1.0f))) << "ends a quarter cycle short";
}

TEST(SynthTest, MelodyNotesAndRestsLastTheirBeats) {
  const Instrument sine = Patch(Shape::Sine, {0.005f, 0.0f, 1.0f, 0.005f}, 0.5f);
  // 120 bpm: half a second a beat.
  const Wave w = Melody({{69, 1.0f}, {kRest, 1.0f}, {81, 0.5f}}, 120.0f, sine);
  // 2.5 beats of 0.5 s each.
  ASSERT_EQ(w.size(), At(1.25f));
  EXPECT_NEAR(ZeroCrossings(w, 0, At(0.5f)), 2 * 440 * 0.5, 4);
  EXPECT_EQ(Peak(Wave(w.begin() + At(0.5f), w.begin() + At(1.0f))), 0.0f);
  EXPECT_NEAR(ZeroCrossings(w, At(1.0f)), 2 * 880 * 0.25, 4);
  EXPECT_NEAR(KeyHz(60), 261.63f, 0.01f);

  // Parts of equal beats line up to the sample at any tempo.
  const Wave triplets = Melody({{60, 1 / 3.0f}, {62, 1 / 3.0f}, {64, 1 / 3.0f}}, 97.0f, sine);
  // Thirds of a beat rounded one by one could add up to a sample more or less than the whole beat.
  EXPECT_EQ(triplets.size(), Melody({{48, 1.0f}}, 97.0f, sine).size());
}

TEST(SynthTest, DemoClipsAreAudibleAndWrapCleanly) {
  const std::vector<AudioClip> clips = DemoClips();
  std::vector<std::string> names;
  for (const AudioClip& clip : clips) names.push_back(clip.name());
  EXPECT_EQ(names,
            (std::vector<std::string>{"click", "whoosh", "horn", "alarm", "engine", "music"}));
  for (const AudioClip& clip : clips) {
    SCOPED_TRACE(clip.name());
    const Wave w = Samples(clip);
    EXPECT_EQ(clip.frequency(), kSampleRate);
    EXPECT_GT(Rms(w), 0.05f);
    EXPECT_LE(Peak(w), 1.0f);
    EXPECT_TRUE(WrapsSeamlessly(w));
  }
  // The indices here and below rely on the clip order checked above.
  for (int oneShot : {0, 1, 2, 3})
    EXPECT_EQ(Samples(clips[oneShot]).back(), 0.0f) << clips[oneShot].name() << " fades out";
  EXPECT_NEAR(clips[5].length(), 2.0f, 1e-6f) << "music: four beats at 120 bpm";
}

}  // namespace
