#pragma once
// A sound as the library found it: its name, its file and how long it plays. Clips are shared
// read-only (std::shared_ptr<const AudioClip>); the backend decodes the file when it loads it.
#include <memory>
#include <string>

namespace qb::engine {

struct AudioClip {
  std::string name;
  std::string path;
  float duration = 0;  // seconds
  int sampleRate = 0;
  int channels = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace qb::engine
