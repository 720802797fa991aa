/*
 * Checks that a language choice kept in a Preferences database outlives the objects that wrote it.
 * The first block starts without a value, follows the device and stores Korean through change().
 * The second opens the same file again and expects Korean before it tries a number too large for
 * an int.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/i18n/MyI18N.h"
#include "game/i18n/PreferencesLanguageStore.h"
#include "support/TempDir.h"

using namespace qb::game;
using qb::engine::FixedSystemLanguage;
using qb::engine::LogCapture;
using qb::engine::Preferences;
namespace fs = std::filesystem;

namespace {
struct TempStore {
  qb::test::TempDir dir{"langprefs"};
  // Each call opens the same file in dir, so a second call sees what the first one stored.
  std::unique_ptr<Preferences> open() const {
    std::string error;
    auto p = Preferences::open(dir / "preferences.sqlite", error);
    EXPECT_TRUE(p) << error;
    return p;
  }
};
}  // namespace

TEST(PreferencesLanguageStore, ChoiceSurvivesReopeningTheStore) {
  qb::engine::Resources::ScopedRoot root(fs::path(QB_SOURCE_DIR) / "assets");
  auto device = std::make_shared<FixedSystemLanguage>("fr-FR");
  TempStore tmp;
  {
    // prefs is declared before the store and i18n that use it, so it is destroyed last, at the end
    // of the block and before the file is opened again.
    auto prefs = tmp.open();
    auto store = std::make_shared<PreferencesLanguageStore>(*prefs);
    EXPECT_FALSE(store->getInt("LanguageType"));
    MyI18N i18n(store, device);
    EXPECT_EQ(i18n.currLanguage, LanguageType::French);
    EXPECT_FALSE(prefs->hasKey("LanguageType"));  // the device's choice is not written
    i18n.change(LanguageType::Korean);
  }
  {
    auto prefs = tmp.open();
    EXPECT_EQ(prefs->getInt("LanguageType"), 7);
    MyI18N i18n(std::make_shared<PreferencesLanguageStore>(*prefs), device);
    EXPECT_EQ(i18n.currLanguage, LanguageType::Korean);
    EXPECT_EQ(i18n.getLang("ok"), "확인");

    // A value beyond int stays no language rather than wrapping into one.
    prefs->setInt("LanguageType", (int64_t{1} << 32) + 3);
    LogCapture log;
    MyI18N again(std::make_shared<PreferencesLanguageStore>(*prefs), device);
    // The stored number is 4294967299; cut to 32 bits it would be 3, which is Spanish. French
    // shows that the device decided instead.
    EXPECT_EQ(again.currLanguage, LanguageType::French);
    EXPECT_TRUE(log.containsError("LanguageType"));
  }
}
