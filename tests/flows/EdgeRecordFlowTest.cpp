// Records at the edges of their figures (the 32-bit limits, one short of them, negative
// levels) loaded as a start loads them, played through every panel, its purchase, a fight and
// an endless run.
// Under the sanitizer build any figure that wraps stops the test.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/battle/FightController.h"
#include "game/progression/GiftUI.h"
#include "game/progression/MainCityUI.h"
#include "game/progression/QiangUI.h"
#include "game/progression/ShopUI.h"
#include "game/screens/OpenUI.h"
#include "game/state/GameData.h"
#include "game/state/SaveStore.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

namespace qb::game {
namespace {
using test::GameHarness;

constexpr int kTop = std::numeric_limits<int32_t>::max();
constexpr int kBottom = std::numeric_limits<int32_t>::min();

// Every figure of a record set to v (the masked ones, the counters and the levels).
SaveInfo everyFigureAt(int v) {
  SaveInfo s = SaveInfo::newGame();
  for (MaskedInt* m :
       {&s.Money, &s.Diamond, &s.mainTa.Level, &s.WxFireLevel, &s.WxMetalLevel, &s.WxWoodLevel,
        &s.WxWaterLevel, &s.WxEarthLevel, &s.SkillCount1, &s.SkillCount2, &s.SkillCount3,
        &s.SkillCount4, &s.plantTa.MaxCount, &s.plantTa.Level, &s.monsterTa.Level,
        &s.monsterTa.MaxWaveCount, &s.monsterTa.Challenge})
    m->set(v);
  for (WqInfo& w : *s.wqTa.wqList) w.Level.set(v);
  for (int id = 0; id < 10; ++id) {
    AchvInfo& a = s.achvTa.getAchvInfoById(id);
    a.Count.set(v);
    a.Level.set(v);
  }
  s.login_times = v;
  s.giftTa.startTime = v;
  s.giftTa.unLock = s.achvTa.unLock = s.adTa.unLock = s.monsterTa.unLock = s.plantTa.unLock = 1;
  s.wqTa.unLock = 1;
  s.plantTa.list = std::vector<Plant>{{0, v, v}};
  s.levelInfoList = std::vector<LevelInfo>{{0, 2, v}};
  return s;
}

void store(const std::filesystem::path& dir, const SaveInfo& s) {
  std::string error;
  auto prefs = engine::Preferences::open(engine::preferencesFile(dir), error);
  ASSERT_TRUE(prefs) << error;
  auto cipher = SaveCipher::create(GameConfig{}.saveCipherKey, error);
  ASSERT_TRUE(SaveStore(*prefs, *cipher, GameConfig{}.saveEntryKey).store(s));
}

TEST(EdgeRecordFlow, RecordsAtTheEdgesPlayEveryPanelItsPurchaseAFightAndAnEndlessRun) {
  struct Case {
    const char* name;
    int value;
  } cases[] = {
      {"top", kTop}, {"one short of the top", kTop - 1}, {"bottom", kBottom}, {"minus one", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const test::TempDir dir("edge");
    store(dir.path, everyFigureAt(c.value));
    test::SavedGameOptions o;
    o.dataDir = dir.path;
    auto h = GameHarness::savedGame(o);
    h->run(1.5);
    GameData& gd = GameData::Instance();
    SaveInfo& s = h->save();
    // Loaded levels are never below what the game gives.
    EXPECT_GE(s.mainTa.Level.get(), 0);
    EXPECT_GE(GameData::getEquipWqInfo()->Level.get(), 1);
    if (c.value < 0) {
      EXPECT_TRUE(h->log().containsError("a level below any the game gives"));
    }
    engine::GameObject& canvas = *h->world().canvas;
    for (const char* panel :
         {"MainCityUI", "ShopUI", "GiftUI", "AchvUI", "SetttingUI", "QiangUI", "PlantUI"}) {
      SCOPED_TRACE(panel);
      engine::GameObject* p = canvas.find(panel);
      ASSERT_TRUE(p);
      p->getComponent<OpenUI>()->Show();
      h->run(0.7);
      p->getComponent<OpenUI>()->Hide();
      h->run(0.7);
    }
    // The purchases at those figures: paid for within the limits or refused.
    canvas.find("MainCityUI")->getComponent<MainCityUI>()->onUpgrade();
    canvas.find("ShopUI")->getComponent<ShopUI>()->cellOf(1)->onUpButtonClick();
    if (gd.QiangUi) gd.QiangUi->upgrade();
    auto& gift = *canvas.find("GiftUI")->getComponent<GiftUI>();
    gift.onFreeBox();
    gift.onMoneyBox();
    gift.onDiamondBox();
    h->run(1.0);
    EXPECT_GE(s.Money.get(), 0 < c.value ? 0 : kBottom);
    // A fight at those figures, then, started again, an endless run.
    h->startFight(1, 1);
    h->run(20);
    EXPECT_GE(gd.JidiHp.get(), c.value > 0 ? 1 : kBottom);
    h->restart();
    h->run(1.5);
    ASSERT_TRUE(h->session().startEndless(0));
    h->run(20);
    h->quit();
  }
}

}  // namespace
}  // namespace qb::game
