#include "game/automation/Campaign.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <ostream>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/automation/SavedGameStart.h"
#include "game/automation/ScriptDriver.h"
#include "game/battle/FightController.h"
#include "game/battle/Wq.h"
#include "game/battle/WqController.h"
#include "game/progression/BestBuy.h"
#include "game/screens/MainUI.h"
#include "game/screens/MyTipUI.h"
#include "game/screens/OpenUI.h"
#include "game/services/MyAdController.h"
#include "game/services/ScriptedAdService.h"
#include "game/session/GameSession.h"
#include "game/session/SavedGame.h"
#include "game/state/GameConfig.h"
#include "game/state/GameData.h"
#include "game/state/Wallet.h"

namespace qb::game {
using namespace qb::engine;
using nlohmann::json;

namespace {
constexpr const char* kStart = "Canvas/MainUI/start/startButton";
constexpr const char* kSelect = "Canvas/MainUI/selectLevel/";
constexpr const char* kResultsBack = "Canvas/slPanel/backButton";
constexpr const char* kGiftOk = "Canvas/GiftOpenUI/button1";
constexpr const char* kTipOk = "Canvas/MyTipUI/button1";
constexpr const char* kShopCells = "Canvas/ShopUI/WqPanel/Scroll View/Content/";
constexpr const char* kCityBuild = "Canvas/MainCityUI/buildPanel/scrollRect/Content/";
constexpr const char* kAchvCells = "Canvas/AchvUI/Scroll View/Content/";
constexpr const char* kTowers[] = {"giftPanel", "achiPanel", "plantPanel", "monsterPanel",
                                   "adPanel"};

// Where the money and diamonds of a day came from, in the day line's order.
enum Source { kAway, kGifts, kAchievements, kGarden, kFights, kEndless, kSources };
constexpr const char* kSourceNames[kSources] = {"away",   "gifts",  "achievements",
                                                "garden", "fights", "endless"};

// The number a price caption shows ("$1200", "1,200"): its digits; none without a digit.
std::optional<int64_t> digitsOf(const std::string& s) {
  int64_t v = 0;
  bool any = false;
  for (char c : s)
    if (std::isdigit(static_cast<unsigned char>(c))) {
      v = std::min<int64_t>(v * 10 + (c - '0'), int64_t{1} << 40);
      any = true;
    }
  if (!any) return std::nullopt;
  return v;
}
}  // namespace

// One day's game: the saved game opened as a start-up opens it, the session, the driver.
struct Campaign::Impl {
  Campaign& c;
  std::unique_ptr<SavedGame> saved;
  std::unique_ptr<GameSession> session;
  std::unique_ptr<ScriptDriver> driver;
  std::shared_ptr<ScriptClock> clock;
  double dayStart = 0;
  int fights = 0, buys = 0;
  // Losses today by stage (level index × 5 + difficulty - 1).
  std::vector<int> losses;
  // Today's wins and losses by stage name ("3-2").
  std::map<std::string, std::pair<int, int>> results;
  // Today's gains by source.
  int64_t earnedMoney[kSources] = {}, earnedDiamonds[kSources] = {};
  int videos = 0;
  int endlessWave = 0, endlessKills = 0;  // today's run; 0: none played
  bool endlessEnded = false;              // it ended by itself, not left at the limit
  std::vector<int64_t> diamondBuys;       // today's prices paid in diamonds, in order

  // Whether a video may be watched now: one of today's is left.
  bool videoAtHand() {
    const int n = c.options_.videosPerDay;
    return n == kEveryVideo || videos < n;
  }
  // Presses the button that plays a video and watches it to its end. A video lasts its
  // length of the day's time (a fight waits in Pause meanwhile), so an offer that stays on
  // screen for 25 s is watched once, not once a second. False when none of today's is left
  // or the press played none.
  bool watchVideo(const std::string& path) {
    if (!videoAtHand()) return false;
    const bool plays = c.options_.videoSeconds > 0;
    // A press that played nothing leaves its result queued for the next show.
    if (d().ads().queued() == 0)
      d().act({{"do", "ad"}, {"result", "finished"}, {"timing", plays ? "held" : "now"}});
    const int shows = d().ads().shows;
    d().press(path);
    if (d().ads().shows == shows) return false;
    ++videos;
    if (!plays) return true;
    d().wait(c.options_.videoSeconds);
    d().act({{"do", "ad"}, {"deliver", true}});
    return true;
  }
  // Runs `step` and counts what it brought (gains only; spending is not income) to `source`.
  template <class F>
  bool counted(Source source, F&& step) {
    const int64_t m0 = money(), d0 = diamonds();
    const bool ok = step();
    earnedMoney[source] += std::max<int64_t>(0, money() - m0);
    earnedDiamonds[source] += std::max<int64_t>(0, diamonds() - d0);
    return ok;
  }

  ScriptDriver& d() { return *driver; }
  GameData& gd() { return GameData::Instance(); }
  SaveInfo& save() { return *gd().saveInfo; }
  int64_t money() { return gd().saveInfo ? save().Money.get() : 0; }
  int64_t diamonds() { return gd().saveInfo ? save().Diamond.get() : 0; }
  double played() { return session->engine().clock().seconds() - dayStart; }

  bool check() {
    if (money() < 0 || diamonds() < 0) {
      c.error_ = "a balance went negative: money " + std::to_string(money()) + ", diamonds " +
                 std::to_string(diamonds());
      return false;
    }
    return true;
  }
  bool wait(double s) {
    d().wait(s);
    return check();
  }
  bool tipShown() {
    MyTipUI* tip = gd().myTipUi.get();
    return tip && tip->openUi && tip->openUi->isShow;
  }
  Button* button(const std::string& path) {
    GameObject* o = session->engine().find(path);
    return o ? o->getComponent<Button>() : nullptr;
  }
  // Whether a press where the object stands (shown or not yet) would land in its parent: not
  // clipped by a viewport nor covered.
  bool inReach(const std::string& path) {
    GameObject* o = session->engine().find(path);
    auto* es = session->engine().system<EventSystem>();
    if (!o || !o->parent() || !es) return false;
    for (GameObject* hit = es->raycast(ui::screenCenter(*o)); hit; hit = hit->parent())
      if (hit == o->parent()) return true;
    return false;
  }
  // Whether a press would reach the button now: shown, interactable and not clipped or
  // covered (a shop cell scrolled out of its viewport is not).
  bool pressable(const std::string& path) {
    Button* b = button(path);
    if (!b || !b->isInteractable() || !d().visible(path)) return false;
    auto* es = session->engine().system<EventSystem>();
    GameObject* hit = es ? es->raycast(ui::screenCenter(b->gameObject())) : nullptr;
    for (; hit; hit = hit->parent())
      if (hit == &b->gameObject()) return true;
    return false;
  }
  std::optional<int64_t> price(const std::string& path, const char* child) {
    const auto t = d().text(path + "/" + child);
    if (!t || !d().visible(path + "/" + child)) return std::nullopt;
    return digitsOf(*t);
  }
  // Presses a buy button the screen offers and checks it was paid: the button pressable and
  // its shown price covered means the purchase must go through (a confirmation answered yes).
  // False only when a check failed; `bought` says whether it was bought.
  // keepDiamonds: an offer of its own in diamonds is declined when it would leave fewer.
  bool buy(const std::string& path, bool& bought, int64_t keepDiamonds = 0) {
    bought = false;
    if (!pressable(path)) return true;
    const auto m = price(path, "moneyText");
    const auto cost = m ? m : price(path, "costText");
    const auto dia = price(path, "diamondText");
    const int64_t m0 = money(), d0 = diamonds();
    const bool offered = (cost && *cost > 0 && *cost <= m0) || (dia && *dia > 0 && *dia <= d0);
    if (!offered) return true;
    if (!d().press(path).ok) return true;
    // Paid at once, or a dialog of its own comes up as its panel opens.
    for (int i = 0; i < 6 && money() >= m0 && diamonds() >= d0 && !tipShown(); ++i)
      if (!wait(0.2)) return false;
    if (tipShown()) {
      if (!wait(0.4)) return false;
      // The press opened an offer of its own (a garden slot for a seed, say): its price is
      // the one that counts now. Taken when covered, then it must be paid; else declined.
      MyTipUI* tip = gd().myTipUi.get();
      const bool spare =
          tip && tip->cost() &&
          (tip->cost()->costType == CostType::Money ||
           diamonds() - tip->cost()->Cost.get() >= std::max<int64_t>(keepDiamonds, 0));
      if (!spare || !wallet::canPay(*tip->cost()) || !pressable(kTipOk)) {
        d().press("Canvas/MyTipUI/up/CloseButton");
        return wait(0.5);
      }
      d().press(kTipOk);
      if (!wait(0.5)) return false;
    }
    if (money() >= m0 && diamonds() >= d0) {
      c.error_ = "a purchase the screen offered was not made: " + path + " (money " +
                 std::to_string(m0) + ", price " + std::to_string(cost.value_or(-1)) + ")";
      return false;
    }
    bought = true;
    ++buys;
    if (diamonds() < d0) diamondBuys.push_back(d0 - diamonds());
    return check();
  }

  // Closes whatever panel or dialog is open, as the close buttons do.
  bool closeAll() {
    int closed = 0;
    for (int i = 0; i < 12; ++i, ++closed) {
      if (pressable(kGiftOk)) {
        d().press(kGiftOk);
      } else if (pressable(kTipOk)) {
        d().press(kTipOk);
      } else if (!gd().openStack.empty() && gd().openStack.back()) {
        const std::string p = gd().openStack.back()->gameObject().path();
        if (!d().press(p + "/up/CloseButton").ok) break;
      } else {
        break;
      }
      if (!wait(0.7)) return false;
    }
    // Nothing was open: nothing to see fade out.
    return closed == 0 ? check() : wait(0.6);
  }
  bool open(const char* tower) {
    // A video offer that slid in over the tower is taken first, as a player would.
    if (!d().tap(tower).ok && (!watchOffers() || !closeAll() || !d().tap(tower).ok)) return false;
    d().wait(0.8);
    return true;
  }

  bool collectGifts() {
    // The offline reward (and any box it opens) waits behind the gift window.
    for (int i = 0; i < 6 && pressable(kGiftOk); ++i) {
      d().press(kGiftOk);
      if (!wait(0.8)) return false;
    }
    if (open("ta_礼物")) {
      const std::string free = "Canvas/GiftUI/rawImage1/upButton";
      if (pressable(free)) {
        d().press(free);
        if (!wait(0.8)) return false;
        if (pressable(kGiftOk)) d().press(kGiftOk);
        if (!wait(0.5)) return false;
      }
    }
    return closeAll();
  }

  // The reward windows a claim or a harvest opens, read and closed as a player does.
  bool closeRewards() {
    for (int i = 0; i < 6 && pressable(kGiftOk); ++i) {
      d().press(kGiftOk);
      if (!wait(0.7)) return false;
    }
    return true;
  }

  bool claimAchievements() {
    if (!open("ta_成就")) return true;
    for (int id = 0; id < 40; ++id) {
      const std::string p = std::string(kAchvCells) + "achv" + std::to_string(id) + "/button";
      if (!pressable(p)) continue;
      d().press(p);
      if (!wait(0.5)) return false;
      if (pressable(kTipOk)) d().press(kTipOk);
      if (!wait(0.5) || !closeRewards()) return false;
    }
    return closeAll();
  }

  bool garden() {
    if (!open("ta_种植")) return true;
    // Every ripe row, scrolled to as the list grows past its view; then empty plots planted
    // with the dearest seed that is affordable.
    const std::string rows = "Canvas/PlantUI/left/scroll/Content/plantPanel";
    const size_t growing = save().plantTa.list ? save().plantTa.list->size() : 0;
    const int64_t m0 = money(), d0 = diamonds();
    for (size_t i = 0; i < growing; ++i) {
      const std::string p = rows + std::to_string(i) + "/button";
      GameObject* b = session->engine().find(p);
      if (!b || !b->activeInHierarchy()) continue;
      d().scrollTo(p);
      if (!pressable(p)) continue;
      d().press(p);
      if (!wait(0.3)) return false;
      if (tipShown()) d().press("Canvas/MyTipUI/up/CloseButton");
      if (!closeRewards()) return false;
    }
    earnedMoney[kGarden] += std::max<int64_t>(0, money() - m0);
    earnedDiamonds[kGarden] += std::max<int64_t>(0, diamonds() - d0);
    if (!wait(1.1)) return false;  // the list is shown anew once a second
    for (int k = 7; k >= 0; --k) {
      const std::string p =
          "Canvas/PlantUI/right/scroll/Content/plantShop" + std::to_string(k) + "/upButton";
      for (int n = 0; n < 4; ++n) {
        if (GameObject* o = session->engine().find(p); o && o->activeInHierarchy()) d().scrollTo(p);
        bool bought = false;
        if (!buy(p, bought, diamondReserve())) return false;
        if (!bought && !(videoAtHand() && seedForVideo(p))) break;
      }
    }
    return closeAll();
  }

  // A seed or a kind the wallet does not cover is offered for a video: watched when at hand.
  bool seedForVideo(const std::string& path) {
    if (!pressable(path) || !d().press(path).ok) return false;
    for (int i = 0; i < 6 && !tipShown(); ++i) d().wait(0.2);
    d().wait(0.4);
    const std::string ad = "Canvas/MyTipUI/adButton";
    if (!tipShown() || !pressable(ad)) {
      if (tipShown()) d().press("Canvas/MyTipUI/up/CloseButton");
      d().wait(0.5);
      return false;
    }
    if (!watchVideo(ad)) return false;
    d().wait(0.5);
    if (tipShown()) d().press(kTipOk);
    d().wait(0.5);
    return true;
  }

  static const char* wallTab(WxType wx) {
    static const char* tabs[] = {"metalButton", "woodButton", "waterButton", "fireButton",
                                 "earthButton"};
    return tabs[std::clamp(static_cast<int>(wx), 0, 4)];
  }
  std::string cellPath(int id) { return std::string(kShopCells) + "wq" + std::to_string(id); }

  // The best buy in one currency among those a day's income brings within reach: bought when
  // affordable now, saved for otherwise.
  std::optional<DamageBuy> bestOffer(bool diamonds, int64_t dayIncome) {
    const int64_t stock = diamonds ? this->diamonds() : money();
    return bestbuy::best(bestbuy::damageBuys(bestbuy::wallBuilt() && !wallClosed), diamonds,
                         stock + std::max<int64_t>(dayIncome, 0));
  }
  // Diamonds the garden leaves alone: what the best damage buy in diamonds is saved for.
  int64_t diamondReserve() {
    const auto o = bestOffer(true, c.diamondIncome_);
    return o ? o->price : 0;
  }

  // Set when the wall panel would not open: its offers are left out for the rest of the day.
  bool wallClosed = false;

  // The panel the spending loop has open, so that a run of buys in one panel opens it once.
  std::string openTower;
  bool enter(const char* tower) {
    if (openTower == tower) return true;
    // Whatever came up meanwhile (a box a video opened, say) is closed first.
    if (!closeAll()) return false;
    openTower.clear();
    if (!open(tower)) return true;
    openTower = tower;
    return true;
  }
  bool leave() {
    openTower.clear();
    return closeAll();
  }

  // Element only picks which wall level strengthens a weapon; monsters take any element's
  // damage alike. So the weapon in hand is the owned one with the most damage per second.
  bool equipBest() {
    const WqInfo* eq = GameData::getEquipWqInfo();
    const Wq* cur = eq ? bestbuy::weapon(eq->id) : nullptr;
    const Wq* best = cur;
    for (const Wq* w : bestbuy::weapons())
      if (bestbuy::levelOf(w->id) > 0 &&
          (!best || bestbuy::dpsNow(*w) > bestbuy::dpsNow(*best) * 1.0001))
        best = w;
    if (!best || best == cur) return true;
    if (!enter("ta_商店")) return false;
    const std::string e = cellPath(best->id) + "/equipButton";
    d().scrollTo(e);
    if (pressable(e)) d().press(e);
    return wait(0.2);
  }

  // Towers and the city level while each costs less than a day's income, then the best damage
  // per price in each currency while it is affordable (saving for it while it is within a
  // day's income), each new best weapon taken in hand.
  bool spend(int64_t dayIncome) {
    if (!closeAll()) return false;
    if (open("keep")) {
      d().press("Canvas/MainCityUI/buildPanel/tab");
      if (!wait(0.3)) return false;
      for (const char* t : kTowers) {
        const std::string p = std::string(kCityBuild) + t + "/button";
        d().scrollTo(p);
        const auto cost = price(p, "moneyText");
        if (!cost || *cost > dayIncome) continue;
        bool bought = false;
        if (!buy(p, bought)) return false;
      }
      d().press("Canvas/MainCityUI/upPanel/tab");
      if (!wait(0.3)) return false;
      for (int n = 0; n < 5; ++n) {
        const std::string p = "Canvas/MainCityUI/upPanel/upButton";
        const auto cost = price(p, "costText");
        if (!cost || *cost > dayIncome) break;
        bool bought = false;
        if (!buy(p, bought)) return false;
        if (!bought) break;
      }
      if (!closeAll()) return false;
    }
    if (!equipBest()) return false;
    const int64_t income[2] = {dayIncome, c.diamondIncome_};
    for (int round = 0; round < 400; ++round) {
      std::optional<DamageBuy> pick;
      for (bool dia : {false, true}) {
        auto o = bestOffer(dia, income[dia]);
        if (o && o->price <= (dia ? diamonds() : money()) && (!pick || o->value > pick->value))
          pick = o;
      }
      if (!pick) break;
      const Wq* w = bestbuy::weapon(pick->id);
      if (!w) break;
      std::string p;
      if (pick->kind == DamageBuy::Wall) {
        if (!enter("ta_攻击")) return false;
        if (openTower.empty()) {
          wallClosed = true;
          continue;
        }
        // The wall panel shows the element it was last left at.
        d().press(std::string("Canvas/QiangUI/bgImage/") + wallTab(w->wx));
        if (!wait(0.1)) return false;
        p = "Canvas/QiangUI/right/upButton";
      } else {
        if (!enter("ta_商店")) return false;
        if (openTower.empty()) break;
        p = cellPath(pick->id) + "/upButton";
        d().scrollTo(p);
      }
      bool bought = false;
      if (!buy(p, bought)) return false;
      if (!bought) {
        // The screen did not offer it (not yet redrawn, say): once more after a redraw.
        if (!wait(1.1)) return false;
        if (!buy(p, bought)) return false;
        if (!bought) break;
      }
      if (pick->kind == DamageBuy::Weapon) {
        ++c.weaponsBought_;
        if (!wait(0.1) || !equipBest()) return false;
      }
    }
    return leave();
  }

  // The stage to fight: the furthest one open unless it lost too often today, else of the
  // stages won the one that paid best per minute so far (the furthest won before any is
  // measured).
  std::pair<int, int> chooseStage(int levels) {
    auto& list = *save().levelInfoList;
    auto unlockOf = [&](int idx) {
      for (auto& r : list)
        if (r.level == idx) return r.unLock;
      return idx == 0 ? 1 : 0;
    };
    for (int idx = levels - 1; idx >= 0; --idx) {
      const int u = unlockOf(idx);
      if (u >= 1 && u <= 5 && losses[idx * 5 + u - 1] < c.options_.triesPerStage)
        return {idx + 1, u};
    }
    std::optional<std::pair<int, int>> best;
    double bestRate = -1;
    for (int idx = levels - 1; idx >= 0; --idx)
      for (int k = std::min(unlockOf(idx) - 1, 5); k >= 1; --k) {
        if (!best) best = {idx + 1, k};
        const auto& pay = c.pay_[static_cast<size_t>(idx * 5 + k - 1)];
        if (pay.wins > 0 && pay.seconds > 0 && pay.money / pay.seconds > bestRate) {
          bestRate = pay.money / pay.seconds;
          best = {idx + 1, k};
        }
      }
    return best.value_or(std::pair{1, 1});
  }

  // The floating video offers, watched whenever one shows and videos are at hand.
  bool watchOffers() {
    for (const char* b : {"moneyButton", "diamondButton", "giftButton"}) {
      const std::string p = std::string("Canvas/AdRewardUI/") + b;
      if (!videoAtHand() || !pressable(p)) continue;
      watchVideo(p);
      if (!wait(0.8)) return false;
      if (pressable(kGiftOk)) {
        d().press(kGiftOk);
        if (!wait(0.5)) return false;
      }
    }
    return true;
  }

  // Plays one fight from the city through the selection; false only when a check failed.
  bool fight(int day, int levels) {
    if (!save().levelInfoList) save().levelInfoList.emplace();
    if (!closeAll()) return false;
    if (gd().gameStatus != GameStatus::SelectLevel) {
      if (!d().press(kStart).ok) return wait(1.0);
      if (!wait(1.2)) return false;
    }
    const auto [level, diff] = chooseStage(levels);
    MainUI* ui = gd().MainUi.get();
    for (int i = 0; i < levels * 2 && ui && ui->curLevelId() != level; ++i) {
      d().press(std::string(kSelect) + (ui->curLevelId() < level ? "nextButton" : "preButton"));
      d().wait(0.2);
    }
    if (!ui || ui->curLevelId() != level ||
        !d().press(std::string(kSelect) + "levelButton" + std::to_string(diff)).ok) {
      d().press(std::string(kSelect) + "backButton");
      return wait(1.0);
    }
    d().act({{"do", "bot"}, {"on", true}});
    if (ui && !ui->fastForward() && ui->speedButton)
      d().press(ui->speedButton->gameObject().path());
    ++fights;
    ++c.totalFights_;
    const int64_t money0 = money();
    const double start = played();
    double t = 0;
    while (t < c.options_.fightLimitSeconds) {
      if (!wait(1.0)) return false;
      t += 1.0;
      const GameStatus s = gd().gameStatus;
      if ((s == GameStatus::GameOver_胜利 || s == GameStatus::GameOver_失败) &&
          pressable(kResultsBack))
        break;
      if (!watchOffers()) return false;
    }
    // The save's own record says what was won: a stage counts as cleared once the level's
    // next stage (or the next level) opened.
    bool won = false;
    for (const LevelInfo& r : *save().levelInfoList) {
      if (r.level < 0 || r.level >= levels) continue;
      for (int k = 1; k <= 5 && k < r.unLock; ++k) {
        auto& cl = c.clears_[static_cast<size_t>(r.level)][static_cast<size_t>(k - 1)];
        if (cl.day) continue;
        cl.day = day;
        cl.fights = c.totalFights_;
        won = true;
      }
    }
    const bool victory = won || gd().gameStatus == GameStatus::GameOver_胜利;
    if (!victory) ++losses[(level - 1) * 5 + diff - 1];
    auto& tally = results[std::to_string(level) + "-" + std::to_string(diff)];
    ++(victory ? tally.first : tally.second);
    // With videos at hand the rewards are doubled first, as a player who watches them does.
    if (ui)
      for (Button* b : {ui->sl_adMoneyButton.get(), ui->sl_adDiamondButton.get()}) {
        if (!b || !videoAtHand() || !pressable(b->gameObject().path())) continue;
        watchVideo(b->gameObject().path());
        if (!wait(1.0)) return false;
      }
    // What the stage pays per second of play, for choosing where to farm.
    auto& pay = c.pay_[static_cast<size_t>((level - 1) * 5 + diff - 1)];
    pay.money += static_cast<double>(std::max<int64_t>(money() - money0, 0));
    pay.seconds += played() - start;
    if (victory) ++pay.wins;
    if (pressable(kResultsBack)) {
      d().press(kResultsBack);
    } else if (ui) {
      // A fight past the limit is left through the pause panel, as a player gives up.
      if (ui->pauseButton) d().press(ui->pauseButton->gameObject().path());
      d().wait(0.6);
      if (ui->pause_cityButton) d().press(ui->pause_cityButton->gameObject().path());
    }
    if (!wait(1.5)) return false;
    // The results lead back to the selection; the city's chores come before the next fight.
    if (pressable(std::string(kSelect) + "backButton")) {
      d().press(std::string(kSelect) + "backButton");
      if (!wait(1.2)) return false;
    }
    return true;
  }

  // One endless run from the monster tower's easy start, played by the bot until it ends or
  // for the options' limit (then left through the pause panel, which keeps its records).
  bool endless() {
    if (save().monsterTa.unLock != 1) return true;
    if (!closeAll()) return false;
    if (!open("ta_饲养")) return true;
    const std::string start = "Canvas/WuJinUI/button1";
    if (!pressable(start)) return closeAll();
    d().press(start);
    if (!wait(1.0)) return false;
    FightController* f = gd().fightController.get();
    MainUI* ui = gd().MainUi.get();
    if (!f || !ui || gd().gameStatus != GameStatus::Fight) return closeAll();
    d().act({{"do", "bot"}, {"on", true}});
    if (!ui->fastForward() && ui->speedButton) d().press(ui->speedButton->gameObject().path());
    // Its limit is in time played, as the day's budget is.
    for (const double began = played(); played() - began < c.options_.endlessLimitSeconds;) {
      if (!wait(1.0)) return false;
      endlessWave = f->CurWave.get() + 1;
      endlessKills = f->KillCount.get();
      const GameStatus s = gd().gameStatus;
      if ((s == GameStatus::GameOver_胜利 || s == GameStatus::GameOver_失败) &&
          pressable(kResultsBack))
        break;
    }
    endlessEnded = pressable(kResultsBack);
    if (endlessEnded) {
      // The run's kill money is doubled as after any fight, while videos last.
      if (ui->sl_adMoneyButton && videoAtHand() &&
          pressable(ui->sl_adMoneyButton->gameObject().path())) {
        watchVideo(ui->sl_adMoneyButton->gameObject().path());
        if (!wait(1.0)) return false;
      }
      d().press(kResultsBack);
    } else {
      if (ui->pauseButton) d().press(ui->pauseButton->gameObject().path());
      d().wait(0.6);
      if (ui->pause_cityButton) d().press(ui->pause_cityButton->gameObject().path());
    }
    return wait(1.5) && closeAll();
  }
};

Campaign::Campaign(CampaignOptions options) : options_(std::move(options)) {}
Campaign::~Campaign() = default;

json Campaign::firstClear() const {
  json list = json::array();
  for (size_t l = 0; l < clears_.size(); ++l)
    for (size_t k = 0; k < clears_[l].size(); ++k) {
      const Clear& c = clears_[l][k];
      list.push_back({{"level", l + 1},
                      {"difficulty", k + 1},
                      {"day", c.day ? json(*c.day) : json()},
                      {"fights", c.day ? json(c.fights) : json()}});
    }
  return {{"firstClear", list}};
}

bool Campaign::run(std::ostream& out) {
  std::error_code ec;
  std::filesystem::create_directories(options_.dataDir, ec);
  auto clock = std::make_shared<ScriptClock>(options_.start);
  Random::seed(options_.seed);
  for (int day = 1; day <= options_.days; ++day) {
    clock->set({options_.start.year, options_.start.month, options_.start.day, options_.start.hour,
                options_.start.minute, options_.start.second});
    clock->advance(int64_t{day - 1} * 86400);
    if (!playDay(day, out, clock)) return false;
  }
  out << firstClear().dump() << '\n';
  return true;
}

bool Campaign::playDay(int day, std::ostream& out, const std::shared_ptr<ScriptClock>& clock) {
  // A new process each day: nothing of yesterday's run but the data folder and the clock.
  Impl im{*this};
  im.clock = clock;
  SavedGameStartOptions so;
  so.dataDir = options_.dataDir;
  so.viewed = false;
  so.seed = options_.seed + static_cast<uint64_t>(day);
  so.contentDir = options_.contentDir;
  SavedGameStart start = SavedGameStart::open(so, clock, error_);
  if (!start.driver) return false;
  im.saved = std::move(start.saved);
  im.session = std::move(start.session);
  im.driver = std::move(start.driver);
  im.driver->ads().ready = options_.videosPerDay != 0;
  const int levels =
      im.session->world().fight ? static_cast<int>(im.session->world().fight->levelList.size()) : 0;
  if (clears_.empty()) clears_.assign(static_cast<size_t>(levels), std::vector<Clear>(5));
  im.losses.assign(static_cast<size_t>(levels) * 5, 0);
  im.dayStart = im.session->engine().clock().seconds();
  if (pay_.empty()) pay_.assign(static_cast<size_t>(levels) * 5, Pay{});
  const int64_t money0 = im.money(), diamonds0 = im.diamonds();
  int64_t diamondsEarned = 0;
  // The offline reward and the day's login gift come on the first tick.
  bool ok = im.counted(kAway, [&] { return im.wait(1.5); }) &&
            im.counted(kGifts, [&] { return im.collectGifts() && im.watchOffers(); }) &&
            im.counted(kAchievements, [&] { return im.claimAchievements(); });
  // What the morning brought (the time away, the boxes, the claims) comes once a day; only
  // the fights' and videos' income grows with the time played.
  const int64_t morningMoney = std::max<int64_t>(0, im.money() - money0);
  const int64_t morningDiamonds = std::max<int64_t>(0, im.diamonds() - diamonds0);
  ok = ok && im.garden() && im.spend(std::max(moneyIncome_, morningMoney)) &&
       im.counted(kEndless, [&] { return im.endless(); }) &&
       im.counted(kAchievements, [&] { return im.claimAchievements(); });
  const double budget = options_.minutesPerDay * 60;
  int64_t earned = 0;
  while (ok && im.played() < budget && levels > 0) {
    const int64_t before = im.money(), diamondsBefore = im.diamonds();
    ok = im.counted(kFights, [&] { return im.fight(day, levels); });
    if (!ok) break;
    earned += std::max<int64_t>(0, im.money() - before);
    diamondsEarned += std::max<int64_t>(0, im.diamonds() - diamondsBefore);
    // The day's income so far stands for a whole day's, or yesterday's when that was more.
    const double share = std::max(im.played() / budget, 0.05);
    moneyIncome_ = std::max(moneyIncome_, morningMoney + static_cast<int64_t>(earned / share));
    diamondIncome_ =
        std::max(diamondIncome_, morningDiamonds + static_cast<int64_t>(diamondsEarned / share));
    ok = im.counted(kGifts, [&] { return im.watchOffers(); }) &&
         im.counted(kAchievements, [&] { return im.claimAchievements(); }) &&
         im.spend(moneyIncome_);
  }
  ok = ok && im.closeAll() && im.garden();
  if (ok) {
    int hl = 0, hd = 0;
    if (im.save().levelInfoList)
      for (auto& r : *im.save().levelInfoList)
        if (r.unLock >= 2 && (r.level + 1 > hl || (r.level + 1 == hl && r.unLock - 1 > hd))) {
          hl = r.level + 1;
          hd = std::min(r.unLock - 1, 5);
        }
    const WqInfo* eq = GameData::getEquipWqInfo();
    json wall = json::array();
    for (WxType wx : {WxType::Metal, WxType::Wood, WxType::Water, WxType::Fire, WxType::Earth})
      wall.push_back(GameData::wallLevel(wx));
    // Owned weapons in the order they came, so a run shows which was bought on which day.
    json owned = json::array();
    if (im.save().wqTa.wqList)
      for (const WqInfo& w : *im.save().wqTa.wqList) owned.push_back(w.id);
    json line = {{"day", day},
                 {"money", im.money()},
                 {"diamonds", im.diamonds()},
                 {"level", hl},
                 {"difficulty", hd},
                 {"fights", im.fights},
                 {"buys", im.buys},
                 {"weapon", eq ? eq->id : 0},
                 {"weaponLevel", eq ? eq->Level.get() : 0},
                 {"owned", owned},
                 {"wall", wall},
                 {"cityLevel", im.save().mainTa.Level.get()},
                 {"videos", im.driver->ads().shows},
                 {"minutesPlayed", std::round(im.played() / 6) / 10},
                 {"endlessWave", im.endlessWave},
                 {"endlessKills", im.endlessKills},
                 {"endlessEnded", im.endlessEnded},
                 {"diamondBuys", im.diamondBuys},
                 {"bestWave", im.save().monsterTa.MaxWaveCount.get()}};
    json stages = json::object();
    for (const auto& [stage, wl] : im.results) stages[stage] = {wl.first, wl.second};
    line["stages"] = stages;
    json moneyBy = json::object(), diamondsBy = json::object();
    for (int k = 0; k < kSources; ++k) {
      moneyBy[kSourceNames[k]] = im.earnedMoney[k];
      diamondsBy[kSourceNames[k]] = im.earnedDiamonds[k];
    }
    line["moneyBy"] = moneyBy;
    line["diamondsBy"] = diamondsBy;
    days_.push_back(line);
    out << line.dump() << '\n';
    out.flush();
  }
  im.driver->doQuit();
  im.session->save("quit");
  im.driver.reset();
  im.session.reset();
  im.saved.reset();
  return ok;
}

}  // namespace qb::game
