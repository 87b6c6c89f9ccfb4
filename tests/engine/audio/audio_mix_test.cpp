// Listens to the OpenAL Soft mix through its loopback device, which needs no sound hardware.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenALAudioDevice.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;
using Synth::Shape;

namespace {

// This lies 500 times above kSilent, so a mix between the two, say an RMS of 0.01, fails a
// loudness check and a silence check alike.
constexpr float kHeard = 0.05f;   // RMS of a clearly audible mix
constexpr float kSilent = 1e-4f;  // RMS of silence

// Interleaved stereo.
float Rms(const std::vector<float>& mix, int channel = -1) {
  // Squares are added up in double, because a long mix adds many small values to an already large
  // sum and a float would round them away.
  double sum = 0.0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < mix.size(); ++i) {
    // Even indices hold the left channel (0) and odd ones the right (1); the default of -1 takes
    // both.
    if (channel >= 0 && static_cast<int>(i % 2) != channel) continue;
    sum += static_cast<double>(mix[i]) * mix[i];
    ++count;
  }
  // With no samples the result is 0, not a division by zero, so an empty mix counts as silent.
  return count ? static_cast<float>(std::sqrt(sum / static_cast<double>(count))) : 0.0f;
}

// Sign changes of the left channel per second.
float CrossingsPerSecond(const std::vector<float>& mix) {
  // A sine changes sign twice per cycle, so 440 Hz comes out near 880 crossings per second.
  int crossings = 0;
  // Steps of two stay on the left channel. Zero counts as not negative, so a stretch of exact
  // zeros adds no crossings.
  for (std::size_t i = 2; i < mix.size(); i += 2)
    if ((mix[i - 2] < 0.0f) != (mix[i] < 0.0f)) ++crossings;
  // Half the sample count is the number of stereo frames: 440 crossings in half a second's frames
  // give 880. The mix must hold at least one frame, as that number is the divisor.
  return static_cast<float>(crossings) * OpenALAudioDevice::kLoopbackRate /
         static_cast<float>(mix.size() / 2);
}

AudioClip ToneClip(const std::string& name, float seconds) {
  return Synth::ToClip(name, Synth::Tone(Shape::Sine, 440.0f, seconds, 0.5f));
}

// Two clocks run here. Engine frames hand changed settings to the device, while playback moves on
// only by the sound that Listen renders, so results don't depend on real time.
class AudioMixTest : public ::testing::Test {
 public:
  void SetUp() override {
    std::string why;
    // If opening fails, the assertion below ends SetUp with the reason and gtest leaves out the
    // test body, so no test runs with a null device.
    device = OpenALAudioDevice::Open(OpenALAudioDevice::Output::Loopback, &why);
    ASSERT_NE(device, nullptr) << why;
    // The device goes in before a source can play: a source that finds none gets a recording
    // device, and nothing would reach Render.
    UseAudioDevice(engine, device);
    listener = GameObject::Create("Main Camera")->AddComponent<AudioListener>();
    source = GameObject::Create("SoundBase")->AddComponent<AudioSource>();
    source->clip = ToneClip("tone", 1.0f);
    source->loop = true;
  }
  // The listener volume is static and outlives the engine, so a test that fails while it is 0 must
  // not leave the next one silent.
  void TearDown() override { AudioListener::volume = 1.0f; }

  std::vector<float> Listen(float seconds) {
    return device->Render(static_cast<int>(seconds * OpenALAudioDevice::kLoopbackRate));
  }
  // A frame passes (the device takes the sources' settings), then the mix settles.
  std::vector<float> ListenAfterAFrame(float seconds) {
    engine.StepFixed();
    // These 20 ms are thrown away. Kept in the result, the passage from the old settings to the
    // new could lift a silent mix over kSilent.
    Listen(0.02f);
    return Listen(seconds);
  }

  Engine engine;
  std::shared_ptr<OpenALAudioDevice> device;
  // Both pointers are borrowed: the components belong to their game objects, which go with the
  // engine.
  AudioListener* listener = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioMixTest, PlayingClipIsHeardUntilStopped) {
  EXPECT_LT(Rms(Listen(0.1f)), kSilent) << "nothing plays yet";
  source->Play();
  // No frame passes between Play and this, so a sound must start at once and not at the next
  // update.
  EXPECT_GT(Rms(Listen(0.1f)), kHeard);
  source->Stop();
  EXPECT_LT(Rms(ListenAfterAFrame(0.1f)), kSilent);
}

TEST_F(AudioMixTest, MuteListenerAndDisabledSourceSilenceTheMix) {
  struct Case {
    const char* name;
    std::function<void(AudioMixTest&)> silence;
    std::function<void(AudioMixTest&)> restore;  // null: the source must be played again
  };
  const Case cases[] = {
      {"listener disabled", [](AudioMixTest& t) { t.listener->setEnabled(false); },
       [](AudioMixTest& t) { t.listener->setEnabled(true); }},
      {"listener volume 0", [](AudioMixTest&) { AudioListener::volume = 0.0f; },
       [](AudioMixTest&) { AudioListener::volume = 1.0f; }},
      {"source muted", [](AudioMixTest& t) { t.source->mute = true; },
       [](AudioMixTest& t) { t.source->mute = false; }},
      {"source disabled", [](AudioMixTest& t) { t.source->setEnabled(false); }, nullptr},
  };
  // Each round starts a fresh loop and ends with the source enabled and stopped, so a case doesn't
  // depend on the one before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    source->Play();
    EXPECT_GT(Rms(ListenAfterAFrame(0.05f)), kHeard);
    c.silence(*this);
    EXPECT_LT(Rms(ListenAfterAFrame(0.1f)), kSilent);
    // Disabling a source stops its sound for good, so that case has nothing to bring back; the
    // other three only cut the level while the loop runs on.
    if (c.restore) {
      c.restore(*this);
      EXPECT_GT(Rms(ListenAfterAFrame(0.05f)), kHeard) << "heard again, still playing";
    }
    // Needed for the disabled case before the next round, since a disabled source refuses to play.
    source->setEnabled(true);
    source->Stop();
  }
  listener->setEnabled(false);
  // The frame comes before the sounds and none follows them, so the silence has to be applied as
  // they start.
  engine.StepFixed();
  source->Play();
  source->PlayOneShot(ToneClip("click", 0.5f));
  EXPECT_LT(Rms(Listen(0.1f)), kSilent) << "sounds started while the listener is off are silent";
}

TEST_F(AudioMixTest, PitchSetsThePlaybackRate) {
  source->Play();
  for (float pitch : {0.5f, 1.0f, 2.0f, 2.5f}) {
    SCOPED_TRACE(pitch);
    source->pitch = pitch;
    // The tolerance is 2 percent of the expected rate: at pitch 2.5 that is 2200 crossings, give
    // or take 44. Play is called once, so each new pitch must reach a voice that is already
    // playing.
    EXPECT_NEAR(CrossingsPerSecond(ListenAfterAFrame(0.5f)), 2.0f * 440.0f * pitch,
                0.02f * 880.0f * pitch);
  }
}

TEST_F(AudioMixTest, FloatAndInt16ClipsPlayInMonoAndStereo) {
  const std::vector<float> tone = Synth::Tone(Shape::Sine, 440.0f, 0.5f, 0.5f);
  std::vector<std::int16_t> tone16;
  // Scaling by 32767 keeps samples within -1..1 inside the 16-bit range; 32768 would overflow at
  // +1.
  for (float s : tone) tone16.push_back(static_cast<std::int16_t>(s * 32767.0f));
  // Stereo clips carry the tone on the left only, so a swapped layout shows.
  std::vector<float> left;
  std::vector<std::int16_t> left16;
  for (std::size_t i = 0; i < tone.size(); ++i) {
    left.insert(left.end(), {tone[i], 0.0f});
    left16.insert(left16.end(), {tone16[i], 0});
  }
  struct Case {
    AudioClip clip;
    bool stereo;
  };
  // Only levels are compared, so the rate of 22050 given for the last clip may shift its pitch
  // without changing the result.
  const Case cases[] = {
      {AudioClip::FromFloat("mono float", tone, 1, Synth::kSampleRate), false},
      {AudioClip::FromInt16("mono int16", tone16, 1, Synth::kSampleRate), false},
      {AudioClip::FromFloat("stereo float", left, 2, Synth::kSampleRate), true},
      {AudioClip::FromInt16("stereo int16", left16, 2, 22050), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip.name());
    source->clip = c.clip;
    source->Play();
    const std::vector<float> mix = Listen(0.2f);
    EXPECT_GT(Rms(mix, 0), kHeard);
    if (c.stereo) {
      EXPECT_LT(Rms(mix, 1), kSilent);
    } else {
      EXPECT_NEAR(Rms(mix, 1), Rms(mix, 0), 0.01f) << "mono sits in the middle";
    }
    source->Stop();
    // The stopped voice must be gone before the next clip, or a mono tone left over would be heard
    // in the right channel that a stereo clip should leave silent.
    engine.StepFixed();
  }
}

TEST_F(AudioMixTest, OneShotAddsToTheLoopAndIsReapedWhenDone) {
  source->volume = 0.5f;
  source->Play();
  const float loopAlone = Rms(ListenAfterAFrame(0.05f));
  // Another pitch, so the two add as sqrt(2) whatever their phases.
  source->PlayOneShot(Synth::ToClip("click", Synth::Tone(Shape::Sine, 660.0f, 0.1f, 0.5f)));
  // The one-shot takes the source's volume too, so both tones are equally strong and the sum
  // should be about 1.41 times the loop; 1.3 leaves some margin.
  EXPECT_GT(Rms(Listen(0.05f)), loopAlone * 1.3f) << "the one-shot plays over the loop";
  // With the 0.05 s above this makes 0.15 s, past the end of the 0.1 s one-shot. The frame that
  // follows then frees its voice.
  Listen(0.1f);
  engine.StepFixed();
  EXPECT_EQ(device->Voices().size(), 1u);
  EXPECT_NEAR(Rms(Listen(0.05f)), loopAlone, 0.01f);

  source->clip = ToneClip("once", 0.1f);
  source->loop = false;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // The end shows without a frame: isPlaying must notice that 0.15 s of sound has outrun the 0.1 s
  // clip.
  Listen(0.15f);
  EXPECT_FALSE(source->isPlaying()) << "a clip that is not looping ends";
}

TEST_F(AudioMixTest, PauseSilencesAndUnPauseGoesOnFromThere) {
  source->Play();
  Listen(0.25f);
  source->Pause();
  const float held = source->time();
  // No frame has run, so the position comes from the rendered sound alone.
  EXPECT_NEAR(held, 0.25f, 0.03f);
  EXPECT_LT(Rms(Listen(0.1f)), kSilent);
  EXPECT_FLOAT_EQ(source->time(), held);
  source->UnPause();
  EXPECT_GT(Rms(Listen(0.1f)), kHeard);
  // The 0.1 s rendered during the pause must not count: the position is near 0.35, not 0.45.
  EXPECT_NEAR(source->time(), held + 0.1f, 0.03f);
}

TEST_F(AudioMixTest, DemoClipsAreHeard) {
  for (const AudioClip& clip : Synth::DemoClips()) {
    SCOPED_TRACE(clip.name());
    source->clip = clip;
    source->Play();
    // The bar is below kHeard, so quieter clips pass too, and no more than 0.3 s of a long clip is
    // rendered.
    EXPECT_GT(Rms(Listen(std::min(clip.length(), 0.3f))), 0.02f);
    source->Stop();
  }
}

// Music lets its samples go once the game's sound output holds them; a loopback device (the
// tests' ears) and every other clip keep theirs.
TEST_F(AudioMixTest, MusicLetsItsSamplesGoOnlyOnceTheSoundOutputHasThem) {
  AudioClip music = ToneClip("music", 1.0f).LetSamplesGoOnceOutput();
  const std::size_t sampleCount = music.int16Samples().size();
  source->clip = music;
  source->Play();
  EXPECT_GT(Rms(ListenAfterAFrame(0.2f)), kHeard);
  EXPECT_EQ(music.int16Samples().size(), sampleCount);
  source->Stop();

  std::string why;
  auto speakers = OpenALAudioDevice::Open(OpenALAudioDevice::Output::Speakers, &why);
  // Without a sound output the rest is skipped; the loopback checks above have run by then.
  if (!speakers) GTEST_SKIP() << why;
  UseAudioDevice(engine, speakers);
  const AudioClip effect = ToneClip("effect", 0.5f);
  auto* other = GameObject::Create("Effects")->AddComponent<AudioSource>();
  other->clip = effect;
  other->Play();
  source->Play();
  engine.StepFixed();
  EXPECT_EQ(speakers->Voices().size(), 2u);  // played from the output's own copy
  // The source plays a copy of this clip, so the samples vanishing here shows that copies share
  // one sample store.
  EXPECT_TRUE(music.int16Samples().empty());
  // The count and the length must survive the samples, since callers still ask for them.
  EXPECT_EQ(music.samples(), static_cast<int>(sampleCount));
  EXPECT_FLOAT_EQ(music.length(), 1.0f);
  EXPECT_FALSE(effect.int16Samples().empty());
}

TEST(AudioInstallTest, TheGameGetsADeviceWithOrWithoutSoundHardware) {
  Engine engine;
  AudioDevice& device = InstallAudio(engine, false);
  EXPECT_EQ(engine.service<AudioDevice>(), &device);
  auto* source = GameObject::Create("SoundBase")->AddComponent<AudioSource>();
  source->clip = ToneClip("click", 0.5f);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  engine.RunFrames(2);
  // Two frames are far shorter than the 0.5 s clip, so its voice must still be held whichever kind
  // of device was installed.
  EXPECT_EQ(device.Voices().size(), 1u);
}

}  // namespace
