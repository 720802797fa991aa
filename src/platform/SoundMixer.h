#pragma once
// The game's own mixer: voices of 16-bit clips at the device's rate, mono or stereo, summed
// into the stereo buffer the audio device asks for, plus one stream (the music) read from its
// file as it plays. Clips stay in the channel count they were made in, so a mono effect costs
// half of what a stereo copy would. Nothing here touches a device or a thread: the owner
// calls mix() from the device's callback and everything else under the device's lock.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace qb::platform {

// Decoded samples, interleaved when stereo.
struct PcmClip {
  std::vector<int16_t> samples;
  int channels = 1;  // 1 or 2
  size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
};

// Samples read as they play (a long clip from its file).
class PcmStream {
 public:
  virtual ~PcmStream() = default;
  virtual int channels() const = 0;
  // Up to `frames` frames into `out`; fewer (0 at the end) when the source runs out.
  virtual size_t read(int16_t* out, size_t frames) = 0;
  // Back to the first frame; false when the source cannot.
  virtual bool rewind() = 0;
};

class SoundMixer {
 public:
  static constexpr int kFullVolume = 128;

  explicit SoundMixer(int channels);

  // Starts the clip as `voice` on a free channel; when every channel is busy the oldest
  // one-shot (the smallest voice id) yields, never a loop. False when all of them loop. The
  // clip must outlive its playing.
  bool play(engine::VoiceId voice, const PcmClip& clip, float volume, bool loop);
  // The one stream: a new one takes over from the last.
  void playStream(engine::VoiceId voice, std::unique_ptr<PcmStream> stream, float volume,
                  bool loop);
  void stop(engine::VoiceId voice);
  void setVolume(engine::VoiceId voice, float volume);
  bool isPlaying(engine::VoiceId voice) const;
  int voicesPlaying() const;

  // Fills `frames` stereo frames: every playing voice summed at its volume, clipped to 16 bits.
  void mix(int16_t* out, size_t frames);

 private:
  struct Channel {
    engine::VoiceId voice = 0;  // 0: free
    const PcmClip* clip = nullptr;
    size_t frame = 0;
    int volume = kFullVolume;
    bool loop = false;
  };
  struct Stream {
    engine::VoiceId voice = 0;
    std::unique_ptr<PcmStream> source;
    int volume = kFullVolume;
    bool loop = false;
  };
  static int toVolume(float v);
  void add(const int16_t* in, size_t frames, int channels, int volume, size_t at);
  void mixStream(size_t frames);
  std::vector<Channel> channels_;
  Stream stream_;
  std::vector<int32_t> sum_;     // stereo, while mixing
  std::vector<int16_t> buffer_;  // what the stream read
};

}  // namespace qb::platform
