// The synthesiser's output in the build tree: every clip the game plays, below clipping, and
// two music loops of at least a minute that run into their own starts without a jump and do
// not go round one short pattern.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
std::vector<int16_t> readWav(const std::filesystem::path& p, int* rate) {
  std::ifstream f(p, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(f)), {});
  std::vector<int16_t> out;
  if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return out;
  std::memcpy(rate, &bytes[24], 4);
  out.resize((bytes.size() - 44) / 2);
  std::memcpy(out.data(), &bytes[44], out.size() * 2);
  return out;
}
// How unlike itself the loop is under every shift of two seconds or more (wrapping round).
// The loop is reduced to its shape in 10 ms frames (loudness, and loudness of its changes,
// which tracks how bright it is), so a section played again compares equal however its noise
// falls. The score is the smallest mean squared difference between the shape and a shifted
// copy, relative to the shape's variance: a loop that goes round one short section scores
// near 0 (the old single-pattern loop: 0.014), these about 0.3 to 0.5.
double distinctness(const std::vector<int16_t>& m, int rate) {
  const size_t frame = static_cast<size_t>(rate) / 100;
  std::vector<double> loud, bright;
  for (size_t f = 0; (f + 1) * frame <= m.size(); ++f) {
    double a = 0, d = 0;
    for (size_t i = f * frame; i < (f + 1) * frame; ++i) {
      a += static_cast<double>(m[i]) * m[i];
      const double e = i ? static_cast<double>(m[i]) - m[i - 1] : 0;
      d += e * e;
    }
    loud.push_back(std::sqrt(a / frame));
    bright.push_back(std::sqrt(d / frame));
  }
  const size_t n = loud.size();
  auto variance = [n](const std::vector<double>& v) {
    double mean = 0, var = 0;
    for (double x : v) mean += x / n;
    for (double x : v) var += (x - mean) * (x - mean);
    return var;
  };
  const double vl = variance(loud), vb = variance(bright);
  double least = 1e9;
  for (size_t lag = 200; lag + 200 <= n; ++lag) {
    double dl = 0, db = 0;
    for (size_t i = 0; i < n; ++i) {
      const size_t j = (i + lag) % n;
      dl += (loud[i] - loud[j]) * (loud[i] - loud[j]);
      db += (bright[i] - bright[j]) * (bright[i] - bright[j]);
    }
    least = std::min(least, 0.5 * (dl / vl + db / vb));
  }
  return least;
}
}  // namespace

TEST(Synth, EveryClipExistsBelowClippingAndBothMusicLoopsVaryAndLoop) {
  const std::filesystem::path dir = std::filesystem::path(QB_BINARY_DIR) / "sounds";
  const char* clips[] = {"button",   "win",      "fail",        "levelUp",      "levelUp2",
                         "errorTip", "gift",     "reload",      "die0",         "die1",
                         "die2",     "shot_gun", "shot_cannon", "shot_element", "shot_disrupt"};
  for (const char* c : clips) {
    SCOPED_TRACE(c);
    int rate = 0;
    const auto s = readWav(dir / (std::string(c) + ".wav"), &rate);
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(rate, 44100);
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_LT(peak, 32000);              // headroom
    EXPECT_GT(peak, 8000);               // audible
    EXPECT_LT(std::abs(s.back()), 200);  // no click at the end
  }
  // Two loops, the city's and the fights'.
  for (const char* name : {"music", "music_fight"}) {
    SCOPED_TRACE(name);
    int rate = 0;
    const auto m = readWav(dir / "lossless" / (std::string(name) + ".wav"), &rate);
    // What the game plays is the Ogg Vorbis of it, a tenth the size or less.
    const auto ogg = dir / (std::string(name) + ".ogg");
    ASSERT_TRUE(std::filesystem::is_regular_file(ogg));
    EXPECT_LT(std::filesystem::file_size(ogg) * 10,
              std::filesystem::file_size(dir / "lossless" / (std::string(name) + ".wav")));
    ASSERT_FALSE(m.empty());
    const double seconds = static_cast<double>(m.size()) / rate;
    EXPECT_GE(seconds, 60);
    EXPECT_LT(seconds, 70);
    int peak = 0;
    for (int16_t v : m) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_LT(peak, 32000);
    // Seamless: the step from the last sample to the first is an ordinary step of the music.
    std::vector<int> steps;
    for (size_t i = 1; i < m.size(); ++i) steps.push_back(std::abs(m[i] - m[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    EXPECT_LE(std::abs(m.front() - m.back()), steps[steps.size() * 99 / 100]);
    EXPECT_GE(distinctness(m, rate), 0.15) << "some shift of the loop lines it up with itself";
  }
}
