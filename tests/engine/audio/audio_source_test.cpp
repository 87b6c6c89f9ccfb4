/*
 * Plays sources on a recording device and checks what reached it: the log of started sounds and
 * the voices it still holds, with their gain, pitch and position. Sound time moves with engine
 * frames, 60 to the second, so running frames stands in for waiting. The fixture installs the
 * device, then a listener and one source; a test plays sounds, steps frames where a change needs
 * the audio phase, and reads the device back. One parameterized body covers the ways to silence
 * everything, each given as a pair of actions that silence and restore.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using test_support::LogCapture;

namespace {

// The length decides how many frames a sound lasts at pitch 1: 0.1 s is 6 frames and 2 s is 120.
AudioClip Clip(const std::string& name, float seconds) {
  return Synth::ToClip(name, Synth::Tone(Synth::Shape::Sine, 440.0f, seconds, 0.5f));
}

// Keeps the device's own order, which the tests expect to be the order in which the sounds
// started.
std::vector<std::string> VoiceClips(const AudioDevice& device) {
  std::vector<std::string> clips;
  for (const auto& v : device.Voices()) clips.push_back(v.clip);
  return clips;
}

// A scene with a listener and a sound bank's source on the recording device.
class AudioSourceTest : public ::testing::Test {
 public:
  AudioSourceTest() {
    // The members are already built when this body runs, so the engine exists before the first
    // game object and the device before the first source.
    UseAudioDevice(engine, device);
    listener = GameObject::Create("Main Camera")->AddComponent<AudioListener>();
    bank = MakeSource("SoundBase");
  }
  // Static state: a test that sets the volume to 0 would otherwise silence those after it.
  ~AudioSourceTest() override { AudioListener::volume = 1.0f; }

  static AudioSource* MakeSource(const std::string& name) {
    return GameObject::Create(name)->AddComponent<AudioSource>();
  }
  void Frames(int n) { engine.RunFrames(n); }

  Engine engine;
  std::shared_ptr<RecordingAudioDevice> device = std::make_shared<RecordingAudioDevice>();
  AudioListener* listener = nullptr;
  AudioSource* bank = nullptr;
  AudioClip music = Clip("menuMusic", 2.0f);
  AudioClip click = Clip("click", 0.1f);
};

TEST_F(AudioSourceTest, PlaysAreLoggedWithSourceVolumePitchAndFrame) {
  // Moves the frame count off zero, so the logged frame of 3 can't be a value that was never
  // filled in.
  Frames(3);
  bank->clip = music;
  bank->loop = true;
  bank->volume = 0.5f;
  bank->pitch = 1.5f;
  bank->Play();
  bank->PlayOneShot(click, 0.5f);

  ASSERT_EQ(device->log().size(), 2u);
  const auto& loop = device->log()[0];
  EXPECT_EQ(loop.clip, "menuMusic");
  EXPECT_EQ(loop.source, "SoundBase");
  EXPECT_FALSE(loop.oneShot);
  EXPECT_TRUE(loop.loop);
  EXPECT_FLOAT_EQ(loop.volume, 0.5f);
  // Volume is the source's own setting and gain is what remains after listener, mute and group
  // have scaled it. Nothing scales it here, so the two agree.
  EXPECT_FLOAT_EQ(loop.gain, 0.5f);
  EXPECT_FLOAT_EQ(loop.pitch, 1.5f);
  EXPECT_EQ(loop.frame, 3);
  const auto& shot = device->log()[1];
  EXPECT_EQ(shot.clip, "click");
  EXPECT_TRUE(shot.oneShot);
  EXPECT_FALSE(shot.loop);
  EXPECT_FLOAT_EQ(shot.volume, 0.25f) << "source volume × one-shot scale";
  EXPECT_FLOAT_EQ(shot.pitch, 1.5f) << "one-shots take the source's pitch";
  EXPECT_EQ(device->CountPlays("click"), 1);
}

TEST_F(AudioSourceTest, OneShotRingsOutOverTheLoopWhateverTheClipDoes) {
  bank->clip = music;
  bank->loop = true;
  bank->Play();
  bank->PlayOneShot(click);
  EXPECT_EQ(VoiceClips(*device), (std::vector<std::string>{"menuMusic", "click"}));

  bank->clip = Clip("raceMusic", 1.0f);
  // The source reports the change at once, but the old voice is only taken away in the next
  // frame's audio phase.
  EXPECT_FALSE(bank->isPlaying()) << "a new clip is not playing until Play";
  Frames(1);
  EXPECT_EQ(VoiceClips(*device), std::vector<std::string>{"click"})
      << "the old clip stops, the one-shot goes on";

  bank->Play();
  // Stop, unlike a change of clip, frees the voice straight away: no frame runs before the check.
  bank->Stop();
  EXPECT_FALSE(bank->isPlaying());
  EXPECT_EQ(VoiceClips(*device), std::vector<std::string>{"click"}) << "Stop leaves one-shots";

  // With the frame above this makes 8 frames, past the 6 that the one-shot lasts.
  Frames(7);  // 0.1 s one-shot
  EXPECT_TRUE(device->Voices().empty()) << "finished one-shots are reaped";
  EXPECT_FALSE(bank->isPlaying()) << "one-shots never count as the source playing";
}

TEST_F(AudioSourceTest, GroupVolumesScaleTheMusicClipAndTheEffectsApart) {
  bank->clipGroup = AudioGroup::kMusic;
  bank->volume = 0.5f;
  bank->clip = music;
  bank->loop = true;
  AudioSource* engineSound = MakeSource("Player");
  engineSound->clip = Clip("carEngine", 1.0f);
  engineSound->loop = true;
  device->SetGroupVolume(AudioGroup::kMusic, 0.4f);
  device->SetGroupVolume(AudioGroup::kEffects, 0.8f);
  bank->Play();
  engineSound->Play();
  // A one-shot goes to the effects group whatever clipGroup says; that setting covers only the
  // source's own clip.
  bank->PlayOneShot(click);  // on the music's source, yet an effect
  auto gains = [this] {
    std::vector<float> out;
    for (const auto& v : device->Voices()) out.push_back(v.mix.gain);
    return out;
  };
  // Source volume times group volume, in start order: 0.5 × 0.4 = 0.2 for the music, 1 × 0.8 for
  // the engine sound and 0.5 × 0.8 = 0.4 for the one-shot.
  EXPECT_EQ(gains(), (std::vector<float>{0.5f * 0.4f, 0.8f, 0.5f * 0.8f}));

  // Playing voices follow a change in the next audio phase; volumes stay within 0..1.
  device->SetGroupVolume(AudioGroup::kMusic, 0.0f);
  // Held to 1, so the one-shot comes to 0.5 × 1 = 0.5 and not 1.5.
  device->SetGroupVolume(AudioGroup::kEffects, 3.0f);
  Frames(1);
  EXPECT_EQ(gains(), (std::vector<float>{0.0f, 1.0f, 0.5f}));
  EXPECT_FLOAT_EQ(device->groupVolume(AudioGroup::kEffects), 1.0f);
}

TEST_F(AudioSourceTest, ClipEndsAfterItsLengthAtThePitchRate) {
  struct Case {
    float pitch;
    int framesPlaying;  // still playing after these frames
    int framesEnded;    // ended after these
  };
  // A 0.5 s clip: 30 frames at pitch 1.
  const Case cases[] = {{1.0f, 28, 31}, {2.0f, 14, 16}, {0.5f, 58, 61}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    bank->clip = Clip("blast", 0.5f);
    bank->pitch = c.pitch;
    bank->Play();
    Frames(c.framesPlaying);
    EXPECT_TRUE(bank->isPlaying());
    // Runs only the remainder, 3 frames in the first case, since framesEnded counts from Play.
    Frames(c.framesEnded - c.framesPlaying);
    EXPECT_FALSE(bank->isPlaying());
    EXPECT_TRUE(device->Voices().empty());
  }
  bank->pitch = 1.0f;
  bank->loop = true;
  bank->Play();
  // 100 frames are about 1.67 s, so the 0.5 s clip wraps three times and stands near 0.17 s.
  Frames(100);
  EXPECT_TRUE(bank->isPlaying()) << "a loop plays on";
  EXPECT_LT(bank->time(), 0.5f) << "and wraps";
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
  bank->clip = music;
  bank->Play();
  Frames(30);
  const float atPause = bank->time();
  EXPECT_NEAR(atPause, 0.5f, 0.02f);

  bank->Pause();
  EXPECT_FALSE(bank->isPlaying());
  Frames(30);
  EXPECT_FLOAT_EQ(bank->time(), atPause);
  // A paused sound keeps its voice, which holds the position for UnPause.
  ASSERT_EQ(device->Voices().size(), 1u);
  EXPECT_TRUE(device->Voices()[0].paused);

  bank->UnPause();
  EXPECT_TRUE(bank->isPlaying());
  Frames(30);
  EXPECT_NEAR(bank->time(), atPause + 0.5f, 0.02f);

  // The music has played 1 s of its 2 s, so this Play replaces a live voice: the log gains a
  // second entry while the number of voices stays at one.
  bank->Play();
  EXPECT_FLOAT_EQ(bank->time(), 0.0f) << "Play starts over";
  EXPECT_EQ(device->CountPlays("menuMusic"), 2);
  EXPECT_EQ(device->Voices().size(), 1u) << "one clip voice per source";
}

// One way to silence everything and the way back. Both get the fixture, so they can reach the
// listener or step frames.
struct Silencer {
  const char* name;
  std::function<void(AudioSourceTest&)> silence;
  std::function<void(AudioSourceTest&)> restore;
};

// Lets gtest print the name for a failed case instead of the raw bytes of the struct. It is found
// by argument type, so it must stay in the namespace of Silencer.
void PrintTo(const Silencer& s, std::ostream* os) {
  *os << s.name;
}

// Covers the sources that exist at the time of the call, so a test must make its own before it
// mutes.
void SetMute(bool mute) {
  for (auto* s : Engine::Get().world.FindObjectsOfType<AudioSource>()) s->mute = mute;
}

class AudioSilenceTest : public AudioSourceTest, public ::testing::WithParamInterface<Silencer> {};

TEST_P(AudioSilenceTest, SilencesEveryVoiceWhileSourcesPlayOn) {
  AudioSource* car = MakeSource("carSound");
  car->clip = Clip("carEffect", 1.0f);
  car->loop = true;
  car->volume = 0.8f;
  car->Play();
  bank->clip = music;
  bank->loop = true;
  bank->Play();

  // Comes between the loops and the one-shot, so the test covers voices that are already playing
  // and one that starts in silence.
  GetParam().silence(*this);
  bank->PlayOneShot(click);
  Frames(1);
  for (const auto& v : device->Voices()) EXPECT_EQ(v.mix.gain, 0.0f) << v.clip;
  // The log keeps the gain a sound started with, so this would catch a one-shot that was loud
  // until the next frame corrected it.
  EXPECT_EQ(device->log().back().gain, 0.0f) << "the one-shot started silent";
  EXPECT_TRUE(car->isPlaying()) << "silenced sources keep playing unheard";

  GetParam().restore(*this);
  Frames(1);
  const auto voices = device->Voices();
  // The click lasts 6 frames and only two have passed since it began, so all three voices are
  // still there, in start order: car, bank, click.
  ASSERT_EQ(voices.size(), 3u);
  EXPECT_FLOAT_EQ(voices[0].mix.gain, 0.8f);
  EXPECT_FLOAT_EQ(voices[1].mix.gain, 1.0f);
  EXPECT_FLOAT_EQ(voices[2].mix.gain, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AudioSilenceTest,
    ::testing::Values(
        Silencer{"ListenerDisabled", [](AudioSourceTest& t) { t.listener->setEnabled(false); },
                 [](AudioSourceTest& t) { t.listener->setEnabled(true); }},
        Silencer{"ListenerObjectInactive",
                 [](AudioSourceTest& t) { t.listener->gameObject().SetActive(false); },
                 [](AudioSourceTest& t) { t.listener->gameObject().SetActive(true); }},
        Silencer{"ListenerDestroyed",
                 [](AudioSourceTest& t) {
                   GameObject::Destroy(&t.listener->gameObject());
                   // Destruction waits for the end of the frame. Without this step the one-shot
                   // would start with the listener still present and be logged as loud.
                   t.Frames(1);
                 },
                 [](AudioSourceTest& t) {
                   // The old pointer refers to a destroyed component, so the fixture's field must
                   // be set to the new listener.
                   t.listener = GameObject::Create("New Camera")->AddComponent<AudioListener>();
                 }},
        Silencer{"ListenerVolumeZero", [](AudioSourceTest&) { AudioListener::volume = 0.0f; },
                 [](AudioSourceTest&) { AudioListener::volume = 1.0f; }},
        Silencer{"SourcesMuted", [](AudioSourceTest&) { SetMute(true); },
                 [](AudioSourceTest&) { SetMute(false); }}),
    [](const ::testing::TestParamInfo<Silencer>& info) { return info.param.name; });

TEST_F(AudioSourceTest, DisabledOrDestroyedSourcesStopAndRefuseToPlay) {
  struct Case {
    const char* name;
    std::function<void(AudioSource&)> turnOff;
  };
  const Case cases[] = {
      {"component disabled", [](AudioSource& s) { s.setEnabled(false); }},
      {"object inactive", [](AudioSource& s) { s.gameObject().SetActive(false); }},
      {"object destroyed", [](AudioSource& s) { GameObject::Destroy(&s.gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSource* siren = MakeSource("sirenSound");
    siren->clip = Clip("sirenEffect", 1.0f);
    siren->loop = true;
    siren->Play();
    siren->PlayOneShot(click);
    c.turnOff(*siren);
    Frames(1);
    // Turning a source off ends its one-shots as well, unlike Stop, which leaves them to ring out.
    EXPECT_TRUE(device->Voices().empty());
  }

  LogCapture log;
  AudioSource* off = MakeSource("off");
  off->clip = music;
  off->setEnabled(false);
  // Drops the plays logged by the cases above, so an empty log proves that both calls below were
  // refused.
  device->ClearLog();
  off->Play();
  off->PlayOneShot(click);
  EXPECT_TRUE(device->log().empty());
  EXPECT_FALSE(off->isPlaying());
  // Each refused call writes one line of its own.
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
  Template carTemplate = [&] {
    GameObject* car = GameObject::Create("car");
    auto* source = car->AddComponent<AudioSource>();
    source->clip = Clip("carEffect", 1.0f);
    source->loop = true;
    // Set after AddComponent, yet it still counts: components of a template wake only when the
    // whole template is built.
    source->playOnAwake = true;
    return car;
  };
  GameObject* car = engine.world.Instantiate(carTemplate);
  auto* source = car->GetComponent<AudioSource>();
  EXPECT_TRUE(source->isPlaying());
  source->setEnabled(false);
  // Disabling ended the first play, so enabling starts a new one and the count reaches 2.
  source->setEnabled(true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(device->CountPlays("carEffect"), 2);
  EXPECT_FALSE(bank->isPlaying()) << "playOnAwake is off by default";
}

TEST_F(AudioSourceTest, FullPoolGivesTheOldestOneShotsSlotAndNeverAClip) {
  std::vector<AudioSource*> loops;
  for (int i = 0; i < 4; ++i) {
    loops.push_back(MakeSource("loop" + std::to_string(i)));
    loops.back()->clip = Clip("loop", 1.0f);
    loops.back()->loop = true;
    loops.back()->Play();
  }
  // No frame runs in between, so none of these one-shots ends by itself; a slot is freed only by
  // taking it from an older one.
  for (int i = 0; i < 40; ++i) bank->PlayOneShot(Clip("shot" + std::to_string(i), 1.0f));

  std::vector<std::string> expected(4, "loop");
  // The loops hold 4 slots, so the newest kMaxVoices - 4 shots remain. If the limit were 32, those
  // would be 28 shots, from shot12 to shot39. The 40 shots must outnumber the free slots, or the
  // list would name shots that were never played.
  for (int i = 40 - (AudioDevice::kMaxVoices - 4); i < 40; ++i)
    expected.push_back("shot" + std::to_string(i));
  EXPECT_EQ(VoiceClips(*device), expected);
  for (auto* s : loops) EXPECT_TRUE(s->isPlaying());

  // Every slot holding a clip: one more sound is dropped with one log line.
  for (int i = 4; i < AudioDevice::kMaxVoices; ++i) {
    loops.push_back(MakeSource("loop" + std::to_string(i)));
    loops.back()->clip = Clip("loop", 1.0f);
    loops.back()->loop = true;
    loops.back()->Play();
  }
  LogCapture log;
  bank->PlayOneShot(click);
  bank->PlayOneShot(click);
  EXPECT_EQ(device->Voices().size(), static_cast<std::size_t>(AudioDevice::kMaxVoices));
  for (auto* s : loops) EXPECT_TRUE(s->isPlaying());
  // A dropped sound is not logged as a play, though the source was asked twice.
  EXPECT_EQ(device->CountPlays("click"), 0);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(AudioDeviceTest, SourcesGetARecordingDeviceWhenNoneIsInstalled) {
  Engine engine;
  EXPECT_EQ(engine.service<AudioDevice>(), nullptr);
  auto* source = GameObject::Create("SoundBase")->AddComponent<AudioSource>();
  source->clip = Clip("click", 0.05f);
  // Asking for the state must work with no device and must not need one; it is Play that brings in
  // the default.
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  auto* device = dynamic_cast<RecordingAudioDevice*>(engine.service<AudioDevice>());
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->CountPlays("click"), 1);
  // The 0.05 s clip lasts 3 frames, so it has ended after 4.
  engine.RunFrames(4);
  EXPECT_FALSE(source->isPlaying()) << "the default device is updated every frame";

  EXPECT_NE(dynamic_cast<RecordingAudioDevice*>(&InstallAudio(engine, true)), nullptr);
}

}  // namespace
