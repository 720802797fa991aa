#pragma once
// The headless mixer: plays nothing, remembers everything. A voice counts as playing for its
// clip's duration in game time of the current engine (a looping voice until stopped), so code
// that waits for a sound to end behaves as with a real device. Tests read played().
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace qb::engine {

class NullAudioBackend : public AudioBackend {
 public:
  struct Play {
    VoiceId voice;
    std::string clip;
    float volume;
    bool loop;
    double startTime;
  };

  bool load(const AudioClip& clip) override;
  VoiceId play(const AudioClip& clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  bool isPlaying(VoiceId voice) const override;

  const std::vector<Play>& played() const { return played_; }
  size_t playCount(std::string_view clip) const;
  size_t playingCount() const;
  // The voice's current volume; -1 for an unknown voice.
  float volumeOf(VoiceId voice) const;
  void clear();

 private:
  struct Voice {
    double end;
    float volume;
    bool loop;
    bool stopped = false;
  };
  static double now();
  std::vector<Play> played_;
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace qb::engine
