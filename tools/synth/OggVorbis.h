#pragma once
// The music loops as Ogg Vorbis: a tenth of the WAV's size, which the game's SDL_mixer decodes
// on the desktop and in the browser alike.
#include <filesystem>

#include "SynthCore.h"

namespace qb::synth {

// Writes a mono 44.1 kHz buffer (samples in [-1, 1]) at Vorbis quality `quality` (-0.1..1).
bool writeOggVorbis(const std::filesystem::path& path, const Buffer& b, float quality);

}  // namespace qb::synth
