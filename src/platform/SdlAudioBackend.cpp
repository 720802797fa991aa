/*
 * Plays clips through SDL_mixer and hands out a voice id for each successful start, 0 meaning that
 * nothing was started. Long or .ogg clips go to the single music stream; the rest are decoded
 * once, cached by path and played on a fixed pool of channels. Ids from one counter serve both, so
 * stop(), setVolume() and isPlaying() first compare with the music voice and then search the
 * channels. If the device did not open, loading and playing report failure and the other calls do
 * nothing.
 */
#include "platform/SdlAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace qb::platform {
namespace {
// Volumes outside 0..1 are clamped; 0.5 becomes 64 of SDL_mixer's 128.
int mixVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudioBackend::SdlAudioBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::info(std::string("audio: no audio device, playing silently: ") + SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine::Log::info(std::string("audio: cannot open the device, playing silently: ") +
                      Mix_GetError());
    // Undone here because the destructor returns early when open_ is false.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  channelVoice_.assign(kChannels, 0);
  channelChunk_.assign(kChannels, nullptr);
  channelLoops_.assign(kChannels, false);
  open_ = true;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [p, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::chunk(const engine::AudioClip& clip) {
  auto it = chunks_.find(clip.path);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(clip.path.c_str());
  if (!c) engine::Log::error("audio: cannot load " + clip.path + ": " + Mix_GetError());
  chunks_[clip.path] = c;  // a failed load is remembered, so it is reported once
  return c;
}

bool SdlAudioBackend::streamed(const engine::AudioClip& clip) {
  // Compressed clips (the music) stream: decoded whole they would take ten times their size.
  if (std::filesystem::path(clip.path).extension() == ".ogg") return true;
  std::error_code ec;
  const auto size = std::filesystem::file_size(clip.path, ec);
  // If the size cannot be read the clip is not streamed, so chunk() tries it and reports a failed
  // load.
  return !ec && size > static_cast<uintmax_t>(kStreamBytes);
}

bool SdlAudioBackend::load(const engine::AudioClip& clip) {
  if (!open_) return false;
  if (streamed(clip)) return true;  // opened when it plays
  return chunk(clip) != nullptr;
}

engine::VoiceId SdlAudioBackend::playStream(const engine::AudioClip& clip, float volume,
                                            bool loop) {
  // A file that is already open is reused and just starts over. After a failed open music_ is
  // null, so the next call tries again.
  if (!music_ || musicPath_ != clip.path) {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = Mix_LoadMUS(clip.path.c_str());
    musicPath_ = clip.path;
    if (!music_) {
      engine::Log::error("audio: cannot open " + clip.path + ": " + Mix_GetError());
      return 0;
    }
  }
  // One stream plays at a time: a new one takes over from the last.
  if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) return 0;
  Mix_VolumeMusic(mixVolume(volume));
  musicVoice_ = nextVoice_++;
  return musicVoice_;
}

engine::VoiceId SdlAudioBackend::play(const engine::AudioClip& clip, float volume, bool loop) {
  if (!open_) return 0;
  if (streamed(clip)) return playStream(clip, volume, loop);
  Mix_Chunk* c = chunk(clip);
  if (!c) return 0;
  // Here 0 means no repeats, so one play; Mix_PlayMusic above takes 1 for the same.
  int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (ch < 0) {
    // Every channel busy: the longest-playing effect yields (never a looping voice). Voice
    // ids grow with time, so the smallest one is the oldest.
    int victim = -1;
    for (int i = 0; i < kChannels; ++i) {
      const auto k = static_cast<size_t>(i);
      if (channelLoops_[k]) continue;
      if (victim < 0 || channelVoice_[k] < channelVoice_[static_cast<size_t>(victim)]) victim = i;
    }
    // If every channel loops there is no victim, ch stays negative and the caller gets 0.
    if (victim >= 0) {
      Mix_HaltChannel(victim);
      ch = Mix_PlayChannel(victim, c, loop ? -1 : 0);
    }
  }
  if (ch < 0 || ch >= kChannels) return 0;
  // A channel keeps the volume of its last effect, so it is set again on each play.
  Mix_Volume(ch, mixVolume(volume));
  const engine::VoiceId id = nextVoice_++;
  channelVoice_[static_cast<size_t>(ch)] = id;
  channelChunk_[static_cast<size_t>(ch)] = c;
  channelLoops_[static_cast<size_t>(ch)] = loop;
  return id;
}

int SdlAudioBackend::channelOf(engine::VoiceId voice) const {
  // Stopped and unused channels hold 0, so a search for voice 0 would match one of them.
  if (!open_ || voice == 0) return -1;
  for (int ch = 0; ch < kChannels; ++ch)
    if (channelVoice_[static_cast<size_t>(ch)] == voice) return ch;
  return -1;
}

void SdlAudioBackend::stop(engine::VoiceId voice) {
  if (open_ && voice != 0 && voice == musicVoice_) {
    Mix_HaltMusic();
    musicVoice_ = 0;
    return;
  }
  const int ch = channelOf(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  channelVoice_[static_cast<size_t>(ch)] = 0;
  channelLoops_[static_cast<size_t>(ch)] = false;
}

void SdlAudioBackend::setVolume(engine::VoiceId voice, float volume) {
  if (open_ && voice != 0 && voice == musicVoice_) {
    Mix_VolumeMusic(mixVolume(volume));
    return;
  }
  const int ch = channelOf(voice);
  if (ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

bool SdlAudioBackend::isPlaying(engine::VoiceId voice) const {
  if (open_ && voice != 0 && voice == musicVoice_) return Mix_PlayingMusic() != 0;
  const int ch = channelOf(voice);
  // A finished effect's id stays in channelVoice_ until the channel is reused or stopped, so
  // finding the id does not prove it still sounds; the mixer is asked too.
  return ch >= 0 && Mix_Playing(ch) && Mix_GetChunk(ch) == channelChunk_[static_cast<size_t>(ch)];
}

int SdlAudioBackend::voicesPlaying() const {
  // The -1 counts the busy channels over the whole pool; the music stream adds at most one.
  return open_ ? Mix_Playing(-1) + (Mix_PlayingMusic() ? 1 : 0) : 0;
}

}  // namespace qb::platform
