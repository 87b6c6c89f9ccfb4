// The game's own sounds, synthesized at start: interface clicks and ticks, race effects,
// alarms, chimes, the menu loop and the race music loops.
#pragma once

#include "engine/core/GameObject.h"

namespace game {

class SoundBase;

// Gives every clip slot of the bank its sound. The clips are made once per run and shared.
void FillSoundBank(SoundBase& bank);

// The sound bank object: a SoundBase with its audio source.
engine::GameObject* SoundBankTemplate();

}  // namespace game
