/*
 * Keeps one mixer in a function-local static made on first use, so backend() has an object to
 * return even before any setup. Installing another destroys the old one, ending references to it.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/NullAudioBackend.h"

namespace qb::engine {
namespace {
std::unique_ptr<AudioBackend>& slot() {
  static std::unique_ptr<AudioBackend> b = std::make_unique<NullAudioBackend>();
  return b;
}
}  // namespace

AudioBackend& Audio::backend() { return *slot(); }

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
  slot() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

NullAudioBackend& Audio::useNullBackend() {
  auto b = std::make_unique<NullAudioBackend>();
  NullAudioBackend& ref = *b;
  slot() = std::move(b);
  return ref;
}

}  // namespace qb::engine
