#include "game/build/ProgressionPanels.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/PictureRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/battle/Wq.h"
#include "game/battle/WqController.h"
#include "game/build/GameWorld.h"
#include "game/build/PanelKit.h"
#include "game/i18n/LanguageType.h"
#include "game/progression/AchvUI.h"
#include "game/progression/AdRewardUI.h"
#include "game/progression/Common.h"
#include "game/progression/GiftUI.h"
#include "game/progression/MainCityUI.h"
#include "game/progression/SaveRepair.h"
#include "game/progression/SetttingUI.h"
#include "game/progression/ShopUI.h"
#include "game/screens/MainController.h"
#include "game/screens/OpenUI.h"
#include "game/screens/OpenUIFor3d.h"
#include "game/state/GameData.h"

namespace qb::game {
using namespace qb::engine;

namespace {
using namespace kit;

const glm::vec4 kSheet{0.16f, 0.19f, 0.26f, 1};
const glm::vec4 kCell{0.20f, 0.24f, 0.32f, 1};

// A button; its caption (child 0) only when captionSize is given.
Button& button(const char* name, GameObject& parent, glm::vec2 pos, glm::vec2 size,
               glm::vec4 tint = kBlue, float fontSize = 24, bool caption = true) {
  GameObject& o = node(name, parent, pos, size);
  o.addComponent<Image>("button").color = tint;
  auto& b = o.addComponent<Button>();
  if (caption) label("text", o, {0, 0}, size - glm::vec2(12, 4), fontSize, kTitle);
  return b;
}

// Children 0 "up" (0 title, 1 "CloseButton").
void panelFrame(GameObject& panel, glm::vec2 size, bool closeButton = true) {
  ui::rectOf(panel).setSizeDelta(size);
  panel.addComponent<Image>("panel").color = kSlate;
  panel.addComponent<CanvasGroup>();
  GameObject& up = node("up", panel, {0, size.y / 2 - 32}, {size.x, 64});
  label("title", up, {0, 0}, {size.x - 140, 56}, 32, kTitle).bold = true;
  if (!closeButton) return;
  GameObject& close = node("CloseButton", up, {size.x / 2 - 40, 0}, {56, 56});
  close.addComponent<Image>("close").color = kBody;
  close.addComponent<Button>();
}

GameObject& panelObject(GameObject& canvas, const char* name) {
  GameObject& p = ui::createUiObject(name, &canvas);
  p.setActive(false);
  return p;
}

void finishPanel(GameObject& p) {
  p.addComponent<OpenUI>();
  ui::rectOf(p).setAnchoredPosition({0, -2000});
}

// A vertical list: the view and its "Content", cells of cellSize in one column.
GameObject& scrollList(GameObject& parent, const char* name, glm::vec2 pos, glm::vec2 size,
                       glm::vec2 cellSize, int columns = 1, bool fit = true) {
  GameObject& view = node(name, parent, pos, size);
  view.addComponent<Image>("white").color = {0, 0, 0, 0.15f};
  view.addComponent<ScrollRect>();
  GameObject& content = ui::createUiObject("Content", &view);
  RectTransform& rt = ui::rectOf(content);
  rt.setAnchors({0, 1}, {1, 1});
  rt.setPivot({0.5f, 1});
  rt.setSizeDelta({0, fit ? 0 : size.y});
  rt.setAnchoredPosition({0, 0});
  auto& grid = content.addComponent<GridLayout>();
  grid.cellSize = cellSize;
  grid.columns = columns;
  grid.spacing = {8, 8};
  grid.padding = {6, 6, 6, 6};
  grid.fitHeight = fit;
  return content;
}

// --- The city panel -----------------------------------------------------------------------

void buildMainCity(GameObject& canvas, GameWorld& world) {
  GameObject& p = panelObject(canvas, "MainCityUI");
  const glm::vec2 size{960, 600}, sheet{900, 440};
  panelFrame(p, size);
  auto sub = [&](const char* name, float tabX) -> GameObject& {
    GameObject& s = node(name, p, {0, -60}, sheet);
    s.addComponent<Image>("white").color = kSheet;
    button("tab", s, {tabX, sheet.y / 2 + 26}, {210, 52}, {0.22f, 0.27f, 0.36f, 1}, 22);
    return s;
  };
  GameObject& up = sub("upPanel", -330);
  GameObject& frame = node("frame", up, {-250, -10}, {300, 300});
  frame.addComponent<Image>("ring").color = kGold;
  picture("inner", frame, {0, 0}, {250, 250}, "circle", {0.12f, 0.15f, 0.2f, 1});
  picture("picture", frame, {0, 0}, {200, 200}, "city");
  GameObject& row = node("row", up, {170, 50}, {500, 230});
  label("levelLabel", row, {-120, 85}, {240, 44}, 26, kBody, TextAlign::MiddleLeft);
  label("levelText", row, {120, 85}, {240, 44}, 34, kGold, TextAlign::MiddleRight).bold = true;
  label("memoText", row, {0, -20}, {480, 150}, 20, kBody, TextAlign::UpperLeft);
  Button& ub = button("upButton", up, {170, -150}, {320, 92}, kGreen, 26);
  ui::rectOf(*ub.gameObject().child(0)).setAnchoredPosition({0, 18});
  ui::rectOf(*ub.gameObject().child(0)).setSizeDelta({300, 40});
  label("costText", ub.gameObject(), {0, -20}, {300, 34}, 24, kGold);

  GameObject& build = sub("buildPanel", -100);
  GameObject& content = scrollList(build, "scrollRect", {0, -6}, {880, 410}, {164, 390}, 5, false);
  const char* cells[5] = {"giftPanel", "achiPanel", "adPanel", "monsterPanel", "plantPanel"};
  const char* pics[5] = {"ta_gift", "ta_achv", "ta_ad", "ta_monster", "ta_plant"};
  for (int i = 0; i < 5; ++i) {
    GameObject& c = ui::createUiObject(cells[i], &content);
    c.addComponent<Image>("white").color = kCell;
    picture("rawImage", c, {0, 80}, {140, 140}, pics[i]);
    picture("lockImage", c, {0, 80}, {56, 56}, "lock");
    Button& b = button("button", c, {0, -120}, {148, 96}, kGreen, 22);
    ui::rectOf(*b.gameObject().child(0)).setAnchoredPosition({0, 20});
    ui::rectOf(*b.gameObject().child(0)).setSizeDelta({140, 40});
    label("moneyText", b.gameObject(), {0, -20}, {140, 34}, 22, kGold);
    // Long names (German compounds) shrink inside the card rather than touch its edges.
    Text& name = label("name", c, {0, -20}, {140, 70}, 20, kTitle);
    name.bold = true;
    name.shrinkToFit = true;
  }
  p.addComponent<MainCityUI>();
  finishPanel(p);
  p.setActive(true);

  // The castle keep opens it, as a tower opens its screen.
  if (GameObject* keep = Engine::current().find("Island/mainCity/keep")) {
    keep->setTag("Tower");
    auto& col = keep->addComponent<BoxCollider>();
    col.size = {1, 1, 1};
    GameObject& marker = Engine::current().createObject("select", keep);
    marker.transform().setLocalPosition({0, 1.4f, 0});
    if (GameObject* arrow = Engine::current().find("Island/mainCity/ta_商店/select/arrow"))
      Engine::current().instantiate(*arrow, &marker).transform().setLocalScale({0.2f, 0.2f, 0.2f});
    keep->addComponent<OpenUIFor3d>().openUI = p.getComponent<OpenUI>();
  } else {
    Log::error("progression: no castle keep to open the city panel from");
  }
  (void)world;
}

// --- The weapon shop ---------------------------------------------------------------------

GameObject& buildWeaponCell(GameObject& parent) {
  GameObject& c = ui::createUiObject("wqCell", &parent);
  c.setActive(false);
  ui::rectOf(c).setSizeDelta({920, 150});
  c.addComponent<Image>("white").color = kCell;
  picture("rawImage", c, {-345, 0}, {192, 96}, "wq1");
  Text& name = label("nameText", c, {-105, 50}, {280, 40}, 26, kTitle, TextAlign::MiddleLeft);
  name.bold = true;
  name.shrinkToFit = true;
  label("levelText", c, {-105, 16}, {280, 28}, 20, kGold, TextAlign::MiddleLeft);
  label("memoText", c, {-105, -36}, {280, 72}, 15, kBody, TextAlign::UpperLeft);
  GameObject& stats = node("stats", c, {145, 0}, {200, 100});
  label("adText", stats, {0, 22}, {200, 34}, 20, kBody, TextAlign::MiddleLeft);
  label("asText", stats, {0, -22}, {200, 34}, 20, kBody, TextAlign::MiddleLeft);
  Button& up = button("upButton", c, {340, 28}, {220, 76}, kGreen, 22);
  GameObject& ub = up.gameObject();
  ui::rectOf(*ub.child(0)).setAnchoredPosition({0, 16});
  ui::rectOf(*ub.child(0)).setSizeDelta({210, 34});
  picture("rawImage", ub, {-50, -17}, {26, 26}, "diamond");
  label("moneyText", ub, {0, -17}, {210, 30}, 22, kGold).shrinkToFit = true;
  label("diamondText", ub, {12, -17}, {150, 30}, 22, kCyan);
  button("equipButton", c, {340, -46}, {220, 52}, kBlue, 22);
  c.addComponent<wqPanel>();
  return c;
}

void buildShop(GameObject& canvas, GameWorld& world) {
  GameObject& p = panelObject(canvas, "ShopUI");
  // 580 high: the wallet in the top corner stays clear of the panel, in sight while buying.
  const glm::vec2 size{980, 580};
  panelFrame(p, size);
  GameObject& wp = node("WqPanel", p, {0, -30}, {940, 500});
  scrollList(wp, "Scroll View", {0, 0}, {940, 500}, {920, 150});
  GameObject& holder = node("templates", p, {0, 0}, {0, 0});
  holder.setActive(false);
  GameObject& cell = buildWeaponCell(holder);
  cell.setActive(true);  // active under an inactive holder: copies wake, the template never
  auto& shop = p.addComponent<ShopUI>();
  shop.cellTemplate = &cell;
  finishPanel(p);
  p.setActive(true);
  (void)world;
}

// --- Gifts ---------------------------------------------------------------------------------

GameObject& giftCell(GameObject& parent, const char* name, const char* pic, const std::string& text,
                     glm::vec2 picSize = {72, 72}) {
  GameObject& c = ui::createUiObject(name, &parent);
  ui::rectOf(c).setSizeDelta({120, 120});
  c.addComponent<Image>("white").color = kCell;
  label("text", c, {0, -40}, {116, 30}, 22, kGold).text = text;
  picture("icon", c, {0, 14}, picSize, pic);
  return c;
}

void buildGift(GameObject& canvas, GameWorld& world) {
  GameObject& win = panelObject(canvas, "GiftOpenUI");
  const glm::vec2 wsize{780, 480};
  panelFrame(win, wsize);
  GameObject& grid = node("grid", win, {0, 10}, {720, 260});
  auto& g = grid.addComponent<GridLayout>();
  g.cellSize = {120, 120};
  g.spacing = {12, 12};
  g.columns = 5;
  g.padding = {0, 0, 0, 0};
  button("button1", win, {0, -180}, {240, 68}, kGreen, 26);
  GameObject& holder = node("templates", win, {0, 0}, {0, 0});
  holder.setActive(false);
  finishPanel(win);

  GameObject& p = panelObject(canvas, "GiftUI");
  const glm::vec2 size{960, 580};
  panelFrame(p, size);
  const char* boxes[3] = {"rawImage1", "rawImage2", "rawImage3"};
  for (int i = 0; i < 3; ++i) {
    const float x = -300.0f + 300.0f * static_cast<float>(i);
    GameObject& box = node(boxes[i], p, {x, 50}, {200, 200});
    box.addComponent<Image>(fmt::format("gift_box{}", i + 1));
    label("text", box, {0, -132}, {290, 40}, 26, kTitle);
    Button& b = button("upButton", box, {0, -200}, {230, 66}, i == 0 ? kGreen : kBlue, 24, i == 0);
    if (i == 1) label("moneyText", b.gameObject(), {0, 0}, {220, 40}, 26, kGold);
    if (i == 2) {
      picture("rawImage", b.gameObject(), {-45, 0}, {30, 30}, "diamond");
      label("diamondText", b.gameObject(), {15, 0}, {150, 40}, 26, kCyan);
    }
  }
  label("tipText", p, {0, -254}, {900, 40}, 20, kBody);
  auto& gift = p.addComponent<GiftUI>();
  gift.openOpenUI = win.getComponent<OpenUI>();
  const char* skillPics[4] = {"skill_0", "skill_1", "skill_2", "skill_3"};
  for (int i = 0; i < 4; ++i)
    gift.cellList.emplace_back(&giftCell(holder, "skillCell", skillPics[i], "1"));
  gift.cellList.emplace_back(&giftCell(holder, "moneyCell", "coin", "300", {56, 56}));
  gift.cellList.emplace_back(&giftCell(holder, "diamondCell", "diamond", "20", {56, 56}));
  gift.cellList.emplace_back(&giftCell(holder, "moneyCell", "coin", "888"));
  gift.cellList.emplace_back(&giftCell(holder, "diamondCell", "diamond", "100"));
  gift.wqCell14 = &giftCell(holder, "wqCell", "wq14", "", {112, 56});
  gift.wqCell22 = &giftCell(holder, "wqCell", "wq22", "", {112, 56});
  gift.plantCell5 = &giftCell(holder, "plantCell", "plant_5", "");
  gift.plantCell7 = &giftCell(holder, "plantCell", "plant_7", "");
  finishPanel(p);
  win.setActive(true);
  p.setActive(true);

  if (GameObject* root = Engine::current().find("MainController"))
    if (auto* mc = root->getComponent<MainController>()) {
      Ref<GiftUI> ref = &gift;
      mc->openLixianGift = [ref](int money, int diamond) {
        if (ref) ref->openLixianGift(money, diamond);
      };
    }
  // The diagnostics panel's way to the first bundle.
  if (GameObject* debug = world.debugPanel.get()) {
    Button& b = button("specialGift", *debug, {0, -258}, {260, 40}, {0.35f, 0.38f, 0.45f, 1}, 18);
    b.gameObject().getComponentInChildren<Text>(true)->text = "specialGift";
    b.addOnClick([ref = Ref<GiftUI>(&gift)] {
      prog::click();
      if (ref) ref->openSpecialGift("1");
    });
  }
}

// --- Achievements -------------------------------------------------------------------------

void buildAchv(GameObject& canvas) {
  GameObject& p = panelObject(canvas, "AchvUI");
  // 580 high: the wallet in the top corner stays clear of the panel.
  const glm::vec2 size{980, 580};
  panelFrame(p, size);
  // Ten rows of 42 fit the view: every achievement is in sight without scrolling.
  GameObject& content = scrollList(p, "Scroll View", {0, -30}, {960, 500}, {940, 42});
  content.getComponent<GridLayout>()->spacing = {6, 6};
  GameObject& holder = node("templates", p, {0, 0}, {0, 0});
  holder.setActive(false);
  GameObject& c = ui::createUiObject("achvCell", &holder);
  ui::rectOf(c).setSizeDelta({940, 42});
  c.addComponent<Image>("white").color = kCell;
  label("title", c, {-310, 0}, {300, 40}, 20, kTitle, TextAlign::MiddleLeft).bold = true;
  Image& icon = picture("rawImage", c, {-125, 0}, {32, 32}, "diamond");
  label("diamondText", icon.gameObject(), {50, 0}, {70, 32}, 20, kCyan, TextAlign::MiddleLeft);
  label("rateText", c, {110, 9}, {360, 22}, 17, kBody);
  Image& back = picture("backImage", c, {110, -11}, {360, 12}, "white", {0.08f, 0.1f, 0.14f, 1});
  GameObject& fore = node("foreImage", back.gameObject(), {0, 0}, {0, 12});
  RectTransform& frt = ui::rectOf(fore);
  frt.setAnchors({0, 0.5f}, {0, 0.5f});
  frt.setPivot({0, 0.5f});
  frt.setAnchoredPosition({0, 0});
  auto& bar = fore.addComponent<Image>("white");
  bar.color = kGold;
  bar.raycastTarget = false;
  button("button", c, {385, 0}, {160, 36}, kGreen, 19);
  c.addComponent<AchvCellPanel>();
  auto& a = p.addComponent<AchvUI>();
  a.context = &content;
  a.achvCellTemplate = &c;
  finishPanel(p);
  p.setActive(true);
}

// --- Settings ------------------------------------------------------------------------------

void buildSettings(GameObject& canvas) {
  GameObject& p = panelObject(canvas, "SetttingUI");
  const glm::vec2 size{900, 620};
  panelFrame(p, size);
  GameObject& p1 = node("panel1", p, {0, 170}, {840, 100});
  p1.addComponent<Image>("white").color = kSheet;
  auto sw = [&](const char* lbl, const char* btn, float x) {
    label(lbl, p1, {x - 130, 0}, {230, 44}, 24, kBody, TextAlign::MiddleRight);
    Button& b = button(btn, p1, {x + 70, 0}, {120, 60}, kBlue, 22, false);
    picture("close", b.gameObject(), {0, 0}, {104, 48}, "switch_off");
    picture("open", b.gameObject(), {0, 0}, {104, 48}, "switch_on");
  };
  sw("musicLabel", "musicButton", -200);
  sw("audioLabel", "audioButton", 220);
  GameObject& p2 = node("panel2", p, {0, -228}, {840, 110});
  p2.addComponent<Image>("white").color = kSheet;
  label("tipText", p2, {-120, 0}, {580, 96}, 20, kBody, TextAlign::MiddleLeft);
  button("copyButton2", p2, {300, 0}, {220, 62}, kGreen, 20);
  GameObject& langs = node("languages", p, {0, -20}, {840, 150});
  auto& g = langs.addComponent<GridLayout>();
  g.cellSize = {200, 64};
  g.spacing = {13, 14};
  g.columns = 4;
  // Each language by its own name, in LanguageType order; the button named like its table.
  for (int i = 0; i < kLanguageTypeCount; ++i) {
    const auto type = static_cast<LanguageType>(i);
    button(std::string(languageTypeName(type)).c_str(), langs, {0, 0}, {200, 64}, kBlue, 24)
        .gameObject()
        .getComponentInChildren<Text>(true)
        ->text = std::string(languageTypeNativeName(type));
  }
  p.addComponent<SetttingUI>();
  finishPanel(p);
  p.setActive(true);

  // The gear that opens it, top right.
  GameObject& gear = ui::createUiObject("settingsButton", &canvas);
  RectTransform& rt = ui::rectOf(gear);
  rt.setAnchors({1, 1}, {1, 1});
  rt.setSizeDelta({64, 64});
  rt.setAnchoredPosition({-48, -48});
  gear.addComponent<Image>("gear");
  Ref<OpenUI> settings = p.getComponent<OpenUI>();
  p.getComponent<SetttingUI>()->openButton = &gear;
  gear.addComponent<Button>().addOnClick([settings] {
    prog::click();
    if (settings && !GameData::Instance().isOpenWin) settings->Show();
  });
}

// --- Reward offers ------------------------------------------------------------------------

void buildAdReward(GameObject& canvas) {
  GameObject& root = ui::createUiObject("AdRewardUI", &canvas);
  root.setActive(false);
  RectTransform& rt = ui::rectOf(root);
  rt.setAnchors({1, 0}, {1, 0});
  rt.setSizeDelta({0, 0});
  rt.setAnchoredPosition({0, 0});
  const char* names[3] = {"moneyButton", "diamondButton", "giftButton"};
  const char* pics[3] = {"coin", "diamond", "gift_box1"};
  for (int i = 0; i < 3; ++i) {
    Button& b =
        button(names[i], root, {108, 336}, {104, 104}, {0.12f, 0.15f, 0.2f, 0.9f}, 0, false);
    b.gameObject().getComponent<Image>()->picture = "circle";
    Image& ring = picture("image", b.gameObject(), {0, 0}, {104, 104}, "ring", kGold);
    ring.fillMethod = FillMethod::Radial360;
    ring.fillOrigin = FillOrigin::Top;
    picture("icon", b.gameObject(), {0, 0}, {60, 60}, pics[i]);
  }
  root.addComponent<AdRewardUI>();
  root.setActive(true);
}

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
  void update() override {
    if (done_ || !PictureRegistry::instance().contains("white")) return;
    done_ = true;
    missingPictures(usedPictures(gameObject()));
  }

 private:
  bool done_ = false;
};

std::vector<std::string> usedPictures(const GameObject& root) {
  std::vector<std::string> out;
  collect(root, out);
  if (WqController* wc = GameData::Instance().wqController.get())
    for (auto& w : wc->zwqList)
      if (w) out.push_back(w->png);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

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
    if (!openProgressionPanel(world, "MainCityUI")) return false;
    GameData::Instance().mainCityUI->showSub(false);
    return true;
  }
  if (name == "GiftOpenUI") {
    GiftUI* gift = GameData::Instance().giftUi.get();
    if (!gift) return false;
    gift->openGift(3);
    return true;
  }
  GameObject* p = world.canvas ? world.canvas->find(name) : nullptr;
  OpenUI* o = p ? p->getComponent<OpenUI>() : nullptr;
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
  prog::repairCurrentSave();
  buildMainCity(*canvas, world);
  buildShop(*canvas, world);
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
  for (const Slot& s :
       {Slot{"ta_商店", "ShopUI"}, Slot{"ta_成就", "AchvUI"}, Slot{"ta_礼物", "GiftUI"}}) {
    GameObject* t = Engine::current().find(std::string("Island/mainCity/") + s.tower);
    GameObject* p = canvas->find(s.panel);
    auto* o3 = t ? t->getComponent<OpenUIFor3d>() : nullptr;
    if (o3 && p && !o3->openUI) o3->openUI = p->getComponent<OpenUI>();
  }
  canvas->addComponent<PictureCheck>();
}

}  // namespace qb::game
