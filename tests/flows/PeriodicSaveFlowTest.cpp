// The overlay's periodic save: about every 10 s of run time, in every status, fights included;
// a game without a store neither saves nor logs.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/state/GameData.h"
#include "game/state/SaveStore.h"
#include "support/GameHarness.h"

namespace qb::game {
namespace {
using test::GameHarness;

bool stored() {
  SaveStore* s = GameData::Instance().saveStore();
  return s && s->preferences().hasKey(s->entryKey());
}
int storedMoney() {
  SaveStore* s = GameData::Instance().saveStore();
  std::string why;
  auto text = s->preferences().getString(s->entryKey());
  auto info = text ? s->decode(*text, why) : std::nullopt;
  return info ? info->Money.get() : -1;
}

TEST(PeriodicSaveFlow, SavesAfterTenSecondsAndThenAboutEveryTenInEveryStatus) {
  auto h = GameHarness::savedGame();
  h->run(9.9);
  EXPECT_FALSE(stored());
  h->save().Money.set(777);
  h->run(1.0);
  EXPECT_TRUE(stored());
  EXPECT_EQ(storedMoney(), 777);
  h->startFight(1, 1);
  h->save().Money.set(778);
  h->run(11.0);
  EXPECT_EQ(storedMoney(), 778);  // fights included
  h->save().Money.set(779);
  h->run(5.0);
  EXPECT_EQ(storedMoney(), 778) << "not before ten seconds have passed";
  h->run(6.0);
  EXPECT_EQ(storedMoney(), 779);
}

TEST(PeriodicSaveFlow, WithoutAStoreItNeitherSavesNorLogs) {
  GameHarness h;
  engine::LogCapture log;
  h.run(25);
  EXPECT_FALSE(log.contains("saved"));
  EXPECT_FALSE(log.contains("save"));
}

}  // namespace
}  // namespace qb::game
