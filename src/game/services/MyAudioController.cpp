/*
 * Plays effects and music on two separate sources, following the switches in the save record.
 * Battle cues arrive through the BattleSounds handlers that awake() installs and onDestroy()
 * removes, and effects end in playEffect(), which checks the sound switch. Each frame SceneMusic
 * picks a loop from the game status and passes it to switchMusic(), which acts only when the clip
 * differs.
 */
#include "game/services/MyAudioController.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/services/BattleSounds.h"
#include "game/state/GameData.h"

namespace qb::game {
namespace {
// The pointer to member lets one test serve both the sound and the music switch. Only the value 1
// means on, and with no record loaded both count as on.
bool switchOn(int32_t SaveInfo::*field) {
  const auto& info = GameData::Instance().saveInfo;
  return !info || (*info).*field == 1;
}
}  // namespace

void MyAudioController::playEffect(const engine::AudioClipPtr& clip) {
  if (!switchOn(&SaveInfo::audio)) return;
  if (SoundPlayer && clip) SoundPlayer->playOneShot(clip);
}

// The 3 is the size of dieClips; the two have to change together.
void MyAudioController::PlayDie() { playEffect(dieClips[engine::Random::Range(0, 3)]); }

void MyAudioController::PlaySound(const std::string& name) {
  // playEffect() tests the switch again; testing it here as well spares the library lookup while
  // sound is off.
  if (!switchOn(&SaveInfo::audio) || name.empty()) return;
  playEffect(engine::AudioClipLibrary::global().get(name));
}

void MyAudioController::CloseMusic() {
  if (!MusicPlayer) {
    engine::Log::info("MusicPlayer is null");
    return;
  }
  // Also while nothing plays: music started later must start muted.
  MusicPlayer->setVolume(0);
}

void MyAudioController::OpenMusic() {
  if (MusicPlayer) MusicPlayer->setVolume(1);
}

void MyAudioController::PlayMusic(const std::string& name) {
  if (!switchOn(&SaveInfo::music) || !MusicPlayer) return;
  if (MusicPlayer->isPlaying()) MusicPlayer->stop();
  MusicPlayer->clip = engine::AudioClipLibrary::global().get(name);
  MusicPlayer->play();
}

void MyAudioController::switchMusic(const engine::AudioClipPtr& clip) {
  engine::AudioSource* src = MusicPlayer.get();
  // SceneMusic calls this every frame, so without the clip comparison the loop would restart from
  // its beginning each time.
  if (!src || !clip || src->clip == clip) return;
  // Read before stop(), while isPlaying() still tells the two cases apart: a playing source passes
  // its volume on, so 0 stays 0, and an idle one takes 1 or 0 from the music switch.
  const float volume = src->isPlaying() ? src->volume : (switchOn(&SaveInfo::music) ? 1.0f : 0.0f);
  src->stop();
  src->clip = clip;
  src->loop = true;
  src->play();
  src->setVolume(volume);
}

bool SceneMusic::fightPlays(int s) {
  switch (static_cast<GameStatus>(s)) {
    case GameStatus::Fight:
    case GameStatus::Pause:
    case GameStatus::GameOver_pre胜利:
    case GameStatus::GameOver_pre失败:
      return true;
    default:
      return false;
  }
}

void SceneMusic::update() {
  MyAudioController* a = MyAudioController::Instance.get();
  if (!a) return;
  const bool fight = fightPlays(static_cast<int>(GameData::Instance().gameStatus));
  // With no fight clip the city loop is chosen in fights too. With no city clip switchMusic()
  // receives null outside fights and leaves the current music on.
  a->switchMusic(fight && a->fightMusic ? a->fightMusic : a->cityMusic);
}

void MyAudioController::awake() {
  Instance = this;
  // The handlers look Instance up when a cue comes instead of capturing this object, so they reach
  // whichever controller is current.
  BattleSounds::onSound = [](const std::string& clip) {
    if (Instance) Instance->PlaySound(clip);
  };
  BattleSounds::onDie = [] {
    if (Instance) Instance->PlayDie();
  };
  BattleSounds::onReload = [] {
    if (Instance) Instance->PlayReload();
  };
}

void MyAudioController::start() {
  if (!MusicPlayer || !MusicPlayer->clip) return;
  MusicPlayer->loop = true;
  MusicPlayer->play();
  MusicPlayer->setVolume(switchOn(&SaveInfo::music) ? 1.0f : 0.0f);
}

void MyAudioController::onDestroy() {
  // A controller that has been replaced must leave the handlers alone, or its late destruction
  // would cut off its successor's cues.
  if (Instance.get() != this) return;
  BattleSounds::onSound = nullptr;
  BattleSounds::onDie = nullptr;
  BattleSounds::onReload = nullptr;
}

}  // namespace qb::game
