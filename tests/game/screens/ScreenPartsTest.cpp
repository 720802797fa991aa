#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Parts.h"
#include "engine/ui/Text.h"
#include "game/battle/Skill.h"
#include "game/progression/AchvUI.h"
#include "game/progression/AdRewardUI.h"
#include "game/progression/GiftUI.h"
#include "game/progression/MainCityUI.h"
#include "game/progression/PlantShopPanel.h"
#include "game/progression/PlantUI.h"
#include "game/progression/QiangUI.h"
#include "game/progression/SetttingUI.h"
#include "game/progression/ShopUI.h"
#include "game/screens/DebugUI.h"
#include "game/screens/MainUI.h"
#include "game/screens/MyTipUI.h"
#include "game/screens/WuJinUI.h"
#include "game/state/GameData.h"
#include "support/GameHarness.h"

namespace qb::game {
namespace {
using namespace qb::engine;

// Every screen binds every part its layout built; a child a layout slip puts under another
// parent is reported by the screen and its path, so the slip fails here before a player sees
// a label's text in its value's place.
struct Screen {
  const char* name;
  const char* at;  // the screen's object, by its path under the canvas
  std::function<bool(GameObject&)> bindParts;
  const char* moved;    // a part, by its path under the screen's binding root
  const char* movedTo;  // another object under that root
  bool rootIsCanvas = false;
};

template <class T>
std::function<bool(GameObject&)> binds() {
  return [](GameObject& o) { return o.getComponent<T>()->bindParts(); };
}

const std::vector<Screen>& screens() {
  static const std::vector<Screen> all = {
      {"QiangUI", "QiangUI", binds<QiangUI>(), "right/levelText", "bgImage"},
      {"MainUI", "MainUI", binds<MainUI>(), "slPanel/moneyText", "PausePanel", true},
      {"ShopUI", "ShopUI", binds<ShopUI>(), "templates/wqCell", "WqPanel"},
      {"MainCityUI", "MainCityUI", binds<MainCityUI>(), "upPanel/row/levelText", "upPanel"},
      {"GiftUI", "GiftUI", binds<GiftUI>(), "GiftOpenUI/templates/moneyCell300", "GiftOpenUI",
       true},
      {"AchvUI", "AchvUI", binds<AchvUI>(), "templates/achvCell", "Scroll View"},
      {"AchvCellPanel", "AchvUI/Scroll View/Content/achv1", binds<AchvCellPanel>(),
       "backImage/foreImage", "button"},
      {"SetttingUI", "SetttingUI", binds<SetttingUI>(), "SetttingUI/languages/German",
       "SetttingUI/panel1", true},
      {"AdRewardUI", "AdRewardUI", binds<AdRewardUI>(), "giftButton/image", "moneyButton"},
      {"PlantUI", "PlantUI", binds<PlantUI>(), "row/text2", "left"},
      {"PlantShopPanel", "PlantUI/right/scroll/Content/plantShop0", binds<PlantShopPanel>(),
       "upButton/diamondText", "desc"},
      {"MyTipUI", "MyTipUI", binds<MyTipUI>(), "adButton/text", "button1"},
      {"DebugUI", "DebugUI", binds<DebugUI>(), "finishFight", "text"},
      {"WuJinUI", "WuJinUI", binds<WuJinUI>(), "records/maxWaveText", "button2"},
      {"Skill", "skillBar/skill_0", binds<Skill>(), "mask/badge", "frame"},
      {"wqPanel", "ShopUI/WqPanel/Scroll View/Content/wq1", binds<wqPanel>(), "stats/adText",
       "upButton"},
  };
  return all;
}

TEST(ScreenParts, EveryScreenFindsItsPartsAndAMovedChildIsReportedByName) {
  for (const Screen& s : screens()) {
    SCOPED_TRACE(s.name);
    test::GameHarness h;
    GameObject& canvas = *h.world().canvas;
    GameObject* screen = canvas.find(s.at);
    ASSERT_TRUE(screen);
    {
      LogCapture log;
      EXPECT_TRUE(s.bindParts(*screen));
      for (auto& l : log.lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
    }
    GameObject& root = s.rootIsCanvas ? canvas : *screen;
    GameObject* part = root.find(s.moved);
    GameObject* other = root.find(s.movedTo);
    ASSERT_TRUE(part && other);
    part->setParent(other, false);
    LogCapture log;
    EXPECT_FALSE(s.bindParts(*screen));
    EXPECT_TRUE(log.containsError(fmt::format("{}: part \"{}\"", s.name, s.moved)));
  }
}

TEST(ScreenParts, ALabelAfterItsValueStillShowsItsOwnText) {
  test::GameHarness h;
  GameObject& wall = *h.world().wallPanel;
  GameObject* right = wall.find("right");
  ASSERT_TRUE(right);
  // The slip the panel's child indices once let through: the label moved after its value.
  right->find("levelLabel")->setSiblingIndex(right->find("levelText")->siblingIndex());
  QiangUI& q = *GameData::Instance().QiangUi;
  ASSERT_TRUE(q.bindParts());
  q.render();
  EXPECT_EQ(right->find("levelLabel")->getComponent<Text>()->text, "Level");
  EXPECT_EQ(right->find("levelText")->getComponent<Text>()->text, "0");
}

}  // namespace
}  // namespace qb::game
