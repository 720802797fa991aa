/*
 * Draws a weapon's element as a coloured tag. make() builds the tag, show() paints it, and
 * update() calls show() for the equipped weapon when followsEquipped is set; other tags change
 * only when a caller uses show().
 */
#include "game/progression/ElementTag.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/Wq.h"
#include "game/i18n/MyI18N.h"
#include "game/progression/BestBuy.h"
#include "game/progression/QiangUI.h"
#include "game/screens/PanelKit.h"
#include "game/state/GameData.h"

namespace qb::game {
using namespace qb::engine;

GameObject& ElementTag::make(GameObject& parent, glm::vec2 pos, glm::vec2 size, float fontSize,
                             bool followsEquipped) {
  GameObject& o = kit::node("element", parent, pos, size);
  // The tag takes no touches, so it does not block what lies under it.
  o.addComponent<Image>("button").raycastTarget = false;
  kit::label("text", o, {0, 0}, size, fontSize, {0.1f, 0.1f, 0.12f, 1}).bold = true;
  o.addComponent<ElementTag>().followsEquipped = followsEquipped;
  return o;
}

void ElementTag::show(WxType wx) {
  wx_ = wx;
  // The colour is packed as 0xRRGGBB: 0xFF8000 becomes red 1, green about 0.5, blue 0.
  const uint32_t c = wxColor(wx);
  if (Image* img = gameObject().getComponent<Image>())
    img->color = {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, 1};
  if (Text* t = gameObject().getComponentInChildren<Text>(true))
    t->text = MyI18N::Instance().getLang(fmt::format("qiang_{}", QiangUI::elementKey(wx)));
}

void ElementTag::update() {
  if (!followsEquipped) return;
  const double now = Time::realtimeSinceStartup();
  // The starting value of -1 lets the first update through without waiting.
  if (refreshLastTime_ >= 0 && now - refreshLastTime_ <= kRefreshSeconds) return;
  refreshLastTime_ = now;
  const WqInfo* eq = GameData::getEquipWqInfo();
  // With no equipped weapon, or one the list lacks, the tag keeps what it last showed.
  if (const Wq* w = eq ? bestbuy::weapon(eq->id) : nullptr) show(w->wx);
}

}  // namespace qb::game
