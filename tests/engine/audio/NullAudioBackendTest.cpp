#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"

using namespace qb::engine;

// Hours of shots: what tests read stays exact while what is held stays the size of a moment.
TEST(NullAudioBackend, KeepsCountsAndRecentPlaysWithAFlatFootprint) {
  Engine e;
  NullAudioBackend audio;
  AudioClip shot{}, music{};
  shot.name = "shot";
  shot.duration = 0.2f;
  music.name = "bgm";
  music.duration = 30;
  const VoiceId bgm = audio.play(music, 0.8f, true);
  size_t mostHeld = 0;
  for (int i = 0; i < 100000; ++i) {
    audio.play(shot, 1.0f, false);
    if (i % 3 == 0) e.frame(0.05);
    mostHeld = std::max(mostHeld, audio.voicesHeld());
  }
  EXPECT_EQ(audio.playCount("shot"), 100000u);
  EXPECT_EQ(audio.playCount("bgm"), 1u);
  EXPECT_EQ(audio.totalPlays(), 100001u);
  EXPECT_LT(mostHeld, 200u);
  ASSERT_EQ(audio.played().size(), NullAudioBackend::kRecentPlays);
  EXPECT_EQ(audio.played().back().clip, "shot");
  EXPECT_EQ(audio.played().back().voice, bgm + 100000);
  // The looping voice outlives every sweep; the shots of the last 0.2 s are still sounding.
  EXPECT_TRUE(audio.isPlaying(bgm));
  EXPECT_FLOAT_EQ(audio.volumeOf(bgm), 0.8f);
  EXPECT_EQ(audio.playingCount(), 1u + 12u);
  audio.stop(bgm);
  EXPECT_FALSE(audio.isPlaying(bgm));
}
