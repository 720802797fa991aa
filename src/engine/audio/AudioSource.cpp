/*
 * Drives one main voice and a list of one-shots through the current backend, holding only their
 * ids. Each one-shot keeps its own scale, so a change of source volume can be reapplied to it. The
 * last applied volume is stored, which lets update() notice direct writes to the field.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace qb::engine {

void AudioSource::play() {
  AudioBackend& b = Service<AudioBackend>::get();
  if (voices_.main) b.stop(voices_.main);
  // Cleared before the clip is checked, so a missing or unloadable clip leaves the source without
  // a main voice.
  voices_.main = 0;
  if (!clip || !b.load(*clip)) return;
  voices_.main = b.play(*clip, volume, loop);
  voices_.applied = volume;
}

void AudioSource::stop() {
  AudioBackend& b = Service<AudioBackend>::get();
  if (voices_.main) b.stop(voices_.main);
  for (auto& v : voices_.oneShots) b.stop(v.id);
  voices_.main = 0;
  voices_.oneShots.clear();
}

bool AudioSource::isPlaying() const {
  const AudioBackend& b = Service<AudioBackend>::get();
  if (voices_.main && b.isPlaying(voices_.main)) return true;
  return std::any_of(voices_.oneShots.begin(), voices_.oneShots.end(),
                     [&](const Voice& v) { return b.isPlaying(v.id); });
}

void AudioSource::playOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  AudioBackend& b = Service<AudioBackend>::get();
  if (!oneShot || !b.load(*oneShot)) return;
  // Finished one-shots are dropped before each new one, which keeps the list from growing with
  // every play.
  std::erase_if(voices_.oneShots, [&](const Voice& v) { return !b.isPlaying(v.id); });
  if (VoiceId id = b.play(*oneShot, volume * volumeScale, false))
    voices_.oneShots.push_back({id, volumeScale});
}

void AudioSource::setVolume(float v) {
  volume = v;
  applyVolume();
}

void AudioSource::applyVolume() {
  AudioBackend& b = Service<AudioBackend>::get();
  if (voices_.main) b.setVolume(voices_.main, volume);
  for (auto& v : voices_.oneShots) b.setVolume(v.id, volume * v.scale);
  voices_.applied = volume;
}

void AudioSource::onEnable() {
  // Runs on every enable, so re-enabling the source starts the clip again.
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::update() {
  if (volume != voices_.applied) applyVolume();
}

}  // namespace qb::engine
