#include "game/content/SoundClips.h"

#include <chrono>
#include <cmath>
#include <future>
#include <numbers>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/store/Store.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundBase.h"

namespace game {

using namespace engine;

namespace {

using namespace engine::Synth;

// The mix. Every clip is normalized to the peak of its kind, so that what can sound at once
// (the engine, the siren, a music loop and a couple of effects over them) stays below full
// scale, and the music sits under the engine and the effects instead of fighting them.
constexpr float kMusicPeak = 0.32f;   // menu and race loops, on the bank's source
constexpr float kEnginePeak = 0.22f;  // the car plays it at volume 1
constexpr float kSirenPeak = 0.34f;   // the car plays it at volume 0.5
constexpr float kUiPeak = 0.28f;      // clicks, ticks, whooshes
constexpr float kCuePeak = 0.34f;     // countdown, pick-ups, warnings, chimes, fanfares
constexpr float kHitPeak = 0.40f;     // bumps, crashes, explosions

constexpr double kTwoPi = 2.0 * std::numbers::pi;

Wave Enveloped(Wave w, float attack, float decay, float sustain, float release) {
  ApplyEnvelope(w, {attack, decay, sustain, release});
  return w;
}

Wave Beep(float hz, float seconds, Shape shape = Shape::Sine, float amplitude = 0.6f) {
  return Enveloped(Tone(shape, hz, seconds, amplitude), 0.005f, 0.03f, 0.6f, seconds * 0.4f);
}

// A struck tone that rings out: a bell, a chime, a coin.
Wave Ping(float hz, float seconds, float amplitude = 0.6f) {
  Wave w = Mix({Tone(Shape::Sine, hz, seconds, amplitude),
                Tone(Shape::Sine, hz * 2.0f, seconds, amplitude * 0.25f)});
  return Enveloped(w, 0.002f, seconds * 0.15f, 0.35f, seconds * 0.8f);
}

Wave Notes(const std::vector<float>& hz, float each, Shape shape, float amplitude = 0.5f) {
  std::vector<Wave> parts;
  for (float f : hz) parts.push_back(Beep(f, each, shape, amplitude));
  return Concat(parts);
}

Wave NoiseBurst(float seconds, std::uint32_t seed, float fromHz, float toHz, float amplitude) {
  Wave w = Noise(seconds, seed, amplitude);
  LowPass(w, fromHz, toHz);
  ApplyEnvelope(w, {0.005f, seconds * 0.3f, 0.4f, seconds * 0.6f});
  return w;
}

// A deep thump that falls in pitch: the body of a hit or of a kick drum.
Wave Thump(float fromHz, float toHz, float seconds, float amplitude = 0.9f) {
  return Enveloped(Sweep(Shape::Sine, fromHz, toHz, seconds, amplitude), 0.002f, seconds * 0.2f,
                   0.5f, seconds * 0.7f);
}

AudioClip Clip(const char* name, Wave w, float peak) {
  Normalize(w, peak);
  return ToClip(name, w);
}

// --- Music -----------------------------------------------------------------------------

std::vector<Note> Transpose(std::vector<Note> notes, int semitones) {
  for (Note& n : notes)
    if (n.key != kRest) n.key += semitones;
  return notes;
}

// A phrase played once per entry of `keys`, moved by that many semitones: the sections of a
// song (0, 0, 5, 7 is the phrase twice, then up a fourth and a fifth).
std::vector<Note> Sections(const std::vector<Note>& phrase, const std::vector<int>& keys) {
  std::vector<Note> out;
  for (int k : keys) {
    const std::vector<Note> part = Transpose(phrase, k);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

float Beats(const std::vector<Note>& notes) {
  float beats = 0.0f;
  for (const Note& n : notes) beats += n.beats;
  return beats;
}

// One drum hit per note that is not a rest; the key only says "hit".
std::vector<Note> Hits(const std::vector<bool>& pattern, float each, float beats) {
  std::vector<Note> out;
  const int steps = static_cast<int>(std::lround(beats / each));
  for (int i = 0; i < steps; ++i)
    out.push_back({pattern[static_cast<size_t>(i) % pattern.size()] ? 60 : kRest, each});
  return out;
}

struct Song {
  float bpm;
  std::vector<Note> lead, bass;
  bool drums;  // kick, snare and hats; the menu loop goes without
};

// A loop of a song: a soft pulse lead with a touch of vibrato, a round saw bass, and for the
// race a kick on the beat, a snare on two and four and closed hats on the off-beats. Every
// part is whole notes of the same length, so the loop wraps cleanly.
AudioClip Track(const char* name, const Song& song) {
  const Instrument lead = [](float hz, float seconds) {
    Wave w = Mix({LoopGlide(
                      Shape::Square,
                      [hz](float t) { return hz * (1.0f + 0.004f * std::sin(kTwoPi * 5.5 * t)); },
                      seconds, 0.22f),
                  Tone(Shape::Triangle, hz * 0.5f, seconds, 0.18f)});
    LowPass(w, 2600.0f);
    return Enveloped(w, 0.008f, 0.09f, 0.55f, std::min(0.09f, seconds * 0.4f));
  };
  const Instrument bass = [](float hz, float seconds) {
    Wave w = Mix({Tone(Shape::Saw, hz, seconds, 0.32f), Tone(Shape::Sine, hz, seconds, 0.25f)});
    LowPass(w, 700.0f);
    return Enveloped(w, 0.006f, 0.12f, 0.6f, std::min(0.06f, seconds * 0.3f));
  };
  const float beats = Beats(song.lead);
  // Each part is added to the mix as soon as it is made, in the order of a Mix of them all (the
  // same samples), so that only one part of a long loop is held at a time.
  Wave mix = Melody(song.lead, song.bpm, lead);
  const auto add = [&mix](const Wave& part) {
    if (part.size() > mix.size()) mix.resize(part.size(), 0.0f);
    for (size_t i = 0; i < part.size(); ++i) mix[i] += part[i];
  };
  add(Melody(song.bass, song.bpm, bass));
  if (song.drums) {
    const Instrument kick = [](float, float seconds) {
      return Thump(130.0f, 45.0f, std::min(seconds, 0.22f), 0.75f);
    };
    const Instrument snare = [](float, float seconds) {
      const float s = std::min(seconds, 0.16f);
      Wave w = Mix({NoiseBurst(s, 11, 6000.0f, 2500.0f, 0.35f), Thump(220.0f, 160.0f, s, 0.2f)});
      return Enveloped(w, 0.001f, 0.03f, 0.4f, s * 0.7f);
    };
    const Instrument hat = [](float, float seconds) {
      Wave w = Noise(std::min(seconds, 0.05f), 7, 0.12f);
      // Only the hiss above the low-passed copy: a thin, bright tick.
      Wave low = w;
      LowPass(low, 5000.0f);
      for (size_t i = 0; i < w.size(); ++i) w[i] -= low[i];
      return Enveloped(w, 0.001f, 0.02f, 0.2f, 0.02f);
    };
    add(Melody(Hits({true, false}, 0.5f, beats), song.bpm, kick));
    add(Melody(Hits({false, false, true, false}, 0.5f, beats), song.bpm, snare));
    add(Melody(Hits({false, true}, 0.5f, beats), song.bpm, hat));
  }
  // Minutes of samples, played only by the sound output once it has them.
  return Clip(name, mix, kMusicPeak).LetSamplesGoOnceOutput();
}

// --- The bank ----------------------------------------------------------------------------

struct Clips {
  AudioClip click, countdown, goNow, playerHitsObtacles, playerHitsOpponent, horn, tickSound,
      whooshSound, levelComplete, animateBadge, nitroLaunch, fuelNitroCollected, fuelLow,
      coinCollected, badgeHit, bestStar, unlockLevel, checkpoint;
};

Clips MakeClips() {
  Clips c;
  c.click = Clip("click", Mix({Beep(1800, 0.035f), NoiseBurst(0.02f, 1, 4000, 2000, 0.3f)}),
                 kUiPeak);
  // Three short beeps and a long, higher one: the start lights of every race game.
  c.countdown = Clip("countdown", Beep(660, 0.2f, Shape::Triangle), kCuePeak);
  c.goNow = Clip("goNow",
                 Mix({Beep(1320, 0.6f, Shape::Triangle), Beep(1980, 0.6f, Shape::Sine, 0.25f)}),
                 kCuePeak);
  c.playerHitsObtacles =
      Clip("playerHitsObtacles",
           Mix({NoiseBurst(0.5f, 2, 3000, 250, 0.8f), Thump(110, 35, 0.45f),
                // Bits of glass and metal settling after the crunch.
                Concat({Silence(0.08f), NoiseBurst(0.3f, 12, 7000, 3000, 0.18f)})}),
           kHitPeak);
  c.playerHitsOpponent =
      Clip("playerHitsOpponent",
           Mix({NoiseBurst(0.18f, 3, 4500, 700, 0.6f), Thump(160, 70, 0.2f, 0.7f),
                Enveloped(Tone(Shape::Square, 240, 0.14f, 0.12f), 0.002f, 0.02f, 0.4f, 0.1f)}),
           kHitPeak * 0.85f);
  {
    // Two reeds a major third apart, the classic car horn.
    Wave horn = Mix({Tone(Shape::Saw, 392, 0.45f, 0.4f), Tone(Shape::Saw, 494, 0.45f, 0.4f)});
    LowPass(horn, 1800);
    ApplyEnvelope(horn, {0.02f, 0.05f, 0.9f, 0.08f});
    c.horn = Clip("horn", horn, kCuePeak);
  }
  c.tickSound = Clip("tickSound", Beep(2500, 0.025f), kUiPeak * 0.8f);
  c.whooshSound = Clip("whooshSound", NoiseBurst(0.45f, 4, 300, 3500, 0.8f), kUiPeak);
  c.levelComplete = Clip("levelComplete",
                         Mix({Notes({523.3f, 659.3f, 784.0f, 1046.5f}, 0.14f, Shape::Triangle),
                              Concat({Silence(0.42f), Ping(1046.5f, 0.6f, 0.4f)})}),
                         kCuePeak);
  c.animateBadge =
      Clip("animateBadge",
           Enveloped(Sweep(Shape::Triangle, 400, 1300, 0.25f), 0.01f, 0.05f, 0.7f, 0.1f), kCuePeak);
  c.nitroLaunch =
      Clip("nitroLaunch",
           Mix({NoiseBurst(0.8f, 5, 400, 5000, 0.7f),
                Enveloped(Sweep(Shape::Saw, 160, 640, 0.7f, 0.25f), 0.02f, 0.1f, 0.6f, 0.35f)}),
           kHitPeak * 0.9f);
  c.fuelNitroCollected =
      Clip("fuelNitroCollected", Concat({Ping(700, 0.09f), Ping(1050, 0.22f)}), kCuePeak);
  c.fuelLow = Clip("fuelLow", Notes({880, 660, 880, 660, 880, 660}, 0.15f, Shape::Triangle, 0.4f),
                   kCuePeak);
  c.coinCollected =
      Clip("coinCollected",
           Concat({Beep(988, 0.06f, Shape::Square, 0.25f), Ping(1319, 0.22f, 0.5f)}), kCuePeak);
  c.badgeHit = Clip("badgeHit",
                    Mix({Thump(160, 60, 0.16f, 0.8f), NoiseBurst(0.08f, 6, 3000, 600, 0.4f)}),
                    kCuePeak);
  c.bestStar = Clip("bestStar", Mix({Ping(1568, 0.4f), Ping(2093, 0.4f, 0.3f)}), kCuePeak);
  c.unlockLevel =
      Clip("unlockLevel", Notes({392, 523.3f, 659.3f, 784, 1046.5f}, 0.1f, Shape::Triangle),
           kCuePeak);
  c.checkpoint = Clip("checkpoint", Mix({Ping(1046.5f, 0.7f), Ping(1568, 0.7f, 0.3f)}), kCuePeak);

  return c;
}

// The menu loop: the second longest clip, so it is made only for the menus and let go while a
// race plays (FillMenuMusic, FillRaceMusic).
AudioClip MakeMenuMusic() {
  // Whole bars of whole-beat notes, so every loop wraps cleanly.
  const int R = kRest;
  return Track(
      "menuMusic",
      {100,
       Sections({{72, 1}, {76, 1}, {79, 1}, {76, 1}, {74, 1}, {77, 1}, {81, 1}, {77, 1},
                 {72, 1}, {76, 1}, {79, 1}, {84, 1}, {83, 2}, {79, 1}, {R, 1}},
                {0, 0, 5, 0}),
       Sections({{48, 2}, {55, 2}, {50, 2}, {53, 2}, {48, 2}, {52, 2}, {55, 4}}, {0, 0, 5, 0}),
       false});
}

// The race tracks, minutes of music: the longest clips the game makes. A race plays the one
// of its level (RaceTrackOf), and only that one is made and kept.
constexpr int kRaceTracks = 3;

int RaceTrackOf(int level) {
  return ((level % kRaceTracks) + kRaceTracks) % kRaceTracks;
}

AudioClip MakeRaceTrack(int track) {
  const std::vector<int> verse{0, 0, 5, 0, 0, 0, 7, 0};
  switch (track) {
    case 0:
      return Track(
          "raceMusic1",
          {140,
           Sections({{69, 0.5f}, {72, 0.5f}, {76, 0.5f}, {72, 0.5f}, {74, 0.5f}, {77, 0.5f},
                     {81, 1}, {79, 0.5f}, {76, 0.5f}, {72, 0.5f}, {76, 0.5f}, {74, 1}, {71, 1}},
                    verse),
           Sections({{45, 1}, {45, 1}, {53, 1}, {53, 1}, {48, 1}, {48, 1}, {55, 1}, {52, 1}},
                    verse),
           true});
    case 1:
      return Track(
          "raceMusic2",
          {150,
           Sections({{74, 0.5f}, {78, 0.5f}, {81, 1}, {78, 0.5f}, {81, 0.5f}, {86, 1},
                     {85, 0.5f}, {81, 0.5f}, {78, 1}, {76, 0.5f}, {78, 0.5f}, {74, 1}},
                    verse),
           Sections({{50, 1}, {50, 1}, {57, 1}, {57, 1}, {55, 1}, {55, 1}, {57, 1}, {54, 1}},
                    verse),
           true});
    default:
      return Track(
          "raceMusic3",
          {130,
           Sections({{64, 1}, {67, 0.5f}, {71, 0.5f}, {74, 1}, {71, 1}, {72, 0.5f}, {71, 0.5f},
                     {67, 1}, {66, 1}, {64, 1}},
                    verse),
           Sections({{40, 1}, {47, 1}, {40, 1}, {47, 1}, {48, 1}, {43, 1}, {47, 1}, {47, 1}},
                    verse),
           true});
  }
}

int SelectedRaceTrack() {
  return RaceTrackOf(PlayerPrefs::GetInt(kSelectedLevel));
}

// Music is made on a thread of its own ahead of need: the race track of the level on the way
// once the player heads for a race (the level screen asks for the stored level, the showroom
// for the chosen one), so the main menu opens without it and the race, long after, finds it
// ready; the menu loop, once a race let it go, as the next menu scene is built, so it is made
// while the scene is. (The first menu makes it on the main thread: a thread's fresh heap cost
// the process's start some 20 ms of page faults for no gain, as the menu waits for it.) A job
// keeps one clip: asking it for another drops the last, and a job still running is kept aside
// until it ends, since the last copy of an async future waits for its thread.
class MusicJob {
 public:
  using Make = AudioClip (*)(int which);
  explicit MusicJob(Make make) : make_(make) {}

  const std::shared_future<AudioClip>& For(int which) {
    std::erase_if(ending_, Ready);
    if (which_ != which || !clip_.valid()) {
      Drop();
      which_ = which;
      clip_ = std::async(std::launch::async, make_, which).share();
    }
    return clip_;
  }
  bool started() const { return clip_.valid(); }
  // The clip, when `which` is made and ready.
  AudioClip ReadyClip(int which) const {
    return which_ == which && clip_.valid() && Ready(clip_) ? clip_.get() : AudioClip();
  }
  void Drop() {
    if (clip_.valid() && !Ready(clip_)) ending_.push_back(std::move(clip_));
    clip_ = {};
    which_ = -1;
  }

 private:
  static bool Ready(const std::shared_future<AudioClip>& job) {
    return job.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }

  Make make_;
  int which_ = -1;
  std::shared_future<AudioClip> clip_;
  std::vector<std::shared_future<AudioClip>> ending_;
};

MusicJob g_raceMusic(MakeRaceTrack);
MusicJob g_menuMusic([](int) { return MakeMenuMusic(); });
bool g_menuMusicLetGo = false;  // a race let the menu loop go

}  // namespace

void FillSoundBank(SoundBase& bank) {
  static const Clips clips = MakeClips();
  bank.click = clips.click;
  bank.countdown = clips.countdown;
  bank.goNow = clips.goNow;
  bank.playerHitsObtacles = clips.playerHitsObtacles;
  bank.playerHitsOpponent = clips.playerHitsOpponent;
  bank.horn = clips.horn;
  bank.tickSound = clips.tickSound;
  bank.whooshSound = clips.whooshSound;
  bank.levelComplete = clips.levelComplete;
  bank.animateBadge = clips.animateBadge;
  bank.nitroLaunch = clips.nitroLaunch;
  bank.fuelNitroCollected = clips.fuelNitroCollected;
  bank.fuelLow = clips.fuelLow;
  bank.coinCollected = clips.coinCollected;
  bank.badgeHit = clips.badgeHit;
  bank.bestStar = clips.bestStar;
  bank.unlockLevel = clips.unlockLevel;
  bank.checkpoint = clips.checkpoint;
  if (AudioClip music = g_raceMusic.ReadyClip(SelectedRaceTrack())) bank.raceMusic = music;
}

void PrepareMenuMusic() {
  if (g_menuMusicLetGo) g_menuMusic.For(0);
}

void PrepareRaceMusic() {
  g_raceMusic.For(SelectedRaceTrack());
}

void FillMenuMusic(SoundBase& bank) {
  if (bank.menuMusic) return;
  bank.menuMusic = g_menuMusic.started() ? g_menuMusic.For(0).get() : MakeMenuMusic();
}

void FillRaceMusic(SoundBase& bank) {
  // The menu loop goes for the time of the race, made again as the menus come back.
  bank.menuMusic = {};
  g_menuMusic.Drop();
  g_menuMusicLetGo = true;
  const AudioClip& music = g_raceMusic.For(SelectedRaceTrack()).get();
  // The bank lets go of another level's track here, so only this race's stays made.
  if (!(bank.raceMusic == music)) bank.raceMusic = music;
}

engine::GameObject* SoundBankTemplate() {
  engine::GameObject* object = engine::GameObject::Create("SoundBase");
  object->AddComponent<engine::AudioSource>();
  FillSoundBank(*object->AddComponent<SoundBase>());
  return object;
}

engine::AudioClip CarEngineClip() {
  static const AudioClip clip = [] {
    // A four-stroke's note at 50 Hz: a saw for the exhaust pulses, a half-rate square for
    // the uneven firing of the cylinders, a soft second harmonic, and a rasp of noise that
    // pulses with every firing. The car plays it at a pitch of about 1 coasting to 4 flat
    // out, so it lies between 50 and 200 Hz, a low hum that never whines. Every part is
    // whole cycles of one second, and the start of the filters is blended away over whole
    // cycles of the lowest part, so the loop has no seam.
    constexpr float kFiring = 50.0f;
    Wave rasp = Noise(1.0f, 21, 0.5f);
    LowPass(rasp, 1400.0f);
    Wave pulse = LoopTone(Shape::Sine, kFiring, 1.0f, 0.5f);
    for (float& s : pulse) s = (s + 0.5f) * (s + 0.5f);  // 0..1, peaking once per firing
    Modulate(rasp, pulse);
    Wave hum = Mix({LoopTone(Shape::Saw, kFiring, 1.0f, 0.5f),
                    LoopTone(Shape::Square, kFiring / 2, 1.0f, 0.16f),
                    LoopTone(Shape::Sine, kFiring * 2, 1.0f, 0.16f), rasp});
    LowPass(hum, 900.0f);
    MakeLoop(hum, 4.0f / kFiring);
    return Clip("engine", hum, kEnginePeak);
  }();
  return clip;
}

engine::AudioClip SirenClip() {
  static const AudioClip clip = [] {
    // The wail of a police car: the pitch rises and falls between 650 and 1300 Hz once every
    // 2.4 s, in a soft triangle with a little edge. The glide ends where it began and holds
    // whole cycles, so the loop has no seam.
    constexpr float kLow = 650.0f, kHigh = 1300.0f, kSeconds = 2.4f;
    const auto wail = [](float t) {
      const float rise = 0.5f - 0.5f * static_cast<float>(std::cos(kTwoPi * t / kSeconds));
      return kLow + (kHigh - kLow) * rise;
    };
    Wave siren = Mix({LoopGlide(Shape::Triangle, wail, kSeconds, 0.7f),
                      LoopGlide(Shape::Square, wail, kSeconds, 0.08f)});
    // The square's edge, without the shrill overtones far above it.
    LowPass(siren, 3500.0f);
    MakeLoop(siren, 0.05f);
    return Clip("siren", siren, kSirenPeak);
  }();
  return clip;
}

engine::AudioClip BlastClip() {
  static const AudioClip clip = [] {
    Wave boom = Mix({Noise(1.1f, 7, 0.9f), Sweep(Shape::Sine, 80.0f, 28.0f, 1.1f, 0.9f)});
    LowPass(boom, 1600.0f, 150.0f);
    ApplyEnvelope(boom, {0.004f, 0.12f, 0.6f, 0.85f});
    return Clip("blast", boom, kHitPeak);
  }();
  return clip;
}

}  // namespace game
