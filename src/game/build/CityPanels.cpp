/*
 * Builds the city's interface and tap handling on top of a world whose canvas, island and camera
 * rig already stand, so it runs after those are made. It finds objects by name or path, adds
 * layouts and components to them, and leaves the panels and the city view in GameWorld for later
 * builders. A missing city piece is logged and its reference stays null, while a missing canvas
 * ends the build early. A tap the interface does not take goes on to physics, where the tower
 * colliders can receive it.
 */
#include "game/build/CityPanels.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKeys.h"
#include "game/build/GameWorld.h"
#include "game/progression/QiangUI.h"
#include "game/progression/QiangUILayout.h"
#include "game/screens/DebugUI.h"
#include "game/screens/DebugUILayout.h"
#include "game/screens/MainController.h"
#include "game/screens/MyTipUI.h"
#include "game/screens/MyTipUILayout.h"
#include "game/screens/OpenUI.h"
#include "game/screens/OpenUIFor3d.h"
#include "game/screens/PanelKit.h"
#include "game/screens/TowerTags.h"
#include "game/screens/UiNavigator.h"
#include "game/services/MyAdController.h"
#include "game/state/GameData.h"

namespace qb::game {
using namespace qb::engine;

namespace {
using namespace kit;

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
  // Each pair is a child of the city and the key handed to TowerTags. The keep gets a tag here,
  // though buildCityPanels gives it no collider and no OpenUIFor3d.
  const std::pair<const char*, const char*> towers[] = {
      {"ta_商店", "tower_shop"}, {"ta_攻击", "tower_attack"},  {"ta_礼物", "tower_gift"},
      {"ta_成就", "tower_achv"}, {"ta_饲养", "tower_endless"}, {"ta_种植", "tower_plant"},
      {"keep", "tower_keep"}};
  for (const auto& [name, key] : towers) {
    GameObject* tower = engine.find(std::string("Island/mainCity/") + name);
    if (!tower) continue;
    GameObject& tag = node((std::string("tag_") + name).c_str(), layer, {0, 0}, {170, 64});
    // With the pivot at the bottom centre, the tag extends upward from the point where it is
    // placed.
    ui::rectOf(tag).setPivot({0.5f, 0});
    tag.addComponent<Image>("button").color = {0.06f, 0.08f, 0.12f, 0.82f};
    tag.addComponent<Button>();
    Text& t = label("text", tag, {0, 0}, {160, 56}, 22, kTitle);
    t.bold = true;
    t.shrinkToFit = true;
    tags.add(*tower, tag, key);
  }
}

// Returns null after logging, so callers can store the result as it is but must test it before
// use.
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
  // Builder::buildUi leaves this panel inactive, and it is laid out only in that state. Otherwise
  // wallPanel stays unset and the attack tower is given nothing to open.
  if (wall && !wall->activeSelf()) {
    layoutQiangUI(*wall);
    finishPopup(*wall);
    world.wallPanel = wall;
  }
  GameObject& tip = ui::createUiObject("MyTipUI", canvas);
  // Kept inactive until the layout and both components are in place, so they wake with their
  // children present. It is then parked off screen before being activated, unlike the diagnostics
  // panel, which stays inactive.
  tip.setActive(false);
  layoutMyTipUI(tip);
  tip.addComponent<OpenUI>();
  tip.addComponent<MyTipUI>();
  ui::rectOf(tip).setAnchoredPosition(kOffScreen);
  tip.setActive(true);
  world.tipPanel = &tip;

  GameObject& debug = ui::createUiObject("DebugUI", canvas);
  debug.setActive(false);
  layoutDebugUI(debug);
  debug.addComponent<DebugUI>();
  world.debugPanel = &debug;

  // The city: pieces by the city level, towers by their records, taps on the towers.
  GameObject& root = engine.createObject("MainController");
  auto& mc = root.addComponent<MainController>();
  if (GameObject* city = engine.find("Island/mainCity")) {
    mc.mainCity = city;
    // Piece names count from 1 and the array from 0: index 0 takes mainCity_屋顶1.
    for (int i = 0; i < 2; ++i)
      mc.mainCity_屋顶[i] = cityPart(*city, fmt::format("mainCity_屋顶{}", i + 1));
    for (int i = 0; i < 4; ++i)
      mc.mainCity_天花板[i] = cityPart(*city, fmt::format("mainCity_天花板{}", i + 1));
    for (int i = 0; i < 2; ++i)
      mc.mainCity_旗帜[i] = cityPart(*city, fmt::format("mainCity_旗帜{}", i + 1));
    mc.mainCity_塔 = cityPart(*city, "mainCity_塔");
    // This array and the names below run in parallel, and index 3 must stay the attack tower
    // because the loop singles it out to open the wall.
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
      // Half the height of 7.5, so the box spans 0 to 7.5 above the tower's origin instead of
      // sinking halfway below it.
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
    // The camera hangs under a pivot under the rig, hence two steps up. A rig that already has a
    // parent is left alone.
    GameObject* rig = cam->gameObject().parent() ? cam->gameObject().parent()->parent() : nullptr;
    if (rig && !rig->parent()) {
      GameObject& view = engine.createObject("CityView");
      view.transform().setPosition({CityView::kX, CityView::kY, CityView::kZ});
      rig->setParent(&view, false);
      // Zero offset and identity rotation put the rig exactly at the view point; the downward
      // pitch comes from the camera's own local rotation.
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
  // Each strip stretches along one side and is 4 units thick. On a 200 by 80 frame the first,
  // anchored from (0,1) to (1,1) with size (0,4), becomes a 200 by 4 top edge, so resizing the
  // frame is enough to refit all four.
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
    // The frame lies over the focused control, so its edges must not catch taps meant for it.
    img.raycastTarget = false;
  }
  frame.setActive(false);
  auto& nav = fc.gameObject().addComponent<UiNavigator>();
  nav.frame = &frame;
  nav.debugPanel = &debug;
  // The handler is held by the engine's UiKeys system, not by this canvas, so it keeps a Ref and
  // tests it before each key.
  Ref<UiNavigator> navRef = &nav;
  UiKeys* keys = engine.system<UiKeys>();
  keys->setHandler([navRef](UiKey k) {
    if (navRef) navRef->handle(k);
  });
  nav.quit = [keys] { keys->requestQuit(); };
}

}  // namespace qb::game
