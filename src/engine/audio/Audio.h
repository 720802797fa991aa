#pragma once
// The process's audio backend. Until a platform installs a real mixer it is a NullAudioBackend.
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace qb::engine {

class NullAudioBackend;

class Audio {
 public:
  static AudioBackend& backend();
  static void setBackend(std::unique_ptr<AudioBackend> backend);
  // Installs a fresh recording backend and returns it (tests, headless runs).
  static NullAudioBackend& useNullBackend();
};

}  // namespace qb::engine
