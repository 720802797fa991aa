/*
 * Keeps two views of the stored plants in step with the save: the rows in the panel's left list
 * and the models on the garden's plots. Opening the panel rebuilds the rows through renderLeft;
 * after that a one-second tick in update changes just their times and buttons, and refresh3d
 * replaces models whose kind or stage has moved on. A harvest takes the plant out of the save,
 * pays the reward and then corrects both views. Both depend on the shop entries: a kind without
 * one gets neither row nor model.
 */
#include "game/progression/PlantUI.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Parts.h"
#include "engine/core/Throttle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/i18n/MyI18N.h"
#include "game/progression/GiftUI.h"
#include "game/progression/PlantShopPanel.h"
#include "game/progression/garden.h"
#include "game/screens/OpenUI.h"
#include "game/screens/ScreenKit.h"
#include "game/state/GameData.h"

namespace qb::game {
using namespace qb::engine;

namespace {
// A clock set back lengthens the wait itself; the figure shown never exceeds the growing time.
double shownWait(int64_t remaining, int64_t growth) {
  // With end 1000, start 400 and the clock set back to 300, remaining is 700 and growth 600, so
  // 600 is shown. A growth of zero or less gives no usable limit, and the remaining time passes
  // unchanged.
  return static_cast<double>(growth > 0 ? std::min(remaining, growth) : remaining);
}
}  // namespace

bool PlantPanel::bindParts() {
  bind::Parts b(gameObject(), "PlantPanel");
  b(upImage, "upImage")(downImage, "downImage")(nameText, "name")(timeText, "time");
  b(button, "button")(button_text, "button/text");
  return b.complete();
}

void PlantPanel::awake() {
  if (gameObject().childCount() > 0) bindParts();
}

// The shop list is cleared and collected again from the grid's children, so a second call leaves
// no duplicates. The entries must already be laid out under right_grid when this runs.
bool PlantUI::bindParts() {
  bind::Parts b(gameObject(), "PlantUI");
  b(up_title, "up/title")(row_text1, "row/text1")(row_text2, "row/text2");
  b(left, "left")(right, "right")(left_grid, "left/scroll/Content");
  b(right_grid, "right/scroll/Content");
  // The shop's entries, one per kind the content has.
  plantShopPanels.clear();
  if (GameObject* shop = right_grid.get())
    for (size_t i = 0; i < shop->childCount(); ++i)
      if (auto* e = shop->child(i)->getComponent<PlantShopPanel>()) plantShopPanels.emplace_back(e);
  return b.complete();
}

void PlantUI::awake() {
  GameObject& g = gameObject();
  if (g.childCount() > 0) bindParts();
  openUi = g.getComponent<OpenUI>();
}

// A second call returns at once, which keeps the garden from being rebuilt. The opening callback
// tests its Ref first, since the panel may be gone when it fires.
void PlantUI::start() {
  if (started_) return;
  started_ = true;
  if (plantShopPanels.empty()) Log::info("no plantShopPanels  ");
  if (openUi) {
    Ref<PlantUI> self = this;
    // The shop's entries follow the record and the language on opening too, not only on
    // their five-second refresh.
    openUi->onStartShow = [self] {
      if (!self) return;
      self->renderLeft();
      for (auto& e : self->plantShopPanels)
        if (e) e->render();
    };
  }
  initShop();
  render3d();
}

void PlantUI::initShop() {
  for (auto& e : plantShopPanels)
    if (PlantShopPanel* p = e.get()) {
      // Kinds count from 0 but the text keys from 1: kind 0 uses plant_shop_name1. renderLeft
      // looks up the same key for a growing plant's name.
      p->nameStr = fmt::format("plant_shop_name{}", p->id + 1);
      p->plantUi = this;
    }
}

PlantShopPanel* PlantUI::getPlantShopPanelById(int id) const {
  for (auto& e : plantShopPanels)
    if (e && e->id == id) return e.get();
  return nullptr;
}

PlantPanel* PlantUI::getPlantPanelById(int id) const {
  for (auto& e : plantPanels)
    if (e && e->id == id) return e.get();
  return nullptr;
}

// The plots are read from the garden's children once and kept; their order decides which index of
// the stored array belongs to which place. While the list is empty each call tries again, so the
// garden may be given later.
int PlantUI::plotCount() {
  if (plantPosList.empty() && plantPos)
    for (size_t i = 0; i < plantPos->childCount(); ++i) plantPosList.push_back(plantPos->child(i));
  return static_cast<int>(plantPosList.size());
}

// Keeps the three plant3d vectors at least as long as the plot count, so a plot index is valid in
// all of them. They grow but do not shrink.
void PlantUI::ensurePlots() {
  auto& s = GameData::Instance().saveInfo;
  const int n = plotCount();
  if (s) garden::sizePlots(*s, n);
  if (static_cast<int>(plant3dInstances.size()) < n)
    plant3dInstances.resize(static_cast<size_t>(n));
  if (static_cast<int>(plant3dStages.size()) < n) plant3dStages.resize(static_cast<size_t>(n), -1);
  if (static_cast<int>(plant3dKinds.size()) < n) plant3dKinds.resize(static_cast<size_t>(n), -1);
}

// Drops each model and its bookkeeping first, so refresh3d finds nothing to reuse and builds the
// garden afresh.
void PlantUI::render3d() {
  ensurePlots();
  for (size_t k = 0; k < plant3dInstances.size(); ++k) {
    if (GameObject* old = plant3dInstances[k].get()) destroyImmediate(*old);
    plant3dInstances[k] = nullptr;
    plant3dKinds[k] = plant3dStages[k] = -1;
  }
  refresh3d();
}

void PlantUI::refresh3d() {
  auto& s = GameData::Instance().saveInfo;
  if (!s) return;
  // A record loaded or reset in place may bring a plot array that is absent or short.
  ensurePlots();
  const int n = plotCount();
  const int now = GameData::getNowSecond();
  const auto& plots = *s->plantPosRelId;
  const std::vector<const Plant*> standing = garden::plotPlants(*s, n);
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<size_t>(i);
    const int v = plots[k];
    const bool known = v != garden::kFree && garden::validKind(v) && getPlantShopPanelById(v);
    // plant3dKinds still holds the kind seen last time, so the error is logged when the bad value
    // first appears and not on each tick.
    if (v != garden::kFree && !known && plant3dKinds[k] != v)
      Log::errorf("plot {}: no plant kind {}; left as stored", i, v);
    // A kind on more plots than it has plants (a stored record may say so) shows ripe there.
    const int st = !known        ? -1
                   : standing[k] ? garden::stage(*standing[k], now)
                                 : garden::kStages - 1;
    // A known plot is left alone if it has a model of the right kind and stage, a free or unknown
    // one if it has no model. Without this test each tick would rebuild the whole garden.
    const bool same = known ? plant3dInstances[k] && plant3dKinds[k] == v && plant3dStages[k] == st
                            : !plant3dInstances[k];
    // Stored before the continue below, because unknown kinds leave there and the log check above
    // relies on it.
    plant3dKinds[k] = v;
    if (same) continue;
    if (GameObject* old = plant3dInstances[k].get()) destroyImmediate(*old);
    plant3dInstances[k] = nullptr;
    plant3dStages[k] = -1;
    GameObject* plot = plantPosList[k].get();
    if (!known || !plot || !modelOf) continue;
    plant3dInstances[k] = modelOf(*plot, v, st);
    plant3dStages[k] = st;
  }
}

void PlantUI::plant3d(int id) {
  auto& s = GameData::Instance().saveInfo;
  if (!s) return;
  ensurePlots();
  garden::placePlot(*s, id, plotCount());
  render3d();
}

void PlantUI::renderLeft() {
  auto& s = GameData::Instance().saveInfo;
  if (!s) return;
  MyI18N& lang = MyI18N::Instance();
  const int now = GameData::getNowSecond();
  put(up_title, lang.getLang("plant"));
  put(row_text1, fmt::format("{}{}/{}", lang.getLang("plant_mine"), garden::plantCount(*s),
                             s->plantTa.MaxCount.get()));
  put(row_text2, lang.getLang("plant_shop"));
  // Harvested rows waiting in spent_ are no longer in plantPanels, so this loop misses them and
  // dropSpent has to clear them.
  for (auto& e : plantPanels)
    if (e) destroyImmediate(e->gameObject());
  plantPanels.clear();
  dropSpent();
  if (!s->plantTa.list || !entryTemplate || !left_grid) return;
  Ref<PlantUI> self = this;
  for (const Plant& p : *s->plantTa.list) {
    const PlantShopPanel* shop = getPlantShopPanelById(p.id);
    if (!garden::validKind(p.id) || !shop) {
      // No picture or name to show; the plant stays stored as it is.
      Log::errorf("plant of kind {}: no such kind; left as stored", p.id);
      continue;
    }
    GameObject& o = instantiate(*entryTemplate, left_grid.get());
    // One name per row, so that a press by path reaches the row meant and not the first one.
    o.setName(fmt::format("plantPanel{}", plantPanels.size()));
    PlantPanel* entry = o.getComponent<PlantPanel>();
    if (!entry) continue;
    plantPanels.push_back(entry);
    entry->id = p.id;
    entry->plant = p;
    if (entry->upImage) entry->upImage->picture = shop->png;
    Log::infof("name:{}", shop->nameStr);
    put(entry->nameText, lang.getLang(shop->nameStr));
    entry->endTime = p.endTime;
    const int64_t R = int64_t{p.endTime} - now;
    entry->growth = int64_t{p.endTime} - p.startTime;
    if (R <= 0) {
      showOf(entry->button, true);
      showOf(entry->timeText, false);
      put(entry->button_text, lang.getLang("gain"));
    } else {
      put(entry->timeText, GameData::formatSeconds(shownWait(R, entry->growth)));
      showOf(entry->timeText, true);
      showOf(entry->button, false);
    }
    if (entry->button) {
      Ref<PlantPanel> ref = entry;
      const Plant bound = p;  // by value: the list may change before the click
      // The row's own plant is used while the row exists, the bound copy once it is gone. Either
      // way harvest looks in the save again, so a stale click takes nothing.
      entry->button->addOnClick([self, ref, bound] {
        if (self) self->harvest(ref ? ref->plant : bound, ref.get());
      });
    }
  }
}

// Switches existing rows between waiting time and harvest button; it neither adds nor removes
// rows. The count is rewritten too, which is how it catches up after a harvest.
void PlantUI::renderLeftButton() {
  auto& s = GameData::Instance().saveInfo;
  if (!s) return;
  MyI18N& lang = MyI18N::Instance();
  const int now = GameData::getNowSecond();
  put(row_text1, fmt::format("{}{}/{}", lang.getLang("plant_mine"), garden::plantCount(*s),
                             s->plantTa.MaxCount.get()));
  for (auto& e : plantPanels) {
    PlantPanel* entry = e.get();
    if (!entry || entry->endTime == 0) continue;
    const int64_t R = int64_t{entry->endTime} - now;
    if (R <= 0) {
      showOf(entry->timeText, false);
      showOf(entry->button, true);
      put(entry->button_text, lang.getLang("gain"));
    } else {
      put(entry->timeText, GameData::formatSeconds(shownWait(R, entry->growth)));
      showOf(entry->button, false);
      showOf(entry->timeText, true);
    }
  }
}

// p must not refer into the stored list itself: p.id is still read after the erase, when later
// plants have moved down by one.
bool PlantUI::harvest(const Plant& p, PlantPanel* entry) {
  auto& s = GameData::Instance().saveInfo;
  if (!s) return false;
  const int now = GameData::getNowSecond();
  Plant* found = garden::find(*s, p);
  if (!found || !garden::ripe(*found, now)) {
    Log::infof("harvest of kind {}: not there or not ripe", p.id);
    return false;
  }
  auto& list = *s->plantTa.list;
  // found points into the list's storage, so its distance from data() is the index. The erase
  // invalidates it, and nothing below uses it.
  list.erase(list.begin() + (found - list.data()));
  // The plot is free before the reward's save, so that save holds the whole harvest.
  const int plot = garden::clearPlot(*s, p.id);
  const garden::Reward reward = garden::drawReward(p.id);
  garden::grant(*s, reward);
  // Paid; the reward window says what came.
  if (GiftUI* gift = GameData::Instance().giftUi.get())
    gift->presentGrant("tip_title", reward.skill, reward.money, reward.diamond);
  if (plot >= 0 && plot < static_cast<int>(plant3dInstances.size())) {
    const auto k = static_cast<size_t>(plot);
    if (GameObject* m = plant3dInstances[k].get()) destroyImmediate(*m);
    plant3dInstances[k] = nullptr;
    plant3dStages[k] = plant3dKinds[k] = -1;
  }
  // The remaining plants of the kind may now stand on other plots.
  refresh3d();
  if (entry) {
    for (size_t i = 0; i < plantPanels.size(); ++i)
      if (plantPanels[i].get() == entry) {
        // The erase shifts the indexes, so the loop stops here. From now on renderLeftButton no
        // longer touches this row.
        plantPanels.erase(plantPanels.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    // Its own click is running, and whoever pressed it may still hold it this frame: out of
    // sight at once, destroyed on the next tick.
    entry->gameObject().setActive(false);
    spent_.push_back(&entry->gameObject());
  }
  return true;
}

void PlantUI::dropSpent() {
  for (auto& o : spent_)
    if (o) destroyImmediate(*o);
  spent_.clear();
}

// The garden is refreshed even while the panel is closed, because its plots stand outside the
// panel; the rows need it only while shown.
void PlantUI::update() {
  if (!realTimeDue(refreshLastTime, kRefreshSeconds)) return;
  dropSpent();
  if (openUi && openUi->isShow) renderLeftButton();
  refresh3d();
}

}  // namespace qb::game
