#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "render/PictureAtlas.h"

using namespace qb;

// Every picture lies inside the atlas and no two overlap: a picture painted past the edge or
// over another shows someone else's pixels.
TEST(PictureAtlas, EveryPictureFitsTheAtlasAndNoneOverlap) {
  render::PictureAtlas atlas;
  render::PictureLooks looks;
  // The two flags are set on different weapons, 7 and 11, so no look has both.
  for (int id = 1; id <= 24; ++id)
    looks.weapons.push_back({"wq" + std::to_string(id), glm::vec4(1), id % 4, id == 7, id == 11});
  for (int kind = 0; kind < 8; ++kind)
    looks.plants.push_back({"plant_" + std::to_string(kind), glm::vec4(1), kind + 1,
                            kind == 6   ? render::PlantLook::Form::Tulip
                            : kind == 7 ? render::PlantLook::Form::Lotus
                                        : render::PlantLook::Form::Round});
  atlas.paint(looks);
  const auto& r = atlas.regions();
  // The looks number 24 + 8 = 32, so one region per look would not be enough; an empty table would
  // also let the loops below pass unchecked.
  ASSERT_GT(r.size(), 60u);
  for (auto a = r.begin(); a != r.end(); ++a) {
    EXPECT_GE(a->second.uv.min.x, 0.0f) << a->first;
    EXPECT_GE(a->second.uv.min.y, 0.0f) << a->first;
    EXPECT_LE(a->second.uv.max.x, 1.0f) << a->first;
    EXPECT_LE(a->second.uv.max.y, 1.0f) << a->first;
    if (a->first == "white") continue;  // its rectangle is shrunk inside its square
    for (auto b = std::next(a); b != r.end(); ++b) {
      if (b->first == "white") continue;
      // A gap on one axis is enough, and touching edges pass: x ranges 0 to 0.25 and 0.25 to 0.5
      // are apart.
      const bool apart =
          a->second.uv.max.x <= b->second.uv.min.x || b->second.uv.max.x <= a->second.uv.min.x ||
          a->second.uv.max.y <= b->second.uv.min.y || b->second.uv.max.y <= a->second.uv.min.y;
      EXPECT_TRUE(apart) << a->first << " overlaps " << b->first;
    }
  }
  for (const char* n : {"wq1", "wq24", "gift_box3", "switch_on", "ta_plant", "gear", "plant_7"})
    EXPECT_TRUE(atlas.has(n)) << n;
}

// A picture painted when first asked for lands where, and as, the whole atlas painted at once
// has it; it is painted once, and nothing is painted that nobody asked for.
TEST(PictureAtlas, PaintsOnDemandWhatTheWholeAtlasHolds) {
  render::PictureAtlas whole, lazy;
  whole.paint();
  lazy.layout();
  ASSERT_EQ(lazy.regions().size(), whole.regions().size());
  for (const auto& [name, r] : whole.regions()) {
    EXPECT_EQ(lazy.find(name).uv.min, r.uv.min) << name;
    EXPECT_EQ(lazy.find(name).size, r.size) << name;
  }
  render::PictureAtlas atlas;
  atlas.layout();
  EXPECT_FALSE(atlas.hasPending());
  atlas.find("coin");
  atlas.find("coin");
  atlas.find("no such picture");  // draws as "white", which is then painted
  std::vector<std::string> painted;
  atlas.paintPending([&](const render::PicturePixels& p) {
    const render::PictureRegion& r = whole.find(p.size.x == 8 ? "white" : "coin");
    painted.push_back(p.size.x == 8 ? "white" : "coin");
    const int x0 = static_cast<int>(std::lround(r.uv.min.x * render::PictureAtlas::kSize));
    // white's rectangle is inset in its square
    if (painted.back() == "coin") {
      EXPECT_EQ(p.at.x, x0);
    }
    for (int y = 0; y < p.size.y; ++y)
      for (int x = 0; x < p.size.x * 4; ++x)
        ASSERT_EQ(p.rgba[y * p.size.x * 4 + x],
                  whole.pixels()[static_cast<size_t>(
                      ((p.at.y + y) * render::PictureAtlas::kSize + p.at.x) * 4 + x)]);
  });
  EXPECT_EQ(painted, (std::vector<std::string>{"coin", "white"}));
  atlas.find("coin");
  EXPECT_FALSE(atlas.hasPending());
}
