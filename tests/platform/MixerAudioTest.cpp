#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/MixerAudio.h"

using qb::platform::MixerAudio;

namespace {
std::string clip(const char* name) {
  return (std::filesystem::path(QB_BINARY_DIR) / "sounds" / (std::string(name) + ".wav")).string();
}
}  // namespace

// SDL's dummy audio driver consumes samples like a device, with no sound card.
TEST(MixerAudio, EffectsOverlapAndMusicVolumeChangesWithoutStopping) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudio audio;
  ASSERT_TRUE(audio.available());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(audio.playOneShot(clip("gift"), 1.0f));
  EXPECT_EQ(audio.effectsPlaying(), 3);
  // More effects than channels: the oldest yields, nothing fails.
  for (int i = 0; i < MixerAudio::kChannels + 4; ++i)
    EXPECT_TRUE(audio.playOneShot(clip("win"), 0.5f));
  EXPECT_EQ(audio.effectsPlaying(), MixerAudio::kChannels);

  ASSERT_TRUE(audio.playMusic(clip("music"), 1.0f));
  audio.setMusicVolume(0.0f);
  EXPECT_TRUE(audio.musicPlaying());
  audio.setMusicVolume(1.0f);
  EXPECT_TRUE(audio.musicPlaying());
  EXPECT_FLOAT_EQ(audio.musicVolume(), 1.0f);

  // A missing clip is a logged failure, not a crash.
  EXPECT_FALSE(audio.playOneShot(clip("no_such_clip"), 1.0f));
}
