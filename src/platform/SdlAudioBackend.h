#pragma once
// The engine's AudioBackend on SDL's audio device and the game's own mixer (SoundMixer): every
// voice is a mixer channel, so one-shot effects overlap and a looping voice has its volume
// changed without stopping. When all channels are busy the longest-playing effect yields.
// Short clips are decoded once and kept as made (mono stays mono); long ones (the music: a
// minute would decode to megabytes) are streamed from their file, one at a time. Without an
// audio device the backend plays nothing and says so once in the log.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "platform/SoundMixer.h"

namespace qb::platform {

class SdlAudioBackend final : public engine::AudioBackend {
 public:
  static constexpr int kChannels = 24;
  static constexpr int kRate = 44100;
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
  const PcmClip* clip(const engine::AudioClip& clip);
  static bool streamed(const engine::AudioClip& clip);
  engine::VoiceId playStream(const engine::AudioClip& clip, float volume, bool loop);
  bool open_ = false;
  uint32_t device_ = 0;
  SoundMixer mixer_{kChannels};
  std::map<std::string, std::unique_ptr<PcmClip>> clips_;  // null: failed, reported once
  engine::VoiceId nextVoice_ = 1;
};

}  // namespace qb::platform
