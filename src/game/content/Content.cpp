/*
 * Reads the JSON files of a content folder into one Content, checking each value on the way, and
 * stops at the first problem with a single error line. Content::load calls readAll, which opens a
 * File per JSON file and lets it fill the lists; Reader is the visitor handed to each record's
 * fields(), and readValue picks the check by the member's type, recursing into nested records and
 * lists. A refused field travels up as a Bad, which File turns into a runtime_error carrying file
 * and record. Rules that span fields or files run in readAll after the lists they compare have
 * been read.
 */
#include "game/content/Content.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Files.h"

namespace qb::game {
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A refused field: where below its record, and why. Caught by the list that holds the record,
// which adds the record's name, and by load, which adds the file.
struct Bad {
  std::string field;
  std::string reason;
};

// Bad does not derive from std::exception, so Content::load would not catch it: call this only
// beneath File::guard, which translates it. Being noreturn lets named() end without a return
// value.
[[noreturn]] void bad(const std::string& field, std::string reason) {
  throw Bad{field, std::move(reason)};
}

// A value as it may be shown in a message: short, one line, without quotes or backslashes.
// Lists and objects are named, not written out: one nested deep enough would exhaust the stack.
std::string shown(const json& j) {
  if (j.is_structured()) return j.is_array() ? "a list" : "an object";
  std::string s = j.is_string() ? j.get<std::string>() : j.dump();
  if (s.size() > 40) s = s.substr(0, 40) + "...";
  // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be negative,
  // count as below 0x20 and turn into question marks.
  for (char& c : s)
    if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '?';
  return "'" + s + "'";
}

// Stream formatting keeps six significant digits and drops trailing zeros, so 0.5 reads "0.5" and
// a limit of 1e9 reads "1e+09".
std::string numberText(double x) {
  std::ostringstream o;
  o << x;
  return o.str();
}

// One row of a table that pairs the word used in JSON with its enum value; named() searches such a
// table and lists its words in row order when nothing matches.
template <class E>
struct Names {
  const char* name;
  E value;
};
constexpr Names<WxType> kWx[] = {{"metal", WxType::Metal},
                                 {"wood", WxType::Wood},
                                 {"water", WxType::Water},
                                 {"fire", WxType::Fire},
                                 {"earth", WxType::Earth}};
constexpr Names<WqType2> kKinds[] = {{"gun", WqType2::枪},
                                     {"cannon", WqType2::炮},
                                     {"element", WqType2::元素},
                                     {"disrupt", WqType2::扰乱}};
constexpr Names<WqType1> kSlots[] = {
    {"main", WqType1::主}, {"secondary", WqType1::副}, {"missile", WqType1::导}};

template <class E, size_t N>
E named(const json& j, const Names<E> (&names)[N], const std::string& field) {
  std::string list;
  // The match is exact, case included. The list of words grows during the search and is needed
  // only if the search fails: "Gun" as a weapon's kind gives "'Gun' is not one of gun, cannon,
  // element, disrupt".
  for (auto& n : names) {
    if (j.is_string() && j.get<std::string>() == n.name) return n.value;
    list += list.empty() ? n.name : std::string(", ") + n.name;
  }
  bad(field, fmt::format("{} is not one of {}", shown(j), list));
}

// A number in the rule's range, finite, whole for an int field; checked before it is narrowed.
template <class T>
T number(const json& j, const FieldRule& r, const std::string& field) {
  if (!j.is_number()) bad(field, fmt::format("must be a number, not {}", j.type_name()));
  // All checks run on the double, so 2.5 or 1e12 meant for an int is refused with its own value in
  // the message instead of being cut to fit first.
  const double x = j.get<double>();
  if (!std::isfinite(x)) bad(field, "must be a finite number");
  if constexpr (std::is_integral_v<T>) {
    if (x != std::floor(x))
      bad(field, fmt::format("must be a whole number, not {}", numberText(x)));
  }
  double lo = r.min, hi = r.max;
  if constexpr (std::is_integral_v<T>) {
    // The rule's range may be wider than T can hold. Narrowing it to T's limits keeps the cast at
    // the end defined, since converting an out-of-range double to an integer is undefined
    // behaviour.
    lo = std::max(lo, static_cast<double>(std::numeric_limits<T>::min()));
    hi = std::min(hi, static_cast<double>(std::numeric_limits<T>::max()));
  }
  // Both ends are allowed unless minOpen is set: with above(0, 3600) a value of 0 is refused and
  // 3600 passes, while range(0, 100) takes 0 as well.
  if (x < lo || x > hi || (r.minOpen && x == lo))
    bad(field, fmt::format("{} is outside {}{}..{}", numberText(x), r.minOpen ? "above " : "",
                           numberText(lo), numberText(hi)));
  return static_cast<T>(x);
}

// Anything that visits fields accepts any field; used to tell records from plain values.
struct AnyField {
  template <class T, class... A>
  void operator()(const char*, T&, const A&...) {}
};
template <class T>
concept Record = requires(T& t, AnyField& v) {
  // Holds for a type whose static fields() accepts a visitor, so a new record struct is recognised
  // without being registered anywhere.
  T::fields(t, v);
};

// Both overloads are declared ahead because Reader calls them, while the record branch below
// builds a Reader in turn. For a std::vector member the second is more specialised and is chosen.
template <class T>
void readValue(const json& j, T& out, const FieldRule& r, const std::string& field);
template <class T>
void readValue(const json& j, std::vector<T>& out, const FieldRule& r, const std::string& field);

// Both bounds are inclusive. For strings the caller passes size(), which counts bytes, so a
// three-byte UTF-8 character uses up three of the allowed length.
void checkItems(size_t n, const FieldRule& r, const std::string& field, const char* what) {
  if (n < static_cast<size_t>(r.minItems) || n > static_cast<size_t>(r.maxItems))
    bad(field, fmt::format("{} {} is outside {}..{}", n, what, r.minItems, r.maxItems));
}

// Reads a record's fields from a JSON object through the one checked path; `prefix` is the
// record's place below the list entry ("" for the entry itself, "waves[2]" for a wave).
struct Reader {
  const json& obj;
  std::string prefix;

  template <class T, class... A>
  void operator()(const char* key, T& m, const A&... a) {
    // A member visited without a rule gets the defaults: optional, numbers within -1e9..1e9, up to
    // 100000 items.
    FieldRule rule;
    ((pick(rule, a)), ...);
    // Prefixes build up through nesting: the Reader for "look" reads "look.streams", its second
    // entry gets the prefix "look.streams[1]", and a fault there is reported as
    // "look.streams[1].width".
    const std::string field = prefix.empty() ? key : prefix + "." + key;
    auto it = obj.find(key);
    // Only an absent key keeps the member's default. An explicit null is present, and readValue
    // refuses it as the wrong type.
    if (it == obj.end()) {
      if (rule.required) bad(field, "is missing");
      return;
    }
    readValue(*it, m, rule, field);
  }
  // For a FieldRule argument this non-template overload wins over the template below, which
  // swallows the `into` lambdas; those serve copyInto, not reading.
  static void pick(FieldRule& rule, const FieldRule& r) { rule = r; }
  template <class F>
  static void pick(FieldRule&, const F&) {}
};

template <class T>
void readValue(const json& j, T& out, const FieldRule& r, const std::string& field) {
  // The branch is chosen at compile time from the member's type alone. The enum types need their
  // own branches, since each has its own table of words.
  if constexpr (Record<T>) {
    if (!j.is_object()) bad(field, fmt::format("must be an object, not {}", j.type_name()));
    Reader reader{j, field};
    T::fields(out, reader);
  } else if constexpr (std::is_same_v<T, WxType>) {
    out = named(j, kWx, field);
  } else if constexpr (std::is_same_v<T, WqType1>) {
    out = named(j, kSlots, field);
  } else if constexpr (std::is_same_v<T, WqType2>) {
    out = named(j, kKinds, field);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) bad(field, fmt::format("must be true or false, not {}", j.type_name()));
    out = j.get<bool>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) bad(field, fmt::format("must be a string, not {}", j.type_name()));
    out = j.get<std::string>();
    checkItems(out.size(), r, field, "characters");
  } else if constexpr (std::is_same_v<T, glm::vec3>) {
    if (!j.is_array() || j.size() != 3) bad(field, "must be a list of three numbers");
    // The one range applies to each component, and the index is added to the name, so the height
    // of a level's fourth waypoint is reported as "path[3][1]".
    for (int i = 0; i < 3; ++i) out[i] = number<float>(j[i], r, fmt::format("{}[{}]", field, i));
  } else {
    // A member of a type with no branch above stops the build here instead of failing when content
    // is read.
    static_assert(std::is_arithmetic_v<T>);
    out = number<T>(j, r, field);
  }
}

template <class T>
void readValue(const json& j, std::vector<T>& out, const FieldRule& r, const std::string& field) {
  if (!j.is_array()) bad(field, fmt::format("must be a list, not {}", j.type_name()));
  checkItems(j.size(), r, field, "entries");
  // A list in the file replaces the default one and is not added to it: a level naming one prop in
  // look.near gets just that prop, without the default three.
  out.clear();
  for (size_t i = 0; i < j.size(); ++i) {
    T v{};
    // The same rule goes down to each entry. For a list of strings its item bounds therefore count
    // twice: kName.items(1, 64) allows 1 to 64 names, each of 1 to 64 bytes. A record entry
    // ignores it and uses the rules in its own fields().
    readValue(j[i], v, r, fmt::format("{}[{}]", field, i));
    out.push_back(v);
  }
}

// One content file, read and checked; every refusal becomes its one error line.
class File {
 public:
  File(const std::string& dir, const char* name) : path_((fs::path(dir) / name).string()) {
    // The largest content file is tens of kilobytes; a limit keeps a wrong path from eating
    // the memory.
    constexpr size_t kMaxContentBytes = 8u << 20;
    std::string why;
    bool tooLarge = false;
    auto bytes = engine::readFileLimited(path_, kMaxContentBytes, why, &tooLarge);
    if (!bytes) throw std::runtime_error(tooLarge ? why : path_ + ": cannot be read");
    try {
      root_ = json::parse(*bytes);
    } catch (const json::parse_error& e) {
      throw std::runtime_error(fmt::format("{}: is not valid JSON (at byte {})", path_, e.byte));
    } catch (const json::out_of_range&) {
      throw std::runtime_error(path_ + ": holds a number too large to read");
    }
    // The key lookups below rely on an object; in a top-level list each key would merely seem to
    // be missing.
    if (!root_.is_object()) throw std::runtime_error(path_ + ": must hold a JSON object");
  }

  // A top-level field: a number, or a record such as the strike that names itself.
  template <class T>
  void field(const char* key, T& out, const FieldRule& r) {
    auto it = root_.find(key);
    if constexpr (Record<T>) {
      // An absent record keeps its defaults, and the rule passed in is not consulted for records.
      if (it == root_.end()) return;
      // Two guards give two kinds of message: a strike that is not an object is reported as "top
      // level: strike: ...", a bad value within it as "strike: speed: ...".
      guard(kTop, [&] {
        if (!it->is_object()) bad(key, fmt::format("must be an object, not {}", it->type_name()));
      });
      guard(key, [&] {
        Reader reader{*it, ""};
        T::fields(out, reader);
      });
    } else {
      guard(kTop, [&] {
        if (it != root_.end())
          readValue(*it, out, r, key);
        else if (r.required)
          bad(key, "is missing");
      });
    }
  }

  // A top-level list of records; each refusal names the record by its place and id.
  template <class T>
  void list(const char* key, std::vector<T>& out, const FieldRule& r) {
    auto it = root_.find(key);
    guard(kTop, [&] {
      if (it == root_.end()) {
        if (r.required) bad(key, "is missing");
        return;
      }
      if (!it->is_array()) bad(key, fmt::format("must be a list, not {}", it->type_name()));
      checkItems(it->size(), r, key, "entries");
    });
    // The return inside the lambda above leaves only the lambda, so an absent optional list has to
    // be caught again before it is dereferenced.
    if (it == root_.end()) return;
    for (size_t i = 0; i < it->size(); ++i) {
      const json& e = (*it)[i];
      guard(recordName(key, i, e), [&] {
        // Each entry starts from a fresh T, so a field it leaves out takes the struct's default
        // and not the previous entry's value. The entry joins the list only once all its fields
        // have passed.
        T d;
        if (!e.is_object()) bad("entry", fmt::format("must be an object, not {}", e.type_name()));
        Reader reader{e, ""};
        T::fields(d, reader);
        out.push_back(std::move(d));
      });
    }
  }

  // Refuses a record after reading, for rules that span fields or files.
  [[noreturn]] void refuse(const std::string& record, const std::string& field,
                           const std::string& reason) const {
    // Throws a runtime_error, not a Bad, so it passes through any enclosing guard and reaches
    // Content::load with the finished line, such as "<path>: levels[2] (id 3): waves[1].count: is
    // missing".
    throw std::runtime_error(fmt::format("{}: {}: {}: {}", path_, record, field, reason));
  }

 private:
  static constexpr const char* kTop = "top level";

  static std::string recordName(const char* key, size_t i, const json& e) {
    // Built from the raw JSON before the record is read, so the id can be shown even when it is
    // itself out of range; an id that is not an integer is left out.
    std::string name = fmt::format("{}[{}]", key, i);
    if (e.is_object())
      if (auto id = e.find("id"); id != e.end() && id->is_number_integer())
        name += fmt::format(" (id {})", id->get<int64_t>());
    return name;
  }

  template <class F>
  void guard(const std::string& record, F f) const {
    // Runs f at once and translates only Bad; other exceptions pass through unchanged.
    try {
      f();
    } catch (const Bad& b) {
      refuse(record, b.field, b.reason);
    }
  }

  std::string path_;
  json root_;
};

template <class T, class Key>
void refuseTwins(const File& f, const char* list, const std::vector<T>& items, const char* field,
                 Key key) {
  // The later of two equal entries is the one refused, named by its index. That index is the place
  // in the file only while the list is unsorted, so call this before any sort: ids 1, 3, 3 refuse
  // entry [2].
  std::set<std::invoke_result_t<Key, const T&>> seen;
  for (size_t i = 0; i < items.size(); ++i)
    if (!seen.insert(key(items[i])).second)
      f.refuse(fmt::format("{}[{}]", list, i), field,
               fmt::format("{} is used by an earlier entry", key(items[i])));
}

// A waypoint must stay inside the world's walls once its level stands on the coast.
bool onTheIsland(const LevelDef& l, glm::vec3 p, float islandRadius) {
  // The level's origin lies on the coast at its angle, and the extra 180 degrees turn its +z
  // towards the island's centre. With radius 95 and angle 0, the point (0, 0, 10) lands at z = 85,
  // and (0, 0, -70) lands at z = 165, beyond the extent of 95 + 60 = 155. The turn is about the y
  // axis, so height can be tested on p itself.
  const float a = glm::radians(l.angle);
  const glm::vec3 origin{islandRadius * std::sin(a), 0, islandRadius * std::cos(a)};
  const glm::vec3 w = origin + glm::angleAxis(glm::radians(l.angle + 180), glm::vec3(0, 1, 0)) * p;
  const float extent = islandRadius + kSeaBeyondIsland;
  return std::abs(w.x) <= extent && std::abs(w.z) <= extent && p.y >= -10 && p.y <= 100;
}

void readAll(const std::string& dir, Content& c) {
  // Order matters throughout: a file that others refer to is read before the references are
  // checked, and each sort comes after the checks that report an entry by its index.
  File weapons(dir, "weapons.json");
  weapons.list("weapons", c.weapons, kRequired.items(1, 10000));
  refuseTwins(weapons, "weapons", c.weapons, "id", [](const WeaponDef& w) { return w.id; });
  // A weapon is sold for one currency; the shop could show only one of two prices.
  for (size_t i = 0; i < c.weapons.size(); ++i)
    if (c.weapons[i].money != 0 && c.weapons[i].diamond != 0)
      weapons.refuse(fmt::format("weapons[{}] (id {})", i, c.weapons[i].id), "diamond",
                     "a weapon has a money price or a diamond price, not both");

  File monsters(dir, "monsters.json");
  monsters.list("monsters", c.monsters, kRequired.items(1, 10000));
  refuseTwins(monsters, "monsters", c.monsters, "id", [](const MonsterDef& m) { return m.id; });

  File projectiles(dir, "projectiles.json");
  projectiles.list("projectiles", c.projectiles, kRequired.items(1, 10000));
  refuseTwins(projectiles, "projectiles", c.projectiles, "name",
              [](const ProjectileDef& p) { return p.name; });
  // Waits until the projectiles are read, yet runs before the weapons are sorted so that i still
  // matches the file.
  for (size_t i = 0; i < c.weapons.size(); ++i)
    if (!c.projectile(c.weapons[i].projectile))
      weapons.refuse(fmt::format("weapons[{}] (id {})", i, c.weapons[i].id), "projectile",
                     fmt::format("no kind {} in projectiles.json", shown(c.weapons[i].projectile)));
  std::sort(c.weapons.begin(), c.weapons.end(), [](auto& a, auto& b) { return a.id < b.id; });

  File levels(dir, "levels.json");
  // Read ahead of the levels' checks because onTheIsland needs the radius; without the key it
  // stays at Content's default of 95.
  levels.field("islandRadius", c.islandRadius, range(10, 1000));
  levels.list("levels", c.levels, kRequired.items(1, 10000));
  refuseTwins(levels, "levels", c.levels, "id", [](const LevelDef& l) { return l.id; });
  for (size_t k = 0; k < c.levels.size(); ++k) {
    const LevelDef& l = c.levels[k];
    const std::string record = fmt::format("levels[{}] (id {})", k, l.id);
    // radii[i] belongs to path[i], so the two lists must be equally long.
    if (l.radii.size() != l.path.size())
      levels.refuse(record, "radii",
                    fmt::format("{} radii for {} waypoints", l.radii.size(), l.path.size()));
    for (size_t i = 0; i < l.path.size(); ++i)
      if (!onTheIsland(l, l.path[i], c.islandRadius))
        levels.refuse(record, fmt::format("path[{}]", i), "lies outside the island's bounds");
    // Iterating over addresses lets the message tell by pointer which of the two colours failed.
    for (const std::string* colour : {&l.look.ground, &l.look.path})
      if (!parseColor(*colour))
        levels.refuse(record, colour == &l.look.ground ? "look.ground" : "look.path",
                      fmt::format("{} is no colour: #RRGGBB", shown(*colour)));
    for (size_t i = 0; i < l.waves.size(); ++i)
      if (!c.monster(l.waves[i].monster))
        levels.refuse(record, fmt::format("waves[{}].monster", i),
                      fmt::format("no monster kind {} in monsters.json", l.waves[i].monster));
  }
  // Normal levels in id order, then the endless level.
  std::sort(c.levels.begin(), c.levels.end(), [](auto& a, auto& b) {
    // 1 << 30 is far above the largest id LevelDef accepts, 10000, so the endless level sorts last
    // whatever its own id.
    int ka = a.id == kEndlessLevelId ? 1 << 30 : a.id;
    int kb = b.id == kEndlessLevelId ? 1 << 30 : b.id;
    return ka < kb;
  });

  File skills(dir, "skills.json");
  // The list may be absent or shorter than kCount, so some skill ids can have no entry. It is not
  // sorted and keeps the file's order.
  skills.list("skills", c.skills, kAny.items(0, SkillId::kCount));
  refuseTwins(skills, "skills", c.skills, "id", [](const SkillDef& s) { return s.id; });
  skills.field("strike", c.strike, kAny);

  File plants(dir, "plants.json");
  // Exactly kKinds entries, with ids limited to 0..kKinds - 1 and no twins, means each kind occurs
  // once; after the sort below, plants[i] has id i.
  plants.list("plants", c.plants, kRequired.items(PlantDef::kKinds, PlantDef::kKinds));
  refuseTwins(plants, "plants", c.plants, "id", [](const PlantDef& p) { return p.id; });
  for (size_t i = 0; i < c.plants.size(); ++i) {
    const PlantDef& p = c.plants[i];
    // The shop's button shows one price: money, else diamonds.
    if (p.money != 0 && p.diamond != 0)
      plants.refuse(fmt::format("plants[{}] (id {})", i, p.id), "diamond",
                    "a plant has a money price or a diamond price, not both");
    // Prices left out default to 0, so an entry naming neither price ends up here too.
    if (p.money == 0 && p.diamond == 0)
      plants.refuse(fmt::format("plants[{}] (id {})", i, p.id), "money",
                    "a plant needs a money or a diamond price");
  }
  std::sort(c.plants.begin(), c.plants.end(), [](auto& a, auto& b) { return a.id < b.id; });
}

}  // namespace

std::optional<uint32_t> parseColor(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  uint32_t c = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    // tolower is undefined for negative values other than EOF, hence the unsigned cast for bytes
    // above 0x7F.
    const char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    const int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : -1;
    if (d < 0) return std::nullopt;
    // Each digit shifts the earlier ones up by four bits, so "#62A850" becomes 0x62A850; six
    // digits fill 24 bits and cannot overflow.
    c = c * 16 + static_cast<uint32_t>(d);
  }
  return c;
}

// A linear search whose result points into the vector: it holds only as long as the list is
// neither changed nor reordered. The two lookups below work the same way, and null means no match.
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

const PlantDef* Content::plant(int id) const {
  for (auto& p : plants)
    if (p.id == id) return &p;
  return nullptr;
}

std::optional<Content> Content::load(const std::string& dir, std::string& error) {
  Content c;
  try {
    // Fills a local Content, so a load that fails halfway hands nothing partial to the caller.
    // `error` is written only on failure.
    readAll(dir, c);
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
  return c;
}

std::string Content::defaultDir() { return (engine::Resources::root() / "content").string(); }

}  // namespace qb::game
