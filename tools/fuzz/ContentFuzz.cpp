// The content loader's way in: the first byte picks one of the five content files, the rest
// replaces that file in a copy of the shipped folder, and the folder is loaded. Content that
// loads must hold what the world builder relies on; anything else must be one refusal line.
// Run: build-fuzz/tools/fuzz/qb_fuzz_content -max_len=65536 [corpus folder]
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "game/content/Content.h"

using namespace qb::game;
namespace fs = std::filesystem;

namespace {

const char* const kFiles[] = {"weapons.json", "monsters.json", "projectiles.json", "levels.json",
                              "skills.json"};

void require(bool ok) {
  if (!ok) std::abort();
}

bool positive(float x) { return std::isfinite(x) && x > 0; }

void checkEffect(const EffectDef& e) {
  require(positive(e.duration) && positive(e.lifetime) && positive(e.size));
  require(e.burst >= 0 && std::isfinite(e.rate) && e.rate >= 0);
}

void check(const Content& c) {
  require(!c.weapons.empty() && !c.monsters.empty() && !c.levels.empty());
  require(positive(c.islandRadius));
  for (const WeaponDef& w : c.weapons) {
    require(w.id >= 1 && positive(w.as) && positive(w.reload) && w.ad >= 1 && w.danJia >= 1);
    require(c.projectile(w.projectile) != nullptr);
  }
  for (const MonsterDef& m : c.monsters)
    require(m.hp >= 1 && positive(m.speed) && positive(m.size));
  for (const ProjectileDef& p : c.projectiles) {
    require(positive(p.speed) && positive(p.radius));
    checkEffect(p.muzzle);
    checkEffect(p.hit);
    checkEffect(p.trail);
  }
  for (const LevelDef& l : c.levels) {
    require(!l.waves.empty() && l.path.size() >= 2 && l.radii.size() == l.path.size());
    for (const glm::vec3& p : l.path)
      require(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
              std::abs(p.x) + std::abs(p.z) < 4 * (c.islandRadius + kSeaBeyondIsland));
    for (const WaveDef& w : l.waves)
      require(w.count >= 1 && w.count <= 10000 && positive(w.interval) &&
              c.monster(w.monster) != nullptr);
  }
  for (const SkillDef& s : c.skills) require(s.id >= 0 && s.id <= 3 && positive(s.bit));
  require(positive(c.strike.speed) && positive(c.strike.radius) && c.strike.ad >= 1);
  checkEffect(c.strike.trail);
}

// A private copy of the shipped folder, one per process.
const fs::path& folder() {
  static const fs::path dir = [] {
    qb::engine::Log::setEcho(false);
    fs::path d = fs::temp_directory_path() / ("qb_fuzz_content_" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    for (const char* f : kFiles)
      fs::copy_file(fs::path(Content::defaultDir()) / f, d / f,
                    fs::copy_options::overwrite_existing);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const fs::path& dir = folder();
  const char* file = kFiles[data[0] % 5];
  const fs::path target = dir / file;
  const fs::path shipped = fs::path(Content::defaultDir()) / file;
  {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  std::string error;
  std::optional<Content> c = Content::load(dir.string(), error);
  if (c) {
    require(error.empty());
    check(*c);
  } else {
    // One line that names the folder's file.
    require(!error.empty() && error.find('\n') == std::string::npos);
    require(error.rfind(dir.string(), 0) == 0);
  }
  fs::copy_file(shipped, target, fs::copy_options::overwrite_existing);
  return 0;
}
