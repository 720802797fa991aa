#pragma once
// The root of the city scene: puts the game in the city status, loads the save if nothing has
// loaded it yet, keeps the screen awake; once a second shows the city pieces that the city
// level has built and the towers whose records are unlocked; on the first tick pays the reward
// for the time the game was closed.
//
// Offline reward: elapsed = now - save_lastTime; nothing for 120 s or less, nor for a game
// never saved (save_lastTime 0 or less); power = the weapons' levels + 2 × the city level;
// t = min(elapsed, 80000); money = power × t × 10 / 500 (nothing below 500 before the
// division), diamonds = power × t × 5 / 60000 from power 100 on. In 64 bits, clamped to the
// 32-bit range, so no power overflows into a negative reward.
#include <array>
#include <functional>

#include "engine/core/Component.h"

namespace qb::game {

struct SaveInfo;

struct OfflineReward {
  int money = 0;
  int diamond = 0;
  bool operator==(const OfflineReward&) const = default;
};

class MainController : public engine::ComponentOf<MainController> {
 public:
  static constexpr double kTickSeconds = 1.0;

  engine::Ref<engine::GameObject> mainCity;
  std::array<engine::Ref<engine::GameObject>, 2> mainCity_屋顶;
  std::array<engine::Ref<engine::GameObject>, 4> mainCity_天花板;
  std::array<engine::Ref<engine::GameObject>, 2> mainCity_旗帜;
  engine::Ref<engine::GameObject> mainCity_塔;
  engine::Ref<engine::GameObject> ta_商店, ta_成就, ta_礼物, ta_攻击, ta_饲养, ta_种植;
  double refreshLastTime = 0;
  bool firstExec = false;
  // Pays the offline reward; without one set: credited, saved and told in the dialog.
  std::function<void(int money, int diamond)> openLixianGift;

  MainController();
  void render();
  static OfflineReward calaOfflineReward(const SaveInfo& s, int nowSecond);

  // The city as the record has it from the first frame, not only from the first tick.
  void start() override { render(); }
  void update() override;

 private:
  void payOffline();
};

}  // namespace qb::game
