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
#include "game/state/GameData.h"

namespace qb::game {
using namespace qb::engine;

void ElementTag::show(WxType wx) {
  wx_ = wx;
  const uint32_t c = wxColor(wx);
  if (Image* img = gameObject().getComponent<Image>())
    img->color = {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, 1};
  if (Text* t = gameObject().getComponentInChildren<Text>(true))
    t->text = MyI18N::Instance().getLang(fmt::format("qiang_{}", QiangUI::elementKey(wx)));
}

void ElementTag::update() {
  if (!followsEquipped) return;
  const double now = Time::realtimeSinceStartup();
  if (refreshLastTime_ >= 0 && now - refreshLastTime_ <= kRefreshSeconds) return;
  refreshLastTime_ = now;
  const WqInfo* eq = GameData::getEquipWqInfo();
  if (const Wq* w = eq ? bestbuy::weapon(eq->id) : nullptr) show(w->wx);
}

}  // namespace qb::game
