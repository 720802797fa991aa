// Synthesises the game's sounds: every effect clip and two seamless music loops (the city's and
// the fights'), as 16-bit mono
// 44.1 kHz .wav files. Usage: qb_synth OUTPUT_DIR. Output is the same on every run (fixed
// noise seed), so builds are reproducible.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {
constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
using Buffer = std::vector<double>;

uint32_t noiseState = 0x12345678u;
double noise() {  // xorshift: white noise in [-1, 1]
  noiseState ^= noiseState << 13;
  noiseState ^= noiseState >> 17;
  noiseState ^= noiseState << 5;
  return static_cast<double>(noiseState) / 2147483647.5 - 1.0;
}

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Attack-decay envelope: rises over `a` seconds, then falls exponentially with time constant d.
double env(double t, double a, double d) {
  if (t < 0) return 0;
  if (t < a) return t / a;
  return std::exp(-(t - a) / d);
}

// One-pole low-pass, in place.
void lowpass(Buffer& b, double cutoffHz) {
  const double k = 1.0 - std::exp(-2.0 * kPi * cutoffHz / kRate);
  double y = 0;
  for (double& x : b) x = y += k * (x - y);
}

Buffer make(double seconds, const std::function<double(double)>& f) {
  Buffer b(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < b.size(); ++i) b[i] = f(static_cast<double>(i) / kRate);
  return b;
}

void mixInto(Buffer& dst, const Buffer& src, double at, double gain = 1.0, bool wrap = false) {
  const auto start = static_cast<long long>(at * kRate);
  for (size_t i = 0; i < src.size(); ++i) {
    long long j = start + static_cast<long long>(i);
    if (wrap) j %= static_cast<long long>(dst.size());
    if (j >= 0 && j < static_cast<long long>(dst.size()))
      dst[static_cast<size_t>(j)] += src[i] * gain;
  }
}

// Scales to the given peak and fades the last few milliseconds so no clip ends in a click.
void finish(Buffer& b, double peak, bool fadeEnd = true) {
  double m = 0;
  for (double x : b) m = std::max(m, std::abs(x));
  if (m > 0)
    for (double& x : b) x *= peak / m;
  if (fadeEnd) {
    const size_t n = std::min<size_t>(b.size(), kRate / 200);
    for (size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= static_cast<double>(i) / n;
  }
}

bool writeWav(const std::filesystem::path& path, const Buffer& b) {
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
double tone(double hz, double t, double bright = 0.3) {
  const double p = 2 * kPi * hz * t;
  return std::sin(p) + bright * std::sin(2 * p) * 0.5 + bright * bright * std::sin(3 * p) * 0.3;
}

Buffer note(double hz, double len, double a, double d, double bright = 0.3) {
  return make(len, [=](double t) { return tone(hz, t, bright) * env(t, a, d); });
}

Buffer button() {
  return make(0.08, [](double t) {
    const double hz = 1400 - 6000 * t;
    return std::sin(2 * kPi * hz * t) * env(t, 0.002, 0.012) +
           noise() * env(t, 0.0005, 0.003) * 0.3;
  });
}

Buffer fanfare(const std::vector<double>& notes, double step, double last) {
  Buffer b(static_cast<size_t>((step * static_cast<double>(notes.size() - 1) + last) * kRate));
  for (size_t i = 0; i < notes.size(); ++i) {
    const bool end = i + 1 == notes.size();
    mixInto(b, note(midiHz(notes[i]), end ? last : step * 1.6, 0.01, end ? 0.5 : 0.18, 0.6),
            step * static_cast<double>(i), end ? 1.0 : 0.8);
    if (end)  // the final chord
      for (double k : {4.0, 7.0})
        mixInto(b, note(midiHz(notes[i] - 12 + k), last, 0.02, 0.5, 0.4), step * i, 0.35);
  }
  return b;
}

Buffer rise(const std::vector<double>& notes, double step) {
  Buffer b(static_cast<size_t>((step * static_cast<double>(notes.size()) + 0.35) * kRate));
  for (size_t i = 0; i < notes.size(); ++i) {
    mixInto(b, note(midiHz(notes[i]), 0.4, 0.005, 0.12, 0.5), step * static_cast<double>(i));
    mixInto(b, note(midiHz(notes[i] + 12), 0.3, 0.005, 0.06, 0.2), step * static_cast<double>(i),
            0.25);
  }
  return b;
}

Buffer thud() {
  Buffer b = make(0.3, [](double t) {
    const double hz = 60 + 70 * std::exp(-t / 0.05);
    return std::sin(2 * kPi * hz * t) * env(t, 0.003, 0.08) + noise() * env(t, 0.001, 0.02) * 0.4;
  });
  lowpass(b, 900);
  return b;
}

Buffer chime() {
  Buffer b(static_cast<size_t>(1.2 * kRate));
  for (auto [hz, at] : {std::pair{1046.5, 0.0}, std::pair{1568.0, 0.12}, std::pair{2093.0, 0.24}}) {
    mixInto(b,
            make(1.0,
                 [hz](double t) {
                   // Bell partials are slightly inharmonic.
                   return (std::sin(2 * kPi * hz * t) +
                           0.4 * std::sin(2 * kPi * hz * 2.76 * t) * std::exp(-t / 0.1) +
                           0.2 * std::sin(2 * kPi * hz * 5.4 * t) * std::exp(-t / 0.05)) *
                          env(t, 0.002, 0.35);
                 }),
            at, 0.7);
  }
  return b;
}

Buffer click(double hz, double len) {
  Buffer b = make(len, [hz](double t) {
    return noise() * env(t, 0.0005, 0.008) +
           std::sin(2 * kPi * hz * t) * env(t, 0.001, 0.015) * 0.6;
  });
  lowpass(b, 5000);
  return b;
}

Buffer reload() {
  Buffer b(static_cast<size_t>(0.55 * kRate));
  mixInto(b, click(900, 0.06), 0.0, 0.9);
  Buffer slide = make(0.18, [](double t) { return noise() * std::sin(kPi * t / 0.18) * 0.35; });
  lowpass(slide, 2500);
  mixInto(b, slide, 0.08);
  mixInto(b, click(1300, 0.06), 0.3, 1.0);
  mixInto(b, click(600, 0.08), 0.36, 0.8);
  return b;
}

Buffer death(int kind) {
  switch (kind) {
    case 0:  // a squeak falling away
      return make(0.4, [](double t) {
        const double hz = 700 * std::exp(-t / 0.15) + 120;
        return tone(hz, t, 0.4) * env(t, 0.005, 0.12);
      });
    case 1: {  // a soft poof
      Buffer b = make(0.45, [](double t) { return noise() * env(t, 0.01, 0.1); });
      lowpass(b, 1200);
      mixInto(b,
              make(0.3,
                   [](double t) {
                     return std::sin(2 * kPi * (180 - 200 * t) * t) * env(t, 0.005, 0.08);
                   }),
              0, 0.6);
      return b;
    }
    default:  // a wobbling groan
      return make(0.55, [](double t) {
        const double hz = 320 - 300 * t + 25 * std::sin(2 * kPi * 14 * t);
        const double sq = std::sin(2 * kPi * hz * t) > 0 ? 0.5 : -0.5;
        return (sq * 0.5 + std::sin(2 * kPi * hz * t) * 0.5) * env(t, 0.01, 0.18);
      });
  }
}

Buffer shot(int kind) {
  switch (kind) {
    case 0: {  // gun: crack and thump
      Buffer b = make(0.16, [](double t) {
        return noise() * env(t, 0.0005, 0.025) +
               std::sin(2 * kPi * (160 - 500 * t) * t) * env(t, 0.001, 0.04);
      });
      lowpass(b, 6000);
      return b;
    }
    case 1: {  // cannon: a deep boom
      Buffer b = make(0.7, [](double t) {
        return noise() * env(t, 0.002, 0.12) * 0.8 +
               std::sin(2 * kPi * (45 + 80 * std::exp(-t / 0.06)) * t) * env(t, 0.002, 0.2);
      });
      lowpass(b, 1500);
      return b;
    }
    case 2:  // element: a falling zap
      return make(0.28, [](double t) {
        const double hz = 300 + 1500 * std::exp(-t / 0.05);
        const double ph = 2 * kPi * hz * t;
        return (std::sin(ph) + 0.3 * std::sin(3 * ph + 2 * std::sin(2 * kPi * 40 * t))) *
               env(t, 0.002, 0.07) * 0.8;
      });
    default:  // disrupt: an FM warble
      return make(0.35, [](double t) {
        const double mod = 4 * std::sin(2 * kPi * 90 * t);
        return std::sin(2 * kPi * 520 * t + mod) * env(t, 0.005, 0.1);
      });
  }
}

// A loop built from sections: each bar names its chord and what plays over it, so the piece
// moves through an intro, a theme, a contrasting middle and a varied return instead of one
// short pattern over and over. Note tails that run past the end fold back to the start, so
// the loop point is seamless.
struct Chord {
  int root;  // MIDI note of the root, one octave above the bass
  bool minor;
};
struct Bar {
  Chord chord;
  int melody;  // index of the melody figure for this bar, -1 none
  bool arp, drums, fill;
};
struct Piece {
  double bpm;
  std::vector<Bar> bars;
  std::vector<std::vector<int>> figures;  // melody figures: scale steps per eighth, -99 holds
  std::vector<int> scale;                 // semitones of the key's scale from its tonic
  int tonic;                              // MIDI note of the melody's tonic
  double padGain, bassGain, arpGain, leadGain, kickGain, hatGain;
  bool drivingBass;  // eighths instead of quarters
};

constexpr int kHold = -99;

int scaleNote(const Piece& p, int step) {
  const int n = static_cast<int>(p.scale.size());
  const int oct = step >= 0 ? step / n : -((-step + n - 1) / n);
  return p.tonic + 12 * oct + p.scale[static_cast<size_t>(step - oct * n)];
}

Buffer kick() {
  return make(0.3, [](double t) {
    return std::sin(2 * kPi * (50 + 90 * std::exp(-t / 0.03)) * t) * env(t, 0.002, 0.08);
  });
}

Buffer render(const Piece& p) {
  const double beat = 60.0 / p.bpm, bar = beat * 4;
  Buffer b(static_cast<size_t>(bar * static_cast<double>(p.bars.size()) * kRate));
  for (size_t i = 0; i < p.bars.size(); ++i) {
    const Bar& br = p.bars[i];
    const double t0 = bar * static_cast<double>(i);
    const int r = br.chord.root;
    const int tones[3] = {r + 12, r + 12 + (br.chord.minor ? 3 : 4), r + 19};
    for (int n : tones) {  // pad
      Buffer pad = make(bar * 1.2, [hz = midiHz(n), len = bar * 1.2](double t) {
        const double e = std::min(1.0, t / 0.4) * std::min(1.0, (len - t) / 0.5);
        return (std::sin(2 * kPi * hz * t) + 0.3 * std::sin(2 * kPi * hz * 2.003 * t)) * e;
      });
      mixInto(b, pad, t0, p.padGain, true);
    }
    const int steps = p.drivingBass ? 8 : 4;
    for (int k = 0; k < steps; ++k) {  // bass: the root, its fifth on the bar's third beat
      const int n = r - 12 + (k * 4 / steps == 2 ? 7 : 0) + (p.drivingBass && k % 2 ? 12 : 0);
      mixInto(b, note(midiHz(n), bar / steps, 0.01, p.drivingBass ? 0.12 : 0.25, 0.5),
              t0 + bar / steps * k, p.bassGain, true);
    }
    if (br.arp) {
      const int arp[8] = {0, 1, 2, 1, 0, 2, 1, 2};
      for (int k = 0; k < 8; ++k)
        mixInto(
            b, note(midiHz(tones[arp[(k + static_cast<int>(i)) % 8]] + 12), beat, 0.003, 0.12, 0.2),
            t0 + beat * 0.5 * k, p.arpGain, true);
    }
    if (br.melody >= 0) {
      const auto& fig = p.figures[static_cast<size_t>(br.melody)];
      for (size_t k = 0; k < fig.size(); ++k) {
        if (fig[k] == kHold) continue;
        size_t len = 1;  // a note holds through the marks after it
        while (k + len < fig.size() && fig[k + len] == kHold) ++len;
        const double hz = midiHz(scaleNote(p, fig[k]));
        const double l = beat * 0.5 * static_cast<double>(len);
        Buffer lead = make(l + 0.3, [hz, l](double t) {
          const double vib = 1 + 0.004 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.3);
          const double e = std::min(1.0, t / 0.02) * std::exp(-t / (l * 0.9 + 0.1));
          const double ph = 2 * kPi * hz * vib * t;
          return (std::sin(ph) + 0.25 * std::sin(2 * ph) + 0.1 * std::sin(3 * ph)) * e;
        });
        mixInto(b, lead, t0 + beat * 0.5 * static_cast<double>(k), p.leadGain, true);
      }
    }
    if (br.drums) {
      for (int k = 0; k < 4; ++k) {
        if (k % 2 == 0 || (p.drivingBass && k == 3))
          mixInto(b, kick(), t0 + beat * k, p.kickGain, true);
        Buffer hat = make(0.06, [](double t) { return noise() * env(t, 0.0005, 0.015); });
        mixInto(b, hat, t0 + beat * k + beat * 0.5, p.hatGain, true);
        if (k % 2 == 1) {  // a soft snare on the back beats
          Buffer sn = make(0.18, [](double t) {
            return (noise() * 0.7 + 0.3 * std::sin(2 * kPi * 190 * t)) * env(t, 0.001, 0.05);
          });
          mixInto(b, sn, t0 + beat * k, p.kickGain * 0.35, true);
        }
      }
    }
    if (br.fill)  // a run of toms into the next section
      for (int k = 0; k < 4; ++k)
        mixInto(b,
                make(0.25,
                     [hz = 180.0 - 25.0 * k](double t) {
                       return std::sin(2 * kPi * hz * (1 + 0.5 * std::exp(-t / 0.02)) * t) *
                              env(t, 0.002, 0.09);
                     }),
                t0 + beat * 3 + beat * 0.25 * k, p.kickGain * 0.6, true);
  }
  return b;
}

// The city: calm, 96 beats a minute, C major, 24 bars (a minute) in four sections.
Buffer music() {
  const Chord C{48, false}, Am{45, true}, F{41, false}, G{43, false}, Em{40, true}, Dm{38, true};
  const int H = kHold;
  Piece p;
  p.bpm = 96;
  p.scale = {0, 2, 4, 5, 7, 9, 11};
  p.tonic = 72;
  p.padGain = 0.08, p.bassGain = 0.33, p.arpGain = 0.1, p.leadGain = 0.13, p.kickGain = 0.36;
  p.hatGain = 0.05, p.drivingBass = false;
  p.figures = {
      {4, H, 2, H, 0, H, 2, 4},   // 0 the theme
      {5, H, 4, 2, 4, H, H, H},   // 1
      {3, H, 2, 1, 0, H, 1, 2},   // 2
      {4, H, H, H, H, H, H, H},   // 3 held
      {0, H, 4, H, 7, H, 6, 5},   // 4 the middle: wider leaps
      {4, H, 2, H, 3, 4, 5, H},   // 5
      {6, 5, 4, H, 2, H, 1, H},   // 6
      {0, H, H, H, -1, H, H, H},  // 7 a breath before the return
      {7, H, 4, H, 2, H, 4, 5},   // 8 the theme varied, from the octave
      {4, H, 2, 0, 1, H, H, H},   // 9
  };
  p.bars = {// intro: pad and bass, the drums join in its second half
            {C, -1, false, false, false},
            {Am, -1, false, false, false},
            {F, -1, true, true, false},
            {G, -1, true, true, true},
            // the theme over I-vi-IV-V twice, with different endings
            {C, 0, true, true, false},
            {Am, 1, true, true, false},
            {F, 2, true, true, false},
            {G, 3, true, true, false},
            {C, 0, true, true, false},
            {Am, 1, true, true, false},
            {Dm, 6, true, true, false},
            {G, 3, true, true, true},
            // the middle: IV-V-iii-vi, IV-I-ii-V, lighter drums
            {F, 4, false, true, false},
            {G, 5, true, false, false},
            {Em, 6, false, true, false},
            {Am, 7, true, false, false},
            {F, 4, true, true, false},
            {C, 5, false, true, false},
            {Dm, 2, true, false, false},
            {G, -1, true, true, true},
            // the return, varied, thinning out towards the intro
            {C, 8, true, true, false},
            {Am, 9, true, true, false},
            {F, 2, true, true, false},
            {G, 3, false, false, false}};
  return render(p);
}

// Fights: brighter and driving, 120 beats a minute, A minor, 32 bars (64 seconds).
Buffer fightMusic() {
  const Chord Am{45, true}, F{41, false}, C{48, false}, G{43, false}, Dm{38, true}, E{40, false},
      Em{40, true};
  const int H = kHold;
  Piece p;
  p.bpm = 120;
  p.scale = {0, 2, 3, 5, 7, 8, 10};
  p.tonic = 69;
  p.padGain = 0.06, p.bassGain = 0.3, p.arpGain = 0.1, p.leadGain = 0.12, p.kickGain = 0.42;
  p.hatGain = 0.07, p.drivingBass = true;
  p.figures = {
      {0, H, 2, 4, H, 4, 3, 2},    // 0 the call
      {1, H, 0, H, -1, H, 0, H},   // 1 its answer
      {4, H, 5, 4, 2, H, 0, H},    // 2
      {3, H, 2, H, 1, H, H, H},    // 3
      {7, H, 6, 4, 6, H, 7, H},    // 4 the climb
      {9, H, 7, H, 6, 7, 4, H},    // 5
      {4, 4, 5, 4, 2, H, 4, H},    // 6 stabs
      {-3, H, H, H, -1, H, H, H},  // 7 a low breath
      {0, 2, 4, 7, H, 6, 4, 2},    // 8 the call, quicker
  };
  p.bars = {// intro: bass and drums
            {Am, -1, false, true, false},
            {F, -1, false, true, false},
            {C, -1, true, true, false},
            {G, -1, true, true, true},
            // the call and its answer over i-VI-III-VII
            {Am, 0, true, true, false},
            {F, 1, true, true, false},
            {C, 2, true, true, false},
            {G, 3, true, true, false},
            {Am, 0, true, true, false},
            {F, 1, true, true, false},
            {Dm, 6, true, true, false},
            {E, 3, true, true, true},
            // climbing over iv-v-VI-VII
            {Dm, 4, false, true, false},
            {Em, 5, true, true, false},
            {F, 4, false, true, false},
            {G, 5, true, true, false},
            {Dm, 6, true, true, false},
            {Am, 2, true, true, false},
            {F, 6, false, true, false},
            {E, -1, true, true, true},
            // a breakdown: no drums, pads and a low line
            {Am, 7, true, false, false},
            {F, -1, true, false, false},
            {C, 7, true, false, false},
            {E, -1, false, true, true},
            // the quicker call, and home
            {Am, 8, true, true, false},
            {F, 1, true, true, false},
            {C, 8, true, true, false},
            {G, 3, true, true, false},
            {Dm, 6, true, true, false},
            {Am, 0, true, true, false},
            {F, 2, true, true, false},
            {E, -1, true, true, true}};
  return render(p);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qb_synth OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  struct Clip {
    const char* name;
    std::function<Buffer()> make;
    double peak;
  };
  const std::vector<Clip> clips = {
      {"button", button, 0.5},
      {"win",
       [] {
         return fanfare({60, 64, 67, 72}, 0.14, 1.1);
       },
       0.7},
      {"fail",
       [] {
         return fanfare({67, 63, 60, 55}, 0.2, 1.0);
       },
       0.65},
      {"levelUp",
       [] {
         return rise({76, 83}, 0.11);
       },
       0.65},
      {"levelUp2",
       [] {
         return rise({72, 76, 79, 84}, 0.08);
       },
       0.65},
      {"errorTip", thud, 0.7},
      {"gift", chime, 0.6},
      {"reload", reload, 0.6},
      {"die0", [] { return death(0); }, 0.6},
      {"die1", [] { return death(1); }, 0.65},
      {"die2", [] { return death(2); }, 0.55},
      {"shot_gun", [] { return shot(0); }, 0.55},
      {"shot_cannon", [] { return shot(1); }, 0.7},
      {"shot_element", [] { return shot(2); }, 0.5},
      {"shot_disrupt", [] { return shot(3); }, 0.5},
  };
  for (const Clip& c : clips) {
    Buffer b = c.make();
    finish(b, c.peak);
    if (!writeWav(dir / (std::string(c.name) + ".wav"), b)) {
      std::fprintf(stderr, "qb_synth: cannot write %s\n", c.name);
      return 1;
    }
  }
  // The loops are not faded: each runs on into its own start.
  for (const auto& [name, make] :
       {std::pair<const char*, std::function<Buffer()>>{"music_fight", fightMusic},
        {"music", music}}) {
    Buffer m = make();
    finish(m, 0.5, false);
    if (!writeWav(dir / (std::string(name) + ".wav"), m)) {
      std::fprintf(stderr, "qb_synth: cannot write %s\n", name);
      return 1;
    }
  }
  return 0;
}
