/*
 * Checks the sound and music switches and the change between city and fight music against a silent
 * mixer that records what was played. Effects are judged by play counts per clip name, muting by
 * the volume of a voice. The sound switch stops effects from starting, whereas the music switch
 * turns the volume down and lets the loop run on. Scene music follows the game status and is read
 * after a frame has passed.
 */
#include <gtest/gtest.h>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "game/services/BattleSounds.h"
#include "game/services/MyAudioController.h"
#include "game/state/GameData.h"

using namespace qb::engine;
using namespace qb::game;

namespace {
// The name matters most here, since the mixer's play counts are looked up by it.
AudioClipPtr clip(const char* name, float seconds = 0.5f) {
  return std::make_shared<AudioClip>(AudioClip{name, "", seconds, 44100, 1});
}

struct MyAudioControllerTest : ::testing::Test {
  // Declared before the engine, so that the silent backend is in place when the engine is built.
  NullAudioBackend& mixer = Service<AudioBackend>::emplace<NullAudioBackend>();
  Engine engine;
  MyAudioController* audio = nullptr;
  AudioSource* music = nullptr;

  MyAudioControllerTest() {
    GameData::resetInstance();
    GameData::Instance().resetSaveInfo();
    GameObject& root = engine.createObject("MyAudioController");
    // Kept inactive until the players and clips are set, so that the controller does not start up
    // half wired.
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
  // A death cue may use any of the three clips, so the tests count their sum and do not depend on
  // which one was picked.
  size_t dies() const {
    return mixer.playCount("die0") + mixer.playCount("die1") + mixer.playCount("die2");
  }
};
}  // namespace

TEST_F(MyAudioControllerTest, SoundSwitchSilencesEveryEffectIncludingBattleCues) {
  // Both cues are played once with sound on, to prove that they reach the mixer. After the switch
  // the counts must stay at 1.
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
  // The music began in the fixture's first frame, before any click, so it is the first voice
  // played.
  const VoiceId voice = mixer.played().front().voice;
  audio->CloseMusic();
  EXPECT_EQ(mixer.volumeOf(voice), 0.0f);
  EXPECT_TRUE(music->isPlaying());
  audio->OpenMusic();
  EXPECT_EQ(mixer.volumeOf(voice), 1.0f);
  EXPECT_EQ(mixer.playCount("music"), 1u) << "the music keeps its place, it is not restarted";
}

// The fights have their own loop: it takes over when a fight starts and gives way to the
// city's again afterwards, each from its start; music the player muted stays muted throughout.
TEST_F(MyAudioControllerTest, FightsPlayTheirOwnLoopAndMutedMusicStaysMuted) {
  audio->cityMusic = music->clip;
  audio->fightMusic = clip("music_fight", 64);
  // This component watches the game status and swaps the loop, which is why a frame follows each
  // change of status below.
  engine.createObject("SceneMusic").addComponent<SceneMusic>();
  GameData& gd = GameData::Instance();
  engine.frame(0.02);
  EXPECT_EQ(mixer.playCount("music_fight"), 0u);
  gd.gameStatus = GameStatus::Fight;
  engine.frame(0.02);
  ASSERT_EQ(mixer.playCount("music_fight"), 1u);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop);
  gd.gameStatus = GameStatus::Pause;  // a pause keeps the fight's loop where it is
  engine.frame(0.02);
  EXPECT_EQ(mixer.playCount("music_fight"), 1u);
  gd.gameStatus = GameStatus::GameOver_胜利;
  engine.frame(0.02);
  // The first play was at startup and the second comes after the fight, so the city loop has begun
  // anew.
  EXPECT_EQ(mixer.playCount("music"), 2u);
  EXPECT_EQ(music->clip, audio->cityMusic);

  audio->CloseMusic();
  gd.gameStatus = GameStatus::Fight;
  engine.frame(0.02);
  EXPECT_EQ(mixer.playCount("music_fight"), 2u);
  // The latest voice is the fight loop just started: it is a new voice, yet it begins muted.
  EXPECT_EQ(mixer.volumeOf(mixer.played().back().voice), 0.0f);
  audio->OpenMusic();
  EXPECT_EQ(mixer.volumeOf(mixer.played().back().voice), 1.0f);

  // Without a fight loop the city's plays on.
  audio->fightMusic = nullptr;
  // Going back to the city first makes the next fight a real change of status, which is when a
  // loop would be swapped.
  gd.gameStatus = GameStatus::MianCity;
  engine.frame(0.02);
  gd.gameStatus = GameStatus::Fight;
  engine.frame(0.02);
  EXPECT_EQ(music->clip, audio->cityMusic);
  EXPECT_EQ(mixer.playCount("music_fight"), 2u);
}

// A switch used while no music plays still takes effect: the music that starts later keeps
// the volume the switch set.
TEST_F(MyAudioControllerTest, MuteAndUnmuteSetTheVolumeAlsoWhileNoMusicPlays) {
  music->stop();
  ASSERT_FALSE(music->isPlaying());
  audio->CloseMusic();
  music->play();
  // The volume is read from the source, because the switch was used while no voice was playing. It
  // has to outlast the stop and apply to the next play.
  EXPECT_EQ(music->volume, 0.0f);
  music->stop();
  audio->OpenMusic();
  music->play();
  EXPECT_EQ(music->volume, 1.0f);
}
