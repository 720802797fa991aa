#include "engine/audio/NullAudioBackend.h"

#include "engine/core/Engine.h"

namespace qb::engine {

template <>
std::shared_ptr<AudioBackend> Service<AudioBackend>::makeDefault() {
  return std::make_shared<NullAudioBackend>();
}

double NullAudioBackend::now() {
  Engine* e = Engine::currentOrNull();
  return e ? e->time().time : 0.0;
}

bool NullAudioBackend::load(const AudioClip&) { return true; }

VoiceId NullAudioBackend::play(const AudioClip& clip, float volume, bool loop) {
  const VoiceId id = next_++;
  const double t = now();
  voices_[id] = {t + clip.duration, volume, loop};
  played_.push_back({id, clip.name, volume, loop, t});
  return id;
}

void NullAudioBackend::stop(VoiceId voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.stopped = true;
}

void NullAudioBackend::setVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

bool NullAudioBackend::isPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.stopped) return false;
  return it->second.loop || now() < it->second.end;
}

size_t NullAudioBackend::playCount(std::string_view clip) const {
  size_t n = 0;
  for (auto& p : played_) n += p.clip == clip;
  return n;
}

size_t NullAudioBackend::playingCount() const {
  size_t n = 0;
  for (auto& [id, v] : voices_) n += isPlaying(id);
  return n;
}

float NullAudioBackend::volumeOf(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? -1.0f : it->second.volume;
}

void NullAudioBackend::clear() {
  played_.clear();
  voices_.clear();
}

}  // namespace qb::engine
