/*
 * Builds the node tree of one panel: a ring of five element buttons around an emblem on the left,
 * and on the right the chosen element's texts above one upgrade button. It sets only names,
 * places, sizes and starting looks, and connects no clicks. Other code finds the parts by name and
 * parent, so a node renamed or moved here has to change there too.
 */
#include "game/progression/QiangUILayout.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/ui/RectTransform.h"
#include "game/screens/PanelKit.h"
#include "game/state/WxType.h"

namespace qb::game {
using namespace qb::engine;
using namespace kit;

void layoutQiangUI(GameObject& panel) {
  const glm::vec2 size{940, 560};
  panelFrame(panel, size);
  GameObject& bg = node("bgImage", panel, {-240, -30}, {400, 440});
  GameObject& holder = node("wxImage", bg, {0, 0}, {220, 220});
  holder.addComponent<Image>("ring").color = {1, 1, 1, 0.25f};
  auto& emblem = node("taijiImage", holder, {0, 0}, {150, 150}).addComponent<Image>("star");
  emblem.color = kGold;
  emblem.raycastTarget = false;
  // Fire, earth, metal, water, wood around the emblem.
  struct Tab {
    const char* name;
    WxType wx;
    float angle;
  };
  const Tab tabs[5] = {{"fireButton", WxType::Fire, 90},
                       {"earthButton", WxType::Earth, 18},
                       {"metalButton", WxType::Metal, -54},
                       {"waterButton", WxType::Water, -126},
                       {"woodButton", WxType::Wood, 162}};
  // The tabs stand 72 degrees apart on a circle of radius 160, counted anticlockwise from the
  // right: Fire at 90 lands at (0, 160), straight up, and Earth at 18 at about (152, 49).
  for (const Tab& t : tabs) {
    const float a = glm::radians(t.angle);
    Button& b = button(t.name, bg, {std::cos(a) * 160, std::sin(a) * 160}, {128, 58},
                       {hexColor(wxColor(t.wx))});
    caption(b)->color = {0.1f, 0.1f, 0.12f, 1};
  }
  GameObject& right = node("right", panel, {220, -30}, {440, 450});
  label("t1", right, {0, 195}, {420, 50}, 34, kTitle).bold = true;
  auto& desc = label("desc", right, {0, 135}, {420, 70}, 20, kBody);
  desc.wrap = true;
  const char* rows[4][2] = {{"levelLabel", "levelText"},
                            {"adLabel", "adText"},
                            {"asLabel", "asText"},
                            {"luckyLabel", "luckyText"}};
  for (int i = 0; i < 4; ++i) {
    // The rows step down by 48, to y = 70, 22, -26 and -74, which keeps them above the helps line
    // at -115 and the button at -175.
    const float y = 70 - 48.0f * static_cast<float>(i);
    label(rows[i][0], right, {-110, y}, {200, 44}, 24, kBody, TextAlign::MiddleLeft);
    // Now and after the next level: "+2% → +4%".
    label(rows[i][1], right, {100, y}, {240, 44}, 24, i == 3 ? kGold : kTitle,
          TextAlign::MiddleRight);
  }
  Button& up = button("upButton", right, {0, -175}, {300, 80}, {kGreen, 26});
  GameObject& ub = up.gameObject();
  ui::rectOf(caption(up)->gameObject()).setAnchoredPosition({0, 16});
  // Both prices stand in nearly the same place, so only one may show at a time. The coin hangs
  // under moneyText and goes with it; the diamond is a child of the button and has to be switched
  // separately.
  picture("rawImage", ub, {-60, -18}, {28, 28}, "diamond");
  auto& money = label("moneyText", ub, {10, -18}, {200, 30}, 24, kGold);
  picture("coin", money.gameObject(), {-70, 0}, {26, 26}, "coin");
  label("diamondText", ub, {14, -18}, {200, 30}, 24, kCyan);
  label("tip", panel, {0, -250}, {860, 40}, 20, kBody).gameObject().setActive(false);
  // The owned weapons the element strengthens.
  label("helps", right, {0, -115}, {430, 40}, 18, kCyan).wrap = true;
}

}  // namespace qb::game
