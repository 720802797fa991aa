// The figures the screens show, read off every text in view over a well-played save: a
// decimal is written as short as its value allows (at most four significant digits), never
// with a float's last bits ("4.2000003", "0.30000001", "1e+05").
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/progression/QiangUI.h"
#include "game/screens/OpenUI.h"
#include "game/state/GameData.h"
#include "game/state/SaveInfo.h"
#include "support/GameHarness.h"

namespace qb::game {
namespace {

using test::GameHarness;

// The decimals in a text that carry more digits than their value needs.
std::vector<std::string> noisy(const std::string& text) {
  std::vector<std::string> out;
  static const std::regex number(R"(\d+\.\d+(e[+-]?\d+)?|\d+e[+-]?\d+)");
  for (std::sregex_iterator it(text.begin(), text.end(), number), end; it != end; ++it) {
    const std::string shown = it->str();
    const double v = std::stod(shown);
    char shortest[32];
    std::snprintf(shortest, sizeof shortest, "%.4g", v);
    // An exponent is never how a figure is written for a player.
    if (shown != shortest || shown.find('e') != std::string::npos) out.push_back(shown);
  }
  return out;
}

TEST(ShownFiguresFlow, TheNoiseCheckCatchesAFloatsLastBits) {
  struct Case {
    const char* text;
    size_t noisy;
  };
  for (const Case& c :
       {Case{"AD 14 +4.2000003", 1}, Case{"AS 0.25s → 0.245s", 0}, Case{"+12.5% → 0.30000001", 1},
        Case{"2000-3000 coins, 00:10:05", 0}, Case{"Base HP 1e+05", 1}, Case{"0.0096s", 0}}) {
    EXPECT_EQ(noisy(c.text).size(), c.noisy) << c.text;
  }
}

// Every text under the canvas that is shown now, with what is noisy in it.
void expectNoNoise(GameHarness& h, const char* where) {
  SCOPED_TRACE(where);
  std::vector<engine::Text*> texts;
  h.engine().find("Canvas")->getComponentsInChildren(texts);
  int read = 0;
  for (engine::Text* t : texts) {
    if (!t->gameObject().activeInHierarchy() || t->text.empty()) continue;
    ++read;
    EXPECT_TRUE(noisy(t->text).empty()) << t->gameObject().path() << ": " << t->text;
  }
  EXPECT_GT(read, 10);
}

TEST(ShownFiguresFlow, NoPanelShowsAFloatsLastBitsOverAWellPlayedSave) {
  auto h = GameHarness::savedGame();
  SaveInfo& s = h->save();
  s.Money.set(123457);
  s.Diamond.set(7891);
  s.mainTa.Level.set(7);
  s.giftTa.unLock = s.achvTa.unLock = s.adTa.unLock = s.monsterTa.unLock = s.plantTa.unLock = 1;
  // Odd levels on every element and on the weapons, where rates times levels leave fractions.
  s.WxMetalLevel.set(37);
  s.WxWoodLevel.set(13);
  s.WxWaterLevel.set(101);
  s.WxFireLevel.set(7);
  s.WxEarthLevel.set(59);
  for (int id : {2, 3, 7, 15, 17}) {
    WqInfo& w = s.wqTa.wqList->emplace_back();
    w.id = id;
    w.unLock = 1;
    w.Level.set(id * 3 + 1);
  }
  (*s.wqTa.wqList)[0].Level.set(23);
  s.SkillCount1.set(3);
  s.SkillCount2.set(5);
  h->run(1.5);
  expectNoNoise(*h, "city");
  struct Panel {
    const char* tower;
    const char* what;
  };
  for (const Panel& p : {Panel{"keep", "city panel"}, Panel{"ta_商店", "shop"},
                         Panel{"ta_礼物", "gifts"}, Panel{"ta_成就", "achievements"},
                         Panel{"ta_饲养", "endless"}, Panel{"ta_种植", "garden"}}) {
    ASSERT_TRUE(h->tap(p.tower).ok) << p.what;
    h->run(1.2);
    expectNoNoise(*h, p.what);
    if (std::string(p.tower) == "keep") {
      ASSERT_TRUE(h->press("Canvas/MainCityUI/buildPanel/tab").ok);
      h->run(0.3);
      expectNoNoise(*h, "city panel: build");
    }
    ASSERT_TRUE(
        h->press(GameData::Instance().openStack.back()->gameObject().path() + "/up/CloseButton")
            .ok);
    h->run(1.0);
  }
  ASSERT_TRUE(h->tap("ta_攻击").ok);
  h->run(1.2);
  QiangUI& wall = *GameData::Instance().QiangUi;
  for (WxType wx : {WxType::Metal, WxType::Wood, WxType::Water, WxType::Fire, WxType::Earth}) {
    wall.select(wx);
    h->run(0.6);
    expectNoNoise(*h, "wall");
  }
  wall.openUi->Hide();
  h->run(1.0);
  // A fight's board, with two skills running.
  ASSERT_TRUE(h->press("Canvas/MainUI/start/startButton").ok);
  h->run(1.5);
  expectNoNoise(*h, "selection");
  ASSERT_TRUE(h->press("Canvas/MainUI/selectLevel/levelButton1").ok);
  // Through the buttons' first cool-down, then two skills used.
  bool used = false;
  for (int i = 0; i < 60 && !used; ++i) {
    h->run(0.5);
    used = h->click("skillBar/skill_0");
  }
  ASSERT_TRUE(used);
  ASSERT_TRUE(h->click("skillBar/skill_1"));
  h->run(4.0);
  expectNoNoise(*h, "fight");
}

}  // namespace
}  // namespace qb::game
