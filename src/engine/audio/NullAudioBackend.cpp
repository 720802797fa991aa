/*
 * Simulates a mixer by giving each play an end time and comparing it with the engine's game time.
 * play() records the voice, its clip's count and a short history, while queries look the voice up
 * and judge it at that moment. Nothing is removed when a sound ends; a sweep during a later play()
 * does that.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace qb::engine {

template <>
std::shared_ptr<AudioBackend> Service<AudioBackend>::makeDefault() {
  return std::make_shared<NullAudioBackend>();
}

double NullAudioBackend::now() {
  // Without an engine time stands at 0, so a voice with a positive duration plays until stopped.
  Engine* e = Engine::currentOrNull();
  return e ? e->time().time : 0.0;
}

bool NullAudioBackend::load(const AudioClip&) { return true; }

bool NullAudioBackend::playing(const Voice& v) const {
  return !v.stopped && (v.loop || now() < v.end);
}

// Ended voices go once they outnumber the last sweep's survivors, so the table stays near the
// number of voices playing at once and each play costs constant time on average.
void NullAudioBackend::sweep() {
  std::erase_if(voices_, [this](const auto& kv) { return !playing(kv.second); });
  // With 100 survivors the next sweep waits for 200 voices; with 10 it waits for the minimum of
  // 64.
  sweepAt_ = std::max<size_t>(64, 2 * voices_.size());
}

VoiceId NullAudioBackend::play(const AudioClip& clip, float volume, bool loop) {
  if (voices_.size() >= sweepAt_) sweep();
  const VoiceId id = next_++;
  const double t = now();
  // A 2 second clip started at 10 ends at 12, and at exactly 12 it no longer plays.
  voices_[id] = {t + clip.duration, volume, loop};
  if (auto it = counts_.find(clip.name); it != counts_.end())
    ++it->second;
  else
    counts_.emplace(clip.name, 1);
  ++total_;
  if (recent_.size() == kRecentPlays) recent_.pop_front();
  recent_.push_back({id, clip.name, volume, loop, t});
  return id;
}

void NullAudioBackend::stop(VoiceId voice) {
  // Only marked, so its volume can still be read until a sweep removes it.
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.stopped = true;
}

void NullAudioBackend::setVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

bool NullAudioBackend::isPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && playing(it->second);
}

size_t NullAudioBackend::playCount(std::string_view clip) const {
  auto it = counts_.find(clip);
  return it == counts_.end() ? 0 : it->second;
}

size_t NullAudioBackend::playingCount() const {
  return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(),
                                           [this](auto& kv) { return playing(kv.second); }));
}

float NullAudioBackend::volumeOf(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? -1.0f : it->second.volume;
}

void NullAudioBackend::clear() {
  recent_.clear();
  counts_.clear();
  voices_.clear();
  // next_ is left alone, so ids from before the clear cannot match later voices.
  sweepAt_ = 64;
  total_ = 0;
}

}  // namespace qb::engine
