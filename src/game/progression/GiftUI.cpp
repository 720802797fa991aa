/*
 * Grants gifts and shows them in one shared window. A grant changes the save (skill counts,
 * weapons, plants, achievement counts), pays coins and diamonds through the wallet, then hands a
 * Showing to present(), which queues it. tryShow() takes the queue one entry at a time, so a gift
 * won in a fight is paid at once and seen later in the city. update() drives that queue, the
 * bundle checks and the free box's countdown. The cell templates and the window come from
 * bindParts(), which awake() runs first.
 */
#include "game/progression/GiftUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Parts.h"
#include "engine/core/Random.h"
#include "engine/core/Throttle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/FightController.h"
#include "game/battle/Wq.h"
#include "game/i18n/LangKeys.h"
#include "game/i18n/MyI18N.h"
#include "game/progression/BestBuy.h"
#include "game/progression/Common.h"
#include "game/progression/Offer.h"
#include "game/screens/OpenUI.h"
#include "game/state/Saturating.h"
#include "game/state/Wallet.h"

namespace qb::game {
using namespace qb::engine;

namespace {
// Gives a pointer into the save itself, null outside 0 to 3. The callers here use it without a
// test, so they must pass one of the four skill indexes.
MaskedInt* skillCount(SaveInfo& s, int i) {
  MaskedInt* c[4] = {&s.SkillCount1, &s.SkillCount2, &s.SkillCount3, &s.SkillCount4};
  return i >= 0 && i < 4 ? c[i] : nullptr;
}
// Being listed is enough, whatever the entry's unLock says. checkBundles() relies on this to know
// that a bundle was already given.
bool owns(const SaveInfo& s, int wqId) {
  if (!s.wqTa.wqList) return false;
  return std::any_of(s.wqTa.wqList->begin(), s.wqTa.wqList->end(),
                     [wqId](const WqInfo& w) { return w.id == wqId; });
}
// Giving a weapon twice changes nothing: an owned one keeps its level and equip state. A new one
// arrives unlocked at level 1 and not equipped.
void giveWeapon(SaveInfo& s, int wqId) {
  if (!s.wqTa.wqList) s.wqTa.wqList.emplace();
  if (owns(s, wqId)) return;
  WqInfo& n = s.wqTa.wqList->emplace_back();
  n.id = wqId;
  n.unLock = 1;
  n.Level.set(1);
  n.equip = 0;
}
void unlockPlant(SaveInfo& s, int kind) {
  if (!s.shopLock) s.shopLock.emplace();
  // The list grows just far enough, with 0 for the kinds in between: kind 7 on an empty list makes
  // eight entries, of which only the last is then set to 1.
  if (s.shopLock->size() <= static_cast<size_t>(kind)) s.shopLock->resize(kind + 1, 0);
  (*s.shopLock)[static_cast<size_t>(kind)] = 1;
}
void playGift() {
  if (MyAudioController* a = MyAudioController::Instance.get()) a->PlayGift();
}
}  // namespace

// Registers the panel in GameData, through which other screens such as AdRewardUI reach it.
GiftUI::GiftUI() { GameData::Instance().giftUi = this; }
// The newest copy takes over the registration. Only the base and the cell templates are carried
// over; the other parts start unbound until awake() binds them.
GiftUI::GiftUI(const GiftUI& o)
    : ComponentOf(o),
      cellList(o.cellList),
      wqCell14(o.wqCell14),
      wqCell22(o.wqCell22),
      plantCell5(o.plantCell5),
      plantCell7(o.plantCell7) {
  GameData::Instance().giftUi = this;
}

bool GiftUI::bindParts() {
  // Names are looked up from the parent, because the opened-gift window GiftOpenUI is a sibling of
  // this panel and not a child.
  GameObject* canvas = gameObject().parent();
  if (!canvas) return false;
  bind::Parts b(*canvas, "GiftUI");
  b(up_title, "GiftUI/up/title")(up_closeButton, "GiftUI/up/CloseButton");
  b(rawImage1_text, "GiftUI/rawImage1/text")(rawImage1_upButton, "GiftUI/rawImage1/upButton");
  b(rawImage1_upButton_text, "GiftUI/rawImage1/upButton/text");
  b(rawImage2_text, "GiftUI/rawImage2/text")(rawImage2_upButton, "GiftUI/rawImage2/upButton");
  b(rawImage2_upButton_moneyText, "GiftUI/rawImage2/upButton/moneyText");
  b(rawImage3_text, "GiftUI/rawImage3/text")(rawImage3_upButton, "GiftUI/rawImage3/upButton");
  b(rawImage3_upButton_diamondText, "GiftUI/rawImage3/upButton/diamondText");
  b(tipText, "GiftUI/tipText");
  b(openOpenUI, "GiftOpenUI")(open_up_title, "GiftOpenUI/up/title")(open_grid, "GiftOpenUI/grid");
  b(open_button1, "GiftOpenUI/button1")(open_button1_text, "GiftOpenUI/button1/text");
  // Cleared first, so that binding again does not append a second set. The order of
  // kGrantCellNames is the index that openGift(), moneyCell() and skillCell() count on.
  cellList.clear();
  for (const char* name : kGrantCellNames)
    cellList.emplace_back(b.find<GameObject>(fmt::format("GiftOpenUI/templates/{}", name)));
  // This order must match kBundleCellNames, since the two are paired by index.
  Ref<GameObject>* bundles[4] = {&wqCell14, &wqCell22, &plantCell5, &plantCell7};
  for (size_t i = 0; i < kBundleCellNames.size(); ++i)
    b(*bundles[i], fmt::format("GiftOpenUI/templates/{}", kBundleCellNames[i]));
  return b.complete();
}

void GiftUI::awake() {
  GameObject& g = gameObject();
  if (g.childCount() == 0) return;
  bindParts();
  openUi = g.getComponent<OpenUI>();
  Ref<GiftUI> self = this;
  if (openUi)
    openUi->onStartShow = [self] {
      if (self) self->render();
    };
  // The button is switched off before its handler runs, so a second press finds it disabled; each
  // handler finishes with render_button(), which sets the buttons by the state after the purchase.
  auto on = [self](Button* b, void (GiftUI::*fn)()) {
    if (b)
      b->addOnClick([self, b, fn] {
        prog::click();
        b->interactable = false;
        if (self) ((*self).*fn)();
      });
  };
  on(rawImage1_upButton.get(), &GiftUI::onFreeBox);
  on(rawImage2_upButton.get(), &GiftUI::onMoneyBox);
  on(rawImage3_upButton.get(), &GiftUI::onDiamondBox);
  // The window's OK is wired here, with the panel, not when the panel first shows: the offline
  // reward opens the window before anyone has opened the gift panel.
  if (openOpenUI) {
    if (open_button1)
      open_button1->addOnClick([self] {
        if (self) self->onOk();
      });
  }
  // The OK label is needed even if the gift panel is never opened, so it is not left to render().
  renderOpenWin();
}

void GiftUI::render() {
  MyI18N& lang = MyI18N::Instance();
  prog::put(up_title, lang.getLang("gift_title"));
  prog::put(rawImage1_text, lang.getLang("gift_blindBox1"));
  prog::put(rawImage2_text, lang.getLang("gift_blindBox2"));
  prog::put(rawImage3_text, lang.getLang("gift_blindBox3"));
  prog::put(rawImage2_upButton_moneyText, fmt::format("${}", price1));
  prog::put(rawImage3_upButton_diamondText, fmt::format("{}", price2));
  prog::put(tipText, lang.getLang("gift_tip"));
  renderOpenWin();
  render_button();
}

void GiftUI::renderOpenWin() { prog::put(open_button1_text, MyI18N::Instance().getLang("ok")); }

// Seconds until the next free box; 0 or less means it is ready. With a period of 600 and a box
// taken at 1000, the wait is 300 at 1300 and 0 at 1600. If the clock is set back to 900 it is 700,
// which freeRemaining() shows as 600. Without a save it is a full period, so no box is offered.
int64_t GiftUI::freeWait() const {
  const auto& s = GameData::Instance().saveInfo;
  if (!s) return feeSecond;
  return int64_t{feeSecond} + s->giftTa.startTime - GameData::getNowSecond();
}

int GiftUI::freeRemaining() const {
  return static_cast<int>(std::clamp<int64_t>(freeWait(), 0, feeSecond));
}

void GiftUI::render_button() {
  auto& s = GameData::Instance().saveInfo;
  if (!s) return;
  // A box taken "in the future" (the clock was set back) waits until one period after it was
  // taken: moving the clock about gains no box. Only the figure shown stops at one period.
  const bool free = freeWait() <= 0;
  // The test uses the unclamped wait, not the figure shown.
  if (rawImage1_upButton) rawImage1_upButton->interactable = free;
  prog::put(rawImage1_upButton_text,
            free ? MyI18N::Instance().getLang("free") : GameData::formatSeconds(freeRemaining()));
  // Dimmed while short; a press then says what is missing.
  prog::offerLook(rawImage2_upButton.get(), wallet::money(price1));
  prog::offerLook(rawImage3_upButton.get(), wallet::diamond(price2));
}

void GiftUI::onFreeBox() {
  auto& s = GameData::Instance().saveInfo;
  // A stale button (a second press in the same frame, a script) finds the box taken.
  if (!s || freeWait() > 0) {
    render_button();
    return;
  }
  // The new period starts before the box is opened, so from here on freeWait() refuses another
  // one.
  s->giftTa.startTime = GameData::getNowSecond();
  openGift(1);
  render_button();
}

void GiftUI::onMoneyBox() {
  const CostInfo price = wallet::money(price1);
  // The box opens only when the spend went through; a short purse gets the message instead.
  if (wallet::trySpend(price))
    openGift(2);
  else
    prog::sayMissing(price);
  render_button();
}

void GiftUI::onDiamondBox() {
  const CostInfo price = wallet::diamond(price2);
  if (wallet::trySpend(price))
    openGift(3);
  else
    prog::sayMissing(price);
  render_button();
}

void GiftUI::onOk() {
  prog::click();
  if (openOpenUI) openOpenUI->Hide();
}

// A missing template gives a null cell, which showNow() leaves out. Payment does not depend on the
// tile.
GiftUI::Cell GiftUI::moneyCell(int amount) const {
  return {cellList.size() > 6 ? cellList[6] : nullptr, fmt::format("{}", amount), "gainMoney"};
}
GiftUI::Cell GiftUI::diamondCell(int amount) const {
  return {cellList.size() > 7 ? cellList[7] : nullptr, fmt::format("{}", amount), "gainDiamond"};
}
GiftUI::Cell GiftUI::skillCell(int index, int count) const {
  return {
      static_cast<size_t>(index) < cellList.size() ? cellList[static_cast<size_t>(index)] : nullptr,
      fmt::format("{}", count), fmt::format("skill_name{}", index)};
}

// The names of the box's cells by index: the four skills, then coins, diamonds, coins, diamonds.
std::string GiftUI::boxCellName(int i) {
  // With four skills, index 4 gives (4 - 4) % 2 = 0, coins, and index 5 gives diamonds; 6 and 7
  // repeat the pair.
  if (i < SkillId::kCount) return fmt::format("skill_name{}", i);
  return (i - SkillId::kCount) % 2 == 0 ? "gainMoney" : "gainDiamond";
}

// Shows a gift without paying it; the caller has to do that. A skill index outside the range, -1
// for example, and amounts of 0 or less add no tile, and with no tile at all nothing is queued.
void GiftUI::presentGrant(const std::string& titleKey, int skill, int money, int diamond) {
  Showing show{titleKey, {}};
  if (skill >= 0 && skill < SkillId::kCount) show.cells.push_back(skillCell(skill, 1));
  if (money > 0) show.cells.push_back(moneyCell(money));
  if (diamond > 0) show.cells.push_back(diamondCell(diamond));
  if (!show.cells.empty()) present(std::move(show));
}

// One tile a kind: a box that drew coins twice shows one coin tile with the sum.
std::vector<GiftUI::Cell> GiftUI::merged(const std::vector<Cell>& cells) {
  // A tile without its own text counts with the amount written on its template. Only plain digits,
  // at most 12 of them, are read, so stoll cannot throw or overflow; anything else has no amount
  // and is never merged.
  auto amountOf = [](const Cell& c) -> std::optional<int64_t> {
    std::string t = c.text;
    if (t.empty() && c.templ)
      if (GameObject* l = c.templ->child(0))
        if (Text* tx = l->getComponent<Text>()) t = tx->text;
    if (t.empty() || t.size() > 12 || t.find_first_not_of("0123456789") != std::string::npos)
      return std::nullopt;
    return std::stoll(t);
  };
  std::vector<Cell> out;
  for (const Cell& c : cells) {
    const auto a = amountOf(c);
    Cell* same = nullptr;
    // Tiles merge when they share a name key and both have an amount: 300 and 888 under
    // "gainMoney" become one tile reading 1188, in the place and with the template of the first.
    for (Cell& o : out)
      if (a && !c.nameKey.empty() && o.nameKey == c.nameKey && amountOf(o)) same = &o;
    if (!same) {
      out.push_back(c);
      // Writes out an amount read from the template, so the tile carries its own figure from here
      // on.
      if (a) out.back().text = std::to_string(*a);
      continue;
    }
    same->text = std::to_string(std::min<int64_t>(*amountOf(*same) + *a, INT32_MAX));
  }
  return out;
}

void GiftUI::openGift(int type) {
  auto& s = GameData::Instance().saveInfo;
  if (!s) return;
  // The upper bounds are exclusive: box 1 draws 2 to 4 cells, box 2 draws 2 to 5 and box 3 draws 4
  // to 7. Another type draws none.
  int n = 0;
  if (type == 3)
    n = Random::Range(4, 8);
  else if (type == 2)
    n = Random::Range(2, 6);
  else if (type == 1)
    n = Random::Range(2, 5);
  Showing show{"gift_openTitle", {}};
  // Only cells that grant something are drawn: a cell beyond them would show a gift that
  // never came.
  const int drawable = std::min<int>(static_cast<int>(cellList.size()), kGrantingCells);
  // Coins and diamonds are summed over the draws and paid once after the loop, while skills go
  // into the save at each draw.
  int money = 0, diamond = 0;
  // The drawable test keeps Random::Range from being asked for an index into an empty list.
  for (int k = 0; k < n && drawable > 0; ++k) {
    const int i = Random::Range(0, drawable);
    show.cells.push_back({cellList[static_cast<size_t>(i)], {}, boxCellName(i)});
    // The cases follow the order of cellList, as boxCellName() does; a change to the template
    // order has to be made in all three places.
    switch (i) {
      case 0:
      case 1:
      case 2:
      case 3:
        skillCount(*s, i)->add(1);
        break;
      case 4:
        money += 300;
        GameData::addAchvById(AchvId::kGetMoneyCount, 100);
        break;
      case 5:
        diamond += 20;
        GameData::addAchvById(AchvId::kGetDiamondCount, 50);
        break;
      case 6:
        money += 888;
        GameData::addAchvById(AchvId::kGetMoneyCount, 500);
        break;
      case 7:
        diamond += 100;
        GameData::addAchvById(AchvId::kGetDiamondCount, 100);
        break;
      default:
        break;
    }
  }
  wallet::payout(money, diamond);
  present(std::move(show));
}

// L / 5 is integer division, so each fifth level adds 4 more to the base. At L = 7 with u = 0,
// money is (7 + 4 + 1) * 200 = 2400 and diamonds are 12 * 4 = 48; u = 1 gives 2600 and 52.
int GiftUI::videoGiftAt(int L, bool money, double u) {
  return GameData::truncate((u + L + 4 * (L / 5) + 1) * (money ? 200 : 4));
}

// The two ends of the roll, from the same formula the gift is paid by, so a range shown to the
// player and the payment cannot drift apart.
GiftUI::Range GiftUI::videoGift(int L, bool money) {
  return {videoGiftAt(L, money, 0), videoGiftAt(L, money, 1)};
}

void GiftUI::openMoneyGitf() {
  auto& s = GameData::Instance().saveInfo;
  if (!s) return;
  const int L = s->mainTa.Level.get();
  // Brings the roll to 0 to 1, the span videoGift() covers.
  const double u = Random::Range(0.0f, 10.0f) / 10.0;
  const int amount = videoGiftAt(L, true, u);
  GameData::addAchvById(AchvId::kGetMoneyCount, amount);
  wallet::payout(std::max(amount, 0), 0);
  present({"gift_openTitle", {moneyCell(amount)}});
}

void GiftUI::openDiamondGitf() {
  auto& s = GameData::Instance().saveInfo;
  if (!s) return;
  const int L = s->mainTa.Level.get();
  const double u = Random::Range(0.0f, 10.0f) / 10.0;
  const int amount = videoGiftAt(L, false, u);
  GameData::addAchvById(AchvId::kGetDiamondCount, amount);
  wallet::payout(0, std::max(amount, 0));
  present({"gift_openTitle", {diamondCell(amount)}});
}

void GiftUI::openLixianGift(int money, int diamond) {
  if (!GameData::Instance().saveInfo) return;
  // The coin tile is shown even for 0 coins; a diamond tile needs an amount above 0.
  Showing show{"mainCity_lixianTip", {moneyCell(money)}};
  GameData::addAchvById(AchvId::kGetMoneyCount, money);
  if (diamond > 0) {
    show.cells.push_back(diamondCell(diamond));
    GameData::addAchvById(AchvId::kGetDiamondCount, diamond);
  }
  wallet::payout(std::max(money, 0), std::max(diamond, 0));
  present(std::move(show));
}

// Each branch fills the tiles and the two sums, and the shared end pays and shows them. Skills,
// plants and weapons are written to the save inside the branch. An unknown type is logged and
// returns before anything is paid or queued.
void GiftUI::openSpecialGift(const std::string& type) {
  auto& s = GameData::Instance().saveInfo;
  if (!s) return;
  Showing show{"gift_openTitle", {}};
  int money = 0, diamond = 0;
  // Grants and tile are made together, so the amount shown is the amount added.
  auto skills = [&](std::initializer_list<int> idx, int k) {
    for (int i : idx) {
      skillCount(*s, i)->add(k);
      show.cells.push_back(skillCell(i, k));
    }
  };
  // Sets the sums but does not pay; the payout at the end of the function does.
  auto big = [&](int m, int d, int k) {
    money = m;
    diamond = d;
    show.cells.push_back(moneyCell(m));
    show.cells.push_back(diamondCell(d));
    skills({0, 1, 2, 3}, k);
    GameData::addAchvById(AchvId::kGetMoneyCount, m);
    GameData::addAchvById(AchvId::kGetDiamondCount, d);
  };
  if (type == "1") {
    big(50000, 5000, 100);
  } else if (type == "2" || type == "3") {
    const bool two = type == "2";
    unlockPlant(*s, 5);
    unlockPlant(*s, 7);
    big(two ? 100000 : 300000, two ? 10000 : 5000, two ? 100 : 500);
    // The weapon is also the record that the bundle was given: once it is owned, checkBundles()
    // does not open this bundle again.
    giveWeapon(*s, two ? kBundleWeapon2 : kBundleWeapon3);
    const Wq* w = bestbuy::weapon(two ? kBundleWeapon2 : kBundleWeapon3);
    show.cells.push_back({two ? wqCell14 : wqCell22, {}, w ? w->name_ : std::string()});
    // The name keys count from 1 while the lock list counts from 0, so kind 5 takes key 6 and kind
    // 7 takes key 8.
    show.cells.push_back({plantCell5, {}, plantShopNameKey(6)});
    show.cells.push_back({plantCell7, {}, plantShopNameKey(8)});
  } else if (type == "6") {
    money = Random::Range(100, 500);
    show.cells.push_back(moneyCell(money));
  } else if (type == "7") {
    money = 1000;
    diamond = 50;
    show.cells.push_back(moneyCell(money));
    show.cells.push_back(diamondCell(diamond));
    skills({0, 1}, 5);
    GameData::addAchvById(AchvId::kGetMoneyCount, money);
    GameData::addAchvById(AchvId::kGetDiamondCount, diamond);
  } else if (type == "8") {
    // One call per skill, so each gets its own roll of 5 to 14.
    for (int i = 0; i < 4; ++i) skills({i}, Random::Range(5, 15));
  } else if (type == "9") {
    diamond = Random::Range(10, 50);
    show.cells.push_back(diamondCell(diamond));
  } else {
    Log::errorf("openSpecialGift: no bundle of type \"{}\"", type);
    return;
  }
  Log::infof("special bundle {}", type);
  wallet::payout(money, diamond);
  present(std::move(show));
}

// Runs about once a second in the city, so each gift must leave a mark that stops the next run
// from giving it again: the stored date for the daily bundle, the weapon for the other two.
void GiftUI::checkBundles() {
  auto& s = GameData::Instance().saveInfo;
  if (!s) return;
  const std::string today = GameData::formatDateStr(DateTime::from(dateClock().now()));
  if (s->login_lastTime.empty()) {
    // The very first start is no "new day": the new game is today's welcome. The periodic
    // save stores the date; nothing was paid.
    s->login_lastTime = today;
    s->login_times = 1;
  } else if (GameData::calaIsNewDay(s->login_lastTime)) {
    // The date is stored before the bundle opens, so the next check already sees today.
    s->login_lastTime = today;
    sat::inc(s->login_times);
    openSpecialGift("7");
  }
  // Every normal level the content has, by its index (level id - 1).
  const FightController* fight = GameData::Instance().fightController.get();
  // With no controller or an empty level list the count is 0, and the levels > 0 test below keeps
  // that from passing as everything cleared.
  const int levels = fight ? static_cast<int>(fight->levelList.size()) : 0;
  bool allCleared =
      levels > 0 && s->levelInfoList && static_cast<int>(s->levelInfoList->size()) >= levels;
  for (int i = 0; allCleared && i < levels; ++i) {
    const auto& list = *s->levelInfoList;
    // A level counts as cleared when some record for its index has unLock of 2 or more; the
    // records need not be in order.
    allCleared = std::any_of(list.begin(), list.end(),
                             [i](const LevelInfo& l) { return l.level == i && l.unLock >= 2; });
  }
  if (allCleared && !owns(*s, kBundleWeapon2)) openSpecialGift("2");
  if (s->monsterTa.MaxWaveCount.get() >= kEndlessBundleWave && !owns(*s, kBundleWeapon3))
    openSpecialGift("3");
}

void GiftUI::present(Showing s) {
  // Paid already; only the showing waits for the city and for the window to be free.
  pending_.push_back(std::move(s));
  tryShow();
}

void GiftUI::tryShow() {
  // One window at a time: while it is open or still animating, the queue waits. update() asks
  // again on every frame.
  if (pending_.empty() || !prog::inCity() || !openOpenUI || openOpenUI->isShow ||
      openOpenUI->isAnim)
    return;
  Showing next = std::move(pending_.front());
  // The entry leaves the queue before it is shown, so it is shown once.
  pending_.pop_front();
  showNow(next);
}

void GiftUI::showNow(const Showing& s) {
  prog::put(open_up_title, MyI18N::Instance().getLang(s.title));
  // The loop ends by the child count going down, so the old tiles must be destroyed immediately; a
  // destroy put off to the end of the frame would never let it finish.
  if (GameObject* grid = open_grid.get()) {
    while (grid->childCount() > 0) Engine::current().destroyImmediate(*grid->child(0));
    for (const Cell& c : merged(s.cells)) {
      if (!c.templ) continue;
      GameObject& cell = Engine::current().instantiate(*c.templ, grid);
      cell.setActive(true);
      // The amount is in the template's first child and the name in the child called "name".
      // Without a text of its own the tile keeps the template's.
      if (!c.text.empty())
        if (GameObject* t = cell.child(0))
          if (Text* tx = t->getComponent<Text>()) tx->text = c.text;
      if (GameObject* n = cell.find("name"))
        if (Text* tx = n->getComponent<Text>())
          tx->text = c.nameKey.empty() ? "" : MyI18N::Instance().getLang(c.nameKey);
    }
  }
  renderOpenWin();
  playGift();
  // Opened last, once the new tiles are in place.
  if (openOpenUI) openOpenUI->Show();
}

// Reads back from the grid what is on display: each tile's object name and the text of its first
// child, empty when it has none.
std::vector<std::pair<std::string, std::string>> GiftUI::shownCells() const {
  std::vector<std::pair<std::string, std::string>> out;
  if (GameObject* grid = open_grid.get())
    for (size_t i = 0; i < grid->childCount(); ++i) {
      GameObject* c = grid->child(i);
      GameObject* t = c->child(0);
      Text* tx = t ? t->getComponent<Text>() : nullptr;
      out.emplace_back(c->name(), tx ? tx->text : "");
    }
  return out;
}

void GiftUI::update() {
  tryShow();
  // The city test comes first, so time in a fight does not use up the check, and a return after
  // more than a second is checked at once.
  if (prog::inCity() && realTimeDue(triggerLastTime, 1.0)) checkBundles();
  // Only the buttons are redrawn here, which moves the free box's countdown and the price looks;
  // the texts are set by render() when the panel is shown.
  if (realTimeDue(refreshLastTime, kRefreshSeconds) && openUi && openUi->isShow) render_button();
}

}  // namespace qb::game
