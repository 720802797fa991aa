// Synthesises the game's sounds: every effect clip and two seamless music loops (the city's and
// the fights', Music.h), as 16-bit mono 44.1 kHz .wav files. Usage: qb_synth OUTPUT_DIR. Output is
// the same on every run (fixed noise seed), so builds are reproducible.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Music.h"
#include "OggVorbis.h"
#include "SynthCore.h"

namespace {
using namespace qb::synth;

// The pitch heard is the slope of hz * t, that is 1400 - 12000 t, so it falls twice as fast as hz
// does: from 1400 to 440 Hz over the 0.08 s.
Buffer button() {
  return make(0.08, [](double t) {
    const double hz = 1400 - 6000 * t;
    return std::sin(2 * kPi * hz * t) * env(t, 0.002, 0.012) +
           noise() * env(t, 0.0005, 0.003) * 0.3;
  });
}

// Plays the notes one step apart and holds the last one for `last` seconds. The win cue has four
// notes, so it runs 0.14 * 3 + 1.1 = 1.52 s. At least one note is needed, as size() - 1 is
// unsigned and would wrap.
Buffer fanfare(const std::vector<double>& notes, double step, double last) {
  Buffer b(static_cast<size_t>((step * static_cast<double>(notes.size() - 1) + last) * kRate));
  for (size_t i = 0; i < notes.size(); ++i) {
    const bool end = i + 1 == notes.size();
    // Earlier notes sound for 1.6 steps, so each overlaps the next and the line has no gaps.
    mixInto(b, note(midiHz(notes[i]), end ? last : step * 1.6, 0.01, end ? 0.5 : 0.18, 0.6),
            step * static_cast<double>(i), end ? 1.0 : 0.8);
    // The two added notes lie 8 and 5 semitones below the last one: 72 gets 64 and 67, which makes
    // a C major chord.
    if (end)  // the final chord
      for (double k : {4.0, 7.0})
        mixInto(b, note(midiHz(notes[i] - 12 + k), last, 0.02, 0.5, 0.4), step * i, 0.35);
  }
  return b;
}

// Each note has a quieter octave above it that decays twice as fast, which brightens the attack.
// The last note ends at step * (n - 1) + 0.4, so it fits the buffer while step is at least 0.05;
// mixInto drops anything beyond.
Buffer rise(const std::vector<double>& notes, double step) {
  Buffer b(static_cast<size_t>((step * static_cast<double>(notes.size()) + 0.35) * kRate));
  for (size_t i = 0; i < notes.size(); ++i) {
    mixInto(b, note(midiHz(notes[i]), 0.4, 0.005, 0.12, 0.5), step * static_cast<double>(i));
    mixInto(b, note(midiHz(notes[i] + 12), 0.3, 0.005, 0.06, 0.2), step * static_cast<double>(i),
            0.25);
  }
  return b;
}

// The sine's hz slides from 130 towards 60, and the low-pass takes the hiss off the noise at the
// start.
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
  // The third strike starts at 0.24 s and lasts 1 s, so mixInto drops its final 0.04 s, by then
  // faint, at the end of the 1.2 s buffer.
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

// A burst of noise over a short ping at hz; reload builds its three clicks from this with
// different pitches.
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
  // Half a sine wave as the envelope: the scrape swells from silence and returns to it at 0.18 s,
  // so it needs no fade when mixed between the clicks.
  Buffer slide = make(0.18, [](double t) { return noise() * std::sin(kPi * t / 0.18) * 0.35; });
  lowpass(slide, 2500);
  mixInto(b, slide, 0.08);
  mixInto(b, click(1300, 0.06), 0.3, 1.0);
  mixInto(b, click(600, 0.08), 0.36, 0.8);
  return b;
}

// Kinds 0 and 1 have their own sounds, and any other number gets the groan.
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
      // Mixed in after the low-pass, so the filter shapes the noise alone.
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
        // Half square, half sine: the square adds the rasp and the sine keeps it from getting
        // harsh.
        const double sq = std::sin(2 * kPi * hz * t) > 0 ? 0.5 : -0.5;
        return (sq * 0.5 + std::sin(2 * kPi * hz * t) * 0.5) * env(t, 0.01, 0.18);
      });
  }
}

Buffer shot(int kind) {
  switch (kind) {
    case 0: {  // gun: crack and thump
      Buffer b = make(0.16, [](double t) {
        // The thump's heard pitch is 160 - 1000 t, which reaches zero just as the clip ends at
        // 0.16 s. A longer clip would make it sweep up again.
        return noise() * env(t, 0.0005, 0.025) +
               std::sin(2 * kPi * (160 - 500 * t) * t) * env(t, 0.001, 0.04);
      });
      lowpass(b, 6000);
      return b;
    }
    case 1: {  // cannon: a deep boom
      Buffer b = make(0.7, [](double t) {
        // Here hz drops from 125 towards 45, and the sine's longer decay lets the boom outlast the
        // noise.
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
        // The third harmonic's phase is shaken 40 times a second, which roughens the falling tone.
        return (std::sin(ph) + 0.3 * std::sin(3 * ph + 2 * std::sin(2 * kPi * 40 * t))) *
               env(t, 0.002, 0.07) * 0.8;
      });
    default:  // disrupt: an FM warble
      return make(0.35, [](double t) {
        // This is added to the phase, not the frequency: it swings by up to 4 radians 90 times a
        // second and spreads side tones around 520 Hz.
        const double mod = 4 * std::sin(2 * kPi * 90 * t);
        return std::sin(2 * kPi * 520 * t + mod) * env(t, 0.005, 0.1);
      });
  }
}

}  // namespace

// Returns 2 for wrong arguments and 1 at the first file that cannot be written; files already
// written stay in place.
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
    // The loudest sample after finish, so this sets how loud clips are against each other. Scaling
    // a whole recipe by a constant changes nothing in the output.
    double peak;
  };
  // The order matters to the exact output: all clips draw on one running noise generator, so
  // moving, adding or lengthening a noisy clip changes the noise in those after it.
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
    // Scaling comes before writing because mixed notes can add up to more than 1, which writeWav
    // would clip.
    finish(b, c.peak);
    if (!writeWav(dir / (std::string(c.name) + ".wav"), b)) {
      std::fprintf(stderr, "qb_synth: cannot write %s\n", c.name);
      return 1;
    }
  }
  // The loops are not faded: each runs on into its own start. The game plays them as Ogg
  // Vorbis; the lossless copy beside them is for checking the music itself (a WAV of theirs
  // left by an older build would be packed for nothing).
  std::filesystem::create_directories(dir / "lossless", ec);
  for (const auto& [name, make] :
       {std::pair<const char*, std::function<Buffer()>>{"music_fight", fightMusic},
        {"music", music}}) {
    // Rendered once, so the lossless copy and the Ogg file hold the same samples.
    Buffer m = make();
    finish(m, 0.5, false);
    std::filesystem::remove(dir / (std::string(name) + ".wav"), ec);
    if (!writeWav(dir / "lossless" / (std::string(name) + ".wav"), m) ||
        !writeOggVorbis(dir / (std::string(name) + ".ogg"), m, 0.2f)) {
      std::fprintf(stderr, "qb_synth: cannot write %s\n", name);
      return 1;
    }
  }
  return 0;
}
