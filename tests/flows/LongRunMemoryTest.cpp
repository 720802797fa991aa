// Play that goes on: what a thousand fights leave behind in one process must not grow with
// their number. Resident memory is the measure, so it is skipped under the sanitizers, whose
// quarantine holds freed memory on purpose.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <string>

#include "engine/core/Log.h"
#include "game/automation/Autoplay.h"

#if defined(__SANITIZE_ADDRESS__)
#define QB_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QB_UNDER_ASAN 1
#endif
#endif

namespace qb::game {
namespace {
long rssKb() {
#ifdef __GLIBC__
  // Freed memory the allocator still holds at the top of its heap is not what a fight left
  // behind; how much of it there is depends on the order of frees, not on their number.
  malloc_trim(0);
#endif
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

TEST(LongRunMemory, AThousandFightsHoldNoMoreThanTheirFirstThreeHundred) {
#ifdef QB_UNDER_ASAN
  GTEST_SKIP() << "resident memory means nothing under the sanitizer's quarantine";
#endif
  engine::Log::setEcho(false);
  // The heap settles once the heaviest fights of the mix (the most monsters alive at once) have
  // come round on some seed; growth after that is what a leak shows.
  long after300 = 0;
  int shots = 0;
  for (int i = 0; i < 1000; ++i) {
    AutoplayOptions o;
    o.level = 1 + i % 3;
    o.difficulty = 1 + i / 3 % 5;
    o.seed = static_cast<uint64_t>(i + 1);
    o.maxSeconds = 8;  // long enough for shots, kills, effects and a save's worth of play
    o.player.weaponLevel = 50;
    for (int& s : o.player.skillStock) s = 10;
    AutoplayResult r = runAutoplay(o);
    ASSERT_TRUE(r.ok) << r.error;
    shots += r.shots;
    if (i + 1 == 300) after300 = rssKb();
  }
  engine::Log::setEcho(true);
  const long after1000 = rssKb();
  ASSERT_GT(after300, 0);
  EXPECT_GT(shots, 10000);
  EXPECT_LT(after1000 - after300, 3 * 1024)
      << "kB after 300 fights: " << after300 << ", after 1000: " << after1000;
}
}  // namespace
}  // namespace qb::game
