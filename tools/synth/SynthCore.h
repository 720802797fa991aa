#pragma once
// The synthesiser's building blocks: buffers of samples at 44.1 kHz, envelopes, tones, mixing
// and the .wav writer. Noise comes from one fixed-seed generator, so every build writes the
// same files.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace qb::synth {
inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
using Buffer = std::vector<double>;

inline uint32_t noiseState = 0x12345678u;
inline double noise() {  // xorshift: white noise in [-1, 1]
  noiseState ^= noiseState << 13;
  noiseState ^= noiseState >> 17;
  noiseState ^= noiseState << 5;
  return static_cast<double>(noiseState) / 2147483647.5 - 1.0;
}

inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Attack-decay envelope: rises over `a` seconds, then falls exponentially with time constant d.
inline double env(double t, double a, double d) {
  if (t < 0) return 0;
  if (t < a) return t / a;
  return std::exp(-(t - a) / d);
}

// One-pole low-pass, in place.
inline void lowpass(Buffer& b, double cutoffHz) {
  const double k = 1.0 - std::exp(-2.0 * kPi * cutoffHz / kRate);
  double y = 0;
  for (double& x : b) x = y += k * (x - y);
}

inline Buffer make(double seconds, const std::function<double(double)>& f) {
  Buffer b(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < b.size(); ++i) b[i] = f(static_cast<double>(i) / kRate);
  return b;
}

inline void mixInto(Buffer& dst, const Buffer& src, double at, double gain = 1.0,
                    bool wrap = false) {
  const auto start = static_cast<long long>(at * kRate);
  for (size_t i = 0; i < src.size(); ++i) {
    long long j = start + static_cast<long long>(i);
    if (wrap) j %= static_cast<long long>(dst.size());
    if (j >= 0 && j < static_cast<long long>(dst.size()))
      dst[static_cast<size_t>(j)] += src[i] * gain;
  }
}

// Scales to the given peak and fades the last few milliseconds so no clip ends in a click.
inline void finish(Buffer& b, double peak, bool fadeEnd = true) {
  double m = 0;
  for (double x : b) m = std::max(m, std::abs(x));
  if (m > 0)
    for (double& x : b) x *= peak / m;
  if (fadeEnd) {
    const size_t n = std::min<size_t>(b.size(), kRate / 200);
    for (size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= static_cast<double>(i) / n;
  }
}

inline bool writeWav(const std::filesystem::path& path, const Buffer& b) {
  std::ofstream f(path, std::ios::binary);
  if (!f) return false;
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<uint32_t>(b.size() * 2);
  f.write("RIFF", 4);
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(bytes);
  for (double x : b) {
    const auto s = static_cast<int16_t>(std::lround(std::clamp(x, -1.0, 1.0) * 32767.0));
    u16(static_cast<uint16_t>(s));
  }
  return static_cast<bool>(f);
}

// A soft tone with a few harmonics: the voice of most cues.
inline double tone(double hz, double t, double bright = 0.3) {
  const double p = 2 * kPi * hz * t;
  return std::sin(p) + bright * std::sin(2 * p) * 0.5 + bright * bright * std::sin(3 * p) * 0.3;
}

inline Buffer note(double hz, double len, double a, double d, double bright = 0.3) {
  return make(len, [=](double t) { return tone(hz, t, bright) * env(t, a, d); });
}

}  // namespace qb::synth
