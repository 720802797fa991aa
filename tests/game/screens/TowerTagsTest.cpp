// The towers' name tags as a finger meets them on a 960 x 540 screen: every tower built has
// one, big enough to hit, and a press where it stands opens that tower's panel.
#include <gtest/gtest.h>

#include "engine/device/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/i18n/MyI18N.h"
#include "game/screens/OpenUI.h"
#include "game/screens/OpenUIFor3d.h"
#include "game/screens/TowerTags.h"
#include "game/state/GameData.h"
#include "game/state/SaveInfo.h"
#include "support/GameHarness.h"

namespace qb::game {
namespace {

TEST(TowerTags, EachTowerIsOpenedByAPressOnItsTagAtNineSixtyByFiveForty) {
  engine::Screen::setSize(960, 540);
  auto h = test::GameHarness::savedGame();
  SaveInfo& s = h->save();
  s.giftTa.unLock = s.achvTa.unLock = s.adTa.unLock = s.monsterTa.unLock = s.plantTa.unLock = 1;
  h->run(2.0);
  auto* es = h->engine().system<engine::EventSystem>();
  TowerTags& tags = *h->engine().find("Canvas/towerTags")->getComponent<TowerTags>();
  int opened = 0;
  for (const TowerTags::Tag& t : tags.tags) {
    SCOPED_TRACE(t.key);
    ASSERT_TRUE(t.tower && t.tag);
    ASSERT_TRUE(t.tag->activeInHierarchy());
    EXPECT_EQ(t.text->text, MyI18N::Instance().getLang(t.key));
    const engine::Rect r = engine::ui::rectOf(*t.tag).screenRect();
    EXPECT_GE(r.max.y - r.min.y, 48.0f);
    // A finger on the middle of the tag, through the event system as a touch arrives.
    const glm::vec2 at = (r.min + r.max) * 0.5f;
    es->pointerDown(1, at);
    h->frames(1);
    es->pointerUp(1, at);
    h->run(1.0);
    OpenUI* panel = t.tower->getComponent<OpenUIFor3d>()->openUI.get();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isOpen());
    opened += panel->isOpen() ? 1 : 0;
    panel->Hide();
    h->run(1.0);
  }
  EXPECT_EQ(opened, 7);
  engine::Screen::setSize(1280, 720);
}

}  // namespace
}  // namespace qb::game
