/*
 * Runs the game in simulated time and checks when the periodic save happens, by reading the entry
 * back from the store rather than trusting the live save.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/state/GameData.h"
#include "game/state/SaveStore.h"
#include "game/world/SaveKeeper.h"
#include "support/GameHarness.h"

namespace qb::game {
namespace {
using test::GameHarness;

SaveKeeper& keeper(GameHarness& h) {
  return *h.engine().find("SaveKeeper")->getComponent<SaveKeeper>();
}
bool stored() {
  SaveStore* s = GameData::Instance().saveStore();
  return s && s->preferences().hasKey(s->entryKey());
}
// Needs a bound store. An entry that is missing or cannot be decoded gives -1.
int storedMoney() {
  SaveStore* s = GameData::Instance().saveStore();
  std::string why;
  auto text = s->preferences().getString(s->entryKey());
  auto info = text ? s->decode(*text, why) : std::nullopt;
  return info ? info->Money.get() : -1;
}

TEST(SaveKeeper, SavesAfterTenSecondsAndThenAboutEveryTenInEveryStatus) {
  auto h = GameHarness::savedGame();
  h->run(9.9);
  EXPECT_FALSE(stored());
  h->save().Money.set(777);
  h->run(1.0);
  EXPECT_TRUE(stored());
  EXPECT_EQ(storedMoney(), 777);
  EXPECT_EQ(keeper(*h).saves, 1);
  h->startFight(1, 1);
  h->save().Money.set(778);
  // The three runs add up to 31.9 seconds, which leaves room for saves near 10, 20 and 30 seconds.
  h->run(21.0);
  EXPECT_EQ(keeper(*h).saves, 3);  // fights included
  EXPECT_EQ(storedMoney(), 778);
}

TEST(SaveKeeper, WithoutAStoreItNeitherSavesNorLogs) {
  GameHarness h;
  engine::LogCapture log;
  h.run(25);
  EXPECT_EQ(keeper(h).saves, 0);
  EXPECT_FALSE(log.contains("saved"));
}

}  // namespace
}  // namespace qb::game
