// Procedural sound: tones, seeded noise, envelopes, sweeps, a low-pass filter, mixing and
// note sequences, rendered as mono float samples at kSampleRate and turned into clips, so the
// game ships its clicks, ticks, whooshes, horns, alarms, engine loops and music without
// recorded audio. Loops must not click where they wrap: build them from whole cycles
// (LoopTone), from notes that end at 0 (Melody), or blend the end into the start (MakeLoop).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::Synth {

inline constexpr int kSampleRate = 44100;
// Mono samples at kSampleRate, nominally -1..1.
using Wave = std::vector<float>;

enum class Shape { Sine, Square, Saw, Triangle };

// Every shape starts at phase 0 (sine, saw and triangle at value 0).
Wave Tone(Shape shape, float hz, float seconds, float amplitude = 1.0f);
// A tone of a whole number of cycles (hz nudged to fit), so it loops without a click.
Wave LoopTone(Shape shape, float hz, float seconds, float amplitude = 1.0f);
// Glides from fromHz to toHz, evenly in pitch, without a phase jump.
Wave Sweep(Shape shape, float fromHz, float toHz, float seconds, float amplitude = 1.0f);
// A tone whose frequency follows hz(t), t in seconds from the start, scaled a little so the
// whole wave holds a whole number of cycles: a siren's wail or a rising rev that loops
// without a click when hz(t) itself ends where it began.
Wave LoopGlide(Shape shape, const std::function<float(float t)>& hz, float seconds,
               float amplitude = 1.0f);
// White noise; the same seed gives the same samples everywhere.
Wave Noise(float seconds, std::uint32_t seed, float amplitude = 1.0f);
Wave Silence(float seconds);

struct Envelope {
  float attack = 0.01f;  // seconds from 0 to full
  float decay = 0.05f;   // seconds from full down to the sustain level
  float sustain = 0.7f;  // level held until the release
  float release = 0.1f;  // seconds from sustain to 0, ending with the wave
};
// Starts the wave at 0 and, with a release, ends it exactly at 0. Stages longer than the
// wave are shortened in proportion.
void ApplyEnvelope(Wave& wave, const Envelope& envelope);

// One-pole low-pass at cutoffHz; the two-frequency form moves the cutoff evenly in pitch
// from the start of the wave to its end (a whoosh opening up).
void LowPass(Wave& wave, float cutoffHz);
void LowPass(Wave& wave, float fromHz, float toHz);
void Gain(Wave& wave, float factor);
// Multiplies the wave sample by sample by by (a tremolo, a pulse, a gate); samples beyond
// the end of by are left as they are.
void Modulate(Wave& wave, const Wave& by);
// Scales the wave so its loudest sample is peak.
void Normalize(Wave& wave, float peak = 0.9f);

// Sum of the parts, as long as the longest.
Wave Mix(const std::vector<Wave>& parts);
Wave Concat(const std::vector<Wave>& parts);
// Blends the last `seconds` into the start so the wave loops without a click; the wave gets
// that much shorter. Periodic content blends without a dip when `seconds` is whole cycles.
void MakeLoop(Wave& wave, float seconds);

// Notes are MIDI keys: 60 middle C, 69 the A at 440 Hz; kRest is a silent note.
inline constexpr int kRest = -1;
struct Note {
  int key = kRest;
  float beats = 1.0f;
};
float KeyHz(int key);
// Renders one note of the given length.
using Instrument = std::function<Wave(float hz, float seconds)>;
// A tone of the shape under the envelope.
Instrument Patch(Shape shape, Envelope envelope, float amplitude = 0.5f);
// The notes one after another at bpm beats a minute, each exactly its beats long (sample
// exact, so parts of equal beats line up). Notes that end at 0 make a seamless loop.
Wave Melody(const std::vector<Note>& notes, float bpm, const Instrument& instrument);

// A mono float clip; samples beyond -1..1 are clipped.
AudioClip ToClip(std::string name, const Wave& wave);

// What the pieces make: "click", "whoosh", "horn", "alarm", and the loops "engine" and
// "music".
std::vector<AudioClip> DemoClips();

}  // namespace engine::Synth
