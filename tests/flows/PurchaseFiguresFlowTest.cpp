// Every kind of purchase says before it is made what it will give, and gives exactly that: the
// after-figure a button's panel shows is read from the screen, the purchase is made through
// the screen, and what the game then holds is read where the fight reads it.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/battle/Wq.h"
#include "game/i18n/MyI18N.h"
#include "game/progression/BestBuy.h"
#include "game/progression/MainCityUI.h"
#include "game/progression/ShopUI.h"
#include "game/screens/OpenUI.h"
#include "game/screens/TowerTags.h"
#include "game/state/GameData.h"
#include "game/state/SaveInfo.h"
#include "support/GameHarness.h"

namespace qb::game {
namespace {

using test::GameHarness;

// The figure after the arrow of a "now → after" line, or the whole line's last word.
std::string afterOf(const std::string& line) {
  const size_t arrow = line.rfind("→ ");
  return arrow == std::string::npos ? line.substr(line.rfind(' ') + 1) : line.substr(arrow + 4);
}
// The figure before the arrow.
std::string nowOf(const std::string& line) {
  const size_t arrow = line.find(" →");
  const std::string head = line.substr(0, arrow);
  return head.substr(head.rfind(' ') + 1);
}

struct Kind {
  const char* what;
  const char* tower;                     // tapped to open the panel
  std::function<void(GameHarness&)> to;  // inside the panel, to the purchase
  std::string line;                      // the path of the line with the figures
  std::string button;                    // the buy button
  std::function<std::string()> given;    // what the game holds afterwards, as shown
};

constexpr const char* kCell = "Canvas/ShopUI/WqPanel/Scroll View/Content/wq";

TEST(PurchaseFiguresFlow, EachPurchaseGivesTheFigureItsButtonShowedBeforehand) {
  auto h = GameHarness::savedGame();
  h->save().Money.set(1000000);
  h->save().Diamond.set(1000000);
  h->save().adTa.unLock = 1;  // the wall's tower stands
  h->run(1.5);
  const Wq& starter = *bestbuy::weapon(1);
  const Wq& second = *bestbuy::weapon(2);
  auto fightAd = [](const Wq& w) { return std::to_string(GameData::calaFinalAd(w)); };
  const Kind kinds[] = {
      {"city level: base hit points", "keep",
       [](GameHarness& g) { g.press("Canvas/MainCityUI/upPanel/tab"); },
       "Canvas/MainCityUI/upPanel/effect", "Canvas/MainCityUI/upPanel/upButton",
       [] { return std::to_string(baseHpAt(GameData::Instance().saveInfo->mainTa.Level.get())); }},
      {"weapon level: attack", "ta_商店",
       [](GameHarness& g) { g.driver().scrollTo(std::string(kCell) + "1"); },
       std::string(kCell) + "1/stats/adText", std::string(kCell) + "1/upButton",
       [&] { return fightAd(starter); }},
      {"weapon level: fire interval", "ta_商店", [](GameHarness&) {},
       std::string(kCell) + "1/stats/asText", std::string(kCell) + "1/upButton",
       [&] { return fmt::format("{:.3g}s", GameData::calaFinalAs(starter)); }},
      {"weapon bought: attack at level 1", "ta_商店",
       [](GameHarness& g) { g.driver().scrollTo(std::string(kCell) + "2"); },
       std::string(kCell) + "2/stats/adText", std::string(kCell) + "2/upButton",
       [&] { return fightAd(second); }},
      {"wall level: attack bonus", "ta_攻击", [](GameHarness&) {}, "Canvas/QiangUI/right/adText",
       "Canvas/QiangUI/right/upButton",
       [&] {
         // The fight's rule: 2 % more attack a level of the weapon's element.
         return fmt::format("+{}%", 2 * std::max(GameData::wallLevel(starter.wx), 0));
       }},
      {"wall level: the weapon in hand's attack", "ta_商店", [](GameHarness&) {},
       std::string(kCell) + "1/stats/adText", "", [&] { return fightAd(starter); }},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.what);
    ASSERT_TRUE(h->tap(k.tower).ok);
    h->run(1.0);
    k.to(*h);
    h->run(1.1);  // the panel's own redraw
    const auto line = h->text(k.line);
    ASSERT_TRUE(line) << k.line;
    if (k.button.empty()) {
      // The wall level bought just before shows in the shop's figures of its weapons.
      EXPECT_EQ(nowOf(*line), k.given());
    } else {
      const std::string promised = afterOf(*line);
      ASSERT_TRUE(h->press(k.button).ok);
      h->run(1.1);
      EXPECT_EQ(promised, k.given()) << *line;
      // And the panel now shows it as the figure in hand.
      if (const auto now = h->text(k.line); now && now->find("→") != std::string::npos) {
        EXPECT_EQ(nowOf(*now), promised) << *now;
      }
    }
    ASSERT_TRUE(
        h->press(GameData::Instance().openStack.back()->gameObject().path() + "/up/CloseButton")
            .ok);
    h->run(1.0);
  }
}

// A tower build says what the tower opens and what it costs; once built, the tower that stands
// in the city carries the cell's name and opens the panel its line promised, and the price
// shown is what was paid.
TEST(PurchaseFiguresFlow, EachTowerBuildOpensWhatItsCellPromisedForThePriceItShowed) {
  auto h = GameHarness::savedGame();
  h->save().Money.set(1000000);
  h->run(1.5);
  // What each line promises, by the panel it names.
  const std::map<std::string, std::string> promises = {
      {"tower_desc_gift", "GiftUI"},    {"tower_desc_achv", "AchvUI"},
      {"tower_desc_attack", "QiangUI"}, {"tower_desc_endless", "WuJinUI"},
      {"tower_desc_plant", "PlantUI"},
  };
  std::map<std::string, std::string> byLine;
  for (const auto& [key, panel] : promises) byLine[MyI18N::Instance().getLang(key)] = panel;
  const char* towers[] = {"ta_礼物", "ta_成就", "ta_攻击", "ta_饲养", "ta_种植"};
  auto standing = [&] {
    std::set<std::string> up;
    for (const char* t : towers)
      if (h->engine().find(std::string("Island/mainCity/") + t)->activeSelf()) up.insert(t);
    return up;
  };
  std::set<std::string> opened;
  for (const char* cell : MainCityUI::kCellNames) {
    SCOPED_TRACE(cell);
    const std::string at = std::string("Canvas/MainCityUI/buildPanel/scrollRect/Content/") + cell;
    ASSERT_TRUE(h->tap("keep").ok);
    h->run(1.0);
    ASSERT_TRUE(h->press("Canvas/MainCityUI/buildPanel/tab").ok);
    h->driver().scrollTo(at);
    h->run(1.1);
    const auto name = h->text(at + "/name"), memo = h->text(at + "/memo");
    const auto price = h->text(at + "/button/moneyText");
    ASSERT_TRUE(name && memo && price);
    ASSERT_TRUE(byLine.count(*memo)) << *memo;
    const std::string promised = byLine.at(*memo);
    const auto before = standing();
    const int money = h->save().Money.get();
    ASSERT_TRUE(h->press(at + "/button").ok);
    h->run(1.1);
    EXPECT_EQ(fmt::format("${}", money - h->save().Money.get()), *price);
    ASSERT_TRUE(
        h->press(GameData::Instance().openStack.back()->gameObject().path() + "/up/CloseButton")
            .ok);
    h->run(1.0);
    // One tower more stands, under the cell's name.
    std::vector<std::string> built;
    for (const std::string& t : standing())
      if (!before.count(t)) built.push_back(t);
    ASSERT_EQ(built.size(), 1u);
    const TowerTags& tags = *h->engine().find("Canvas/towerTags")->getComponent<TowerTags>();
    int tagged = 0;
    for (const TowerTags::Tag& t : tags.tags) {
      if (!t.tower || t.tower->name() != built[0]) continue;
      EXPECT_EQ(t.text->text, *name);
      ++tagged;
    }
    EXPECT_EQ(tagged, 1);
    ASSERT_TRUE(h->tap(built[0]).ok);
    h->run(1.0);
    ASSERT_FALSE(GameData::Instance().openStack.empty());
    EXPECT_EQ(GameData::Instance().openStack.back()->gameObject().name(), promised);
    opened.insert(promised);
    ASSERT_TRUE(
        h->press(GameData::Instance().openStack.back()->gameObject().path() + "/up/CloseButton")
            .ok);
    h->run(1.0);
  }
  EXPECT_EQ(opened.size(), promises.size());  // five cells, five different panels
}

}  // namespace
}  // namespace qb::game
