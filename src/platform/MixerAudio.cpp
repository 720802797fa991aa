/*
 * Plays one-shot effects on mixer channels and one looping music stream through SDL_mixer. The
 * constructor sets open_ only once the device is open, and the playback calls test it, so after a
 * failed start they do nothing and report false or zero. Effects come from a cache by path that
 * lives until the destructor, while music is held one file at a time.
 */
#include "platform/MixerAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace qb::platform {
namespace {
int mixVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

MixerAudio::MixerAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::info(std::string("audio: no audio device, playing silently: ") + SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine::Log::info(std::string("audio: cannot open the device, playing silently: ") +
                      Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

MixerAudio::~MixerAudio() {
  if (!open_) return;
  // Playback halts before the clips and music are freed, and the device closes last. Cached
  // failures are null and are skipped.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [p, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunk(const std::string& path) {
  auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(path.c_str());
  if (!c) engine::Log::error("audio: cannot load " + path + ": " + Mix_GetError());
  chunks_[path] = c;  // a failed load is remembered, so it is reported once
  return c;
}

bool MixerAudio::playOneShot(const std::string& path, float volume) {
  if (!open_) return false;
  Mix_Chunk* c = chunk(path);
  if (!c) return false;
  int ch = Mix_PlayChannel(-1, c, 0);
  if (ch < 0) {
    // Every channel busy: take the one that has played longest.
    const int oldest = Mix_GroupOldest(-1);
    if (oldest >= 0) {
      Mix_HaltChannel(oldest);
      ch = Mix_PlayChannel(oldest, c, 0);
    }
  }
  if (ch < 0) return false;
  // A channel keeps the volume of its previous effect, so it is set for each play, once the
  // channel is known.
  Mix_Volume(ch, mixVolume(volume));
  return true;
}

bool MixerAudio::playMusic(const std::string& path, float volume) {
  if (!open_) return false;
  // The old music goes before the new file loads, so a failed load leaves silence and a null
  // music_.
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = Mix_LoadMUS(path.c_str());
  if (!music_) {
    engine::Log::error("audio: cannot load music " + path + ": " + Mix_GetError());
    return false;
  }
  setMusicVolume(volume);
  return Mix_PlayMusic(music_, -1) == 0;
}

void MixerAudio::stopMusic() {
  if (open_) Mix_HaltMusic();
}

void MixerAudio::setMusicVolume(float volume) {
  // Kept even without a device, so musicVolume() still reports the clamped value.
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (open_) Mix_VolumeMusic(mixVolume(musicVolume_));
}

bool MixerAudio::musicPlaying() const { return open_ && Mix_PlayingMusic() != 0; }

int MixerAudio::effectsPlaying() const { return open_ ? Mix_Playing(-1) : 0; }

}  // namespace qb::platform
