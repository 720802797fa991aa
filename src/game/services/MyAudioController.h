#pragma once
// The game's sound player: one music source and one effect source with the game's clips.
// Effects play as overlapping one-shots and only while the player's sound switch
// (SaveInfo.audio) is on; the music is muted and unmuted by volume, so it keeps its place.
// The battle's cues (BattleSounds) reach it once it is in the scene. The city and the fights
// each have their own music loop; SceneMusic swaps them as the game moves between the two.
#include <array>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace qb::game {

class MyAudioController : public engine::ComponentOf<MyAudioController> {
 public:
  static inline engine::Ref<MyAudioController> Instance;

  engine::Ref<engine::AudioSource> MusicPlayer;
  engine::Ref<engine::AudioSource> SoundPlayer;
  engine::AudioClipPtr winClip;
  engine::AudioClipPtr failClip;
  engine::AudioClipPtr buttonClip;
  engine::AudioClipPtr levelUpClip;
  engine::AudioClipPtr levelUp2Clip;
  engine::AudioClipPtr errorTipClip;
  engine::AudioClipPtr giftClip;
  engine::AudioClipPtr reloadClip;
  std::array<engine::AudioClipPtr, 3> dieClips;
  // The two loops SceneMusic chooses between; either may be missing (the other then plays on).
  engine::AudioClipPtr cityMusic;
  engine::AudioClipPtr fightMusic;

  MyAudioController() { Instance = this; }
  MyAudioController(const MyAudioController& o) : ComponentOf(o) { Instance = this; }

  void PlayButton() { playEffect(buttonClip); }
  void PlayLevelUp() { playEffect(levelUpClip); }
  void PlayLevelUp2() { playEffect(levelUp2Clip); }
  void PlayErrorTip() { playEffect(errorTipClip); }
  void PlayGift() { playEffect(giftClip); }
  void PlayWin() { playEffect(winClip); }
  void PlayDie();
  void PlayReload() { playEffect(reloadClip); }
  // A weapon's own shot clip, by name.
  void PlaySound(const std::string& name);

  void CloseMusic();
  void OpenMusic();
  void PlayMusic(const std::string& name);
  // Puts `clip` on the music source from its start, looping, at the volume the music had, so
  // muted music stays muted. Nothing happens for no clip or the clip already on.
  void switchMusic(const engine::AudioClipPtr& clip);

  // Routes the battle's cues here.
  void awake() override;
  // The music starts with the scene; at volume 0 when the player has switched it off.
  void start() override;
  void onDestroy() override;

 private:
  void playEffect(const engine::AudioClipPtr& clip);
};

// Follows the game's status: the fight loop from a fight's start until its results are done,
// the city loop everywhere else.
class SceneMusic : public engine::ComponentOf<SceneMusic> {
 public:
  void update() override;
  static bool fightPlays(int gameStatus);
};

// The click every button handler plays first, whatever the press then does (silent while no
// sound player is in the scene).
inline void click() {
  if (MyAudioController* a = MyAudioController::Instance.get()) a->PlayButton();
}

}  // namespace qb::game
