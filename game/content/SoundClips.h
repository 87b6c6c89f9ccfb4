// The game's own sounds, synthesized at start: interface clicks and ticks, race effects,
// alarms, chimes, the menu loop and the race music loops, and the sounds the cars carry.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"

namespace game {

class SoundBase;

// Gives every clip slot of the bank its sound but the menu loop. The clips are made once per
// run and shared; the music is made apart (PrepareMenuMusic, PrepareRaceMusic) and only while
// it can be heard: a bank gets the menu loop from
// FillMenuMusic, and the race music from FillRaceMusic when this call finds it not ready yet.
void FillSoundBank(SoundBase& bank);
// Starts making the race music of the stored level ("selectedLevel") on a thread of its own,
// unless that track is already made or being made. Only one track is kept: asking for another
// level's lets the last one go.
void PrepareRaceMusic();
// Starts making the menu loop on a thread of its own once a race let it go, unless it is made
// or being made (the menus' first loop is made by FillMenuMusic itself).
void PrepareMenuMusic();
// Gives the bank the menu loop if it has none, waiting for it to be made (again after a race
// let it go).
void FillMenuMusic(SoundBase& bank);
// Gives the bank the race music of the stored level, waiting for it to be made, and lets the
// menu loop go for the time of the race.
void FillRaceMusic(SoundBase& bank);

// The sound bank object: a SoundBase with its audio source.
engine::GameObject* SoundBankTemplate();

// The engine hum loop and the two-tone siren loop of the player's car, made once per run.
engine::AudioClip CarEngineClip();
engine::AudioClip SirenClip();
// The explosion of a wrecked car landing, made once per run.
engine::AudioClip BlastClip();

}  // namespace game
