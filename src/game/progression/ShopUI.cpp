/*
 * Shows the weapons in a scrolling list and sells, upgrades and equips them. ShopUI makes one cell
 * per weapon of the controller from a template; each wqPanel draws its weapon from the save record
 * and handles its own two buttons. Payments go through wallet::trySpend with a callback that
 * changes the record. After a change all cells are drawn again, because money and the equipped
 * mark concern the other cells too. Open cells also redraw on a timer.
 */
#include "game/progression/ShopUI.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Parts.h"
#include "engine/core/Throttle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PictureRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/battle/Wq.h"
#include "game/battle/WqController.h"
#include "game/i18n/MyI18N.h"
#include "game/progression/Common.h"
#include "game/progression/ElementTag.h"
#include "game/progression/GuideUI.h"
#include "game/progression/Offer.h"
#include "game/screens/OpenUI.h"
#include "game/screens/UiNavigator.h"
#include "game/state/Saturating.h"
#include "game/state/Wallet.h"

namespace qb::game {
using namespace qb::engine;

namespace {
// Returns null when there is no save, no weapon list or no record, which means the weapon is not
// owned. The pointer leads into the list itself, so look the record up again by id after the list
// may have changed instead of keeping it.
WqInfo* recordOf(int id) {
  auto& s = GameData::Instance().saveInfo;
  if (!s || !s->wqTa.wqList) return nullptr;
  for (WqInfo& i : *s->wqTa.wqList)
    if (i.id == id) return &i;
  return nullptr;
}
void refreshShop() {
  if (ShopUI* shop = GameData::Instance().shopUI.get()) shop->refreshAll();
}
}  // namespace

// --- wqPanel --------------------------------------------------------------------------

int wqPanel::basePrice(const Wq& w) {
  if (w.Money.get() != 0) return w.Money.get();
  if (w.Diamond.get() != 0) return w.Diamond.get();
  return 100;
}

bool wqPanel::isEventGift(const Wq& w) { return w.Money.get() == 0 && w.Diamond.get() == 0; }

// The figures the fight uses, the wall of the weapon's element included: now and after the
// next level, or at level 1 for a weapon not owned yet. Attack is a whole number in the fight.
std::string wqPanel::adLine(const Wq& w, const WqInfo* info) {
  const int wall = GameData::wallLevel(w.wx);
  if (!info) return fmt::format("AD {}", GameData::calaFinalAd(w, 1, wall));
  // sat::add keeps the preview of the next level from overflowing at the top of the int range.
  const int L = info->Level.get();
  return fmt::format("AD {} → {}", GameData::calaFinalAd(w, L, wall),
                     GameData::calaFinalAd(w, sat::add(L, 1), wall));
}

std::string wqPanel::asLine(const Wq& w, const WqInfo* info) {
  const int wall = GameData::wallLevel(w.wx);
  // Three significant digits are shown, so 0.45678 reads as 0.457s.
  if (!info) return fmt::format("AS {:.3g}s", GameData::calaFinalAs(w, 1, wall));
  const int L = info->Level.get();
  return fmt::format("AS {:.3g}s → {:.3g}s", GameData::calaFinalAs(w, L, wall),
                     GameData::calaFinalAs(w, sat::add(L, 1), wall));
}

// A stored magazine size below 1 is shown as 1.
std::string wqPanel::magazineLine(const Wq& w) {
  return MyI18N::Instance().getLang("shop_magazine", std::max(w.DanJia.get(), 1));
}

bool wqPanel::bindParts() {
  bind::Parts b(gameObject(), "wqPanel");
  background = gameObject().getComponent<Image>();
  b(rawImage, "rawImage")(nameText, "nameText")(levelText, "levelText")(memoText, "memoText");
  b(adText, "stats/adText")(asText, "stats/asText")(magText, "stats/magText");
  b(upButton, "upButton")(upButton_text, "upButton/text")(upButton_rawImage, "upButton/rawImage");
  b(upButton_moneyText, "upButton/moneyText")(upButton_diamondText, "upButton/diamondText");
  b(equipButton, "equipButton")(equipButton_text, "equipButton/text");
  // The same node is bound twice, once as a Button for clicks and once as an Image, so render()
  // can switch off the picture while the button stays.
  b(equipButton_image, "equipButton");
  return b.complete();
}

void wqPanel::awake() {
  if (gameObject().childCount() == 0) return;
  bindParts();
  // The built colours are kept before any tint is applied, because the event gift look overwrites
  // them and render() needs them to undo it. builtInk follows the order of inkedTexts(), so the
  // two have to change together.
  if (background) normalColor = background->color;
  const auto texts = inkedTexts();
  for (size_t k = 0; k < texts.size(); ++k)
    if (texts[k]) builtInk[k] = texts[k]->color;
  if (ShopUI* shop = GameData::Instance().shopUI.get()) openUi = shop->openUi;
  Ref<wqPanel> self = this;
  if (upButton)
    upButton->addOnClick([self] {
      prog::click();
      if (self) self->onUpButtonClick();
    });
  if (equipButton)
    equipButton->addOnClick([self] {
      prog::click();
      if (self) self->onEquipButtonClick();
    });
}

void wqPanel::showButtonMoney(int money) {
  prog::showOf(upButton_rawImage, false);
  prog::showOf(upButton_moneyText, true);
  prog::showOf(upButton_diamondText, false);
  prog::put(upButton_moneyText, fmt::format("$ {}", money));
}

void wqPanel::showButtonDiamond(int diamond) {
  prog::showOf(upButton_rawImage, true);
  prog::showOf(upButton_moneyText, false);
  prog::showOf(upButton_diamondText, true);
  prog::put(upButton_diamondText, fmt::format("{}", diamond));
}

// Builds on the money look but puts a word in place of the price, hides the caption and tints the
// cell. render() resets all of this before it chooses a look, so the tint does not stay once the
// weapon is owned.
void wqPanel::showButton活动赠送() {
  prog::showOf(upButton_rawImage, false);
  prog::showOf(upButton_moneyText, true);
  prog::showOf(upButton_diamondText, false);
  prog::showOf(upButton_text, false);
  prog::put(upButton_moneyText, MyI18N::Instance().getLang("eventGift"));
  if (background) background->color = cc;
  for (Text* t : inkedTexts())
    if (t) t->color = giftInk;
}

std::array<Text*, 5> wqPanel::inkedTexts() const {
  return {levelText.get(), memoText.get(), upButton_moneyText.get(), adText.get(), asText.get()};
}

// Draws the whole cell from the save each time. The same cell can go from locked to owned, or from
// equipped to not, so each part that one state changes has to be set back in the other.
void wqPanel::render() {
  const Wq* w = wq.get();
  if (!w || !GameData::Instance().saveInfo) return;
  MyI18N& lang = MyI18N::Instance();
  const WqInfo* i = GameData::getWqInfoByWq(w);
  if (rawImage) {
    rawImage->picture = w->png;
    // Headless runs have no pictures; the layout already has the native size there.
    if (PictureRegistry::instance().contains(w->png)) rawImage->setNativeSize();
  }
  prog::put(nameText, lang.getLang(w->name_));
  prog::put(memoText, lang.getLang(w->memo));
  prog::put(adText, adLine(*w, i));
  prog::put(asText, asLine(*w, i));
  prog::put(magText, magazineLine(*w));
  if (GameObject* tag = gameObject().find("element"))
    if (ElementTag* t = tag->getComponent<ElementTag>()) t->show(w->wx);
  if (background) background->color = normalColor;
  const auto texts = inkedTexts();
  for (size_t k = 0; k < texts.size(); ++k)
    if (texts[k]) texts[k]->color = builtInk[k];
  prog::showOf(upButton_text, true);
  prog::showOf(upButton, true);
  if (!i) {
    prog::showOf(equipButton, false);
    prog::put(upButton_text, lang.getLang("unLock"));
    bool can = false;
    if (w->Money.get() != 0) {
      showButtonMoney(w->Money.get());
      can = wallet::canPay(wallet::money(w->Money.get()));
    } else if (w->Diamond.get() != 0) {
      showButtonDiamond(w->Diamond.get());
      can = wallet::canPay(wallet::diamond(w->Diamond.get()));
    } else {
      showButton活动赠送();
    }
    // An event gift is not for sale: its button is shut, not an offer short of money.
    if (upButton) {
      upButton->interactable = can || !isEventGift(*w);
      // A weapon for sale stays pressable when it is too dear. With a price of 500 and 300 in hand
      // it looks disabled, yet a press still reaches onUpButtonClick(), which says what is
      // missing. An event gift takes no press at all.
      upButton->looksDisabled = !can;
    }
    prog::put(levelText, lang.getLang("level") + " 1");
    return;
  }
  const int L = i->Level.get();
  prog::put(levelText, lang.getLang("level ") + fmt::format("{}", L));
  prog::put(upButton_text, lang.getLang("upLevel"));
  prog::showOf(equipButton, true);
  const int B = basePrice(*w);
  // maxLevel is where the currency changes, not a cap. With a maxLevel of 50, the step from 50 to
  // 51 still costs money and the step from 51 to 52 costs diamonds.
  if (L > w->maxLevel) {
    const int P = GameData::calaDiamondByLevel(B, L);
    showButtonDiamond(P);
    prog::offerLook(upButton.get(), wallet::diamond(P));
  } else {
    const int P = GameData::calaMoneyByLevel(B, L);
    showButtonMoney(P);
    prog::offerLook(upButton.get(), wallet::money(P));
  }
  const bool equipped = i->equip != 0;
  prog::put(equipButton_text, lang.getLang(equipped ? "equipped" : "equip"));
  if (equipButton_text) equipButton_text->italic = equipped;
  // The equipped weapon's button loses its picture and keeps an italic caption, so it reads as a
  // state and not as an offer.
  if (equipButton_image) equipButton_image->setEnabled(!equipped);
}

// One button serves two cases: an owned weapon goes up a level, any other is bought. Price and
// currency are worked out again here and must follow the same rules as render(), or the player
// would pay something other than the price shown.
void wqPanel::onUpButtonClick() {
  const Wq* w = wq.get();
  auto& s = GameData::Instance().saveInfo;
  if (!w || !s) return;
  // The list has to exist before a purchase, since the callback below appends to it.
  if (!s->wqTa.wqList) s->wqTa.wqList.emplace();
  const int id = w->id;
  if (WqInfo* found = recordOf(id)) {
    const int L = found->Level.get();
    const int B = basePrice(*w);
    const bool diamonds = L > w->maxLevel;
    const int P = diamonds ? GameData::calaDiamondByLevel(B, L) : GameData::calaMoneyByLevel(B, L);
    const CostInfo price = diamonds ? wallet::diamond(P) : wallet::money(P);
    // The callback captures the id and the level, not the record pointer, and finds the record
    // again. The new level comes from L, the level the price was worked out for. The achievement
    // is counted in the same callback, so it goes with the paid upgrade.
    const bool paid = wallet::trySpend(price, [id, L] {
      if (WqInfo* r = recordOf(id)) r->Level.set(sat::add(L, 1));
      GameData::addAchvById(AchvId::kWqUpCount, 1);
    });
    if (!paid) {
      Log::infof("{},need {};but {}", diamonds ? "钻石不足" : "余额不足", P,
                 diamonds ? s->Diamond.get() : s->Money.get());
      prog::sayMissing(price);
      return;
    }
    refreshShop();
    // An upgrade marks only the node that holds the stats, while a first purchase below marks the
    // whole cell.
    prog::bought(adText ? adText->gameObject().parent() : nullptr);
    return;
  }
  // An event gift is not sold here; it comes only with a special bundle.
  if (isEventGift(*w)) return;
  // Event gifts have already returned, so no money price means a diamond price. A weapon with
  // both, say 500 money and 20 diamonds, sells for the money, as render() shows it.
  const bool diamonds = w->Money.get() == 0;
  const CostInfo price =
      diamonds ? wallet::diamond(w->Diamond.get()) : wallet::money(w->Money.get());
  const bool paid = wallet::trySpend(price, [id] {
    auto& rec = GameData::Instance().saveInfo;
    // Checked again inside the callback so that a weapon cannot get a second record.
    if (!rec || recordOf(id)) return;
    WqInfo& n = rec->wqTa.wqList->emplace_back();
    n.id = id;
    n.unLock = 1;
    n.Level.set(1);
    // Buying does not equip: the weapon in hand stays until the player presses Equip.
    n.equip = 0;
  });
  if (!paid) {
    Log::infof("余额不足,need {};but {}", diamonds ? w->Diamond.get() : w->Money.get(),
               diamonds ? s->Diamond.get() : s->Money.get());
    prog::sayMissing(price);
    return;
  }
  refreshShop();
  // Bought, not yet in hand: the next press is Equip, and the focus and the hand go there.
  prog::bought(&gameObject());
  if (equipButton) {
    // Moving the focus is optional; without a FocusCanvas or a navigator the purchase is still
    // complete.
    if (GameObject* fc = Engine::current().find("FocusCanvas"))
      if (UiNavigator* nav = fc->getComponent<UiNavigator>()) nav->focus = equipButton;
    if (GuideUI* guide = GameData::Instance().guideUi.get())
      guide->pointAt(*equipButton, MyI18N::Instance().getLang("equip"));
  }
}

void wqPanel::onEquipButtonClick() {
  const Wq* w = wq.get();
  auto& s = GameData::Instance().saveInfo;
  if (!w || !s || !s->wqTa.wqList) return;
  // The flags are cleared only once the record is found, so a weapon that is not owned cannot
  // leave the player with nothing equipped. Clearing them all before setting one keeps a single
  // weapon equipped.
  if (WqInfo* mine = recordOf(w->id)) {
    for (WqInfo& i : *s->wqTa.wqList) i.equip = 0;
    mine->equip = 1;
    GameData::Instance().saveData();
  }
  refreshShop();
}

// Money can change while the shop is open, so prices and button looks are redrawn every
// kRefreshSeconds of real time. A closed shop skips the work.
void wqPanel::update() {
  if (!realTimeDue(refreshLastTime, kRefreshSeconds)) return;
  if (openUi && openUi->isShow) render();
}

// --- ShopUI ---------------------------------------------------------------------------

ShopUI::ShopUI() { GameData::Instance().shopUI = this; }
// A copied component registers itself too, so the most recently constructed shop is the one
// GameData points to. Only the base is copied; the shop's own members, such as the cell list,
// start from their defaults.
ShopUI::ShopUI(const ShopUI& o) : ComponentOf(o) { GameData::Instance().shopUI = this; }

bool ShopUI::bindParts() {
  bind::Parts b(gameObject(), "ShopUI");
  b(titleText, "up/title")(scrollRect_主武器, "WqPanel/Scroll View");
  b(cellTemplate, "templates/wqCell");
  return b.complete();
}

void ShopUI::awake() {
  GameObject& g = gameObject();
  if (g.childCount() == 0) return;
  // Without the title, list or template there is nothing useful to show, so the hook is not set
  // and no cells are built.
  if (!bindParts()) return;
  openUi = g.getComponent<OpenUI>();
  Ref<ShopUI> self = this;
  if (openUi)
    openUi->onStartShow = [self] {
      if (!self) return;
      self->render();
      self->refreshAll();
    };
  render_主武器();
}

void ShopUI::render() {
  std::string t = MyI18N::Instance().getLang("plant_shop");
  // The title drops each full-width colon. It takes several bytes in UTF-8, so its whole string
  // length is erased, not one char.
  for (size_t p; (p = t.find("：")) != std::string::npos;) t.erase(p, std::string("：").size());
  prog::put(titleText, std::move(t));
}

void ShopUI::render_主武器() {
  auto& s = GameData::Instance().saveInfo;
  // The list is built once. A missing save returns before built_ is set, so a later call can still
  // build; after that point the build is not tried again, even if it stops early.
  if (built_ || !s) return;
  built_ = true;
  if (s->wqTa.unLock == 0) return;
  WqController* wc = GameData::Instance().wqController.get();
  GameObject* content = scrollRect_主武器 && scrollRect_主武器->content()
                            ? &scrollRect_主武器->content()->gameObject()
                            : nullptr;
  if (!wc || !content || !cellTemplate) {
    Log::error("ShopUI: no weapon controller, list or cell template");
    return;
  }
  for (auto& w : wc->zwqList) {
    if (!w) continue;
    GameObject& cell = Engine::current().instantiate(*cellTemplate, content);
    cell.setName(fmt::format("wq{}", w->id));
    cell.setActive(true);
    wqPanel* p = cell.getComponent<wqPanel>();
    if (!p) continue;
    // The weapon has to be set before render(), which returns at once without one.
    p->wq = w.get();
    p->openUi = openUi;
    wqPanelList.emplace_back(p);
    p->render();
  }
}

void ShopUI::refreshAll() {
  for (auto& p : wqPanelList)
    if (p) p->render();
}

// Returns null for a weapon that has no cell, for example when the list was not built.
wqPanel* ShopUI::cellOf(int wqId) const {
  for (auto& p : wqPanelList)
    if (p && p->wq && p->wq->id == wqId) return p.get();
  return nullptr;
}

void ShopUI::showCell(int wqId) {
  if (!openUi) return;
  // The panel is opened before the cell is looked up, so an unknown id still shows the shop, just
  // without scrolling to a weapon.
  openUi->Show();
  wqPanel* cell = cellOf(wqId);
  if (!cell || !scrollRect_主武器) return;
  scrollRect_主武器->centreOn(cell->gameObject());
  Transform& t = cell->transform();
  // A tween still running on the cell is ended first, so that two quick calls do not both work on
  // its scale.
  tween::kill(cell->gameObject(), true);
  // The punch waits for the panel's slide to finish, or it would play while the cell is still
  // moving in. It runs on unscaled time, so a slowed or paused game does not hold it back.
  tween::punchScale(t, glm::vec3(0.06f), 0.6f, 4, 0.5f).delay(OpenUI::kSlideSeconds).unscaled();
}

}  // namespace qb::game
