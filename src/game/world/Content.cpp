#include "game/world/Content.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/core/Log.h"

namespace qb::game {
using engine::Log;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

json readFile(const std::string& dir, const char* name) {
  fs::path p = fs::path(dir) / name;
  std::ifstream in(p);
  if (!in) {
    Log::error("content file missing: " + p.string());
    return json::object();
  }
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::error("content file is not valid JSON: " + p.string());
    return json::object();
  }
  return j;
}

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

glm::vec3 vecOf(const json& j) {
  if (!j.is_array() || j.size() < 3) return glm::vec3(0);
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// Anything that visits fields accepts any field; used to tell records from plain values.
struct AnyField {
  template <class T, class... A>
  void operator()(const char*, T&, const A&...) {}
};
template <class T>
concept Record = requires(T& t, AnyField& v) {
  T::fields(t, v);
};

template <class T>
void readValue(const json& j, T& out);
template <class T>
void readValue(const json& j, std::vector<T>& out);

// Reads a record's fields from a JSON object: a missing field keeps its default, a missing
// required one throws (the entry is skipped), as does a value of the wrong type.
struct Reader {
  const json& obj;
  template <class T, class... A>
  void operator()(const char* key, T& m, const A&... a) {
    if ((required(a) || ...))
      readValue(obj.at(key), m);
    else if (auto it = obj.find(key); it != obj.end())
      readValue(*it, m);
  }
  static bool required(const FieldRule& r) { return r.required; }
  template <class F>
  static bool required(const F&) {
    return false;
  }
};

template <class T>
void readValue(const json& j, T& out) {
  if constexpr (Record<T>) {
    Reader r{j};
    T::fields(out, r);
  } else if constexpr (std::is_same_v<T, WxType>) {
    out = wxOf(j.get<std::string>());
  } else if constexpr (std::is_same_v<T, WqType1>) {
    out = slotOf(j.get<std::string>());
  } else if constexpr (std::is_same_v<T, WqType2>) {
    out = kindOf(j.get<std::string>());
  } else if constexpr (std::is_same_v<T, glm::vec3>) {
    out = vecOf(j);
  } else {
    out = j.get<T>();
  }
}

template <class T>
void readValue(const json& j, std::vector<T>& out) {
  out.clear();
  for (const json& e : j) {
    T v{};
    readValue(e, v);
    out.push_back(v);
  }
}

template <class T>
T readRecord(const json& e) {
  T d;
  readValue(e, d);
  return d;
}

template <class F>
void each(const json& root, const char* key, F f) {
  auto it = root.find(key);
  if (it == root.end() || !it->is_array()) return;
  for (const json& e : *it) {
    if (!e.is_object()) continue;
    try {
      f(e);
    } catch (const json::exception& ex) {
      Log::error(std::string("content entry skipped in ") + key + ": " + ex.what());
    }
  }
}

}  // namespace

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
  each(w, "weapons", [&](const json& e) { c.weapons.push_back(readRecord<WeaponDef>(e)); });
  std::sort(c.weapons.begin(), c.weapons.end(), [](auto& a, auto& b) { return a.id < b.id; });

  json m = readFile(dir, "monsters.json");
  each(m, "monsters", [&](const json& e) { c.monsters.push_back(readRecord<MonsterDef>(e)); });

  json p = readFile(dir, "projectiles.json");
  each(p, "projectiles",
       [&](const json& e) { c.projectiles.push_back(readRecord<ProjectileDef>(e)); });

  json l = readFile(dir, "levels.json");
  c.islandRadius = l.value("islandRadius", c.islandRadius);
  each(l, "levels", [&](const json& e) {
    LevelDef d = readRecord<LevelDef>(e);
    if (d.radii.size() < d.path.size()) {
      Log::errorf("level {}: fewer radii than waypoints; padded with 0", d.id);
      d.radii.resize(d.path.size(), 0.0f);
    }
    if (d.waves.empty()) {
      Log::errorf("level {} has no waves and is left out", d.id);
      return;
    }
    c.levels.push_back(d);
  });
  // Normal levels in id order, then the endless level.
  std::sort(c.levels.begin(), c.levels.end(), [](auto& a, auto& b) {
    int ka = a.id == 0 ? 1 << 30 : a.id, kb = b.id == 0 ? 1 << 30 : b.id;
    return ka < kb;
  });

  json s = readFile(dir, "skills.json");
  each(s, "skills", [&](const json& e) { c.skills.push_back(readRecord<SkillDef>(e)); });
  if (auto it = s.find("strike"); it != s.end() && it->is_object()) readValue(*it, c.strike);
  return c;
}

std::string Content::defaultDir() {
  if (const char* env = std::getenv("QB_ASSETS_DIR")) return (fs::path(env) / "content").string();
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path d = exe.parent_path() / "assets" / "content";
    if (fs::exists(d / "levels.json", ec)) return d.string();
  }
  if (fs::exists("assets/content/levels.json", ec)) return "assets/content";
#ifdef QB_SOURCE_DIR
  return std::string(QB_SOURCE_DIR) + "/assets/content";
#else
  if (const char* src = std::getenv("QB_SOURCE_DIR"))
    return (fs::path(src) / "assets" / "content").string();
  return "assets/content";
#endif
}

}  // namespace qb::game
