/*
 * Builds the progression screens on the world's canvas and connects them to what opens them: the
 * castle keep, three towers, the MainController's gift callback and a debug button.
 * buildProgressionPanels has to run first, because both the tower wiring and openProgressionPanel
 * look the panels up by name on the canvas. A popup is created, laid out, given its controller
 * component and then finished, in that order. A PictureCheck left on the canvas later compares the
 * picture names in use with the registry and logs those it lacks.
 */
#include "game/build/ProgressionPanels.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PictureRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/Wq.h"
#include "game/battle/WqController.h"
#include "game/build/GameWorld.h"
#include "game/progression/AchvUI.h"
#include "game/progression/AchvUILayout.h"
#include "game/progression/AdRewardUI.h"
#include "game/progression/AdRewardUILayout.h"
#include "game/progression/Common.h"
#include "game/progression/GiftUI.h"
#include "game/progression/GiftUILayout.h"
#include "game/progression/MainCityUI.h"
#include "game/progression/MainCityUILayout.h"
#include "game/progression/SaveRepair.h"
#include "game/progression/SetttingUI.h"
#include "game/progression/SetttingUILayout.h"
#include "game/progression/ShopUI.h"
#include "game/progression/ShopUILayout.h"
#include "game/screens/MainController.h"
#include "game/screens/OpenUI.h"
#include "game/screens/OpenUIFor3d.h"
#include "game/screens/PanelKit.h"
#include "game/screens/TapShape.h"
#include "game/state/GameData.h"

namespace qb::game {
using namespace qb::engine;

namespace {
using namespace kit;

// --- The city panel -----------------------------------------------------------------------

void buildMainCity(GameObject& canvas) {
  GameObject& p = popup(canvas, "MainCityUI");
  layoutMainCityUI(p);
  p.addComponent<MainCityUI>();
  finishPopup(p);

  // The castle keep opens it, as a tower opens its screen. A tap anywhere on the castle as it is
  // drawn (walls, corner towers, keep, what the city level adds) is a tap on the keep; the
  // keep's own box comes first, as the middle that guides and scripts aim at.
  if (GameObject* keep = Engine::current().find("Island/mainCity/keep")) {
    keep->setTag("Tower");
    auto& col = keep->addComponent<BoxCollider>();
    // The size is in the keep's own space, so the keep's scale stretches the unit cube to the box
    // that is drawn.
    col.size = {1, 1, 1};
    // The predicate picks the parts to leave out. rfind with position 0 is a prefix test: "ta_商店"
    // matches, while "cornerTower" does not and so stays part of the castle's tap area.
    keep->addComponent<TapShape>().cover(*keep->parent(), [keep](const GameObject& o) {
      // The towers and the garden beside the castle are tapped for their own.
      return &o == keep || o.name().rfind("ta_", 0) == 0 || o.name() == "garden";
    });
    // The marker inherits the keep's scale. With the keep from buildMainCity in Models.cpp, 4.4
    // tall and centred at 2.2, a local height of 1.4 becomes 2.2 + 1.4 * 4.4 = 8.36 in city units.
    // The arrow is a copy of the shop tower's, shrunk for the same reason; without that tower the
    // marker stays empty.
    GameObject& marker = Engine::current().createObject("select", keep);
    marker.transform().setLocalPosition({0, 1.4f, 0});
    if (GameObject* arrow = Engine::current().find("Island/mainCity/ta_商店/select/arrow"))
      Engine::current().instantiate(*arrow, &marker).transform().setLocalScale({0.2f, 0.2f, 0.2f});
    keep->addComponent<OpenUIFor3d>().openUI = p.getComponent<OpenUI>();
  } else {
    Log::error("progression: no castle keep to open the city panel from");
  }
}

// --- The weapon shop ---------------------------------------------------------------------

void buildShop(GameObject& canvas) {
  GameObject& p = popup(canvas, "ShopUI");
  layoutShopUI(p);
  p.addComponent<ShopUI>();
  finishPopup(p);
}

// --- Gifts ---------------------------------------------------------------------------------

void buildGift(GameObject& canvas, GameWorld& world) {
  // Both windows are laid out before GiftUI is added, and both are finished only after it. GiftUI
  // sits on the gift panel; the opened-gift window gets no controller here.
  GameObject& win = popup(canvas, "GiftOpenUI");
  layoutGiftOpenUI(win);
  GameObject& p = popup(canvas, "GiftUI");
  layoutGiftUI(p);
  auto& gift = p.addComponent<GiftUI>();
  finishPopup(win);
  finishPopup(p);

  if (GameObject* root = Engine::current().find("MainController"))
    if (auto* mc = root->getComponent<MainController>()) {
      // The callback is stored on another object and can be called after the panel is gone, so it
      // holds a Ref and tests it on each call instead of capturing the pointer.
      Ref<GiftUI> ref = &gift;
      mc->openLixianGift = [ref](int money, int diamond) {
        if (ref) ref->openLixianGift(money, diamond);
      };
    }
  // The diagnostics panel's way to the first bundle.
  if (GameObject* debug = world.debugPanel.get()) {
    Button& b = button("specialGift", *debug, {0, -258}, {260, 40}, {kGrey, 18});
    caption(b)->text = "specialGift";
    b.addOnClick([ref = Ref<GiftUI>(&gift)] {
      prog::click();
      if (ref) ref->openSpecialGift("1");
    });
  }
}

// --- Achievements -------------------------------------------------------------------------

void buildAchv(GameObject& canvas) {
  GameObject& p = popup(canvas, "AchvUI");
  layoutAchvUI(p);
  p.addComponent<AchvUI>();
  finishPopup(p);
}

// --- Settings ------------------------------------------------------------------------------

void buildSettings(GameObject& canvas) {
  GameObject& p = popup(canvas, "SetttingUI");
  layoutSetttingUI(p, canvas);
  p.addComponent<SetttingUI>();
  finishPopup(p);
}

// --- Reward offers ------------------------------------------------------------------------

void buildAdReward(GameObject& canvas) {
  GameObject& root = ui::createUiObject("AdRewardUI", &canvas);
  // The root is inactive while its children and its component are put in place, so the offers are
  // never active half built.
  root.setActive(false);
  layoutAdRewardUI(root);
  root.addComponent<AdRewardUI>();
  root.setActive(true);
}

// Adds the picture name of each image under o, inactive ones included, and skips images without a
// name. Repeats are kept here; usedPictures removes them.
void collect(const GameObject& o, std::vector<std::string>& out) {
  std::vector<Image*> images;
  o.getComponentsInChildren<Image>(images, true);
  for (const Image* img : images)
    if (!img->picture.empty()) out.push_back(img->picture);
}

}  // namespace

// Checks the picture names once the renderer has registered its pictures (a window or a
// screenshot attaches it after the world is built): a missing one is an error line at start.
class PictureCheck : public ComponentOf<PictureCheck> {
 public:
  // Runs each frame but returns early until "white" is registered, which is taken as the sign that
  // the pictures are there. If that never happens, nothing is checked or logged. done_ is set
  // before the check, so the tree is walked once.
  void update() override {
    if (done_ || !PictureRegistry::instance().contains("white")) return;
    done_ = true;
    missingPictures(usedPictures(gameObject()));
  }

 private:
  bool done_ = false;
};

// Joins the names used by the images under root with the weapons' png names. Without a
// WqController the result holds the images' names only.
std::vector<std::string> usedPictures(const GameObject& root) {
  std::vector<std::string> out;
  collect(root, out);
  if (WqController* wc = GameData::Instance().wqController.get())
    for (auto& w : wc->zwqList)
      if (w) out.push_back(w->png);
  // The sort has to come first, because unique drops only neighbouring repeats: b, a, b becomes a,
  // b, b and then a, b.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// Keeps the order of the input and does not merge repeats, so a name passed twice is logged and
// returned twice.
std::vector<std::string> missingPictures(const std::vector<std::string>& names) {
  std::vector<std::string> missing;
  const PictureRegistry& reg = PictureRegistry::instance();
  for (const std::string& n : names)
    if (!reg.contains(n)) {
      Log::errorf("no picture \"{}\"", n);
      missing.push_back(n);
    }
  return missing;
}

bool openProgressionPanel(GameWorld& world, const std::string& name) {
  if (name == "MainCityBuild") {
    // The recursive call shows the city panel and ends the request if it is not there; showSub
    // then acts on a panel that is already open.
    if (!openProgressionPanel(world, "MainCityUI")) return false;
    GameData::Instance().mainCityUI->showSub(false);
    return true;
  }
  // The opened-gift window is reached through GiftUI and not shown by its own OpenUI, so the
  // request fails while no GiftUI is registered.
  if (name == "GiftOpenUI") {
    GiftUI* gift = GameData::Instance().giftUi.get();
    if (!gift) return false;
    gift->openGift(3);
    return true;
  }
  GameObject* p = world.canvas ? world.canvas->find(name) : nullptr;
  OpenUI* o = p ? p->getComponent<OpenUI>() : nullptr;
  // Having an OpenUI is not enough: one of the five controllers must sit on the same object, so
  // other windows on the canvas cannot be opened by name through here.
  if (!o ||
      !(p->getComponent<MainCityUI>() || p->getComponent<ShopUI>() || p->getComponent<GiftUI>() ||
        p->getComponent<AchvUI>() || p->getComponent<SetttingUI>()))
    return false;
  o->Show();
  return true;
}

void buildProgressionPanels(Engine& engine, GameWorld& world) {
  GameObject* canvas = world.canvas.get();
  if (!canvas) {
    Log::error("progression panels: no canvas");
    return;
  }
  (void)engine;
  // Runs before any panel component is added, so the panels start from the save as this call
  // leaves it.
  prog::repairCurrentSave();
  buildMainCity(*canvas);
  buildShop(*canvas);
  buildGift(*canvas, world);
  buildAchv(*canvas);
  buildSettings(*canvas);
  buildAdReward(*canvas);
  // Wire the towers whose screens are here; the attack tower has its wall, the plant tower
  // is left to planting.
  struct Slot {
    const char* tower;
    const char* panel;
  };
  // This loop needs the panels built above and towers that already carry an OpenUIFor3d. A tower
  // or panel that is not found is skipped silently, and a slot that is already filled is kept.
  for (const Slot& s :
       {Slot{"ta_商店", "ShopUI"}, Slot{"ta_成就", "AchvUI"}, Slot{"ta_礼物", "GiftUI"}}) {
    GameObject* t = Engine::current().find(std::string("Island/mainCity/") + s.tower);
    GameObject* p = canvas->find(s.panel);
    auto* o3 = t ? t->getComponent<OpenUIFor3d>() : nullptr;
    if (o3 && p && !o3->openUI) o3->openUI = p->getComponent<OpenUI>();
  }
  // Sits on the canvas, so its check covers the images of all the panels under it.
  canvas->addComponent<PictureCheck>();
}

}  // namespace qb::game
