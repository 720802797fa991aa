/*
 * Checks when the banner about failed saving appears, what it says and when it goes. The game data
 * is bound first to a read-only store and then to a writable one on the same file, and purchases
 * are what provoke the saves. A frame has to run after a change before the banner is read.
 */
#include <gtest/gtest.h>

#include "CityFixture.h"
#include "engine/storage/Preferences.h"
#include "game/i18n/LanguageType.h"
#include "game/screens/SaveBanner.h"
#include "game/state/Wallet.h"
#include "support/TempDir.h"

namespace qb::game {
namespace {
using namespace qb::engine;

class SaveBannerTest : public citytest::City {
 protected:
  SaveBanner& banner() { return *h.engine().find("Canvas/saveBanner")->getComponent<SaveBanner>(); }
};

TEST_F(SaveBannerTest, ShowsWhySavingFailsInThePlayersLanguageUntilASaveWorks) {
  const test::TempDir dir("banner");
  std::string error;
  auto writable = Preferences::open(dir / "prefs.sqlite", error);
  ASSERT_TRUE(writable) << error;
  // The writable store is opened first so that there is a file for the read-only one to open.
  auto readOnly = Preferences::openReadOnly(dir / "prefs.sqlite", error);
  ASSERT_TRUE(readOnly) << error;
  ASSERT_TRUE(gd().bindStorage(*readOnly, GameConfig{}, error)) << error;
  MyI18N::Instance().change(LanguageType::English);
  h.frames(1);
  // Binding a read-only store is not yet a failure: the banner waits until a save has been tried.
  EXPECT_FALSE(banner().shown());

  save().Money.set(500);
  EXPECT_FALSE(wallet::trySpend(wallet::money(100)));  // it could not be kept
  // A purchase that cannot be stored is not made, so the balance is still 500 and not 400.
  EXPECT_EQ(save().Money.get(), 500);
  h.frames(1);
  ASSERT_TRUE(banner().shown());
  EXPECT_EQ(banner().text(), "Not bought: your progress cannot be saved right now.");
  h.run(4.5);  // the refusal is said for a few seconds, then the reason again
  EXPECT_EQ(banner().text(), "Your progress could not be saved: the save folder is read-only");
  MyI18N::Instance().change(LanguageType::German);
  h.frames(1);
  EXPECT_EQ(banner().text(),
            "Dein Fortschritt konnte nicht gespeichert werden: der Speicherordner ist "
            "schreibgeschützt");

  ASSERT_TRUE(gd().bindStorage(*writable, GameConfig{}, error)) << error;
  EXPECT_TRUE(wallet::trySpend(wallet::money(100)));
  h.frames(1);
  EXPECT_FALSE(banner().shown());
  // Both stores are locals that end before the fixture does, so the game data is detached from
  // them first.
  gd().unbindStorage();
}

// The message is picked by the wording of the error: SQLite's "database or disk is full" and the
// system's "No space left on device" both give "disk full", while damage gets the general
// sentence. The language is set first because the text follows it.
TEST_F(SaveBannerTest, NamesAFullDiskAsSuch) {
  MyI18N::Instance().change(LanguageType::English);
  EXPECT_EQ(SaveBanner::textFor("preferences store: cannot write an entry: database or disk is "
                                "full"),
            "Your progress could not be saved: disk full");
  EXPECT_EQ(SaveBanner::textFor("cannot write x: write: No space left on device"),
            "Your progress could not be saved: disk full");
  EXPECT_EQ(SaveBanner::textFor("preferences store: it is damaged"),
            "Your progress could not be saved: the save file cannot be written");
}

}  // namespace
}  // namespace qb::game
