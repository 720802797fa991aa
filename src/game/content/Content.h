#pragma once
// The game's content as read from assets/content/*.json: weapons, monster kinds, projectile
// kinds, levels with their paths and waves, the skills and the garden's plant kinds. Read-only once
// loaded.
//
// Each record names its fields once, in fields(): the JSON key, how it is read, and, where the
// component built from the record carries the same value, how it goes there. The visitor is
// called as v(key, member[, rule][, into]); `into(component, value)` is a generic lambda, so
// this header needs none of the components it feeds (copyInto in GameWorld.cpp calls them).
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/state/BattleTypes.h"
#include "game/state/MaskedInt.h"
#include "game/state/SkillWrapper.h"

namespace qb::game {

// How a field is checked as it is read. Numbers lie in [min, max] (above min when minOpen) and
// are finite; an int field takes whole numbers only. `items` bounds the length of a list or a
// string; a list of numbers checks each number against the range. A required field's absence
// is an error; any other missing field keeps its default.
struct FieldRule {
  bool required = false;
  double min = -1e9, max = 1e9;
  bool minOpen = false;
  int minItems = 0, maxItems = 100000;

  constexpr FieldRule need() const {
    FieldRule r = *this;
    r.required = true;
    return r;
  }
  constexpr FieldRule items(int lo, int hi) const {
    FieldRule r = *this;
    r.minItems = lo;
    r.maxItems = hi;
    return r;
  }
};
constexpr FieldRule range(double lo, double hi) { return {false, lo, hi, false}; }
constexpr FieldRule above(double lo, double hi) { return {false, lo, hi, true}; }
inline constexpr FieldRule kAny{};
inline constexpr FieldRule kRequired = kAny.need();
inline constexpr FieldRule kId = range(1, 10000).need();
inline constexpr FieldRule kCount = range(1, 10000);
inline constexpr FieldRule kSeconds = above(0, 3600);
inline constexpr FieldRule kSize = above(0, 100);
inline constexpr FieldRule kSpeed = above(0, 10000);
inline constexpr FieldRule kPrice = range(0, 1e9);
inline constexpr FieldRule kAttack = range(1, 1e8);
inline constexpr FieldRule kName = kAny.items(0, 256);

// How far the sea and the world's walls reach beyond the island's coast.
inline constexpr float kSeaBeyondIsland = 60;

struct EffectDef {
  float duration = 0.2f;
  float lifetime = 0.3f;
  int burst = 10;
  float rate = 0;
  float size = 0.5f;

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("duration", s.duration, kSeconds);
    v("lifetime", s.lifetime, kSeconds);
    v("burst", s.burst, range(0, 10000));
    v("rate", s.rate, range(0, 10000));
    v("size", s.size, kSize);
  }
};

struct WeaponDef {
  int id = 0;
  std::string name, memo, png, audio;
  WqType1 slot = WqType1::主;
  WqType2 kind = WqType2::枪;
  WxType wx = WxType::Metal;
  int money = 0, diamond = 0, ad = 10, danJia = 30, maxLevel = 10;
  float as = 0.5f, reload = 2, adRate = 0.1f, asRate = 0.02f;
  std::string projectile = "gun";
  bool gatling = false, twoMuzzles = false, gift = false;

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("id", s.id, kId, [](auto& w, int x) { w.id = x; });
    v("name", s.name, kName, [](auto& w, const std::string& x) { w.name_ = x; });
    v("memo", s.memo, kName, [](auto& w, const std::string& x) { w.memo = x; });
    v("png", s.png, kName, [](auto& w, const std::string& x) { w.png = x; });
    v("audio", s.audio, kName, [](auto& w, const std::string& x) { w.audioClip = x; });
    v("slot", s.slot, [](auto& w, WqType1 x) { w.wqType1 = x; });
    v("kind", s.kind, [](auto& w, WqType2 x) { w.wqType2 = x; });
    v("wx", s.wx, [](auto& w, WxType x) { w.wx = x; });
    v("money", s.money, kPrice, [](auto& w, int x) { w.Money = MaskedInt(x, 0); });
    v("diamond", s.diamond, kPrice, [](auto& w, int x) { w.Diamond = MaskedInt(x, 0); });
    v("ad", s.ad, kAttack, [](auto& w, int x) { w.Ad = MaskedInt(x, 0); });
    v("as", s.as, kSeconds, [](auto& w, float x) { w.As = x; });
    v("reload", s.reload, kSeconds, [](auto& w, float x) { w.hd_换单时间 = x; });
    v("danJia", s.danJia, kCount, [](auto& w, int x) { w.DanJia = MaskedInt(x, 0); });
    v("maxLevel", s.maxLevel, range(1, 1000), [](auto& w, int x) { w.maxLevel = x; });
    v("adRate", s.adRate, range(0, 100), [](auto& w, float x) { w.adRate = x; });
    // Growth per level divides the interval, so any rate keeps it above zero.
    v("asRate", s.asRate, range(0, 100), [](auto& w, float x) { w.asRate = x; });
    v("projectile", s.projectile, kName);
    v("gatling", s.gatling);
    v("twoMuzzles", s.twoMuzzles);
    v("gift", s.gift);
  }
};

struct MonsterDef {
  int id = 0;
  std::string name, memo, png, body = "biped";
  WxType wx = WxType::Metal;
  int hp = 10, ad = 1, money = 10;
  float speed = 2, size = 1;
  bool boss = false;

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("id", s.id, kId, [](auto& m, int x) { m.id = x; });
    v("name", s.name, kName, [](auto& m, const std::string& x) { m.name_ = x; });
    v("memo", s.memo, kName, [](auto& m, const std::string& x) { m.memo = x; });
    v("png", s.png, kName, [](auto& m, const std::string& x) { m.png = x; });
    v("body", s.body, kName);
    v("wx", s.wx, [](auto& m, WxType x) { m.wx = x; });
    v("hp", s.hp, kAttack, [](auto& m, int x) { m.Hp = MaskedInt(x, 0); });
    v("ad", s.ad, range(0, 1e8), [](auto& m, int x) { m.Ad = MaskedInt(x, 0); });
    // What one kill adds to the fight's kill money (the results pay a tenth of the sum).
    v("money", s.money, range(0, 1e6), [](auto& m, int x) { m.killMoney = x; });
    v("speed", s.speed, above(0, 1000), [](auto& m, float x) { m.moveSpeed = x; });
    v("size", s.size, kSize, [](auto& m, float x) { m.sizeRaete = static_cast<int>(x * 100); });
    v("boss", s.boss, [](auto& m, bool x) { m.isBoss = x; });
  }
};

struct ProjectileDef {
  std::string name;
  float speed = 60, accuracy = 100, radius = 1;
  EffectDef muzzle, hit, trail;

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("name", s.name, kName.need().items(1, 256));
    v("speed", s.speed, kSpeed, [](auto& p, float x) { p.speed = x; });
    v("accuracy", s.accuracy, range(0, 100), [](auto& p, float x) { p.accuracy = x; });
    v("radius", s.radius, kSize);
    v("muzzle", s.muzzle);
    v("hit", s.hit);
    v("trail", s.trail);
  }
};

struct WaveDef {
  int monster = 1;
  int count = 0;
  float interval = 1;
  float hpScale = 1;  // this wave's weight on its kind's hit points, times the level's

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("monster", s.monster, kId);
    v("count", s.count, kCount.need(), [](auto& w, int x) { w.count = x; });
    v("interval", s.interval, kSeconds, [](auto& w, float x) { w.interval = x; });
    v("hpScale", s.hpScale, range(0.01, 1e8), [](auto& w, float x) { w.hpScale = x; });
  }
};

// A landmark of a level's stretch: one prop at a place of its own (level space, on the ground).
struct LandmarkDef {
  std::string prop;  // a prop name of the models (Dressing's table)
  glm::vec3 at{0};
  float scale = 1;
  int variant = 0;

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("prop", s.prop, kName.need().items(1, 64));
    v("at", s.at, range(-1e4, 1e4).need());
    v("scale", s.scale, kSize);
    v("variant", s.variant, range(0, 1000));
  }
};

// A glowing stream on the ground, from `from` to `to` (level space).
struct StreamDef {
  glm::vec3 from{0}, to{0};
  float width = 1;

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("from", s.from, range(-1e4, 1e4).need());
    v("to", s.to, range(-1e4, 1e4).need());
    v("width", s.width, kSize);
  }
};

// How a level's stretch of coast looks: soil and path colours ("#RRGGBB"), the props along
// the path and scattered over the rest (prop names, used in turn), how dense the scatter is
// (props per 100 square units, times ten), then its streams and landmarks. A level without
// one is a meadow.
struct LevelLook {
  std::string ground = "#62A850", path = "#DDB47E";
  std::vector<std::string> near = {"pine", "roundTree", "rock"};
  std::vector<std::string> far = {"pine", "roundTree"};
  int density = 4;
  std::vector<StreamDef> streams;
  std::vector<LandmarkDef> landmarks;

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("ground", s.ground, kName);  // colours are checked by Content::load
    v("path", s.path, kName);
    v("near", s.near, kName.items(1, 64));
    v("far", s.far, kName.items(1, 64));
    v("density", s.density, range(1, 1000));
    v("streams", s.streams, kAny.items(0, 64));
    v("landmarks", s.landmarks, kAny.items(0, 64));
  }
};
// "#RRGGBB" as 0xRRGGBB; none for anything else.
std::optional<uint32_t> parseColor(const std::string& text);

struct LevelDef {
  int id = 0;
  std::string name, memo;
  float angle = 0;  // where on the island's coast, degrees
  std::vector<glm::vec3> path;
  std::vector<float> radii;
  std::vector<WaveDef> waves;
  // Every monster of the level has its kind's hit points times this: the kinds stay shared
  // while each level sets its own weight.
  float hpScale = 1;
  // And its kill money times this, so a level's pay can follow its weight.
  float moneyScale = 1;
  LevelLook look;

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("id", s.id, range(0, 10000).need(), [](auto& l, int x) { l.id = x; });  // 0: endless
    v("name", s.name, kName, [](auto& l, const std::string& x) { l.name_ = x; });
    v("memo", s.memo, kName, [](auto& l, const std::string& x) { l.memo = x; });
    v("angle", s.angle, range(-360, 360));
    // Waypoints are checked against the island once its radius is known (Content::load).
    v("path", s.path, range(-1e4, 1e4).need().items(2, 1000));
    v("radii", s.radii, range(0, 10).need().items(2, 1000));
    v("waves", s.waves, kRequired.items(1, 1000));
    v("hpScale", s.hpScale, range(0.01, 1e6));
    v("moneyScale", s.moneyScale, range(0, 1e6));
    v("look", s.look);
  }
};

struct SkillDef {
  int id = 0;
  int duration = 10;
  float bit = 0.1f;

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("id", s.id, range(0, SkillId::kCount - 1).need(), [](auto& k, int x) { k.id = x; });
    v("duration", s.duration, range(1, 3600), [](auto& k, int x) { k.duration = x; });
    v("bit", s.bit, above(0, 1), [](auto& k, float x) { k.bit = x; });
  }
};

struct StrikeDef {
  float speed = 20, radius = 0.8f;
  int ad = 100;
  EffectDef trail;

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("speed", s.speed, kSpeed, [](auto& k, float x) { k.speed = x; });
    v("ad", s.ad, kAttack, [](auto& k, int x) { k.ad = x; });
    v("radius", s.radius, kSize);
    v("trail", s.trail);
  }
};

// One plant kind of the garden (id 0..7, the shop's order). A kind is planted for money or,
// when its money price is 0, for diamonds; unlocked once for lockMoney, or only by an event
// gift when lockMoney is 0. needTime is the growth time in seconds; png the shop's picture.
struct PlantDef {
  int id = 0;
  std::string png;
  int money = 0, lockMoney = 0, diamond = 0, needTime = 60;

  static constexpr int kKinds = 8;

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("id", s.id, range(0, kKinds - 1).need());
    v("png", s.png, kName);
    v("money", s.money, kPrice);
    v("lockMoney", s.lockMoney, kPrice);
    v("diamond", s.diamond, kPrice);
    // Up to a week: a longer wait is a slip, and a week still fits the stored seconds.
    v("needTime", s.needTime, range(0, 7 * 24 * 3600).need());
  }
};

namespace detail {
template <class Component>
struct CopyFields {
  Component& c;
  template <class T, class... A>
  void operator()(const char*, const T& x, const A&... a) {
    (give(x, a), ...);
  }
  template <class T>
  void give(const T&, FieldRule) {}
  template <class T, class F>
  void give(const T& x, const F& into) {
    into(c, x);
  }
};
}  // namespace detail

// Gives a component the values its record carries for it (the `into` of each field).
template <class Def, class Component>
void copyInto(const Def& d, Component& c) {
  detail::CopyFields<Component> copy{c};
  Def::fields(d, copy);
}

struct Content {
  std::vector<WeaponDef> weapons;
  std::vector<MonsterDef> monsters;
  std::vector<ProjectileDef> projectiles;
  std::vector<LevelDef> levels;  // normal levels by id, then the endless level (id 0)
  std::vector<SkillDef> skills;
  std::vector<PlantDef> plants;  // by kind id, all eight
  StrikeDef strike;
  float islandRadius = 95;

  const MonsterDef* monster(int id) const;
  const ProjectileDef* projectile(const std::string& name) const;
  const PlantDef* plant(int id) const;

  // Reads every file of a content folder. Content that is missing, of the wrong type or out
  // of range refuses the whole load: none, and `error` is one line naming the file, the
  // record and the field with the reason. Unknown fields are ignored.
  static std::optional<Content> load(const std::string& dir, std::string& error);
  // The content folder: content/ in the assets folder (engine::Resources::root()).
  static std::string defaultDir();
};

}  // namespace qb::game
