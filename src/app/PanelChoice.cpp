/*
 * Maps a name from the command line to a function that opens one panel. panelChoices holds the
 * table, findPanel looks a name up in it, and openPanel runs the entry and turns a false into an
 * error line. The openers act on the GameWorld they are given or on the game's shared instances,
 * such as GameData, so the game must be set up before openPanel is called.
 */
#include "app/PanelChoice.h"

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/build/GameWorld.h"
#include "game/build/ProgressionPanels.h"
#include "game/progression/Offer.h"
#include "game/screens/MainUI.h"
#include "game/screens/MyTipUI.h"
#include "game/screens/OpenUI.h"
#include "game/services/MyAdController.h"
#include "game/state/GameData.h"
#include "game/state/Wallet.h"

namespace qb::app {
using namespace qb::engine;

namespace {
// Accepts null, so callers can pass the result of a lookup directly; a missing panel and one
// without an OpenUI component both give false.
bool show(GameObject* panel) {
  game::OpenUI* o = panel ? panel->getComponent<game::OpenUI>() : nullptr;
  if (!o) return false;
  o->Show();
  return true;
}

bool openTip(game::GameWorld&) {
  game::CostInfo price = game::wallet::money(500);
  game::GameData::Instance().Tip(
      "tip", "qiang_tip", &price, [] {}, [] {});
  return true;
}

// The dialog of a purse 400 coins short of a price, with its video.
bool openShortage(game::GameWorld&) {
  // The price follows the purse, so the gap stays 400: with 120 coins it is 520. Without a save
  // there is no purse to measure and the panel cannot open.
  const auto& s = game::GameData::Instance().saveInfo;
  return s && game::prog::sayMissing(game::wallet::money(s->Money.get() + 400));
}

// The city view's parent stands south-east of the garden bed, looking down on it past the
// plant tower.
bool lookAtGarden(game::GameWorld& world) {
  Engine* e = Engine::currentOrNull();
  GameObject* bed = e ? e->find("Island/mainCity/garden") : nullptr;
  // Both objects are checked before the view is moved, so a failure leaves it where it was.
  if (!world.cityView || !bed) return false;
  world.cityView->transform().setPosition(bed->transform().position() +
                                          glm::vec3(4.0f, 5.5f, -6.9f));
  world.cityView->transform().setEulerAngles({0, -30, 0});
  return true;
}

bool pauseFight(game::GameWorld&) {
  game::GameData& gd = game::GameData::Instance();
  // The status matters as well as the screen: MainUi may be present while no fight is running, and
  // then there is nothing to pause.
  if (!gd.MainUi || gd.gameStatus != game::GameStatus::Fight) return false;
  gd.MainUi->pauseFight();
  return true;
}

// The table stores plain function pointers, which cannot carry a captured name, so the name is a
// template argument and each panel gets its own function.
template <const char* kName>
bool progression(game::GameWorld& world) {
  return game::openProgressionPanel(world, kName);
}
// Named arrays because a string literal cannot be a template argument. The table uses the same
// arrays as option names, so the name typed and the name opened cannot differ.
constexpr char kMainCityUI[] = "MainCityUI", kMainCityBuild[] = "MainCityBuild",
               kShopUI[] = "ShopUI", kGiftUI[] = "GiftUI", kGiftOpenUI[] = "GiftOpenUI",
               kAchvUI[] = "AchvUI", kSetttingUI[] = "SetttingUI";
}  // namespace

// Built on the first call and unchanged until the program ends, so the pointers findPanel returns
// stay valid. The table's order is the order panelList shows.
const std::vector<PanelChoice>& panelChoices() {
  static const std::vector<PanelChoice> table = {
      {"wall", false, [](game::GameWorld& w) { return show(w.wallPanel.get()); }},
      {"tip", false, openTip},
      {"short", false, openShortage},
      {"sponsor", false,
       [](game::GameWorld&) {
         game::MyAdController::Instance().ShowRewardedVideo([] {});
         return true;
       }},
      {"plant", false, [](game::GameWorld& w) { return show(w.plantPanel.get()); }},
      {"garden", false, lookAtGarden},
      {"debug", false,
       [](game::GameWorld& w) {
         if (!w.debugPanel) return false;
         w.debugPanel->setActive(true);
         return true;
       }},
      {"select", false,
       [](game::GameWorld&) {
         game::MainUI* ui = game::GameData::Instance().MainUi.get();
         if (ui) ui->onStart();
         return ui != nullptr;
       }},
      {"endless", false,
       [](game::GameWorld& w) { return show(w.canvas ? w.canvas->find("WuJinUI") : nullptr); }},
      {kMainCityUI, false, progression<kMainCityUI>},
      {kMainCityBuild, false, progression<kMainCityBuild>},
      {kShopUI, false, progression<kShopUI>},
      {kGiftUI, false, progression<kGiftUI>},
      {kGiftOpenUI, false, progression<kGiftOpenUI>},
      {kAchvUI, false, progression<kAchvUI>},
      {kSetttingUI, false, progression<kSetttingUI>},
      {"pause", true, pauseFight},
  };
  return table;
}

const PanelChoice* findPanel(std::string_view name) {
  for (const PanelChoice& p : panelChoices())
    if (p.name == name) return &p;
  return nullptr;
}

std::string panelList() {
  std::string now, late;
  for (const PanelChoice& p : panelChoices()) {
    // The separator depends on the chosen list, not on the position in the table, so the first
    // late panel gets no leading comma.
    std::string& list = p.late ? late : now;
    if (!list.empty()) list += ", ";
    list += p.name;
  }
  return late.empty() ? now : now + "; " + late + " after --seconds of a fight";
}

bool openPanel(game::GameWorld& world, std::string_view name) {
  const PanelChoice* p = findPanel(name);
  if (!p) {
    Log::errorf("--panel {}: not a panel ({})", name, panelList());
    return false;
  }
  // The late flag is not tested before opening, only used in the message; the caller has to pick
  // the moment.
  if (p->open(world)) return true;
  Log::errorf("--panel {}: this game has nothing to open it with{}", name,
              p->late ? " (it opens in a fight)" : "");
  return false;
}

}  // namespace qb::app
