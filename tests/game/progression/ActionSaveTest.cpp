// Each action a player takes is saved whole by the save that the action makes: right after
// it, the stored record equals the record in memory, so a kill at that moment reloads
// everything the action did (a harvest with its plot, a planting with its achievement).
#include <gtest/gtest.h>

#include <functional>

#include "ProgressionFixture.h"
#include "engine/storage/Preferences.h"
#include "game/progression/PlantShopPanel.h"
#include "game/progression/PlantUI.h"
#include "game/progression/QiangUI.h"
#include "game/progression/garden.h"
#include "game/state/SaveStore.h"
#include "game/state/SaveText.h"
#include "support/TempDir.h"

namespace qb::game::progtest {
namespace {

class ActionSaveTest : public Progression {
 protected:
  ActionSaveTest() {
    std::string error;
    prefs_ = engine::Preferences::open(dir_ / "p.sqlite", error);
    EXPECT_TRUE(prefs_) << error;
    EXPECT_TRUE(gd().bindStorage(*prefs_, GameConfig{}, error)) << error;
  }
  ~ActionSaveTest() override { gd().unbindStorage(); }

  // The record a new process would load from the store now (another connection, as a
  // process started after a kill opens it).
  std::optional<SaveInfo> stored() {
    std::string error;
    auto reader = engine::Preferences::openReadOnly(dir_ / "p.sqlite", error);
    if (!reader) return std::nullopt;
    return SaveStore(*reader, *SaveCipher::create(GameConfig{}.saveCipherKey, error),
                     GameConfig{}.saveEntryKey)
        .peek()
        .info;
  }
  PlantUI& plantUi() { return *h.world().plantPanel->getComponent<PlantUI>(); }

  test::TempDir dir_{"actions"};
  std::unique_ptr<engine::Preferences> prefs_;
};

TEST_F(ActionSaveTest, AKillRightAfterAnyActionReloadsAllItDid) {
  struct Case {
    const char* name;
    std::function<void()> act;
    std::function<bool()> done;  // the action took place
  };
  int before = 0;
  const Case cases[] = {
      {"city upgrade", [&] { city().onUpgrade(); },
       [&] { return save().mainTa.Level.get() == before + 1; }},
      {"tower built", [&] { city().onBuild(0); }, [&] { return save().giftTa.unLock == 1; }},
      {"free box", [&] { gift().onFreeBox(); },
       [&] { return save().giftTa.startTime == GameData::getNowSecond(); }},
      {"money box", [&] { gift().onMoneyBox(); }, [&] { return save().Money.get() != before; }},
      {"diamond box", [&] { gift().onDiamondBox(); },
       [&] { return save().Diamond.get() != before; }},
      {"weapon upgrade", [&] { shop().cellOf(1)->onUpButtonClick(); },
       [&] { return GameData::getEquipWqInfo()->Level.get() == before + 1; }},
      {"wall upgrade", [&] { gd().QiangUi->upgrade(); },
       [&] { return save().Money.get() < before; }},
      {"planting",
       [&] {
         save().shopLock = std::vector<int32_t>(8, 1);
         save().plantTa.MaxCount.set(4);
         gd().saveData();
         plantUi().getPlantShopPanelById(4)->onClick();
       },
       [&] { return garden::plantCount(save()) == 1; }},
      {"harvest",
       [&] {
         advance(86400);
         const Plant p = garden::plants(save()).front();
         plantUi().harvest(p, nullptr);
       },
       [&] { return garden::plantCount(save()) == 0; }},
      {"achievement claimed",
       [&] {
         save().achvTa.getAchvInfoById(0).Count.set(1000);
         gd().saveData();
         achv().onClaim(0);
         h.run(0.7);
         press(tip().button1);
       },
       [&] { return save().achvTa.getAchvInfoById(0).Level.get() == 1; }},
      {"music off", [&] { settings().onMusic(); }, [&] { return save().music == 0; }},
  };
  save().Money.set(1000000);
  save().Diamond.set(100000);
  ASSERT_TRUE(gd().saveData());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    before = c.name == std::string("city upgrade")     ? save().mainTa.Level.get()
             : c.name == std::string("weapon upgrade") ? GameData::getEquipWqInfo()->Level.get()
             : c.name == std::string("diamond box")    ? save().Diamond.get()
                                                       : save().Money.get();
    c.act();
    ASSERT_TRUE(c.done());
    const auto kept = stored();
    ASSERT_TRUE(kept);
    EXPECT_EQ(writeSaveText(*kept), writeSaveText(save()));
    if (c.name == std::string("harvest")) {
      // The plot the plant stood on is free in the store too: no ghost plant after a restart.
      ASSERT_TRUE(kept->plantPosRelId);
      for (int32_t kind : *kept->plantPosRelId) EXPECT_EQ(kind, garden::kFree);
    }
  }
}

}  // namespace
}  // namespace qb::game::progtest
