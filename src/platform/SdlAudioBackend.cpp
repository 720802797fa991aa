#include "platform/SdlAudioBackend.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "platform/WavFile.h"

namespace qb::platform {
namespace {
// The device callback's view of the mixer: SDL holds the device's lock while it runs.
void fill(void* mixer, Uint8* stream, int bytes) {
  static_cast<SoundMixer*>(mixer)->mix(reinterpret_cast<int16_t*>(stream),
                                       static_cast<size_t>(bytes) / (2 * sizeof(int16_t)));
}

class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID d) : d_(d) { SDL_LockAudioDevice(d_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(d_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID d_;
};

SDL_AudioFormat sdlFormat(int bits) {
  switch (bits) {
    case 8:
      return AUDIO_U8;
    case 16:
      return AUDIO_S16LSB;
    default:
      return AUDIO_S32LSB;  // 32-bit; 24-bit is widened first
  }
}

// The whole file as 16-bit samples at the device's rate, in its own channel count.
std::unique_ptr<PcmClip> decode(const std::string& path, std::string& why) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    why = "cannot open it";
    return nullptr;
  }
  WavFormat fmt;
  std::vector<uint8_t> raw;
  const bool ok = readWavFormat(f, fmt, why);
  if (ok) {
    raw.resize(fmt.dataBytes);
    if (std::fread(raw.data(), 1, raw.size(), f) != raw.size()) raw.clear();
  }
  std::fclose(f);
  if (!ok) return nullptr;
  if (raw.empty()) {
    why = "no samples";
    return nullptr;
  }
  if (fmt.bits == 24) {  // SDL converts no 24-bit samples: to 32 bits, the low byte empty
    std::vector<uint8_t> wide(raw.size() / 3 * 4);
    for (size_t i = 0, o = 0; i + 2 < raw.size(); i += 3, o += 4) {
      wide[o] = 0;
      std::memcpy(&wide[o + 1], &raw[i], 3);
    }
    raw.swap(wide);
    fmt.bits = 32;
  }
  auto clip = std::make_unique<PcmClip>();
  clip->channels = fmt.channels;
  const auto channels = static_cast<Uint8>(fmt.channels);
  if (fmt.bits == 16 && fmt.rate == SdlAudioBackend::kRate) {
    clip->samples.resize(raw.size() / 2);
    std::memcpy(clip->samples.data(), raw.data(), clip->samples.size() * 2);
    return clip;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, sdlFormat(fmt.bits), channels, fmt.rate, AUDIO_S16SYS, channels,
                        SdlAudioBackend::kRate) < 0) {
    why = SDL_GetError();
    return nullptr;
  }
  cvt.len = static_cast<int>(raw.size());
  raw.resize(raw.size() * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  cvt.buf = raw.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    why = SDL_GetError();
    return nullptr;
  }
  const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : raw.size();
  clip->samples.resize(bytes / 2 / fmt.channels * fmt.channels);
  std::memcpy(clip->samples.data(), raw.data(), clip->samples.size() * 2);
  return clip;
}
}  // namespace

SdlAudioBackend::SdlAudioBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::info(std::string("audio: no audio device, playing silently: ") + SDL_GetError());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = fill;
  want.userdata = &mixer_;
  // No changes allowed: SDL converts to whatever the hardware takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0) {
    engine::Log::info(std::string("audio: cannot open the device, playing silently: ") +
                      SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
  open_ = true;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (!open_) return;
  SDL_CloseAudioDevice(device_);  // the callback stops before the clips go
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const PcmClip* SdlAudioBackend::clip(const engine::AudioClip& c) {
  auto it = clips_.find(c.path);
  if (it != clips_.end()) return it->second.get();
  std::string why;
  std::unique_ptr<PcmClip> pcm = decode(c.path, why);
  if (!pcm) engine::Log::error("audio: cannot load " + c.path + ": " + why);
  return (clips_[c.path] = std::move(pcm)).get();
}

bool SdlAudioBackend::streamed(const engine::AudioClip& clip) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(clip.path, ec);
  return !ec && size > static_cast<uintmax_t>(kStreamBytes);
}

bool SdlAudioBackend::load(const engine::AudioClip& c) {
  if (!open_) return false;
  if (streamed(c)) return true;  // opened when it plays
  return clip(c) != nullptr;
}

engine::VoiceId SdlAudioBackend::playStream(const engine::AudioClip& clip, float volume,
                                            bool loop) {
  std::string why;
  std::unique_ptr<WavStream> stream = WavStream::open(clip.path, why);
  if (stream && stream->format().rate != kRate) {
    why = "streams play at " + std::to_string(kRate) + " Hz only";
    stream.reset();
  }
  if (!stream) {
    engine::Log::error("audio: cannot open " + clip.path + ": " + why);
    return 0;
  }
  const engine::VoiceId id = nextVoice_++;
  // Made outside the lock; the old stream is closed inside it, which costs a file close.
  DeviceLock lock(device_);
  mixer_.playStream(id, std::move(stream), volume, loop);
  return id;
}

engine::VoiceId SdlAudioBackend::play(const engine::AudioClip& c, float volume, bool loop) {
  if (!open_) return 0;
  if (streamed(c)) return playStream(c, volume, loop);
  const PcmClip* pcm = clip(c);
  if (!pcm) return 0;
  const engine::VoiceId id = nextVoice_++;
  DeviceLock lock(device_);
  return mixer_.play(id, *pcm, volume, loop) ? id : 0;
}

void SdlAudioBackend::stop(engine::VoiceId voice) {
  if (!open_) return;
  DeviceLock lock(device_);
  mixer_.stop(voice);
}

void SdlAudioBackend::setVolume(engine::VoiceId voice, float volume) {
  if (!open_) return;
  DeviceLock lock(device_);
  mixer_.setVolume(voice, volume);
}

bool SdlAudioBackend::isPlaying(engine::VoiceId voice) const {
  if (!open_) return false;
  DeviceLock lock(device_);
  return mixer_.isPlaying(voice);
}

int SdlAudioBackend::voicesPlaying() const {
  if (!open_) return 0;
  DeviceLock lock(device_);
  return mixer_.voicesPlaying();
}

}  // namespace qb::platform
