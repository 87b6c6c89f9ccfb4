// The game's own sounds, synthesized at start: interface clicks and ticks, race effects,
// alarms, chimes, the menu loop and the race music loops, and the sounds the cars carry.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"

namespace game {

class SoundBase;

// Gives every clip slot of the bank its sound. The clips are made once per run and shared;
// the race music is made apart (PrepareRaceMusic), and a bank filled before it is ready gets
// it from FillRaceMusic.
void FillSoundBank(SoundBase& bank);
// Starts making the race music of the stored level ("selectedLevel") on a thread of its own,
// unless that track is already made or being made. Only one track is kept: asking for another
// level's lets the last one go.
void PrepareRaceMusic();
// Gives the bank the race music of the stored level, waiting for it to be made.
void FillRaceMusic(SoundBase& bank);

// The sound bank object: a SoundBase with its audio source.
engine::GameObject* SoundBankTemplate();

// The engine hum loop and the two-tone siren loop of the player's car, made once per run.
engine::AudioClip CarEngineClip();
engine::AudioClip SirenClip();
// The explosion of a wrecked car landing, made once per run.
engine::AudioClip BlastClip();

}  // namespace game
