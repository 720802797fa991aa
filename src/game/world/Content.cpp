/*
 * Reads the fight's JSON files into the vectors of a Content and finds the folder they lie in.
 * load takes the files one after another: readFile yields a JSON object whatever happens, each()
 * hands the array's objects to a callback, and the callback fills a record and appends it as its
 * last step. A fault in one entry therefore costs that entry alone. Weapons and levels are sorted
 * after reading; the other lists keep the order of their file.
 */
#include "game/world/Content.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace qb::game {
using engine::Log;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A missing file, malformed text and a root that is not an object all end as an empty object, so
// load can go on calling find and value on the result and simply gets no records.
json readFile(const std::string& dir, const char* name) {
  fs::path p = fs::path(dir) / name;
  std::ifstream in(p);
  if (!in) {
    Log::error("content file missing: " + p.string());
    return json::object();
  }
  // The false turns parse exceptions off; broken text comes back as a discarded value, which the
  // next check catches.
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::error("content file is not valid JSON: " + p.string());
    return json::object();
  }
  return j;
}

// An unknown word is not an error: it reads as metal, and kindOf and slotOf likewise fall back to
// their last return.
WxType wxOf(const std::string& s) {
  if (s == "wood") return WxType::Wood;
  if (s == "water") return WxType::Water;
  if (s == "fire") return WxType::Fire;
  if (s == "earth") return WxType::Earth;
  return WxType::Metal;
}

WqType2 kindOf(const std::string& s) {
  if (s == "cannon") return WqType2::炮;
  if (s == "element") return WqType2::元素;
  if (s == "disrupt") return WqType2::扰乱;
  return WqType2::枪;
}

WqType1 slotOf(const std::string& s) {
  if (s == "secondary") return WqType1::副;
  if (s == "missile") return WqType1::导;
  return WqType1::主;
}

// A key absent from the entry arrives here as a null json and gives the EffectDef presets; a
// partial object overrides just the fields it names.
EffectDef effectOf(const json& j) {
  EffectDef e;
  if (!j.is_object()) return e;
  e.duration = j.value("duration", e.duration);
  e.lifetime = j.value("lifetime", e.lifetime);
  e.burst = j.value("burst", e.burst);
  e.rate = j.value("rate", e.rate);
  e.size = j.value("size", e.size);
  return e;
}

// Elements past the third are ignored and a short array gives the origin. An element that is not a
// number throws, which makes each() skip the whole level.
glm::vec3 vecOf(const json& j) {
  if (!j.is_array() || j.size() < 3) return glm::vec3(0);
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

template <class F>
void each(const json& root, const char* key, F f) {
  auto it = root.find(key);
  if (it == root.end() || !it->is_array()) return;
  for (const json& e : *it) {
    if (!e.is_object()) continue;
    // The try sits inside the loop so that a missing required key or a value of the wrong kind
    // drops this entry and the next ones are still read.
    try {
      f(e);
    } catch (const json::exception& ex) {
      Log::error(std::string("content entry skipped in ") + key + ": " + ex.what());
    }
  }
}

}  // namespace

// The pointer leads into the vector, so it holds only while that vector is neither changed nor
// destroyed. An unknown id gives null; with duplicate ids the first in file order wins.
const MonsterDef* Content::monster(int id) const {
  for (auto& m : monsters)
    if (m.id == id) return &m;
  return nullptr;
}

const ProjectileDef* Content::projectile(const std::string& name) const {
  for (auto& p : projectiles)
    if (p.name == name) return &p;
  return nullptr;
}

Content Content::load(const std::string& dir) {
  Content c;
  json w = readFile(dir, "weapons.json");
  each(w, "weapons", [&](const json& e) {
    WeaponDef d;
    // at() throws without the key, which refuses the record, while value() below falls back when
    // the key is absent but still throws on a value of the wrong kind.
    d.id = e.at("id").get<int>();
    d.name = e.value("name", "");
    d.memo = e.value("memo", "");
    d.png = e.value("png", "");
    d.audio = e.value("audio", "");
    d.slot = slotOf(e.value("slot", "main"));
    d.kind = kindOf(e.value("kind", "gun"));
    d.wx = wxOf(e.value("wx", "metal"));
    d.money = e.value("money", 0);
    d.diamond = e.value("diamond", 0);
    d.ad = e.value("ad", d.ad);
    d.as = e.value("as", d.as);
    // Passing the field as its own fallback keeps the preset of WeaponDef: without the key, reload
    // stays 2.
    d.reload = e.value("reload", d.reload);
    d.danJia = e.value("danJia", d.danJia);
    d.maxLevel = e.value("maxLevel", d.maxLevel);
    d.adRate = e.value("adRate", d.adRate);
    d.asRate = e.value("asRate", d.asRate);
    d.projectile = e.value("projectile", "gun");
    d.gatling = e.value("gatling", false);
    d.twoMuzzles = e.value("twoMuzzles", false);
    d.gift = e.value("gift", false);
    c.weapons.push_back(d);
  });
  std::sort(c.weapons.begin(), c.weapons.end(), [](auto& a, auto& b) { return a.id < b.id; });

  json m = readFile(dir, "monsters.json");
  each(m, "monsters", [&](const json& e) {
    MonsterDef d;
    d.id = e.at("id").get<int>();
    d.name = e.value("name", "");
    d.memo = e.value("memo", "");
    d.png = e.value("png", "");
    d.body = e.value("body", "biped");
    d.wx = wxOf(e.value("wx", "metal"));
    d.hp = e.value("hp", d.hp);
    d.ad = e.value("ad", d.ad);
    d.speed = e.value("speed", d.speed);
    d.size = e.value("size", d.size);
    d.boss = e.value("boss", false);
    c.monsters.push_back(d);
  });

  json p = readFile(dir, "projectiles.json");
  each(p, "projectiles", [&](const json& e) {
    ProjectileDef d;
    d.name = e.at("name").get<std::string>();
    d.speed = e.value("speed", d.speed);
    d.accuracy = e.value("accuracy", d.accuracy);
    d.radius = e.value("radius", d.radius);
    d.muzzle = effectOf(e.value("muzzle", json()));
    d.hit = effectOf(e.value("hit", json()));
    d.trail = effectOf(e.value("trail", json()));
    c.projectiles.push_back(d);
  });

  json l = readFile(dir, "levels.json");
  c.islandRadius = l.value("islandRadius", c.islandRadius);
  each(l, "levels", [&](const json& e) {
    LevelDef d;
    d.id = e.at("id").get<int>();
    d.name = e.value("name", "");
    d.memo = e.value("memo", "");
    d.angle = e.value("angle", 0.0f);
    // path, radii and waves are all required, as are a wave's monster and count; a single bad wave
    // therefore drops its whole level.
    for (auto& v : e.at("path")) d.path.push_back(vecOf(v));
    for (auto& r : e.at("radii")) d.radii.push_back(r.get<float>());
    for (auto& wv : e.at("waves"))
      d.waves.push_back(
          {wv.at("monster").get<int>(), wv.at("count").get<int>(), wv.value("interval", 1.0f)});
    // Gives every waypoint a radius at its own index: 5 waypoints with 3 radii get two zeros
    // appended. Surplus radii are left as they are.
    if (d.radii.size() < d.path.size()) {
      Log::errorf("level {}: fewer radii than waypoints; padded with 0", d.id);
      d.radii.resize(d.path.size(), 0.0f);
    }
    if (d.waves.empty()) {
      Log::errorf("level {} has no waves and is left out", d.id);
      // Leaves only this callback, before the push_back, so reading goes on with the next level.
      return;
    }
    c.levels.push_back(d);
  });
  // Normal levels in id order, then the endless level.
  std::sort(c.levels.begin(), c.levels.end(), [](auto& a, auto& b) {
    // The endless level's id 0 would sort first, so it is compared as 1 << 30 (1073741824)
    // instead: ids 0, 2, 1 end up as 1, 2, 0.
    int ka = a.id == kEndlessLevelId ? 1 << 30 : a.id;
    int kb = b.id == kEndlessLevelId ? 1 << 30 : b.id;
    return ka < kb;
  });

  json s = readFile(dir, "skills.json");
  each(s, "skills", [&](const json& e) {
    SkillDef d;
    d.id = e.at("id").get<int>();
    d.duration = e.value("duration", d.duration);
    d.bit = e.value("bit", d.bit);
    c.skills.push_back(d);
  });
  // The strike is a single object beside the skills array, so it is read without each(). When it
  // is absent, the StrikeDef presets stay.
  if (auto it = s.find("strike"); it != s.end() && it->is_object()) {
    c.strike.speed = it->value("speed", c.strike.speed);
    c.strike.ad = it->value("ad", c.strike.ad);
    c.strike.radius = it->value("radius", c.strike.radius);
    c.strike.trail = effectOf(it->value("trail", json()));
  }
  return c;
}

std::string Content::defaultDir() {
  // The variable wins without a check that the folder exists; a wrong path shows up only as
  // missing files in load.
  if (const char* env = std::getenv("QB_ASSETS_DIR")) return (fs::path(env) / "content").string();
  std::error_code ec;
  // /proc/self/exe is Linux's link to the running program. With an error code the call does not
  // throw, and where the link cannot be read the search moves on to the working directory.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path d = exe.parent_path() / "assets" / "content";
    // levels.json serves as the marker of a content folder; a directory without it is passed over.
    if (fs::exists(d / "levels.json", ec)) return d.string();
  }
  if (fs::exists("assets/content/levels.json", ec)) return "assets/content";
#ifdef QB_SOURCE_DIR
  // A source path fixed at build time takes precedence; without that macro the environment
  // variable of the same name is asked at run time, and the last resort is the relative path.
  return std::string(QB_SOURCE_DIR) + "/assets/content";
#else
  if (const char* src = std::getenv("QB_SOURCE_DIR"))
    return (fs::path(src) / "assets" / "content").string();
  return "assets/content";
#endif
}

}  // namespace qb::game
