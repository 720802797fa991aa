#pragma once
// What the engine needs from a mixer. A voice is one playing instance of a clip; ids are never
// reused, and an id the backend does not know (finished, stopped, from an earlier backend) is
// simply not playing. All calls come from the game thread. The process's mixer is
// Service<AudioBackend>: a NullAudioBackend until a platform installs a real one.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Service.h"

namespace qb::engine {

using VoiceId = uint64_t;  // 0: no voice

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Makes a clip ready to play (decode, cache); false if it cannot be played.
  virtual bool load(const AudioClip& clip) = 0;
  // Starts the clip on a free voice; 0 if none could be started.
  virtual VoiceId play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void setVolume(VoiceId voice, float volume) = 0;
  virtual bool isPlaying(VoiceId voice) const = 0;
};

template <>
std::shared_ptr<AudioBackend> Service<AudioBackend>::makeDefault();

}  // namespace qb::engine
