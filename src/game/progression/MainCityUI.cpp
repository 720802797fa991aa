/*
 * Draws the city's level, prices and locked towers from the save record and turns presses into
 * purchases. awake() binds the parts and hooks the handlers; a press on a buy button ends in
 * onUpgrade() or onBuild(), which hand the wallet a callback that changes the record. Both then
 * call render(), which reads everything anew from GameData's saveInfo, so no price or level is
 * kept here between draws. While the panel is open update() repeats that draw, and on its first
 * run it also has the save repaired.
 */
#include "game/progression/MainCityUI.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Parts.h"
#include "engine/core/Throttle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/i18n/MyI18N.h"
#include "game/progression/Common.h"
#include "game/progression/Offer.h"
#include "game/progression/SaveRepair.h"
#include "game/screens/OpenUI.h"
#include "game/state/Saturating.h"
#include "game/state/Wallet.h"

namespace qb::game {
using namespace qb::engine;

MainCityUI::MainCityUI() { GameData::Instance().mainCityUI = this; }
// A copy takes over just lockColor. Its part references stay empty until its own awake() binds
// them, and GameData now points at the copy: the panel constructed last is the one other code
// reaches.
MainCityUI::MainCityUI(const MainCityUI& o) : ComponentOf(o), lockColor(o.lockColor) {
  GameData::Instance().mainCityUI = this;
}

// The pointer leads into the record itself, so writing through it changes the save data. Cases 0
// to 4 follow the order of kTowerPrices and kCellNames; any other index gives null, which callers
// must rule out before dereferencing.
int* MainCityUI::unLockOf(SaveInfo& s, int tower) {
  switch (tower) {
    case 0:
      return &s.giftTa.unLock;
    case 1:
      return &s.achvTa.unLock;
    case 2:
      return &s.adTa.unLock;
    case 3:
      return &s.monsterTa.unLock;
    case 4:
      return &s.plantTa.unLock;
    default:
      return nullptr;
  }
}

bool MainCityUI::bindParts() {
  bind::Parts b(gameObject(), "MainCityUI");
  b(up_title, "up/title")(up_closeButton, "up/CloseButton");
  b(upPanel, "upPanel")(upPanel_tab, "upPanel/tab")(upPanel_tab_text, "upPanel/tab/text");
  b(upPanel_row_levelLabel, "upPanel/row/levelLabel");
  b(upPanel_row_levelText, "upPanel/row/levelText");
  b(upPanel_row_memoText, "upPanel/row/memoText");
  b(upPanel_upButton, "upPanel/upButton")(upPanel_upButton_upText, "upPanel/upButton/text");
  b(upPanel_upButton_costText, "upPanel/upButton/costText");
  b(buildPanel, "buildPanel")(buildPanel_tab, "buildPanel/tab");
  b(buildPanel_tab_text, "buildPanel/tab/text");
  // For i = 2 the path is "buildPanel/scrollRect/Content/adPanel", and its button is looked up at
  // that path plus "/button".
  for (int i = 0; i < kTowerCount; ++i) {
    TaCell& c = cells[static_cast<size_t>(i)];
    const std::string at = fmt::format("buildPanel/scrollRect/Content/{}", kCellNames[i]);
    b(c.panel, at)(c.rawImage, at + "/rawImage")(c.lockImage, at + "/lockImage");
    b(c.button, at + "/button")(c.button_text, at + "/button/text");
    b(c.button_moneyText, at + "/button/moneyText")(c.name, at + "/name")(c.memo, at + "/memo");
  }
  b(upPanel_effect, "upPanel/effect");
  return b.complete();
}

void MainCityUI::awake() {
  GameObject& g = gameObject();
  // Without children there is nothing to bind, so no handler is hooked and nothing is drawn.
  if (g.childCount() == 0) return;
  bindParts();
  openUi = g.getComponent<OpenUI>();
  // The handlers run long after this call, so they capture a Ref and test it instead of holding a
  // bare this.
  Ref<MainCityUI> self = this;
  if (openUi)
    openUi->onStartShow = [self] {
      if (self) self->render();
    };
  if (upPanel_tab)
    upPanel_tab->addOnClick([self] {
      prog::click();
      if (self) self->showSub(true);
    });
  if (buildPanel_tab)
    buildPanel_tab->addOnClick([self] {
      prog::click();
      if (self) self->showSub(false);
    });
  if (upPanel_upButton)
    upPanel_upButton->addOnClick([self] {
      prog::click();
      if (self) self->onUpgrade();
    });
  for (int i = 0; i < kTowerCount; ++i)
    if (Button* b = cells[static_cast<size_t>(i)].button.get())
      b->addOnClick([self, i] {
        prog::click();
        if (self) self->onBuild(i);
      });
  showSub(true);
  render();
}

// Child 0 of each sheet is its tab, which is why both loops start at 1. A part placed before the
// tab would stay visible behind the front sheet, while the tab would be hidden and leave no way to
// bring that sheet forward.
void MainCityUI::showSub(bool upgrade) {
  upFront_ = upgrade;
  GameObject* front = upgrade ? upPanel.get() : buildPanel.get();
  GameObject* back = upgrade ? buildPanel.get() : upPanel.get();
  if (front) {
    front->setAsLastSibling();
    for (size_t i = 1; i < front->childCount(); ++i) front->child(i)->setActive(true);
  }
  // Behind the front sheet only the tab stays: nothing there can be pressed by mistake.
  if (back)
    for (size_t i = 1; i < back->childCount(); ++i) back->child(i)->setActive(false);
  // The chosen tab stands out.
  const glm::vec4 on{1.0f, 0.784f, 0.239f, 1}, off{0.22f, 0.27f, 0.36f, 1};
  for (auto [tab, chosen] :
       {std::pair{upPanel_tab.get(), upgrade}, std::pair{buildPanel_tab.get(), !upgrade}})
    if (tab)
      if (Image* img = tab->gameObject().getComponent<Image>()) img->color = chosen ? on : off;
}

void MainCityUI::render() {
  auto& s = GameData::Instance().saveInfo;
  if (!s) return;
  MyI18N& lang = MyI18N::Instance();
  const int L = s->mainTa.Level.get();
  prog::put(up_title, lang.getLang("mainCity"));
  prog::put(upPanel_tab_text, lang.getLang("mainCity"));
  prog::put(upPanel_row_levelLabel, lang.getLang("level"));
  prog::put(upPanel_row_levelText, fmt::format("{}", L));
  prog::put(upPanel_row_memoText, lang.getLang("mainCity_tip"));
  // Compares this level with the next: at level 7 it shows baseHpAt(7) and baseHpAt(8). The
  // saturating add keeps the highest int from wrapping round.
  prog::put(upPanel_effect, lang.getLang("city_baseHp", baseHpAt(L), baseHpAt(sat::add(L, 1))));
  prog::put(upPanel_upButton_upText, lang.getLang("upLevel"));
  const int C = GameData::calaMainCityCost(L);
  prog::put(upPanel_upButton_costText, fmt::format("${}", C));
  prog::offerLook(upPanel_upButton.get(), wallet::money(C));
  prog::put(buildPanel_tab_text, lang.getLang("build"));
  for (int i = 0; i < kTowerCount; ++i) {
    const size_t k = static_cast<size_t>(i);
    prog::put(cells[k].name, lang.getLang(kTowerNames[k]));
    prog::put(cells[k].memo, lang.getLang(kTowerDescs[k]));
    // i stays within 0 to 4, the cases unLockOf() answers, so the pointer is not null here.
    renderTaCell(*unLockOf(*s, i), cells[k], kTowerPrices[k]);
  }
}

// Only the value 1 counts as built; any other is drawn as locked, with its price. A built tower
// returns early because its button is hidden and needs no caption or dimming.
void MainCityUI::renderTaCell(int unLock, const TaCell& c, int money) {
  if (unLock == 1) {
    if (c.rawImage) c.rawImage->color = {1, 1, 1, 1};
    prog::showOf(c.lockImage, false);
    prog::showOf(c.button, false);
    return;
  }
  if (c.rawImage) c.rawImage->color = lockColor;
  prog::showOf(c.lockImage, true);
  prog::put(c.button_text, MyI18N::Instance().getLang("build"));
  prog::put(c.button_moneyText, fmt::format("${}", money));
  prog::showOf(c.button, true);
  prog::offerLook(c.button.get(), wallet::money(money));
}

void MainCityUI::onUpgrade() {
  auto& s = GameData::Instance().saveInfo;
  if (!s) return;
  // Priced from the level at paying, so a click on a stale button pays today's price.
  const int L = s->mainTa.Level.get();
  const CostInfo price = wallet::money(GameData::calaMainCityCost(L));
  // The level is raised in the callback from the same L that was priced: a purchase priced at
  // level 4 sets level 5.
  const bool paid = wallet::trySpend(price, [&] { s->mainTa.Level.set(sat::add(L, 1)); });
  // Drawn whether paid or not, so a stale price is already corrected when the shortage dialog
  // opens.
  render();
  if (!paid) {
    prog::sayMissing(price);
    return;
  }
  prog::bought(upPanel_row_levelText ? &upPanel_row_levelText->gameObject() : nullptr);
}

void MainCityUI::onBuild(int tower) {
  auto& s = GameData::Instance().saveInfo;
  // This range check must come before unLockOf() and the price lookup: an index of 5 would give a
  // null flag and read past the price array.
  if (!s || tower < 0 || tower >= kTowerCount) return;
  int* flag = unLockOf(*s, tower);
  // A tower that stands already is never paid for twice.
  if (*flag == 1) return render();
  const CostInfo price = wallet::money(kTowerPrices[static_cast<size_t>(tower)]);
  const bool paid = wallet::trySpend(price, [flag] { *flag = 1; });
  render();
  if (!paid) {
    prog::sayMissing(price);
    return;
  }
  const TaCell& c = cells[static_cast<size_t>(tower)];
  prog::bought(c.rawImage ? &c.rawImage->gameObject() : nullptr);
}

void MainCityUI::update() {
  // A record loaded after the panels were built is repaired before anything plays with it.
  if (!repaired_) {
    // Set before the attempt, so the repair runs once per component whatever it returns; the
    // record is saved only when it returns true.
    repaired_ = true;
    if (prog::repairCurrentSave()) GameData::Instance().saveData();
  }
  if (!realTimeDue(refreshLastTime, kRefreshSeconds)) return;
  // Money can change while the panel is open, which would leave buttons wrongly dimmed. A closed
  // panel is skipped here and drawn by onStartShow when it opens.
  if (openUi && openUi->isShow) render();
}

}  // namespace qb::game
