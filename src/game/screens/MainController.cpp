/*
 * Turns the save record into what the city scene shows and into pay for the time away. The
 * constructor sets the status and asks for a save when none is held, start and the timed update
 * both draw through render, and the first timed update also runs payOffline. The arithmetic sits
 * apart in calaOfflineReward, which works from its two arguments alone, while payOffline decides
 * who credits the result.
 */
#include "game/screens/MainController.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Throttle.h"
#include "engine/device/ScreenSleep.h"
#include "engine/ui/Text.h"
#include "game/i18n/MyI18N.h"
#include "game/screens/MyTipUI.h"
#include "game/state/GameData.h"
#include "game/state/Wallet.h"

namespace qb::game {
using namespace qb::engine;

namespace {
void show(const Ref<GameObject>& o, bool on) {
  if (o) o->setActive(on);
}
int clamp32(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, 0, std::numeric_limits<int32_t>::max()));
}
}  // namespace

MainController::MainController() {
  GameData& gd = GameData::Instance();
  gd.gameStatus = GameStatus::MianCity;
  if (!gd.saveInfo) gd.loadData();
  if (Engine::currentOrNull())
    Service<ScreenSleep>::get().setSleepTimeout(ScreenSleep::kNeverSleep);
}

void MainController::render() {
  const auto& s = GameData::Instance().saveInfo;
  if (!s) return;
  const int L = s->mainTa.Level.get();
  // The thresholds build on each other: level 3 shows the ceilings and roofs and hides the flags
  // and the tower. A negative level leaves these pieces as they were.
  if (L >= 0) {
    for (auto& r : mainCity_屋顶) show(r, L >= 3);
    for (auto& c : mainCity_天花板) show(c, L >= 2);
    for (auto& f : mainCity_旗帜) show(f, L >= 4);
    show(mainCity_塔, L >= 5);
  }
  show(ta_商店, s->wqTa.unLock == 1);
  show(ta_成就, s->achvTa.unLock == 1);
  show(ta_礼物, s->giftTa.unLock == 1);
  show(ta_攻击, s->adTa.unLock == 1);
  show(ta_饲养, s->monsterTa.unLock == 1);
  show(ta_种植, s->plantTa.unLock == 1);
}

OfflineReward MainController::calaOfflineReward(const SaveInfo& s, int nowSecond) {
  if (s.save_lastTime <= 0) return {};  // never saved: nothing was away
  // A clock set back gives a negative time here, which the next check turns into no reward.
  const int64_t elapsed = int64_t{nowSecond} - s.save_lastTime;
  if (elapsed <= 120) return {};
  int64_t power = 2 * int64_t{s.mainTa.Level.get()};
  if (s.wqTa.wqList)
    for (const WqInfo& w : *s.wqTa.wqList) power += w.Level.get();
  if (power <= 0) return {};
  const int64_t t = std::min<int64_t>(elapsed, 80000);
  if (power * t * 10 < 500) return {};
  OfflineReward r;
  // With power 100 and 3600 s away, money is 3600000 / 500 = 7200 and diamonds are 1800000 / 60000
  // = 30; at power 99 the diamonds are 0.
  r.money = clamp32(power * t * 10 / 500);
  r.diamond = power >= 100 ? clamp32(power * t * 5 / 60000) : 0;
  return r;
}

void MainController::payOffline() {
  const auto& s = GameData::Instance().saveInfo;
  if (!s) return;
  const OfflineReward r = calaOfflineReward(*s, GameData::getNowSecond());
  if (r.money <= 0 && r.diamond <= 0) return;
  Log::infof("offline reward: {} money, {} diamonds", r.money, r.diamond);
  if (openLixianGift) {
    // The handler takes over the whole payout; the return keeps the reward from being credited
    // here as well.
    openLixianGift(r.money, r.diamond);
    return;
  }
  GameData::addAchvById(AchvId::kGetMoneyCount, r.money);
  if (r.diamond > 0) GameData::addAchvById(AchvId::kGetDiamondCount, r.diamond);
  wallet::payout(r.money, r.diamond);
  if (MyTipUI* tip = GameData::Instance().Tip("mainCity_lixianTip", "tip_title")) {
    MyI18N& lang = MyI18N::Instance();
    std::string body = fmt::format("{}: {}", lang.getLang("gainMoney"), r.money);
    if (r.diamond > 0) body += fmt::format("\n{}: {}", lang.getLang("gainDiamond"), r.diamond);
    if (tip->text1) tip->text1->text = body;
  }
}

void MainController::update() {
  if (!realTimeDue(refreshLastTime, kTickSeconds)) return;
  render();
  if (!firstExec) {
    // Set before the call, so the reward is tried once per controller, even when payOffline
    // returns early.
    firstExec = true;
    payOffline();
  }
}

}  // namespace qb::game
