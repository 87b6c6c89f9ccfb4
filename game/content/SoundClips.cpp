#include "game/content/SoundClips.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "game/state/SoundBase.h"

namespace game {

using namespace engine;

namespace {

using namespace engine::Synth;

Wave Enveloped(Wave w, float attack, float decay, float sustain, float release) {
  ApplyEnvelope(w, {attack, decay, sustain, release});
  return w;
}

Wave Beep(float hz, float seconds, Shape shape = Shape::Sine, float amplitude = 0.6f) {
  return Enveloped(Tone(shape, hz, seconds, amplitude), 0.005f, 0.03f, 0.6f, seconds * 0.4f);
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

AudioClip Clip(const char* name, Wave w, float peak = 0.8f) {
  Normalize(w, peak);
  return ToClip(name, w);
}

// A looping race or menu track: lead, bass and a hi-hat, all of whole-beat notes.
AudioClip Track(const char* name, float bpm, const std::vector<Note>& lead,
                const std::vector<Note>& bass, bool hats, float peak) {
  const Instrument leadPatch = Patch(Shape::Square, {0.01f, 0.08f, 0.5f, 0.08f}, 0.25f);
  const Instrument bassPatch = Patch(Shape::Saw, {0.01f, 0.1f, 0.6f, 0.05f}, 0.35f);
  std::vector<Wave> parts{Melody(lead, bpm, leadPatch), Melody(bass, bpm, bassPatch)};
  LowPass(parts[1], 900.0f);
  if (hats) {
    const Instrument hat = [](float, float seconds) {
      Wave w = Noise(seconds, 7, 0.15f);
      ApplyEnvelope(w, {0.001f, 0.03f, 0.0f, 0.0f});
      return w;
    };
    std::vector<Note> ticks;
    float beats = 0;
    for (const Note& n : lead) beats += n.beats;
    for (int i = 0; i < static_cast<int>(beats * 2); ++i) ticks.push_back({60, 0.5f});
    parts.push_back(Melody(ticks, bpm, hat));
  }
  return Clip(name, Mix(parts), peak);
}

std::vector<Note> Repeat(const std::vector<Note>& bar, int times) {
  std::vector<Note> out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), bar.begin(), bar.end());
  return out;
}

struct Clips {
  AudioClip click, countdown, goNow, playerHitsObtacles, playerHitsOpponent, horn, tickSound,
      whooshSound, levelComplete, animateBadge, nitroLaunch, fuelNitroCollected, fuelLow,
      coinCollected, badgeHit, bestStar, unlockLevel, checkpoint, menuMusic;
  std::vector<AudioClip> gameplayMusics;
};

Clips MakeClips() {
  Clips c;
  c.click = Clip("click", Mix({Beep(1800, 0.035f), NoiseBurst(0.02f, 1, 4000, 2000, 0.3f)}), 0.5f);
  c.countdown = Clip("countdown", Beep(660, 0.22f, Shape::Triangle), 0.7f);
  c.goNow = Clip("goNow", Mix({Beep(880, 0.55f, Shape::Triangle), Beep(1320, 0.55f)}), 0.8f);
  c.playerHitsObtacles =
      Clip("playerHitsObtacles",
           Mix({NoiseBurst(0.35f, 2, 2500, 300, 0.8f),
                Enveloped(Sweep(Shape::Sine, 140, 40, 0.3f, 0.9f), 0.002f, 0.05f, 0.6f, 0.2f)}));
  c.playerHitsOpponent = Clip("playerHitsOpponent", Mix({NoiseBurst(0.2f, 3, 5000, 800, 0.6f),
                                                         Beep(210, 0.2f, Shape::Square, 0.4f),
                                                         Beep(317, 0.16f, Shape::Square, 0.3f)}));
  {
    Wave horn = Mix({Tone(Shape::Saw, 392, 0.45f, 0.4f), Tone(Shape::Saw, 494, 0.45f, 0.4f)});
    LowPass(horn, 1800);
    ApplyEnvelope(horn, {0.02f, 0.05f, 0.9f, 0.08f});
    c.horn = Clip("horn", horn, 0.7f);
  }
  c.tickSound = Clip("tickSound", Beep(2500, 0.025f), 0.4f);
  c.whooshSound = Clip("whooshSound", NoiseBurst(0.45f, 4, 300, 3500, 0.8f), 0.6f);
  c.levelComplete =
      Clip("levelComplete", Notes({523.3f, 659.3f, 784.0f, 1046.5f}, 0.14f, Shape::Triangle), 0.8f);
  c.animateBadge =
      Clip("animateBadge",
           Enveloped(Sweep(Shape::Triangle, 400, 1300, 0.25f), 0.01f, 0.05f, 0.7f, 0.1f), 0.6f);
  c.nitroLaunch =
      Clip("nitroLaunch",
           Mix({NoiseBurst(0.7f, 5, 400, 4000, 0.7f),
                Enveloped(Sweep(Shape::Saw, 180, 720, 0.6f, 0.3f), 0.02f, 0.1f, 0.6f, 0.3f)}));
  c.fuelNitroCollected = Clip("fuelNitroCollected", Notes({700, 1050}, 0.1f, Shape::Sine), 0.6f);
  c.fuelLow =
      Clip("fuelLow", Notes({880, 660, 880, 660, 880, 660}, 0.15f, Shape::Square, 0.4f), 0.6f);
  c.coinCollected =
      Clip("coinCollected",
           Concat({Beep(988, 0.06f, Shape::Square, 0.3f), Beep(1319, 0.14f, Shape::Square, 0.3f)}),
           0.5f);
  c.badgeHit = Clip("badgeHit",
                    Mix({Enveloped(Sweep(Shape::Sine, 160, 60, 0.16f), 0.002f, 0.03f, 0.5f, 0.1f),
                         NoiseBurst(0.08f, 6, 3000, 600, 0.4f)}));
  c.bestStar =
      Clip("bestStar", Mix({Beep(1568, 0.3f), Beep(2093, 0.3f, Shape::Triangle, 0.4f)}), 0.6f);
  c.unlockLevel =
      Clip("unlockLevel", Notes({392, 523.3f, 659.3f, 784, 1046.5f}, 0.1f, Shape::Triangle), 0.8f);
  {
    Wave bell =
        Mix({Enveloped(Tone(Shape::Sine, 1046.5f, 0.7f), 0.003f, 0.1f, 0.4f, 0.5f),
             Enveloped(Tone(Shape::Triangle, 1568, 0.7f, 0.5f), 0.003f, 0.15f, 0.3f, 0.5f)});
    c.checkpoint = Clip("checkpoint", bell, 0.7f);
  }

  // Music: whole bars of whole-beat notes, so every loop wraps cleanly.
  const int R = kRest;
  c.menuMusic = Track("menuMusic", 100,
                      Repeat({{72, 1},
                              {76, 1},
                              {79, 1},
                              {76, 1},
                              {74, 1},
                              {77, 1},
                              {81, 1},
                              {77, 1},
                              {72, 1},
                              {76, 1},
                              {79, 1},
                              {84, 1},
                              {83, 2},
                              {79, 1},
                              {R, 1}},
                             2),
                      Repeat({{48, 2}, {55, 2}, {50, 2}, {53, 2}, {48, 2}, {52, 2}, {55, 4}}, 2),
                      false, 0.5f);
  c.gameplayMusics.push_back(
      Track("raceMusic1", 140,
            Repeat({{69, 0.5f},
                    {72, 0.5f},
                    {76, 0.5f},
                    {72, 0.5f},
                    {74, 0.5f},
                    {77, 0.5f},
                    {81, 1},
                    {79, 0.5f},
                    {76, 0.5f},
                    {72, 0.5f},
                    {76, 0.5f},
                    {74, 1},
                    {71, 1}},
                   4),
            Repeat({{45, 1}, {45, 1}, {53, 1}, {53, 1}, {48, 1}, {48, 1}, {55, 1}, {52, 1}}, 4),
            true, 0.55f));
  c.gameplayMusics.push_back(
      Track("raceMusic2", 150,
            Repeat({{74, 0.5f},
                    {78, 0.5f},
                    {81, 1},
                    {78, 0.5f},
                    {81, 0.5f},
                    {86, 1},
                    {85, 0.5f},
                    {81, 0.5f},
                    {78, 1},
                    {76, 0.5f},
                    {78, 0.5f},
                    {74, 1}},
                   4),
            Repeat({{50, 1}, {50, 1}, {57, 1}, {57, 1}, {55, 1}, {55, 1}, {57, 1}, {54, 1}}, 4),
            true, 0.55f));
  c.gameplayMusics.push_back(
      Track("raceMusic3", 130,
            Repeat({{64, 1},
                    {67, 0.5f},
                    {71, 0.5f},
                    {74, 1},
                    {71, 1},
                    {72, 0.5f},
                    {71, 0.5f},
                    {67, 1},
                    {66, 1},
                    {64, 1}},
                   4),
            Repeat({{40, 1}, {47, 1}, {40, 1}, {47, 1}, {48, 1}, {43, 1}, {47, 1}, {47, 1}}, 4),
            true, 0.55f));
  return c;
}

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
  bank.menuMusic = clips.menuMusic;
  bank.gameplayMusics = clips.gameplayMusics;
}

engine::GameObject* SoundBankTemplate() {
  engine::GameObject* object = engine::GameObject::Create("SoundBase");
  object->AddComponent<engine::AudioSource>();
  FillSoundBank(*object->AddComponent<SoundBase>());
  return object;
}

engine::AudioClip CarEngineClip() {
  static const AudioClip clip = [] {
    // A 40 Hz hum with a sub-octave for the uneven firing; every part is whole cycles of
    // one second, and the low-pass's start is blended away over whole cycles of the lowest
    // part, so the loop has no seam. The car's pitch (2 to 4 and more) revs it.
    Wave hum = Mix(
        {LoopTone(Shape::Saw, 40.0f, 1.0f, 0.5f), LoopTone(Shape::Square, 20.0f, 1.0f, 0.22f),
         LoopTone(Shape::Saw, 80.0f, 1.0f, 0.18f), LoopTone(Shape::Triangle, 120.0f, 1.0f, 0.12f)});
    LowPass(hum, 1100.0f);
    MakeLoop(hum, 2.0f / 20.0f);
    return Clip("engine", hum, 0.8f);
  }();
  return clip;
}

engine::AudioClip SirenClip() {
  static const AudioClip clip = [] {
    // Two tones, each whole cycles starting and ending at phase 0, so they join each other
    // and the loop without a click.
    const auto tone = [](float hz) {
      return Mix(
          {LoopTone(Shape::Triangle, hz, 0.55f, 0.6f), LoopTone(Shape::Square, hz, 0.55f, 0.12f)});
    };
    return Clip("siren", Concat({tone(950.0f), tone(710.0f)}), 0.7f);
  }();
  return clip;
}

engine::AudioClip BlastClip() {
  static const AudioClip clip = [] {
    Wave boom = Mix({Noise(0.9f, 7, 0.9f), Sweep(Shape::Sine, 90.0f, 30.0f, 0.9f, 0.8f)});
    LowPass(boom, 1400.0f, 200.0f);
    ApplyEnvelope(boom, {0.005f, 0.1f, 0.6f, 0.7f});
    return Clip("blast", boom, 0.9f);
  }();
  return clip;
}

}  // namespace game
