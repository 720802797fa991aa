#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioClipLibrary.h"
#include "platform/SdlAudioBackend.h"

using qb::platform::SdlAudioBackend;

// SDL's dummy audio driver consumes samples like a device, with no sound card.
TEST(SdlAudioBackend, EffectsOverlapAndALoopKeepsPlayingThroughVolumeChanges) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  qb::engine::AudioClipLibrary lib(std::filesystem::path(QB_BINARY_DIR) / "sounds");
  auto gift = lib.get("gift"), music = lib.get("music");
  ASSERT_TRUE(gift && music);
  SdlAudioBackend audio;
  ASSERT_TRUE(audio.available());

  const auto m = audio.play(*music, 1.0f, true);
  ASSERT_NE(m, 0u);
  qb::engine::VoiceId clicks[3];
  for (auto& c : clicks) c = audio.play(*gift, 1.0f, false);
  for (auto c : clicks) EXPECT_TRUE(audio.isPlaying(c));
  EXPECT_EQ(audio.voicesPlaying(), 4);

  // More effects than channels: the oldest effects yield, the music never does.
  for (int i = 0; i < SdlAudioBackend::kChannels + 4; ++i)
    EXPECT_NE(audio.play(*gift, 0.5f, false), 0u);
  EXPECT_FALSE(audio.isPlaying(clicks[0]));
  EXPECT_TRUE(audio.isPlaying(m));

  audio.setVolume(m, 0.0f);
  EXPECT_TRUE(audio.isPlaying(m));
  audio.setVolume(m, 1.0f);
  EXPECT_TRUE(audio.isPlaying(m));
  // The music streams from its file, one stream at a time: playing it again takes over.
  const auto again = audio.play(*music, 1.0f, true);
  EXPECT_TRUE(audio.isPlaying(again));
  EXPECT_FALSE(audio.isPlaying(m));
  audio.stop(again);
  EXPECT_FALSE(audio.isPlaying(again));
  audio.stop(m);
  EXPECT_FALSE(audio.isPlaying(m));
  EXPECT_FALSE(audio.isPlaying(987654));  // an id it never gave out

  qb::engine::AudioClip missing{"nope", "/no/such/file.wav"};
  EXPECT_EQ(audio.play(missing, 1.0f, false), 0u);
}
