/*
 * Shows a recommended purchase while the results are up and opens the panel that sells it.
 * update() watches the game status and calls render(), which asks bestbuy::nextGoal() afresh and
 * keeps the answer in goal_. go() acts on that kept answer, so the button leads to the goal that
 * was drawn last. Children may be missing, so their references are tested before use.
 */
#include "game/progression/NextGoalUI.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/Wq.h"
#include "game/i18n/MyI18N.h"
#include "game/progression/Common.h"
#include "game/progression/ElementTag.h"
#include "game/progression/QiangUI.h"
#include "game/progression/ShopUI.h"
#include "game/screens/OpenUI.h"
#include "game/state/GameData.h"

namespace qb::game {
using namespace qb::engine;

namespace {
// Both endings count, so a won fight gets a goal too; render() tells them apart for the tip.
bool resultsUp() {
  const GameStatus s = GameData::Instance().gameStatus;
  return s == GameStatus::GameOver_胜利 || s == GameStatus::GameOver_失败;
}

Text* textAt(GameObject& g, const char* name) {
  GameObject* o = g.find(name);
  return o ? o->getComponent<Text>() : nullptr;
}
}  // namespace

// The unrounded value picks the form: 123.6 becomes "124", while 12.34 becomes "12.3".
std::string NextGoalUI::figureText(double v) {
  if (v >= 100) return fmt::format("{}", static_cast<int64_t>(std::lround(v)));
  return fmt::format("{:.1f}", std::round(v * 10) / 10);
}

// An id with no weapon still gives a line: the name is left empty, and a wall goal falls back to
// Metal.
std::string NextGoalUI::lineOf(const DamageBuy& b) {
  MyI18N& lang = MyI18N::Instance();
  const Wq* w = bestbuy::weapon(b.id);
  const std::string name = w ? lang.getLang(w->name_) : std::string();
  switch (b.kind) {
    case DamageBuy::Level:
      return lang.getLang("goal_level", name, bestbuy::levelOf(b.id) + 1);
    case DamageBuy::Wall: {
      const WxType wx = w ? w->wx : WxType::Metal;
      const std::string element = lang.getLang(fmt::format("qiang_{}", QiangUI::elementKey(wx)));
      // A negative wall level counts as 0, so -1 is announced as level 1, and 3 as level 4.
      return lang.getLang("goal_wall", element, std::max(GameData::wallLevel(wx), 0) + 1);
    }
    case DamageBuy::Weapon:
      return lang.getLang("goal_weapon", name);
  }
  return {};
}

void NextGoalUI::awake() {
  GameObject& g = gameObject();
  title = textAt(g, "title");
  line = textAt(g, "line");
  figure = textAt(g, "figure");
  price = textAt(g, "price");
  element = g.find("element");
  GameObject* b = g.find("goButton");
  goButton = b ? b->getComponent<Button>() : nullptr;
  goCaption = b ? b->getComponentInChildren<Text>(true) : nullptr;
  // The tip is a sibling, not a child, so the search starts from the parent.
  GameObject* t = g.parent() ? g.parent()->find("goalTip") : nullptr;
  tip = t ? t->getComponent<Text>() : nullptr;
  // Only logged: the panel carries on with whatever it found. A missing title, price, element or
  // tip is not reported.
  if (!goButton || !line || !figure) Log::error("NextGoalUI: a child is missing");
  Ref<NextGoalUI> self = this;
  if (goButton)
    goButton->addOnClick([self] {
      prog::click();
      if (self) self->go();
    });
}

void NextGoalUI::update() {
  const bool over = resultsUp();
  const double now = Time::realtimeSinceStartup();
  // Drawn the moment the results come up, then on the throttle while they stay.
  if (over && (!wasOver_ || now - refreshLastTime_ > kRefreshSeconds)) {
    refreshLastTime_ = now;
    render();
  }
  // Kept so the next frame can tell results that have just come up from results already showing;
  // the former are drawn without waiting for the throttle.
  wasOver_ = over;
}

void NextGoalUI::render() {
  MyI18N& lang = MyI18N::Instance();
  auto& s = GameData::Instance().saveInfo;
  goal_ = s ? bestbuy::nextGoal() : std::nullopt;
  // With no goal only the children are hidden; this object itself stays active.
  gameObject().setActive(true);
  for (Text* t : {title.get(), line.get(), figure.get(), price.get()})
    if (t) t->gameObject().setActive(goal_.has_value());
  prog::showOf(goButton, goal_.has_value());
  if (element) element->setActive(goal_.has_value());
  prog::put(title, lang.getLang("goal_title"));
  prog::put(goCaption, lang.getLang("goal_go"));
  bool covered = false;
  if (goal_) {
    const int64_t stock = goal_->diamonds ? s->Diamond.get() : s->Money.get();
    // The stock is in the goal's own currency. With a price of 300 and a stock of 120 it is not
    // covered, and the line names the missing 180.
    covered = goal_->price <= stock;
    std::string cost =
        covered ? lang.getLang(goal_->diamonds ? "costDiamond" : "costMoney", goal_->price)
                : lang.getLang(goal_->diamonds ? "missingDiamond" : "missingMoney",
                               goal_->price - stock);
    prog::put(line, lineOf(*goal_));
    if (const Wq* w = bestbuy::weapon(goal_->id))
      if (ElementTag* t = element ? element->getComponent<ElementTag>() : nullptr) t->show(w->wx);
    prog::put(figure,
              lang.getLang("goal_dps", figureText(goal_->before), figureText(goal_->after)));
    prog::put(price, std::move(cost));
  }
  if (tip) {
    const bool lost = GameData::Instance().gameStatus == GameStatus::GameOver_失败;
    tip->gameObject().setActive(lost);
    // Without a goal covered is still false, so the goal is tested first: no goal gives the aiming
    // tip, a payable goal the buying tip, and one too dear the farming tip.
    tip->text = lang.getLang(!goal_ ? "goal_tipAim" : covered ? "goal_tipBuy" : "goal_tipFarm");
  }
}

// A wall goal needs the wall panel, its OpenUI and a known weapon, whose element is selected once
// the panel is shown; lacking one, the press does nothing. Level and weapon goals both go to the
// weapon's shop cell.
void NextGoalUI::go() {
  if (!goal_) return;
  GameData& gd = GameData::Instance();
  if (goal_->kind == DamageBuy::Wall) {
    QiangUI* q = gd.QiangUi.get();
    const Wq* w = bestbuy::weapon(goal_->id);
    if (!q || !q->openUi || !w) return;
    q->openUi->Show();
    q->select(w->wx);
    return;
  }
  if (ShopUI* shop = gd.shopUI.get()) shop->showCell(goal_->id);
}

}  // namespace qb::game
