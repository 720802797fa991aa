#pragma once
// The fight's content as read from assets/content/*.json: weapons, monster kinds, projectile
// kinds, levels with their paths and waves, and the skills. Read-only once loaded.
//
// Each record names its fields once, in fields(): the JSON key, how it is read, and, where the
// component built from the record carries the same value, how it goes there. The visitor is
// called as v(key, member[, rule][, into]); `into(component, value)` is a generic lambda, so
// this header needs none of the components it feeds (copyInto in GameWorld.cpp calls them).
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "game/battle/BattleTypes.h"
#include "game/state/MaskedInt.h"

namespace qb::game {

// How a field is read: a required field's record is refused without it.
struct FieldRule {
  bool required = false;
};
inline constexpr FieldRule kRequired{true};

struct EffectDef {
  float duration = 0.2f;
  float lifetime = 0.3f;
  int burst = 10;
  float rate = 0;
  float size = 0.5f;

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("duration", s.duration);
    v("lifetime", s.lifetime);
    v("burst", s.burst);
    v("rate", s.rate);
    v("size", s.size);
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
    v("id", s.id, kRequired, [](auto& w, int x) { w.id = x; });
    v("name", s.name, [](auto& w, const std::string& x) { w.name_ = x; });
    v("memo", s.memo, [](auto& w, const std::string& x) { w.memo = x; });
    v("png", s.png, [](auto& w, const std::string& x) { w.png = x; });
    v("audio", s.audio, [](auto& w, const std::string& x) { w.audioClip = x; });
    v("slot", s.slot, [](auto& w, WqType1 x) { w.wqType1 = x; });
    v("kind", s.kind, [](auto& w, WqType2 x) { w.wqType2 = x; });
    v("wx", s.wx, [](auto& w, WxType x) { w.wx = x; });
    v("money", s.money, [](auto& w, int x) { w.Money = MaskedInt(x, 0); });
    v("diamond", s.diamond, [](auto& w, int x) { w.Diamond = MaskedInt(x, 0); });
    v("ad", s.ad, [](auto& w, int x) { w.Ad = MaskedInt(x, 0); });
    v("as", s.as, [](auto& w, float x) { w.As = x; });
    v("reload", s.reload, [](auto& w, float x) { w.hd_换单时间 = x; });
    v("danJia", s.danJia, [](auto& w, int x) { w.DanJia = MaskedInt(x, 0); });
    v("maxLevel", s.maxLevel, [](auto& w, int x) { w.maxLevel = x; });
    v("adRate", s.adRate, [](auto& w, float x) { w.adRate = x; });
    v("asRate", s.asRate, [](auto& w, float x) { w.asRate = x; });
    v("projectile", s.projectile);
    v("gatling", s.gatling);
    v("twoMuzzles", s.twoMuzzles);
    v("gift", s.gift);
  }
};

struct MonsterDef {
  int id = 0;
  std::string name, memo, png, body = "biped";
  WxType wx = WxType::Metal;
  int hp = 10, ad = 1;
  float speed = 2, size = 1;
  bool boss = false;

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("id", s.id, kRequired, [](auto& m, int x) { m.id = x; });
    v("name", s.name, [](auto& m, const std::string& x) { m.name_ = x; });
    v("memo", s.memo, [](auto& m, const std::string& x) { m.memo = x; });
    v("png", s.png, [](auto& m, const std::string& x) { m.png = x; });
    v("body", s.body);
    v("wx", s.wx, [](auto& m, WxType x) { m.wx = x; });
    v("hp", s.hp, [](auto& m, int x) { m.Hp = MaskedInt(x, 0); });
    v("ad", s.ad, [](auto& m, int x) { m.Ad = MaskedInt(x, 0); });
    v("speed", s.speed, [](auto& m, float x) { m.moveSpeed = x; });
    v("size", s.size, [](auto& m, float x) { m.sizeRaete = static_cast<int>(x * 100); });
    v("boss", s.boss, [](auto& m, bool x) { m.isBoss = x; });
  }
};

struct ProjectileDef {
  std::string name;
  float speed = 60, accuracy = 100, radius = 1;
  EffectDef muzzle, hit, trail;

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("name", s.name, kRequired);
    v("speed", s.speed, [](auto& p, float x) { p.speed = x; });
    v("accuracy", s.accuracy, [](auto& p, float x) { p.accuracy = x; });
    v("radius", s.radius);
    v("muzzle", s.muzzle);
    v("hit", s.hit);
    v("trail", s.trail);
  }
};

struct WaveDef {
  int monster = 1;
  int count = 0;
  float interval = 1;

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("monster", s.monster, kRequired);
    v("count", s.count, kRequired, [](auto& w, int x) { w.count = x; });
    v("interval", s.interval, [](auto& w, float x) { w.interval = x; });
  }
};

struct LevelDef {
  int id = 0;
  std::string name, memo;
  float angle = 0;  // where on the island's coast, degrees
  std::vector<glm::vec3> path;
  std::vector<float> radii;
  std::vector<WaveDef> waves;

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("id", s.id, kRequired, [](auto& l, int x) { l.id = x; });
    v("name", s.name, [](auto& l, const std::string& x) { l.name_ = x; });
    v("memo", s.memo, [](auto& l, const std::string& x) { l.memo = x; });
    v("angle", s.angle);
    v("path", s.path, kRequired);
    v("radii", s.radii, kRequired);
    v("waves", s.waves, kRequired);
  }
};

struct SkillDef {
  int id = 0;
  int duration = 10;
  float bit = 0.1f;

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("id", s.id, kRequired, [](auto& k, int x) { k.id = x; });
    v("duration", s.duration, [](auto& k, int x) { k.duration = x; });
    v("bit", s.bit, [](auto& k, float x) { k.bit = x; });
  }
};

struct StrikeDef {
  float speed = 20, radius = 0.8f;
  int ad = 100;
  EffectDef trail;

  template <class Self, class V>
  static void fields(Self& s, V& v) {
    v("speed", s.speed, [](auto& k, float x) { k.speed = x; });
    v("ad", s.ad, [](auto& k, int x) { k.ad = x; });
    v("radius", s.radius);
    v("trail", s.trail);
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
  StrikeDef strike;
  float islandRadius = 95;

  const MonsterDef* monster(int id) const;
  const ProjectileDef* projectile(const std::string& name) const;

  // Reads every file of a content folder; a missing or broken file is logged and left empty.
  static Content load(const std::string& dir);
  // The content folder: $QB_ASSETS_DIR/content, else assets/content next to the program or
  // in the working directory, else the source tree's.
  static std::string defaultDir();
};

}  // namespace qb::game
