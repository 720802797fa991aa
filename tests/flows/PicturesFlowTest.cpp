#include <gtest/gtest.h>

#include "app/PictureLooks.h"
#include "engine/ui/PictureRegistry.h"
#include "game/build/ProgressionPanels.h"
#include "render/PictureAtlas.h"
#include "support/GameHarness.h"

using namespace qb;

// Every picture the built game names (panels, cells, the weapons of the content) is painted:
// a name without a picture would draw as a plain white square.
TEST(PicturesFlow, EveryNameTheGameUsesHasAPicture) {
  test::GameHarness h;
  render::PictureAtlas atlas;
  atlas.paint(app::pictureLooks(h.session().content()));
  auto& reg = engine::PictureRegistry::instance();
  for (const auto& [name, r] : atlas.regions()) reg.set(name, r.size);
  const auto used = game::usedPictures(*h.world().canvas);
  EXPECT_GT(used.size(), 40u);
  EXPECT_EQ(game::missingPictures(used), std::vector<std::string>{});
  // And a name that is not painted is found.
  EXPECT_EQ(game::missingPictures({"wq25"}), std::vector<std::string>{"wq25"});
  reg.clear();
}
