#pragma once
// The engine's AudioBackend over SDL_mixer: every voice is a mixer channel, so one-shot effects
// overlap and a looping voice has its volume changed without stopping. When all channels are
// busy the longest-playing effect yields. Short clips are decoded once and kept; long ones
// (the music: a minute decodes to ten megabytes) are streamed from their file, one at a time.
// Without an audio device the backend plays nothing and says so once in the log.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace qb::platform {

class SdlAudioBackend final : public engine::AudioBackend {
 public:
  static constexpr int kChannels = 24;
  // Clip files larger than this are streamed rather than decoded into memory.
  static constexpr long kStreamBytes = 1 << 20;

  SdlAudioBackend();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  bool available() const { return open_; }
  int voicesPlaying() const;

  bool load(const engine::AudioClip& clip) override;
  engine::VoiceId play(const engine::AudioClip& clip, float volume, bool loop) override;
  void stop(engine::VoiceId voice) override;
  void setVolume(engine::VoiceId voice, float volume) override;
  bool isPlaying(engine::VoiceId voice) const override;

 private:
  Mix_Chunk* chunk(const engine::AudioClip& clip);
  static bool streamed(const engine::AudioClip& clip);
  engine::VoiceId playStream(const engine::AudioClip& clip, float volume, bool loop);
  // The channel a voice plays on, or -1 once it has finished or been replaced.
  int channelOf(engine::VoiceId voice) const;
  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;
  Mix_Music* music_ = nullptr;
  std::string musicPath_;
  engine::VoiceId musicVoice_ = 0;
  std::vector<engine::VoiceId> channelVoice_;
  std::vector<Mix_Chunk*> channelChunk_;
  std::vector<bool> channelLoops_;
  engine::VoiceId nextVoice_ = 1;
};

}  // namespace qb::platform
