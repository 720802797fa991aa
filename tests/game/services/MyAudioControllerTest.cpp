#include <gtest/gtest.h>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "game/battle/BattleSounds.h"
#include "game/services/MyAudioController.h"
#include "game/state/GameData.h"

using namespace qb::engine;
using namespace qb::game;

namespace {
AudioClipPtr clip(const char* name, float seconds = 0.5f) {
  return std::make_shared<AudioClip>(AudioClip{name, "", seconds, 44100, 1});
}

struct MyAudioControllerTest : ::testing::Test {
  NullAudioBackend& mixer = Service<AudioBackend>::emplace<NullAudioBackend>();
  Engine engine;
  MyAudioController* audio = nullptr;
  AudioSource* music = nullptr;

  MyAudioControllerTest() {
    GameData::resetInstance();
    GameData::Instance().resetSaveInfo();
    GameObject& root = engine.createObject("MyAudioController");
    root.setActive(false);
    music = &engine.createObject("MusicPlayer", &root).addComponent<AudioSource>();
    music->clip = clip("music", 60);
    auto& sound = engine.createObject("SoundPlayer", &root).addComponent<AudioSource>();
    audio = &root.addComponent<MyAudioController>();
    audio->MusicPlayer = music;
    audio->SoundPlayer = &sound;
    audio->buttonClip = clip("button");
    audio->reloadClip = clip("reload");
    for (int i = 0; i < 3; ++i)
      audio->dieClips[i] = clip(i == 0 ? "die0" : i == 1 ? "die1" : "die2");
    root.setActive(true);
    engine.frame(0.02);  // start(): the music begins
  }
  ~MyAudioControllerTest() override { Service<AudioBackend>::reset(); }
  size_t dies() const {
    return mixer.playCount("die0") + mixer.playCount("die1") + mixer.playCount("die2");
  }
};
}  // namespace

TEST_F(MyAudioControllerTest, SoundSwitchSilencesEveryEffectIncludingBattleCues) {
  BattleSounds::playDie();
  BattleSounds::playReload();
  EXPECT_EQ(dies(), 1u);
  EXPECT_EQ(mixer.playCount("reload"), 1u);
  GameData::Instance().saveInfo->audio = 0;
  audio->PlayButton();
  BattleSounds::playDie();
  BattleSounds::playReload();
  BattleSounds::playSound("shot_gun");
  EXPECT_EQ(mixer.playCount("button"), 0u);
  EXPECT_EQ(dies(), 1u);
  EXPECT_EQ(mixer.playCount("reload"), 1u);
}

TEST_F(MyAudioControllerTest, QuickPressesOverlapAndMusicMutesByVolume) {
  audio->PlayButton();
  audio->PlayButton();
  audio->PlayButton();
  EXPECT_EQ(mixer.playCount("button"), 3u);
  EXPECT_GE(mixer.playingCount(), 4u);  // three clicks and the music at once

  ASSERT_EQ(mixer.playCount("music"), 1u);
  const VoiceId voice = mixer.played().front().voice;
  audio->CloseMusic();
  EXPECT_EQ(mixer.volumeOf(voice), 0.0f);
  EXPECT_TRUE(music->isPlaying());
  audio->OpenMusic();
  EXPECT_EQ(mixer.volumeOf(voice), 1.0f);
  EXPECT_EQ(mixer.playCount("music"), 1u) << "the music keeps its place, it is not restarted";
}
