#pragma once
// A sound emitter on an object, over Service<AudioBackend>. play() plays `clip` on the source's own
// voice (replacing what it played before); playOneShot() adds an independent voice, so quick
// repeats overlap. stop() silences both. The source's volume applies to all its voices:
// setVolume() at once, a write to `volume` at the next update(). Disabling the source (or its
// object) stops it; copies made by instantiate start silent.
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace qb::engine {

class AudioSource : public ComponentOf<AudioSource> {
 public:
  AudioClipPtr clip;
  float volume = 1.0f;
  bool loop = false;
  bool playOnAwake = false;

  void play();
  void stop();
  // The source's own voice or any of its one-shots.
  bool isPlaying() const;
  void playOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
  void setVolume(float v);

  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  struct Voice {
    VoiceId id;
    float scale;
  };
  // Playing voices belong to this source alone, never to its copies.
  struct Voices {
    Voices() = default;
    Voices(const Voices&) {}
    Voices& operator=(const Voices&) { return *this; }
    VoiceId main = 0;
    std::vector<Voice> oneShots;
    float applied = 1.0f;
  };
  void applyVolume();
  Voices voices_;
};

}  // namespace qb::engine
