/*
 * Playing a sound fills a slot in a fixed table of channels, or the single stream slot, and mix()
 * turns the busy slots into one block of stereo output. Each block starts from a zeroed 32-bit
 * sum, takes the channels first and the stream after them, and is clamped at the end, so loud
 * overlaps cannot wrap on the way. Voice id 0 marks a free slot, which is why the calls that take
 * an id turn it away. Sounds that run out free their own slot during mix().
 */
#include "platform/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace qb::platform {

SoundMixer::SoundMixer(int channels) : channels_(static_cast<size_t>(std::max(channels, 1))) {}

// 0.5 becomes 64; anything above 1 stays at 128, so a voice is never amplified.
int SoundMixer::toVolume(float v) {
  if (!(v > 0)) return 0;  // NaN too
  return static_cast<int>(std::lround(std::min(v, 1.0f) * kFullVolume));
}

bool SoundMixer::play(engine::VoiceId voice, const PcmClip& clip, float volume, bool loop) {
  if (voice == 0 || clip.frames() == 0) return false;
  Channel* slot = nullptr;
  for (Channel& c : channels_)
    if (c.voice == 0) {
      slot = &c;
      break;
    }
  // With loop 7 and one-shots 9 and 12 playing, 9 is replaced.
  if (!slot)
    for (Channel& c : channels_)
      if (!c.loop && (!slot || c.voice < slot->voice)) slot = &c;
  if (!slot) return false;
  *slot = Channel{voice, &clip, 0, toVolume(volume), loop};
  return true;
}

void SoundMixer::playStream(engine::VoiceId voice, std::unique_ptr<PcmStream> stream, float volume,
                            bool loop) {
  // Clearing comes first, so voice 0 or a null stream still ends the current one.
  stream_ = Stream{};
  if (voice == 0 || !stream) return;
  stream_ = Stream{voice, std::move(stream), toVolume(volume), loop};
}

void SoundMixer::stop(engine::VoiceId voice) {
  if (voice == 0) return;
  if (stream_.voice == voice) stream_ = Stream{};
  for (Channel& c : channels_)
    if (c.voice == voice) c = Channel{};
}

void SoundMixer::setVolume(engine::VoiceId voice, float volume) {
  if (voice == 0) return;
  if (stream_.voice == voice) stream_.volume = toVolume(volume);
  for (Channel& c : channels_)
    if (c.voice == voice) c.volume = toVolume(volume);
}

bool SoundMixer::isPlaying(engine::VoiceId voice) const {
  if (voice == 0) return false;
  if (stream_.voice == voice) return true;
  return std::any_of(channels_.begin(), channels_.end(),
                     [voice](const Channel& c) { return c.voice == voice; });
}

int SoundMixer::voicesPlaying() const {
  const auto busy = std::count_if(channels_.begin(), channels_.end(),
                                  [](const Channel& c) { return c.voice != 0; });
  return static_cast<int>(busy) + (stream_.voice != 0 ? 1 : 0);
}

void SoundMixer::add(const int16_t* in, size_t frames, int channels, int volume, size_t at) {
  // `at` counts frames and the sum holds two values for each.
  int32_t* out = &sum_[at * 2];
  if (channels == 1) {
    for (size_t i = 0; i < frames; ++i) {
      const int32_t s = in[i] * volume / kFullVolume;
      out[i * 2] += s;
      out[i * 2 + 1] += s;
    }
  } else {
    for (size_t i = 0; i < frames * 2; ++i) out[i] += in[i] * volume / kFullVolume;
  }
}

void SoundMixer::mixStream(size_t frames) {
  PcmStream& src = *stream_.source;
  const int ch = src.channels() == 2 ? 2 : 1;
  buffer_.resize(frames * static_cast<size_t>(ch));
  size_t done = 0;
  bool rewound = false;  // a source that reads nothing after a rewind must not spin here
  while (done < frames) {
    const size_t got = src.read(buffer_.data(), frames - done);
    if (got > 0) {
      add(buffer_.data(), got, ch, stream_.volume, done);
      done += got;
      // Getting samples allows another rewind: a 300-frame loop rewinds three times to fill 1024
      // frames.
      rewound = false;
      continue;
    }
    if (!stream_.loop || rewound || !src.rewind()) {
      // This destroys the source that src refers to, so the function must return at once.
      stream_ = Stream{};
      return;
    }
    rewound = true;
  }
}

void SoundMixer::mix(int16_t* out, size_t frames) {
  sum_.assign(frames * 2, 0);
  for (Channel& c : channels_) {
    size_t done = 0;
    while (c.voice != 0 && done < frames) {
      const size_t left = c.clip->frames() - c.frame;
      const size_t n = std::min(left, frames - done);
      add(&c.clip->samples[c.frame * static_cast<size_t>(c.clip->channels)], n, c.clip->channels,
          c.volume, done);
      done += n;
      c.frame += n;
      // A looping 100-frame clip fills 256 frames as 100, 100 and 56, and the next block resumes
      // at frame 56. play() refuses empty clips, so each pass moves forward.
      if (c.frame < c.clip->frames()) continue;
      if (c.loop)
        c.frame = 0;
      else
        c = Channel{};
    }
  }
  if (stream_.voice != 0) mixStream(frames);
  for (size_t i = 0; i < frames * 2; ++i)
    out[i] = static_cast<int16_t>(std::clamp<int32_t>(sum_[i], INT16_MIN, INT16_MAX));
}

}  // namespace qb::platform
