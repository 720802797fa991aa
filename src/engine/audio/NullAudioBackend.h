#pragma once
// The headless mixer: plays nothing and remembers only what tests read, so a run of any length
// keeps a flat footprint: the voices still playing, a count per clip, and the last few plays.
// A voice counts as playing for its clip's duration in game time of the current engine (a
// looping voice until stopped), so code that waits for a sound to end behaves as with a real
// device.
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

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
  static constexpr size_t kRecentPlays = 64;

  bool load(const AudioClip& clip) override;
  VoiceId play(const AudioClip& clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  bool isPlaying(VoiceId voice) const override;

  // The last kRecentPlays plays, oldest first.
  const std::deque<Play>& played() const { return recent_; }
  size_t playCount(std::string_view clip) const;
  size_t totalPlays() const { return total_; }
  size_t playingCount() const;
  // The voice's current volume; -1 for an unknown voice or one that ended a while ago.
  float volumeOf(VoiceId voice) const;
  // Voices held, playing or ended since the last sweep (for footprint checks).
  size_t voicesHeld() const { return voices_.size(); }
  void clear();

 private:
  struct Voice {
    double end;
    float volume;
    bool loop;
    bool stopped = false;
  };
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  static double now();
  bool playing(const Voice& v) const;
  void sweep();

  std::deque<Play> recent_;
  std::unordered_map<std::string, size_t, StringHash, std::equal_to<>> counts_;
  std::unordered_map<VoiceId, Voice> voices_;
  size_t sweepAt_ = 64;
  size_t total_ = 0;
  VoiceId next_ = 1;
};

}  // namespace qb::engine
