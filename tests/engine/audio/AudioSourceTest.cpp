#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"

using namespace qb::engine;

namespace {
AudioClipPtr clipOf(const char* name, float seconds) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->duration = seconds;
  return c;
}
}  // namespace

// Three quick clicks give three clicks sounding at once; the main voice is left alone.
TEST(AudioSource, OneShotsOverlap) {
  Engine e;
  NullAudioBackend& audio = Service<AudioBackend>::emplace<NullAudioBackend>();
  auto& src = e.createObject("sound").addComponent<AudioSource>();
  src.clip = clipOf("music", 60);
  src.loop = true;
  src.play();
  const auto click = clipOf("button", 0.3f);
  for (int i = 0; i < 3; ++i) {
    src.playOneShot(click, 0.5f);
    e.frame(0.05);
  }
  EXPECT_EQ(audio.playCount("button"), 3u);
  EXPECT_EQ(audio.playingCount(), 4u);
  EXPECT_FLOAT_EQ(audio.played().back().volume, 0.5f);
  e.run(0.5);
  EXPECT_EQ(audio.playingCount(), 1u);  // the clicks ended by their length
  EXPECT_TRUE(src.isPlaying());
}

TEST(AudioSource, PlayStopAndLength) {
  Engine e;
  NullAudioBackend& audio = Service<AudioBackend>::emplace<NullAudioBackend>();
  auto& src = e.createObject("sound").addComponent<AudioSource>();
  EXPECT_FALSE(src.isPlaying());
  src.play();  // no clip: nothing
  EXPECT_TRUE(audio.played().empty());
  src.clip = clipOf("win", 1.0f);
  src.play();
  src.play();  // restarts rather than doubling
  EXPECT_EQ(audio.playingCount(), 1u);
  e.run(0.5);
  EXPECT_TRUE(src.isPlaying());
  e.run(0.6);
  EXPECT_FALSE(src.isPlaying());
  src.play();
  src.playOneShot(clipOf("die", 1.0f));
  src.stop();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(audio.playingCount(), 0u);
}

// Muting by volume keeps the music running; the volume reaches the mixer at once through
// setVolume and by the next frame when the field is written.
TEST(AudioSource, VolumeReachesPlayingVoices) {
  Engine e;
  NullAudioBackend& audio = Service<AudioBackend>::emplace<NullAudioBackend>();
  auto& src = e.createObject("music").addComponent<AudioSource>();
  src.clip = clipOf("bgm", 100);
  src.loop = true;
  src.play();
  const VoiceId music = audio.played().back().voice;
  src.setVolume(0);
  EXPECT_FLOAT_EQ(audio.volumeOf(music), 0.0f);
  EXPECT_TRUE(src.isPlaying());
  src.volume = 1;
  e.frame(0.02);
  EXPECT_FLOAT_EQ(audio.volumeOf(music), 1.0f);
  EXPECT_EQ(audio.playCount("bgm"), 1u);
}

TEST(AudioSource, PlaysOnAwakeStopsOnDisableCopiesStartSilent) {
  Engine e;
  NullAudioBackend& audio = Service<AudioBackend>::emplace<NullAudioBackend>();
  auto& obj = e.createObject("music");
  obj.setActive(false);  // set up as the scene builder does, then shown
  auto& src = obj.addComponent<AudioSource>();
  src.clip = clipOf("bgm", 100);
  src.loop = true;
  src.playOnAwake = true;
  EXPECT_FALSE(src.isPlaying());
  obj.setActive(true);
  EXPECT_TRUE(src.isPlaying());
  obj.setActive(false);
  EXPECT_FALSE(src.isPlaying());
  obj.setActive(true);
  EXPECT_TRUE(src.isPlaying());
  auto& tpl = e.createTemplate("t");
  tpl.addComponent<AudioSource>().clip = clipOf("shot", 1);
  auto& copy = instantiate(tpl);
  EXPECT_FALSE(copy.getComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(audio.playCount("bgm"), 2u);
}
