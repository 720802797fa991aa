// The shop's weapon pictures follow the content: painted from the game's own weapons.json,
// each picture's body wears its weapon's element colour, and editing a weapon's entry changes
// its picture.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "app/PictureLooks.h"
#include "game/content/Content.h"

using namespace qb;
using game::WxType;

namespace {

// The art direction's element colours, in WxType order.
constexpr std::array<uint32_t, 5> kPalette = {0xC9CED6, 0x5DBB63, 0x3FA7F5, 0xFF6A3D, 0xC49A6C};

glm::vec3 rgb(uint32_t c) { return glm::vec3((c >> 16) & 255, (c >> 8) & 255, c & 255) / 255.0f; }

struct Picture {
  int width = 0, height = 0;
  std::vector<glm::vec4> px;
  bool operator==(const Picture&) const = default;
};

Picture cut(const render::PictureAtlas& atlas, const std::string& name) {
  const render::PictureRegion& r = atlas.find(name);
  Picture p{r.size.x, r.size.y, {}};
  const int x0 = static_cast<int>(std::lround(r.uv.min.x * render::PictureAtlas::kSize));
  const int y0 = static_cast<int>(std::lround(r.uv.min.y * atlas.height()));
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const uint8_t* d = &atlas.pixels()[static_cast<size_t>(
          ((y0 + y) * render::PictureAtlas::kSize + x0 + x) * 4)];
      p.px.push_back(glm::vec4(d[0], d[1], d[2], d[3]) / 255.0f);
    }
  return p;
}

// The element whose colour (shaded as the painter shades it) covers most opaque pixels; dark
// metal, the outline and highlights compete too, so they never count for an element.
int dominantElement(const Picture& p) {
  std::vector<glm::vec3> candidates;
  for (uint32_t c : kPalette) candidates.push_back(rgb(c));
  for (uint32_t c : {0x3A3F4Au, 0x10141Cu, 0xFFFFFFu}) candidates.push_back(rgb(c));
  std::array<int, 5> votes{};
  for (const glm::vec4& px : p.px) {
    if (px.a < 0.9f) continue;
    const glm::vec3 c(px);
    size_t best = 0;
    float bestDist = 1e9f;
    for (size_t i = 0; i < candidates.size(); ++i) {
      const glm::vec3 k = candidates[i];
      const float shadeBy = std::clamp(glm::dot(c, k) / glm::dot(k, k), 0.6f, 1.05f);
      const float d = glm::length(c - k * shadeBy);
      if (d < bestDist) bestDist = d, best = i;
    }
    if (best < votes.size()) ++votes[best];
  }
  return static_cast<int>(std::max_element(votes.begin(), votes.end()) - votes.begin());
}

game::Content loadContent() {
  std::string error;
  auto c = game::Content::load(game::Content::defaultDir(), error);
  EXPECT_TRUE(c) << error;
  return c ? std::move(*c) : game::Content{};
}

game::WeaponDef& weapon(game::Content& c, int id) {
  for (game::WeaponDef& d : c.weapons)
    if (d.id == id) return d;
  ADD_FAILURE() << "no weapon " << id;
  static game::WeaponDef none;
  return none;
}

Picture paint(const game::Content& c, const std::string& name) {
  render::PictureAtlas atlas;
  atlas.paint(app::pictureLooks(c));
  EXPECT_TRUE(atlas.has(name)) << name;
  return cut(atlas, name);
}

}  // namespace

TEST(PictureLooks, ShopPictureWearsTheWeaponsElement) {
  game::Content content = loadContent();
  render::PictureAtlas atlas;
  atlas.paint(app::pictureLooks(content));
  // Ids whose element is not what the id alone would suggest, of every kind, with both flags.
  struct Case {
    int id;
    WxType wx;
  };
  for (const Case& k : {Case{16, WxType::Earth}, Case{17, WxType::Fire}, Case{18, WxType::Wood},
                        Case{3, WxType::Water}, Case{13, WxType::Metal}, Case{7, WxType::Metal},
                        Case{11, WxType::Wood}, Case{22, WxType::Water}, Case{9, WxType::Fire}}) {
    const game::WeaponDef& d = weapon(content, k.id);
    ASSERT_EQ(d.wx, k.wx) << "weapons.json changed weapon " << k.id;
    ASSERT_TRUE(atlas.has(d.png)) << d.png;
    EXPECT_EQ(dominantElement(cut(atlas, d.png)), static_cast<int>(k.wx)) << d.png;
  }
}

// Each plant's shop picture shows the ripe fruit the garden grows (the melon and the coins are
// gold, the berries blue), so what a player buys is what comes up.
TEST(PictureLooks, PlantPictureShowsTheGardensFruit) {
  const game::Content content = loadContent();
  render::PictureAtlas atlas;
  atlas.paint(app::pictureLooks(content));
  const uint32_t fruit[6] = {0xFF4A2D, 0xE8D24A, 0x3F7BF5, 0xFFC83D, 0xFFC83D, 0xFFC83D};
  for (int kind = 0; kind < 6; ++kind) {
    const game::PlantDef* d = content.plant(kind);
    ASSERT_TRUE(d && atlas.has(d->png)) << kind;
    int near = 0;
    for (const glm::vec4& px : cut(atlas, d->png).px)
      if (px.a > 0.9f && glm::length(glm::vec3(px) - rgb(fruit[kind])) < 0.08f) ++near;
    EXPECT_GT(near, 150) << d->png;
  }
}

TEST(PictureLooks, EditingAWeaponsEntryRepaintsItsPicture) {
  const game::Content original = loadContent();
  const Picture before = paint(original, "wq17");
  struct Edit {
    const char* what;
    void (*apply)(game::WeaponDef&);
    int element;  // the body's element afterwards
  };
  const Edit edits[] = {
      {"element", [](game::WeaponDef& d) { d.wx = WxType::Water; }, 2},
      {"kind", [](game::WeaponDef& d) { d.kind = game::WqType2::炮; }, 3},
      {"gatling", [](game::WeaponDef& d) { d.gatling = true; }, 3},
      {"two muzzles", [](game::WeaponDef& d) { d.twoMuzzles = true; }, 3},
  };
  EXPECT_EQ(dominantElement(before), 3);
  for (const Edit& e : edits) {
    game::Content changed = original;
    e.apply(weapon(changed, 17));
    const Picture after = paint(changed, "wq17");
    EXPECT_NE(after, before) << e.what;
    EXPECT_EQ(dominantElement(after), e.element) << e.what;
  }
  // A renamed picture is painted under its new name.
  game::Content renamed = original;
  weapon(renamed, 17).png = "wq17b";
  EXPECT_EQ(paint(renamed, "wq17b"), before);
}
