/*
 * Checks that the screen shake and reduced motion settings survive the trip through the
 * preferences store and through GameData. MotionChoice::read and write work on the store directly,
 * while a bound GameData reads the choice when storage is bound and setMotion writes it back.
 * Tests use their own temporary store and, where GameData takes part, unbind and reset it at the
 * end.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/state/GameData.h"
#include "game/state/MotionChoice.h"
#include "support/TempDir.h"

namespace qb::game {
namespace {
using engine::Preferences;

// A failed open is reported but still returned as null, so callers must not go on without a store.
std::unique_ptr<Preferences> openStore(const test::TempDir& dir) {
  std::string err;
  auto p = Preferences::open(dir / "p.sqlite", err);
  EXPECT_TRUE(p) << err;
  return p;
}

// What lies in the store reads as the switches wrote it; anything else keeps the default,
// and reduced motion stops the shake whatever the shake entry says.
TEST(MotionChoice, StoredEntriesReadAsTheSwitchesMeantThem) {
  struct Case {
    const char* what;
    std::function<void(Preferences&)> store;
    // The first field is the shake switch and the second is reduced motion, so {true, false} is
    // the default.
    MotionChoice want;
    bool shakes;
  };
  const Case cases[] = {
      {"nothing stored", [](Preferences&) {}, {true, false}, true},
      {"shake off", [](Preferences& p) { p.setInt("ScreenShake", 0); }, {false, false}, false},
      {"reduced motion",
       [](Preferences& p) {
         // Shake is stored as on here, so the false from shakes() can come from reduced motion
         // alone.
         p.setInt("ScreenShake", 1);
         p.setInt("ReducedMotion", 1);
       },
       {true, true},
       false},
      {"a text where a number belongs",
       [](Preferences& p) {
         // Both texts would change the result if they were converted to numbers; the expected
         // default shows that the stored type matters.
         p.setString("ScreenShake", "0");
         p.setString("ReducedMotion", "1");
       },
       {true, false},
       true},
      {"a value no switch writes",
       [](Preferences& p) { p.setInt("ReducedMotion", 7); },
       {true, false},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder per case keeps the entries of one case out of the next.
    test::TempDir dir("motion");
    auto p = openStore(dir);
    c.store(*p);
    const MotionChoice m = MotionChoice::read(*p);
    EXPECT_EQ(m, c.want);
    EXPECT_EQ(m.shakes(), c.shakes);
  }
}

TEST(MotionChoice, AWrittenChoiceReadsBackAndABoundGameStartsWithIt) {
  test::TempDir dir("motion");
  auto p = openStore(dir);
  // The two choices differ in both fields, so the second write must replace both values left by
  // the first.
  for (const MotionChoice m : {MotionChoice{false, true}, MotionChoice{true, false}}) {
    ASSERT_TRUE(m.write(*p));
    EXPECT_EQ(MotionChoice::read(*p), m);
  }
  ASSERT_TRUE((MotionChoice{false, false}).write(*p));
  GameData::resetInstance();
  std::string err;
  ASSERT_TRUE(GameData::Instance().bindStorage(*p, GameConfig{}, err)) << err;
  EXPECT_EQ(GameData::Instance().motion(), (MotionChoice{false, false}));
  ASSERT_TRUE(GameData::Instance().setMotion({true, true}));
  EXPECT_EQ(MotionChoice::read(*p), (MotionChoice{true, true}));
  // GameData writes through the bound store, which is a local of this test, so it lets go before p
  // is destroyed.
  GameData::Instance().unbindStorage();
  GameData::resetInstance();
}

// A store that takes no writes: the choice holds for this run, and the log says it was not kept.
TEST(MotionChoice, AChoiceTheStoreRefusesHoldsForTheRunAndIsLogged) {
  test::TempDir dir("motion");
  // Opening and closing the store once creates the file that is then opened for reading only.
  openStore(dir).reset();
  std::string err;
  auto p = Preferences::openReadOnly(dir / "p.sqlite", err);
  ASSERT_TRUE(p) << err;
  GameData::resetInstance();
  ASSERT_TRUE(GameData::Instance().bindStorage(*p, GameConfig{}, err)) << err;
  engine::LogCapture log;
  EXPECT_FALSE(GameData::Instance().setMotion({false, false}));
  EXPECT_TRUE(log.containsError("The motion choice could not be stored"));
  // The write failed, yet the instance holds the new choice; the default would still shake.
  EXPECT_FALSE(GameData::Instance().motion().shakes());
  GameData::Instance().unbindStorage();
  GameData::resetInstance();
}

}  // namespace
}  // namespace qb::game
