#include "game/build/GameWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Euler.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/FightController.h"
#include "game/battle/FightFeedback.h"
#include "game/battle/JoyController.h"
#include "game/battle/Level.h"
#include "game/battle/Monster.h"
#include "game/battle/Path.h"
#include "game/battle/ProjectileMoveScript.h"
#include "game/battle/Skill.h"
#include "game/battle/SkillHint.h"
#include "game/battle/SkillMove.h"
#include "game/battle/SmallSkill.h"
#include "game/battle/WeaponPose.h"
#include "game/battle/Wq.h"
#include "game/battle/WqController.h"
#include "game/build/BattlePanels.h"
#include "game/build/CityPanels.h"
#include "game/build/Dressing.h"
#include "game/build/GardenPanels.h"
#include "game/build/GuidePanels.h"
#include "game/build/ProgressionPanels.h"
#include "game/i18n/LangText.h"
#include "game/progression/QiangUI.h"
#include "game/screens/CameraLens.h"
#include "game/screens/MainUI.h"
#include "game/screens/PanelKit.h"
#include "game/screens/SaveBanner.h"
#include "game/services/MyAudioController.h"
#include "game/state/GameData.h"
#include "game/state/SkillWrapper.h"

namespace qb::game {
using namespace qb::engine;

namespace {

// The fight camera stands behind the base and looks down the path through a long lens: a
// monster halfway along is a good thumb's width tall, and the boat still lands in view. How
// steeply it looks down decides how often a miss flies on into the monsters behind, so the
// pitch is part of the fights' balance (checked with the bot, see assets/content/README.md).
constexpr float kCameraPitch = 24.5f;
constexpr float kCameraHeight = 19.5f;
constexpr float kCameraBehindPath = 33.5f;
constexpr float kCameraPathLength = 41.5f;  // the first level's, which the figures above fit
constexpr float kCameraFov = 31.0f;
constexpr float kCityFov = 55.0f;  // the city is framed wide
// The weapon model in the camera's frame: its grip low on the right, above the skill bar.
constexpr glm::vec3 kWeaponAt{0.3f, -0.09f, 0.9f};
constexpr float kWeaponScale = 0.36f;
constexpr float kAirWallHeight = 120.0f;

ParticleSystem& addEffect(GameObject& o, const EffectDef& e, glm::vec4 color, bool trail) {
  auto& ps = o.addComponent<ParticleSystem>();
  ps.duration = e.duration;
  ps.startLifetime = MinMaxCurve(e.lifetime * 0.6f, e.lifetime);
  ps.startSize = MinMaxCurve(e.size * 0.6f, e.size);
  // Particles add light: they start white-hot and cool to the element's colour as they fade.
  ps.startColor = glm::mix(color, glm::vec4(1), 0.55f);
  ps.colorOverLifetime = true;
  ps.endColor = glm::vec4(glm::vec3(color) / glm::max(glm::vec3(ps.startColor), 0.05f), 0);
  if (trail) {
    ps.looping = true;
    ps.rateOverTime = e.rate;
    ps.startSpeed = MinMaxCurve(0.0f, 0.3f);
    ps.simulationSpace = ParticleSystem::Space::World;
    ps.shapeRadius = e.size * 0.25f;
  } else {
    ps.looping = false;
    ps.rateOverTime = 0;
    ps.bursts.push_back({0, e.burst});
    // Sparks fly in proportion to their size: a tight flash at the muzzle, a wide puff at a hit.
    ps.startSpeed = MinMaxCurve(e.size * 4, e.size * 12);
    ps.shape = ParticleSystem::Shape::Sphere;
    ps.shapeRadius = e.size * 0.4f;
  }
  ps.maxParticles = 64;
  return ps;
}

GameObject& effectTemplate(Engine& engine, const std::string& name, const EffectDef& e,
                           glm::vec4 color) {
  GameObject& t = engine.createTemplate(name);
  addEffect(t, e, color, false);
  return t;
}

struct Builder {
  Engine& engine;
  const Content& content;
  GameWorld world;
  std::map<int, Ref<Monster>> monsterTemplates;
  std::map<std::string, Ref<GameObject>> shotTemplates;

  void buildScenery() {
    RenderSettings::current() = RenderSettings{};
    GameObject& sun = engine.createObject("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    sun.addComponent<DirectionalLight>();

    GameObject& island = engine.createObject("Island");
    dressIsland(island, content.islandRadius);
    float extent = content.islandRadius + kSeaBeyondIsland;
    GameObject& ground = engine.createObject("Ground");
    ground.setTag("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = glm::vec3(extent * 2, 1, extent * 2);
    // Invisible walls and a lid: every aim ray and every stray shot ends somewhere.
    GameObject& walls = engine.createObject("AirWalls");
    struct W {
      glm::vec3 pos, size;
    };
    const W ws[] = {{{extent, kAirWallHeight / 2, 0}, {2, kAirWallHeight, extent * 2}},
                    {{-extent, kAirWallHeight / 2, 0}, {2, kAirWallHeight, extent * 2}},
                    {{0, kAirWallHeight / 2, extent}, {extent * 2, kAirWallHeight, 2}},
                    {{0, kAirWallHeight / 2, -extent}, {extent * 2, kAirWallHeight, 2}},
                    {{0, kAirWallHeight, 0}, {extent * 2, 2, extent * 2}}};
    for (const W& w : ws) {
      GameObject& o = engine.createObject("AirWall", &walls);
      o.setTag("AirWall");
      o.transform().setPosition(w.pos);
      o.addComponent<BoxCollider>().size = w.size;
    }
  }

  void buildMonsterTemplates() {
    for (const MonsterDef& d : content.monsters) monsterTemplates[d.id] = &monsterTemplate(d);
  }

  // The template of a kind; a level's and a wave's weights are applied as each monster comes.
  Monster& monsterTemplate(const MonsterDef& d) {
    GameObject& t = engine.createTemplate(fmt::format("monster_{}", d.id));
    t.setTag("Monster");
    dressMonster(t, d);
    auto& m = t.addComponent<Monster>();
    copyInto(d, m);
    // A collider without a rigid body: the game moves it, and it never pairs with other
    // monsters or the ground (two static bodies do not touch), so a crowd costs the
    // physics nothing beyond its own shapes. Shots, which are kinematic, still hit it.
    // It grows only a tenth with the model's read scale: any more and the bot clears every
    // fight (see assets/content/README.md).
    float s = monsterScale(d) / 1.45f;
    auto& col = t.addComponent<CapsuleCollider>();
    col.radius = 0.5f * s;
    col.height = 1.9f * s;
    col.center = glm::vec3(0, 0.95f * s, 0);
    return m;
  }

  Ref<GameObject> shotTemplate(const WeaponDef& w) {
    // The gatling's and the two-muzzle weapons' shots read apart from their kind's.
    const char* variant = w.gatling ? "_gatling" : w.twoMuzzles ? "_twin" : "";
    std::string key = fmt::format("shot_{}_{}{}", w.projectile, static_cast<int>(w.wx), variant);
    if (auto it = shotTemplates.find(key); it != shotTemplates.end()) return it->second;
    const ProjectileDef* d = content.projectile(w.projectile);
    if (!d) {
      Log::errorf("weapon {}: no projectile kind {}", w.id, w.projectile);
      return nullptr;
    }
    glm::vec4 c = elementColor(w.wx);
    GameObject& t = engine.createTemplate(key);
    t.setTag("Bullet");
    dressShot(t, w.kind, w.wx, w.gatling, w.twoMuzzles);
    GameObject& trail = createObject("trail", &t);
    addEffect(trail, d->trail, c, true);
    auto& p = t.addComponent<ProjectileMoveScript>();
    copyInto(*d, p);
    p.muzzleTemplate = &effectTemplate(engine, key + "_muzzle", d->muzzle, c);
    p.hitTemplate = &effectTemplate(engine, key + "_hit", d->hit, c);
    p.wx = w.wx;
    p.wqType1 = w.slot;
    p.wqType2 = w.kind;
    auto& rb = t.addComponent<Rigidbody>();
    // Moved by the game and swept, so a fast shot cannot skip a monster.
    rb.isKinematic = true;
    rb.useGravity = false;
    rb.continuous = true;
    t.addComponent<SphereCollider>().radius = d->radius;
    shotTemplates[key] = &t;
    return &t;
  }

  void buildLevels() {
    GameObject& root = engine.createObject("Levels");
    std::vector<Ref<Level>> normal;
    Ref<Level> endless;
    for (const LevelDef& d : content.levels) {
      GameObject& lv = engine.createObject(fmt::format("Level_{}", d.id), &root);
      float a = glm::radians(d.angle);
      float R = content.islandRadius;
      lv.transform().setPosition({R * std::sin(a), 0, R * std::cos(a)});
      lv.transform().setEulerAngles({0, d.angle + 180, 0});
      float far = 0;
      for (auto& p : d.path) far = std::max(far, p.z);
      GameObject& cam = createObject("cameraPos", &lv);
      // A longer path puts the camera further back, so its boat still lands in view.
      float longer = std::max(0.0f, far - kCameraPathLength);
      cam.transform().setLocalPosition(
          {0, kCameraHeight + 0.27f * longer, far + kCameraBehindPath + 0.6f * longer});
      cam.transform().setLocalEulerAngles({0, 180, 0});
      GameObject& boatPos = createObject("boatPos", &lv);
      boatPos.transform().setLocalPosition({0, 0, -3});
      GameObject& boat = createObject("boat", &boatPos);
      boat.transform().setLocalPosition({0, 0, -4});
      dressBoat(boat);
      GameObject& path = createObject("path", &lv);
      for (size_t i = 0; i < d.path.size(); ++i) {
        GameObject& wp = createObject(fmt::format("p{}", i), &path);
        wp.transform().setLocalPosition(d.path[i]);
      }
      path.addComponent<Path>().rList = d.radii;
      dressLevel(lv, d.id, d.look, d.path, content.islandRadius,
                 180.0f / static_cast<float>(std::max<size_t>(content.levels.size(), 2)),
                 cam.transform().localPosition());
      if (d.id != kEndlessLevelId && !d.path.empty()) {
        GameObject& jidi = createObject("jidi", &lv);
        jidi.transform().setLocalPosition({d.path.back().x, 0, d.path.back().z + 4});
        dressBase(jidi);
      }
      auto& level = lv.addComponent<Level>();
      copyInto(d, level);
      for (const WaveDef& w : d.waves) {
        MonsterWapper mw;
        auto it = monsterTemplates.find(w.monster);
        if (it == monsterTemplates.end()) {
          Log::errorf("level {}: no monster kind {}", d.id, w.monster);
          continue;
        }
        mw.monster = it->second;
        copyInto(w, mw);
        // The level's weights go with the wave, so every level shares the kinds' templates.
        mw.hpScale *= d.hpScale;
        mw.moneyScale = d.moneyScale;
        level.monsterWapperList.push_back(mw);
      }
      // A level nobody could finish stays off the level list.
      if (level.monsterWapperList.empty()) {
        Log::errorf("level {}: no wave can be fought, left out", d.id);
        continue;
      }
      if (d.id == kEndlessLevelId)
        endless = &level;
      else
        normal.push_back(&level);
    }
    GameObject& fc = engine.createObject("FightController");
    auto& f = fc.addComponent<FightController>();
    f.levelList = normal;
    f.wuJinLevel = endless;
    world.fight = &f;
  }

  void buildRig() {
    GameObject& rig = engine.createObject("CameraRig");
    GameObject& holder = createObject("zwq", &rig);
    GameObject& pivot = createObject("cameraPivot", &rig);
    GameObject& camObj = createObject("MainCamera", &pivot);
    camObj.setTag("MainCamera");
    // The pivot stands at fixed angles in a fight; the camera under it undoes them, so the
    // camera looks down along the rig's forward.
    glm::quat pivotRot = euler::toQuat({90, 90, 0});
    glm::quat camRig = euler::toQuat({kCameraPitch, 0, 0});
    pivot.transform().setLocalRotation(pivotRot);
    camObj.transform().setLocalRotation(glm::inverse(pivotRot) * camRig);
    auto& cam = camObj.addComponent<Camera>();
    cam.fieldOfView = kCityFov;
    auto& lens = camObj.addComponent<CameraLens>();
    lens.fightFieldOfView = kCameraFov;
    lens.cityFieldOfView = kCityFov;
    world.camera = &cam;
    // Weapons sit low and to the right of the view.
    glm::vec3 right = camRig * glm::vec3(1, 0, 0), up = camRig * glm::vec3(0, 1, 0),
              fwd = camRig * glm::vec3(0, 0, 1);
    glm::vec3 gunPos = right * kWeaponAt.x + up * kWeaponAt.y + fwd * kWeaponAt.z;
    bool first = true;
    for (const WeaponDef& d : content.weapons) {
      GameObject& o = createObject(fmt::format("wq_{}", d.id), &holder);
      o.setActive(false);
      o.transform().setLocalPosition(gunPos);
      o.transform().setLocalRotation(camRig);
      o.transform().setLocalScale(glm::vec3(kWeaponScale));
      WeaponParts parts = dressWeapon(o, d);
      auto& pose = o.addComponent<WeaponPose>();
      pose.rest = camRig;
      pose.model = o.child(0);
      for (const std::string* k : {&parts.kou, &parts.kou2})
        if (!k->empty()) pose.muzzles.emplace_back(o.find(*k));
      auto& w = o.addComponent<Wq>();
      copyInto(d, w);
      w.bullet = shotTemplate(d);
      w.kouPath = parts.kou;
      w.kou2Path = parts.kou2;
      w.barrelPath = parts.barrel;
      if (first) o.setActive(true);
      first = false;
    }
    world.wq = &rig.addComponent<WqController>();
  }

  void buildUi() {
    Canvas& cv = ui::createCanvas("Canvas");
    GameObject& canvas = cv.gameObject();
    world.canvas = &canvas;
    buildAim(canvas);
    GameObject& grid = buildSkillGrid(canvas);
    GameObject& small = smallSkillTemplate();
    GameObject& strike = skillStrikeTemplate();
    buildSkillBar(canvas, grid, small, strike);
    GameObject& wall = ui::createUiObject("QiangUI", &canvas);
    wall.setActive(false);
    wall.addComponent<QiangUI>();
  }

  // The crosshair, the reload ring around it, and the joystick that steers them.
  void buildAim(GameObject& canvas) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    GameObject& z = kit::nodeAtPixel("zhunxing", canvas, {w * 0.5f, h * 0.5f}, {48, 48});
    z.addComponent<Image>("crosshair").raycastTarget = false;
    GameObject& ring = kit::nodeAtPixel("huanDan", canvas, {w * 0.5f, h * 0.5f}, {64, 64});
    auto& ringImage = ring.addComponent<Image>("ring");
    ringImage.fillMethod = FillMethod::Radial360;
    ringImage.fillAmount = 0;
    ringImage.raycastTarget = false;
    ring.setActive(false);

    GameObject& joyObj = ui::createUiObject("joy", &canvas);
    ui::rectOf(joyObj).setAnchors({0, 0}, {1, 1});  // the whole screen
    ui::rectOf(joyObj).setSizeDelta({0, 0});
    joyObj.setActive(false);
    // In reference units from the corner, so it grows with the canvas and stays on screen: at
    // pixels it left half its scaled size past the edge of a wide phone (2532 x 1170).
    GameObject& stick = kit::node("joystick", joyObj, {170, 170}, {220, 220}, {0, 0});
    stick.addComponent<Image>("joystick_base");
    kit::node("Handle", stick, {0, 0}, {90, 90})
        .addComponent<Image>("joystick_knob")
        .raycastTarget = false;
    world.joystick = &stick.addComponent<Joystick>();
    auto& joy = joyObj.addComponent<JoyController>();
    joy.zhunxing = &z;
    joy.huanDanImage = &ringImage;
    joyObj.setActive(true);
    world.joy = &joy;
  }

  // Where the rings of the running skill effects line up: right of the HUD's pause and
  // speed buttons, which stand beside the score board.
  GameObject& buildSkillGrid(GameObject& canvas) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    GameObject& grid =
        kit::nodeAtPixel("skillGrid", canvas, {w * 0.5f + 60, h - 60}, {400, 60}, {0.5f, 1});
    auto& layout = grid.addComponent<GridLayout>();
    layout.cellSize = {52, 52};
    layout.spacing = {6, 6};
    world.skillGrid = &grid;
    return grid;
  }

  GameObject& smallSkillTemplate() {
    GameObject& small = engine.createTemplate("smallSkill");
    small.useTransform<RectTransform>().setSizeDelta({48, 48});
    // The skill that copies it puts its own icon in "icon".
    auto& ringFill = kit::node("ring", small, {0, 0}, {48, 48}).addComponent<Image>("ring");
    ringFill.fillMethod = FillMethod::Radial360;
    ringFill.raycastTarget = false;
    kit::node("label", small, {14, -16}, {48, 22}).addComponent<Text>().fontSize = 18;
    kit::node("icon", small, {0, 0}, {34, 34}).addComponent<Image>().raycastTarget = false;
    small.addComponent<SmallSkill>();
    return small;
  }

  GameObject& skillStrikeTemplate() {
    GameObject& strike = engine.createTemplate("skillStrike");
    strike.setTag("Bullet");
    dressStrike(strike);
    GameObject& trail = createObject("trail", &strike);
    addEffect(trail, content.strike.trail, {1.0f, 0.8f, 0.3f, 1}, true);
    auto& sm = strike.addComponent<SkillMove>();
    copyInto(content.strike, sm);
    auto& rb = strike.addComponent<Rigidbody>();
    rb.isKinematic = true;
    rb.useGravity = false;
    rb.continuous = true;
    strike.addComponent<SphereCollider>().radius = content.strike.radius;
    return strike;
  }

  static Text& digits(GameObject& o, float fontSize) {
    auto& t = o.addComponent<Text>();
    t.fontSize = fontSize;
    t.bold = true;
    t.wrap = false;
    return t;
  }

  // The skill bar and its buttons are laid out in canvas units from the bottom-right corner,
  // so on any screen the buttons keep their spacing at the canvas's scale.
  void buildSkillBar(GameObject& canvas, GameObject& grid, GameObject& small, GameObject& strike) {
    GameObject& bar = kit::node("skillBar", canvas, {-240, 70}, {380, 90}, {1, 0});
    SkillHint& hint = skillHint(bar);
    world.skills.resize(SkillId::kCount);
    for (const SkillDef& d : content.skills) {
      if (d.id < 0 || d.id >= SkillId::kCount) continue;
      GameObject& b = skillButton(bar, d.id);
      auto& s = b.addComponent<Skill>();
      copyInto(d, s);
      s.smallSkillTemplate = &small;
      s.boomTemplate = &strike;
      s.skillGrid = &grid;
      s.hint = &hint;
      world.skills[d.id] = &s;
      // Its name under it: the garden's harvests name skills the same way.
      GameObject& nameObj = kit::node("name", b, {0, -52}, {88, 22});
      auto& nameBack = nameObj.addComponent<Image>("button");
      nameBack.color = glm::vec4(0.06f, 0.08f, 0.12f, 0.8f);
      nameBack.raycastTarget = false;
      Text& nameText = kit::label("text", nameObj, {0, 0}, {84, 20}, 14, kit::kTitle);
      nameText.bold = true;
      nameText.wrap = false;
      nameText.shrinkToFit = true;
      nameText.gameObject().addComponent<LangText>().key = fmt::format("skill_name{}", d.id);
    }
  }

  // Above the bar, right-aligned with it so that it stays on the screen.
  static SkillHint& skillHint(GameObject& bar) {
    GameObject& bubble = kit::node("bubble", bar, {-30, 100}, {440, 48});
    auto& back = bubble.addComponent<Image>("button");
    back.color = glm::vec4(0.06f, 0.08f, 0.12f, 0.92f);
    back.raycastTarget = false;
    Text& t = kit::label("text", bubble, {0, 0}, {420, 40}, 20, kit::kTitle);
    t.wrap = false;
    t.shrinkToFit = true;
    return bar.addComponent<SkillHint>();
  }

  GameObject& skillButton(GameObject& bar, int id) {
    GameObject& b = kit::node(fmt::format("skill_{}", id).c_str(), bar,
                              {-135 + 90.0f * static_cast<float>(id), 0}, {80, 80});
    // The icon, its frame, the cool-down mask and the stock count, as Skill binds them.
    kit::node("icon", b, {0, 0}, {60, 60}).addComponent<Image>(fmt::format("skill_{}", id));
    kit::node("frame", b, {0, 0}, {80, 80}).addComponent<Image>("ring");
    GameObject& maskObj = kit::node("mask", b, {0, 0}, {80, 80});
    auto& mask = maskObj.addComponent<Image>("circle");
    mask.color = glm::vec4(0.04f, 0.06f, 0.1f, 0.72f);
    mask.fillMethod = FillMethod::Radial360;
    mask.raycastTarget = false;
    // The count sits on a dark badge in the lower right, drawn after the mask.
    const glm::vec2 badgeAt{26, -26};
    GameObject& badge = kit::node("badge", maskObj, badgeAt, {34, 34});
    auto& badgeImg = badge.addComponent<Image>("circle");
    badgeImg.color = glm::vec4(0.106f, 0.133f, 0.188f, 0.95f);
    badgeImg.raycastTarget = false;
    outlineOf(badge, {34, 34}, 20, 1.5f);
    // The same dark edge for the cool-down's seconds in the middle.
    outlineOf(kit::node("secondsOutline", maskObj, {0, 0}, {80, 80}), {80, 80}, 26, 2);
    digits(kit::node("count", b, badgeAt, {34, 34}), 20);
    // Over everything: the seconds left while locked, and a catcher that takes a press on a
    // locked button (the button itself ignores it) so the skill can shake.
    GameObject& lock = kit::node("locked", b, {0, 0}, {80, 80});
    digits(lock, 26).raycastTarget = true;
    lock.addComponent<Button>().colors.pressed = glm::vec4(1);
    // Locked shows through the mask and the seconds; the count underneath stays readable.
    b.addComponent<Button>().colors.disabled = glm::vec4(0.82f, 0.82f, 0.82f, 1);
    return b;
  }

  // Four dark copies of the digits around where they stand, one edge apart.
  static void outlineOf(GameObject& holder, glm::vec2 size, float fontSize, float edge) {
    for (glm::vec2 o :
         {glm::vec2(-edge, 0), glm::vec2(edge, 0), glm::vec2(0, -edge), glm::vec2(0, edge)}) {
      auto& t = kit::node("outline", holder, o, size).addComponent<Text>();
      t.fontSize = fontSize;
      t.bold = true;
      t.wrap = false;
      t.color = glm::vec4(0, 0, 0, 1);
    }
  }
};

}  // namespace

Level* GameWorld::level(int id) const {
  FightController* f = fight.get();
  if (!f) return nullptr;
  if (id == kEndlessLevelId) return f->wuJinLevel.get();
  for (auto& l : f->levelList)
    if (l && l->id == id) return l.get();
  return nullptr;
}

void GameWorld::placeRigAt(const Level& lv) const {
  if (!wq || !lv.cameraPos) return;
  wq->transform().setPosition(lv.cameraPos->transform().position());
  wq->transform().setRotation(lv.cameraPos->transform().rotation());
}

bool GameWorld::startFight(Level& lv, int difficulty) const {
  if (!fight || !wq) return false;
  placeRigAt(lv);
  if (!fight->StartFight(lv, difficulty)) return false;
  wq->StartFire();
  return true;
}

bool GameWorld::startEndless(int startLevel) const {
  if (!fight || !wq) return false;
  // No placeRigAt: StartWuJin flies the rig to the endless anchor on the panel's curve, and a
  // rig already there would make the bot's first second of the run a different one.
  if (!fight->StartWuJin(startLevel)) return false;
  wq->StartFire();
  return true;
}

void installGameSystems(Engine& engine) {
  if (!engine.system<PhysicsWorld>()) PhysicsWorld::install(engine);
  if (!engine.system<EventSystem>()) engine.addSystem<EventSystem>(&engine);
}

void buildAudio(Engine& engine) {
  GameObject& root = engine.createObject("MyAudioController");
  root.setActive(false);  // wake once its sources and clips are in place
  auto& music = engine.createObject("MusicPlayer", &root).addComponent<AudioSource>();
  auto& sound = engine.createObject("SoundPlayer", &root).addComponent<AudioSource>();
  AudioClipLibrary& clips = AudioClipLibrary::global();
  music.clip = clips.get("music");
  auto& a = root.addComponent<MyAudioController>();
  a.MusicPlayer = &music;
  a.SoundPlayer = &sound;
  a.winClip = clips.get("win");
  a.failClip = clips.get("fail");
  a.buttonClip = clips.get("button");
  a.levelUpClip = clips.get("levelUp");
  a.levelUp2Clip = clips.get("levelUp2");
  a.errorTipClip = clips.get("errorTip");
  a.giftClip = clips.get("gift");
  a.reloadClip = clips.get("reload");
  for (int i = 0; i < 3; ++i) a.dieClips[i] = clips.get(fmt::format("die{}", i));
  a.cityMusic = music.clip;
  a.fightMusic = clips.get("music_fight");
  root.addComponent<SceneMusic>();
  root.setActive(true);
}

GameWorld buildGameWorld(Engine& engine, const Content& content) {
  installGameSystems(engine);
  Builder b{engine, content, {}, {}, {}};
  b.buildScenery();
  b.buildMonsterTemplates();
  b.buildLevels();
  b.buildUi();
  b.buildRig();
  buildAudio(engine);
  buildCityPanels(engine, b.world);
  buildProgressionPanels(engine, b.world);
  buildGardenPanels(engine, b.world, content);
  buildBattlePanels(engine, b.world);
  buildGuidePanels(engine);
  if (FightController* f = b.world.fight.get()) {
    auto& fb = f->gameObject().addComponent<FightFeedback>();
    // Kill money flies to the header's wallet.
    if (MainUI* ui = GameData::Instance().MainUi.get(); ui && ui->moneyText)
      fb.wallet = &ui->moneyText->gameObject();
    f->feedback = &fb;
  }
  SaveBanner::addTo(*b.world.canvas);  // last: over every panel
  return b.world;
}

}  // namespace qb::game
