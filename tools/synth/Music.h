#pragma once
// The two music loops, each made of sections so it never goes round one short pattern, and
// seamless at the loop point.
#include "SynthCore.h"

namespace qb::synth {

// The city: calm, 96 beats a minute, C major, 24 bars (a minute).
Buffer music();
// Fights: driving, 120 beats a minute, A minor, 32 bars (64 seconds).
Buffer fightMusic();

}  // namespace qb::synth
