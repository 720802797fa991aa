#pragma once
// SDL_mixer playback: overlapping one-shot effects on a pool of channels and one music
// stream whose volume changes without stopping it. Clips are .wav files loaded on first use
// and kept. Without an audio device every call is a quiet no-op (logged once at open).
#include <map>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace qb::platform {

class MixerAudio {
 public:
  static constexpr int kChannels = 24;

  MixerAudio();
  ~MixerAudio();
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  bool available() const { return open_; }
  // Plays the clip file once, on a free channel (the oldest effect yields when all are busy).
  bool playOneShot(const std::string& path, float volume);
  // Starts the music file, looping; replaces any music playing.
  bool playMusic(const std::string& path, float volume);
  void stopMusic();
  void setMusicVolume(float volume);
  float musicVolume() const { return musicVolume_; }
  bool musicPlaying() const;
  // Effects sounding right now.
  int effectsPlaying() const;

 private:
  Mix_Chunk* chunk(const std::string& path);
  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;
  Mix_Music* music_ = nullptr;
  float musicVolume_ = 1.0f;
};

}  // namespace qb::platform
