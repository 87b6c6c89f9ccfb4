/*
 * Checks how AudioClip stores and reads back float and 16-bit samples, which layouts it refuses,
 * and how Synth turns float samples into a clip.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

using namespace engine;

namespace {

TEST(AudioClipTest, HoldsFloatOrInt16FramesAndRejectsBadLayouts) {
  const AudioClip ints = AudioClip::FromInt16("tick", {-32768, 16384, 0, 8192}, 2, 8000);
  EXPECT_EQ(ints.name(), "tick");
  EXPECT_EQ(ints.channels(), 2);
  // Four interleaved values on two channels make two frames. Sample takes the frame first, then
  // the channel, and scales by 32768: 16384 reads as 0.5.
  EXPECT_EQ(ints.samples(), 2);
  EXPECT_FLOAT_EQ(ints.length(), 2.0f / 8000.0f);
  EXPECT_FALSE(ints.isFloat());
  EXPECT_FLOAT_EQ(ints.Sample(0, 0), -1.0f);
  EXPECT_FLOAT_EQ(ints.Sample(0, 1), 0.5f);
  EXPECT_FLOAT_EQ(ints.Sample(1, 1), 0.25f);
  EXPECT_FLOAT_EQ(ints.Sample(2, 0), 0.0f) << "outside the clip";

  const AudioClip floats = AudioClip::FromFloat("hum", {0.5f, -0.25f}, 1, 44100);
  EXPECT_TRUE(floats.isFloat());
  EXPECT_FLOAT_EQ(floats.Sample(1, 0), -0.25f);

  const AudioClip synthesized = Synth::ToClip("beep", {0.5f, 2.0f, -3.0f});
  EXPECT_FALSE(synthesized.isFloat()) << "synthesized clips are 16-bit";
  // The scale here is 32767: 0.5 gives 16383.5, rounded to 16384, while 2 and -3 are first limited
  // to 1 and -1.
  EXPECT_EQ(synthesized.int16Samples(), (std::vector<std::int16_t>{16384, 32767, -32767}))
      << "clipped";
  EXPECT_EQ(synthesized, synthesized);
  EXPECT_FALSE(synthesized == Synth::ToClip("beep", {0.5f}));

  const AudioClip none;
  EXPECT_FALSE(none);
  EXPECT_EQ(none.length(), 0.0f);

  // Three values do not divide into two channels; three channels are refused although they do
  // divide; a rate of 0 is refused too.
  EXPECT_THROW(AudioClip::FromFloat("x", {0, 0, 0}, 2, 44100), std::invalid_argument);
  EXPECT_THROW(AudioClip::FromFloat("x", {0, 0, 0}, 3, 44100), std::invalid_argument);
  EXPECT_THROW(AudioClip::FromInt16("x", {0}, 1, 0), std::invalid_argument);
}

}  // namespace
