// The synthesiser's output in the build tree: every clip the game plays, below clipping, and
// a music loop of about a minute that runs into its own start without a jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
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
}  // namespace

TEST(Synth, EveryClipExistsBelowClippingAndTheMusicLoops) {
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
  int rate = 0;
  const auto m = readWav(dir / "music.wav", &rate);
  ASSERT_FALSE(m.empty());
  const double seconds = static_cast<double>(m.size()) / rate;
  EXPECT_GT(seconds, 50);
  EXPECT_LT(seconds, 70);
  // Seamless: the step from the last sample to the first is an ordinary step of the music.
  std::vector<int> steps;
  for (size_t i = 1; i < m.size(); ++i) steps.push_back(std::abs(m[i] - m[i - 1]));
  std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
  EXPECT_LE(std::abs(m.front() - m.back()), steps[steps.size() * 99 / 100]);
}
