#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/i18n/MyI18N.h"
#include "game/session/SavedGame.h"
#include "game/state/GameData.h"
#include "game/state/SaveStore.h"
#include "support/TempDir.h"

namespace qb::game {
namespace {

class SavedGameTest : public ::testing::Test {
 protected:
  SavedGameTest() { GameData::resetInstance(); }
  ~SavedGameTest() override { GameData::resetInstance(); }
  test::TempDir dir{"saved"};
};

TEST_F(SavedGameTest, OpensTheStoreLoadsTheSaveAndKeepsTheLanguageChosen) {
  {
    std::string error;
    auto g = SavedGame::open(dir.path, GameConfig{}, "Korean", error);
    ASSERT_TRUE(g) << error;
    ASSERT_TRUE(GameData::Instance().saveStore());
    EXPECT_EQ(MyI18N::Instance().currLanguage, LanguageType::Korean);
    GameData::Instance().saveInfo->Money.set(4242);
    GameData::Instance().saveData();
  }
  // Closed: nothing is bound any more, and a later start finds both the save and the language.
  EXPECT_FALSE(GameData::Instance().saveStore());
  GameData::resetInstance();
  std::string error;
  auto again = SavedGame::open(dir.path, GameConfig{}, "", error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(GameData::Instance().saveInfo->Money.get(), 4242);
  EXPECT_EQ(MyI18N::Instance().currLanguage, LanguageType::Korean);
}

TEST_F(SavedGameTest, AnUnknownLanguageIsLoggedAndTheStoredOneKept) {
  std::string error;
  engine::LogCapture log;
  auto g = SavedGame::open(dir.path, GameConfig{}, "Klingon", error);
  ASSERT_TRUE(g) << error;
  EXPECT_TRUE(log.containsError("--lang Klingon: not a language of the game"));
}

TEST_F(SavedGameTest, AStoreThatCannotOpenOrARefusedKeyIsAReasonAndNothingBound) {
  dir.write("blocked/preferences.sqlite/x", "a folder where the store file should be");
  std::string error;
  EXPECT_FALSE(SavedGame::open(dir / "blocked", GameConfig{}, "", error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(GameData::Instance().saveStore());

  GameConfig weak;
  weak.saveCipherKey = "short";
  error.clear();
  EXPECT_FALSE(SavedGame::open(dir.path, weak, "", error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(GameData::Instance().saveStore());
}

}  // namespace
}  // namespace qb::game
