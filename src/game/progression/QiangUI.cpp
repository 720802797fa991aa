/*
 * Sells levels for five elements and turns a level into ad, as and money percentages. curWxType is
 * the state the panel turns on: opening picks the element of the equipped weapon, a tab press
 * changes it through select, and level, render and upgrade read it. upgrade prices the current
 * level, pays through wallet::trySpend and redraws. The formulas need no panel, so an object
 * without children still registers as the source of bonuses while awake leaves the interface
 * unbound.
 */
#include "game/progression/QiangUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Parts.h"
#include "engine/core/Throttle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/StateLink.h"
#include "game/battle/Wq.h"
#include "game/i18n/MyI18N.h"
#include "game/progression/BestBuy.h"
#include "game/progression/Offer.h"
#include "game/screens/OpenUI.h"
#include "game/screens/ScreenKit.h"
#include "game/services/MyAudioController.h"
#include "game/state/GameData.h"
#include "game/state/Saturating.h"
#include "game/state/Wallet.h"

namespace qb::game {
using namespace qb::engine;

namespace {
// The result completes text keys such as qiang_fire and qiang_fire_desc; a value outside the five
// falls back to metal.
const char* keyPart(WxType wx) {
  switch (wx) {
    case WxType::Metal:
      return "metal";
    case WxType::Wood:
      return "wood";
    case WxType::Water:
      return "water";
    case WxType::Fire:
      return "fire";
    case WxType::Earth:
      return "earth";
  }
  return "metal";
}
}  // namespace

namespace {
// The wall is the fight's one source of element bonuses; it plugs itself in when built.
void registerWall(QiangUI* c) {
  GameData::Instance().QiangUi = c;
  GameData::Instance().plugWallBonus(c, c);
}
}  // namespace

QiangUI::QiangUI() { registerWall(this); }
// A copy registers itself as well, so GameData points to the wall built last.
QiangUI::QiangUI(const QiangUI& o) : ComponentOf(o), WallBonus(o) { registerWall(this); }

// The price of going from this level to the next is step times level + 1: level 4 costs 100 * 5 =
// 500, level 5 costs 200 * 6 = 1200. A negative level is priced as 0, which costs 100. The figure
// carries no currency; the callers choose it by level.
int QiangUI::calaUp_money(int level) {
  const int64_t L = std::max(level, 0);
  int64_t step;
  if (L <= 4)
    step = 100;
  else if (L <= 9)
    step = 200;
  else if (L <= 14)
    step = 400;
  else if (L <= 19)
    step = 800;
  else if (L <= 24)
    step = 1000;
  else if (L <= 29)
    step = 1500;
  else if (L <= 34)
    step = 2000;
  else if (L <= 39)
    step = 3000;
  else if (L <= 59)
    step = 6000;
  else if (L <= 99)
    step = 10000;
  else if (L <= 149)
    step = 100;
  else if (L <= 499)
    step = 200;
  else
    step = 500;
  return sat::mul(step, sat::add(L, 1));
}

int64_t QiangUI::adPercent(int level) { return int64_t{std::max(level, 0)} * 2; }
int64_t QiangUI::asPercent(int level) { return int64_t{std::max(level, 0)}; }
// Multiplied before dividing, so the fraction is cut once, at the end: level 1 gives 3, level 10
// gives 30, level 33 gives 100. In 64 bits the product cannot overflow for an int level.
int64_t QiangUI::moneyPercent(int level) { return int64_t{std::max(level, 0)} * 100 / 33; }

const char* QiangUI::elementKey(WxType wx) { return keyPart(wx); }

// A negative stored level reads as 0 here, so drawing, pricing and buying agree on it.
int QiangUI::level() const { return std::max(GameData::wallLevel(curWxType), 0); }

bool QiangUI::bindParts() {
  bind::Parts b(gameObject(), "QiangUI");
  b(up_title, "up/title")(bgImage_wxImage_taijiImage, "bgImage/wxImage/taijiImage");
  b(bgImage_fireButton, "bgImage/fireButton")(bgImage_earthButton, "bgImage/earthButton");
  b(bgImage_metalButton, "bgImage/metalButton")(bgImage_waterButton, "bgImage/waterButton");
  b(bgImage_woodButton, "bgImage/woodButton")(tip, "tip");
  b(right, "right")(right_t1, "right/t1")(right_desc, "right/desc");
  b(right_levelLabel, "right/levelLabel")(right_levelText, "right/levelText");
  b(right_adLabel, "right/adLabel")(right_adText, "right/adText");
  b(right_asLabel, "right/asLabel")(right_asText, "right/asText");
  b(right_luckyLabel, "right/luckyLabel")(right_luckyText, "right/luckyText");
  b(right_upButton, "right/upButton")(right_upButton_text, "right/upButton/text");
  b(right_upButton_rawImage, "right/upButton/rawImage");
  b(right_upButton_moneyText, "right/upButton/moneyText");
  b(right_upButton_diamondText, "right/upButton/diamondText")(right_helps, "right/helps");
  return b.complete();
}

void QiangUI::awake() {
  GameObject& g = gameObject();
  if (g.childCount() == 0) return;  // the formulas alone, without the panel
  bindParts();
  openUi = g.getComponent<OpenUI>();
  if (openUi) {
    Ref<QiangUI> self = this;
    // It opens on the element of the weapon in hand: the one its levels strengthen.
    openUi->onStartShow = [self] {
      if (!self) return;
      // With no weapon found, the element chosen last stays selected.
      if (const Wq* w = bestbuy::weapon(equippedId())) self->curWxType = w->wx;
      self->render();
    };
  }
  Ref<QiangUI> self = this;
  // The handlers keep a Ref and test it, because a click may come after the panel is gone.
  auto tab = [self](Button* b, WxType wx) {
    if (b)
      b->addOnClick([self, wx] {
        click();
        if (self) self->select(wx);
      });
  };
  tab(bgImage_earthButton.get(), WxType::Earth);
  tab(bgImage_metalButton.get(), WxType::Metal);
  tab(bgImage_waterButton.get(), WxType::Water);
  tab(bgImage_woodButton.get(), WxType::Wood);
  tab(bgImage_fireButton.get(), WxType::Fire);
  if (right_upButton)
    right_upButton->addOnClick([self] {
      click();
      if (self) self->upgrade();
    });
}

// Redraws the whole panel, because the tabs' scale, the texts and the price depend on the element.
void QiangUI::select(WxType wx) {
  curWxType = wx;
  render();
}

void QiangUI::render() {
  if (!GameData::Instance().saveInfo) return;
  MyI18N& lang = MyI18N::Instance();
  put(up_title, lang.getLang("qiang_qinagHua"));
  if (right) right->setActive(true);
  if (tip) tip->gameObject().setActive(false);
  put(right_levelLabel, lang.getLang("level"));
  put(right_adLabel, lang.getLang("qiang_adAdd"));
  put(right_asLabel, lang.getLang("qiang_asAdd"));
  put(right_luckyLabel, lang.getLang("qiang_moneyAdd"));
  const std::string e = keyPart(curWxType);
  // The tabs' captions follow the language too.
  const std::pair<Ref<Button>*, WxType> tabs[5] = {{&bgImage_fireButton, WxType::Fire},
                                                   {&bgImage_earthButton, WxType::Earth},
                                                   {&bgImage_metalButton, WxType::Metal},
                                                   {&bgImage_waterButton, WxType::Water},
                                                   {&bgImage_woodButton, WxType::Wood}};
  for (auto& [b, wx] : tabs)
    if (Button* button = b->get()) {
      if (Text* caption = button->gameObject().getComponentInChildren<Text>(true)) {
        // An element that strengthens weapons the player owns says how many.
        const size_t n = ownedOf(wx).size();
        caption->text = lang.getLang(fmt::format("qiang_{}", keyPart(wx)));
        if (n > 0) caption->text += fmt::format(" ·{}", n);
      }
      // The selected element stands out from the other four.
      button->transform().setLocalScale(glm::vec3(wx == curWxType ? 1.18f : 1.0f));
    }
  put(right_t1, lang.getLang(fmt::format("qiang_{}", e)));
  put(right_desc, lang.getLang(fmt::format("qiang_{}_desc", e)));
  const int L = level();
  put(right_levelText, fmt::format("{}", L));
  // Now and after the next level.
  const int N = L == std::numeric_limits<int32_t>::max() ? L : L + 1;
  // At level 10 the three lines read +20% → +22%, +10% → +11% and +30% → +33%. At the highest int
  // level both sides are equal, since N then stays at L.
  put(right_adText, fmt::format("+{}% → +{}%", adPercent(L), adPercent(N)));
  put(right_asText, fmt::format("+{}% → +{}%", asPercent(L), asPercent(N)));
  put(right_luckyText, fmt::format("+{}% → +{}%", moneyPercent(L), moneyPercent(N)));
  std::string names;
  for (const Wq* w : ownedOf(curWxType))
    names += (names.empty() ? "" : ", ") + lang.getLang(w->name_);
  // With no owned weapon of this element, a separate text takes the place of an empty list.
  put(right_helps,
      names.empty() ? lang.getLang("wall_helpsNone") : lang.getLang("wall_helps", names));
  put(right_upButton_text, lang.getLang("upLevel"));
  // The same threshold stands in render_button and upgrade: from level 101 the price is in
  // diamonds. The three have to change together, or the button would show one currency and charge
  // another.
  const bool diamonds = L > 100;
  const std::string price = fmt::format("{}", calaUp_money(L));
  if (right_upButton_moneyText) right_upButton_moneyText->gameObject().setActive(!diamonds);
  if (right_upButton_rawImage) right_upButton_rawImage->gameObject().setActive(diamonds);
  if (right_upButton_diamondText) right_upButton_diamondText->gameObject().setActive(diamonds);
  put(diamonds ? right_upButton_diamondText : right_upButton_moneyText, price);
  Log::infof("level:{} {}", L, calaWx_ad(L));
  render_button();
}

// Refreshes the button alone. update repeats it while the panel is open, since the purse can
// change without a level being bought here.
void QiangUI::render_button() {
  if (!right_upButton || !GameData::Instance().saveInfo) return;
  const int L = level();
  const int P = calaUp_money(L);
  prog::offerLook(right_upButton.get(), L > 100 ? wallet::diamond(P) : wallet::money(P));
  // Set after offerLook, so the level limit has the last word on whether the button can be
  // pressed.
  right_upButton->interactable = L < std::numeric_limits<int32_t>::max();
}

int QiangUI::equippedId() {
  const WqInfo* eq = GameData::getEquipWqInfo();
  return eq ? eq->id : 0;
}

// A weapon counts as owned when its level is above 0; the list keeps the order of
// bestbuy::weapons().
std::vector<const Wq*> QiangUI::ownedOf(WxType wx) {
  std::vector<const Wq*> list;
  for (const Wq* w : bestbuy::weapons())
    if (w->wx == wx && bestbuy::levelOf(w->id) > 0) list.push_back(w);
  return list;
}

void QiangUI::upgrade() {
  auto& s = GameData::Instance().saveInfo;
  if (!s) return;
  const int L = level();
  if (L == std::numeric_limits<int32_t>::max()) return;  // no level above it to buy
  const int P = calaUp_money(L);
  const CostInfo price = L > 100 ? wallet::diamond(P) : wallet::money(P);
  // Points at the chosen element's stored level inside the save. A value outside the five leaves
  // it null, and the method returns before paying.
  MaskedInt* lv = nullptr;
  switch (curWxType) {
    case WxType::Metal:
      lv = &s->WxMetalLevel;
      break;
    case WxType::Wood:
      lv = &s->WxWoodLevel;
      break;
    case WxType::Water:
      lv = &s->WxWaterLevel;
      break;
    case WxType::Fire:
      lv = &s->WxFireLevel;
      break;
    case WxType::Earth:
      lv = &s->WxEarthLevel;
      break;
  }
  if (!lv) return;
  // Level and achievement count change inside the callback, so they belong to the payment; when it
  // is refused, sayMissing gets the price and the redraw is skipped. The callback captures locals
  // by reference and must not outlive this call.
  const bool paid = wallet::trySpend(price, [&] {
    lv->set(sat::add(L, 1));  // from the level priced: a negative stored level becomes 1
    GameData::addAchvById(AchvId::kQiangCount, 1);
  });
  if (!paid) {
    prog::sayMissing(price);
    return;
  }
  render();
  prog::bought(right_adText ? &right_adText->gameObject() : nullptr);
}

void QiangUI::update() {
  if (Image* e = bgImage_wxImage_taijiImage.get()) {
    // Scaled by the frame time, so the emblem turns at the same speed whatever the frame rate.
    glm::vec3 r = e->transform().localEulerAngles();
    r.z -= kEmblemDegreesPerSecond * Time::deltaTime();
    e->transform().setLocalEulerAngles(r);
  }
  // realTimeDue is asked first and so runs each frame even while the panel is closed; the other
  // tests then decide whether to redraw.
  if (realTimeDue(refreshLastTime, kRefreshSeconds) && openUi && openUi->isShow) render_button();
}

}  // namespace qb::game
