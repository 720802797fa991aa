#include "game/build/CityPanels.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKeys.h"
#include "game/build/GameWorld.h"
#include "game/build/PanelKit.h"
#include "game/progression/QiangUI.h"
#include "game/screens/DebugUI.h"
#include "game/screens/MainController.h"
#include "game/screens/MyTipUI.h"
#include "game/screens/OpenUI.h"
#include "game/screens/OpenUIFor3d.h"
#include "game/screens/TowerTags.h"
#include "game/screens/UiNavigator.h"
#include "game/services/MyAdController.h"
#include "game/state/GameData.h"

namespace qb::game {
using namespace qb::engine;

namespace {
using namespace kit;

// A button with its caption as child 0.
Button& button(const char* name, GameObject& parent, glm::vec2 pos, glm::vec2 size,
               glm::vec4 tint = {0.25f, 0.55f, 0.85f, 1}, float fontSize = 24) {
  GameObject& o = node(name, parent, pos, size);
  o.addComponent<Image>("button").color = tint;
  auto& b = o.addComponent<Button>();
  label("text", o, {0, 0}, size, fontSize, kTitle);
  return b;
}

// The panel frame every pop-up shares: children 0 "up" (0 title, 1 "CloseButton").
GameObject& panelFrame(GameObject& panel, glm::vec2 size) {
  ui::rectOf(panel).setSizeDelta(size);
  panel.addComponent<Image>("panel").color = kSlate;
  panel.addComponent<CanvasGroup>();
  GameObject& up = node("up", panel, {0, size.y / 2 - 32}, {size.x, 64});
  label("title", up, {0, 0}, {size.x - 140, 56}, 32, kTitle).bold = true;
  GameObject& close = node("CloseButton", up, {size.x / 2 - 40, 0}, {56, 56});
  close.addComponent<Image>("close").color = kBody;
  close.addComponent<Button>();
  return up;
}

void offScreen(GameObject& panel) { ui::rectOf(panel).setAnchoredPosition({0, -2000}); }

void buildWall(GameObject& panel) {
  const glm::vec2 size{940, 560};
  panelFrame(panel, size);
  GameObject& bg = node("bgImage", panel, {-240, -30}, {400, 440});
  GameObject& holder = node("wxImage", bg, {0, 0}, {220, 220});
  holder.addComponent<Image>("ring").color = {1, 1, 1, 0.25f};
  auto& emblem = node("taijiImage", holder, {0, 0}, {150, 150}).addComponent<Image>("star");
  emblem.color = kGold;
  emblem.raycastTarget = false;
  // Fire, earth, metal, water, wood around the emblem, in the order the panel binds them.
  struct Tab {
    const char* name;
    WxType wx;
    float angle;
  };
  const Tab tabs[5] = {{"fireButton", WxType::Fire, 90},
                       {"earthButton", WxType::Earth, 18},
                       {"metalButton", WxType::Metal, -54},
                       {"waterButton", WxType::Water, -126},
                       {"woodButton", WxType::Wood, 162}};
  for (const Tab& t : tabs) {
    const float a = glm::radians(t.angle);
    Button& b = button(t.name, bg, {std::cos(a) * 160, std::sin(a) * 160}, {128, 58},
                       hexColor(wxColor(t.wx)), 24);
    b.gameObject().getComponentInChildren<Text>(true)->color = {0.1f, 0.1f, 0.12f, 1};
  }
  GameObject& right = node("right", panel, {220, -30}, {440, 450});
  label("t1", right, {0, 195}, {420, 50}, 34, kTitle).bold = true;
  auto& desc = label("desc", right, {0, 135}, {420, 70}, 20, kBody);
  desc.wrap = true;
  const char* rows[4][2] = {{"levelLabel", "levelText"},
                            {"adLabel", "adText"},
                            {"asLabel", "asText"},
                            {"luckyLabel", "luckyText"}};
  for (int i = 0; i < 4; ++i) {
    const float y = 70 - 48.0f * static_cast<float>(i);
    label(rows[i][0], right, {-110, y}, {200, 44}, 24, kBody, TextAlign::MiddleLeft);
    label(rows[i][1], right, {100, y}, {240, 44}, 24, i == 3 ? kGold : kTitle,
          TextAlign::MiddleRight);
  }
  Button& up = button("upButton", right, {0, -175}, {300, 80}, {0.30f, 0.68f, 0.36f, 1}, 26);
  GameObject& ub = up.gameObject();
  ui::rectOf(*ub.child(0)).setAnchoredPosition({0, 16});
  auto& icon = node("rawImage", ub, {-60, -18}, {28, 28}).addComponent<Image>("diamond");
  icon.raycastTarget = false;
  auto& money = label("moneyText", ub, {10, -18}, {200, 30}, 24, kGold);
  auto& coin = node("coin", money.gameObject(), {-70, 0}, {26, 26}).addComponent<Image>("coin");
  coin.raycastTarget = false;
  label("diamondText", ub, {14, -18}, {200, 30}, 24, kCyan);
  auto& tip = label("tip", panel, {0, -250}, {860, 40}, 20, kBody);
  tip.gameObject().setActive(false);
  // Bound by name after the numbered rows: the owned weapons the element helps.
  label("helps", right, {0, -115}, {430, 40}, 18, kCyan).wrap = true;
}

// The towers' name tags, under every panel: the first layer on the canvas after the overlay.
void buildTowerTags(Engine& engine, GameWorld& world) {
  GameObject* canvas = world.canvas.get();
  if (!canvas) return;
  GameObject& layer = ui::createUiObject("towerTags", canvas);
  RectTransform& rt = ui::rectOf(layer);
  rt.setAnchors({0, 0}, {1, 1});
  rt.setSizeDelta({0, 0});
  rt.setAnchoredPosition({0, 0});
  auto& tags = layer.addComponent<TowerTags>();
  const std::pair<const char*, const char*> towers[] = {
      {"ta_商店", "tower_shop"}, {"ta_攻击", "tower_attack"},  {"ta_礼物", "tower_gift"},
      {"ta_成就", "tower_achv"}, {"ta_饲养", "tower_endless"}, {"ta_种植", "tower_plant"},
      {"keep", "tower_keep"}};
  for (const auto& [name, key] : towers) {
    GameObject* tower = engine.find(std::string("Island/mainCity/") + name);
    if (!tower) continue;
    GameObject& tag = node((std::string("tag_") + name).c_str(), layer, {0, 0}, {170, 64});
    ui::rectOf(tag).setPivot({0.5f, 0});
    tag.addComponent<Image>("button").color = {0.06f, 0.08f, 0.12f, 0.82f};
    tag.addComponent<Button>();
    Text& t = label("text", tag, {0, 0}, {160, 56}, 22, kTitle);
    t.bold = true;
    t.shrinkToFit = true;
    tags.add(*tower, tag, key);
  }
}

void buildTip(GameObject& panel) {
  const glm::vec2 size{660, 380};
  panelFrame(panel, size);
  // Opaque: the panel beneath does not show through the question.
  panel.getComponent<Image>()->color.a = 1;
  auto& body = label("text1", panel, {0, 30}, {600, 180}, 26, kBody);
  body.wrap = true;
  button("button1", panel, {-150, -125}, {240, 72}, {0.30f, 0.68f, 0.36f, 1}, 26);
  button("adButton", panel, {150, -125}, {260, 72}, {0.85f, 0.55f, 0.20f, 1}, 22);
}

void buildDebug(GameObject& panel) {
  RectTransform& rt = ui::rectOf(panel);
  rt.setAnchors({0, 1}, {0, 1});
  rt.setSizeDelta({300, 560});
  rt.setAnchoredPosition({170, -300});
  panel.addComponent<Image>("panel").color = {0.05f, 0.06f, 0.08f, 0.85f};
  auto& t = label("text", panel, {0, 200}, {280, 120}, 18, kBody, TextAlign::UpperLeft);
  t.wrap = true;
  for (size_t i = 0; i < DebugUI::kActions.size(); ++i) {
    Button& b = button(DebugUI::kActions[i], panel, {0, 110 - 46.0f * static_cast<float>(i)},
                       {260, 40}, {0.35f, 0.38f, 0.45f, 1}, 18);
    b.gameObject().getComponentInChildren<Text>(true)->text = DebugUI::kActions[i];
  }
}

GameObject* cityPart(GameObject& city, const std::string& name) {
  GameObject* o = city.find(name);
  if (!o) Log::errorf("mainCity: no piece \"{}\"", name);
  return o;
}

}  // namespace

void buildCityPanels(Engine& engine, GameWorld& world) {
  GameData& gd = GameData::Instance();
  MyAdController::Instance().setMode(gd.config().ads);
  GameObject* canvas = world.canvas.get();
  if (!canvas) {
    Log::error("city panels: no canvas");
    return;
  }

  // Wall panel: the world made its object (for the formulas); the layout comes here.
  GameObject* wall = canvas->find("QiangUI");
  if (wall && !wall->activeSelf()) {
    buildWall(*wall);
    wall->addComponent<OpenUI>();
    offScreen(*wall);
    wall->setActive(true);
    world.wallPanel = wall;
  }
  GameObject& tip = ui::createUiObject("MyTipUI", canvas);
  tip.setActive(false);
  buildTip(tip);
  tip.addComponent<OpenUI>();
  tip.addComponent<MyTipUI>();
  offScreen(tip);
  tip.setActive(true);
  world.tipPanel = &tip;

  GameObject& debug = ui::createUiObject("DebugUI", canvas);
  debug.setActive(false);
  buildDebug(debug);
  debug.addComponent<DebugUI>();
  world.debugPanel = &debug;

  // The city: pieces by the city level, towers by their records, taps on the towers.
  GameObject& root = engine.createObject("MainController");
  auto& mc = root.addComponent<MainController>();
  if (GameObject* city = engine.find("Island/mainCity")) {
    mc.mainCity = city;
    for (int i = 0; i < 2; ++i)
      mc.mainCity_屋顶[i] = cityPart(*city, fmt::format("mainCity_屋顶{}", i + 1));
    for (int i = 0; i < 4; ++i)
      mc.mainCity_天花板[i] = cityPart(*city, fmt::format("mainCity_天花板{}", i + 1));
    for (int i = 0; i < 2; ++i)
      mc.mainCity_旗帜[i] = cityPart(*city, fmt::format("mainCity_旗帜{}", i + 1));
    mc.mainCity_塔 = cityPart(*city, "mainCity_塔");
    Ref<GameObject>* towers[6] = {&mc.ta_商店, &mc.ta_成就, &mc.ta_礼物,
                                  &mc.ta_攻击, &mc.ta_饲养, &mc.ta_种植};
    const char* names[6] = {"ta_商店", "ta_成就", "ta_礼物", "ta_攻击", "ta_饲养", "ta_种植"};
    for (int i = 0; i < 6; ++i) {
      GameObject* t = cityPart(*city, names[i]);
      *towers[i] = t;
      if (!t) continue;
      t->setTag("Tower");
      auto& col = t->addComponent<BoxCollider>();
      col.size = {3.2f, 7.5f, 3.2f};
      col.center = {0, 3.75f, 0};
      auto& o3 = t->addComponent<OpenUIFor3d>();
      // The attack tower opens the wall; the spending screens wire the other towers.
      if (i == 3 && world.wallPanel) o3.openUI = world.wallPanel->getComponent<OpenUI>();
    }
  } else {
    Log::error("city panels: no main city in the scene");
  }

  buildTowerTags(engine, world);

  if (auto* es = engine.system<EventSystem>())
    es->setUnhandledTap([](glm::vec2 px) { Physics::tap(px); });

  // The rig under a parent at the city view, so moves made relative to the city land there.
  if (Camera* cam = world.camera.get()) {
    GameObject* rig = cam->gameObject().parent() ? cam->gameObject().parent()->parent() : nullptr;
    if (rig && !rig->parent()) {
      GameObject& view = engine.createObject("CityView");
      view.transform().setPosition({CityView::kX, CityView::kY, CityView::kZ});
      rig->setParent(&view, false);
      rig->transform().setLocalPosition({0, 0, 0});
      rig->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
      world.cityView = &view;
    }
  }

  // Keyboard and gamepad focus: a frame on a canvas over the panels, under the sponsor break.
  if (!engine.system<UiKeys>()) engine.addSystem<UiKeys>();
  Canvas& fc = ui::createCanvas("FocusCanvas");
  fc.sortOrder = 50;
  GameObject& frame = ui::createUiObject("focus", &fc.gameObject());
  const glm::vec4 edge = kGold;
  const struct {
    glm::vec2 amin, amax, size;
  } edges[4] = {{{0, 1}, {1, 1}, {0, 4}},
                {{0, 0}, {1, 0}, {0, 4}},
                {{0, 0}, {0, 1}, {4, 0}},
                {{1, 0}, {1, 1}, {4, 0}}};
  for (auto& e : edges) {
    GameObject& s = ui::createUiObject("edge", &frame);
    RectTransform& rt = ui::rectOf(s);
    rt.setAnchors(e.amin, e.amax);
    rt.setSizeDelta(e.size);
    rt.setAnchoredPosition({0, 0});
    auto& img = s.addComponent<Image>();
    img.color = edge;
    img.raycastTarget = false;
  }
  frame.setActive(false);
  auto& nav = fc.gameObject().addComponent<UiNavigator>();
  nav.frame = &frame;
  nav.debugPanel = &debug;
  Ref<UiNavigator> navRef = &nav;
  UiKeys* keys = engine.system<UiKeys>();
  keys->setHandler([navRef](UiKey k) {
    if (navRef) navRef->handle(k);
  });
  nav.quit = [keys] { keys->requestQuit(); };
}

}  // namespace qb::game
