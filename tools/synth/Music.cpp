#include "Music.h"

#include <cstddef>
#include <vector>

namespace qb::synth {
namespace {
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

}  // namespace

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
}  // namespace qb::synth
