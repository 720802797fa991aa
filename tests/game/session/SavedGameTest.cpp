#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/storage/FolderLock.h"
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

namespace qb::game {
namespace {

// Two games on one folder: the second is refused, names the holder and touches nothing; the
// folder is free once the first closes, and a lock file a dead process left is taken over.
TEST_F(SavedGameTest, ASecondGameOnTheFolderIsRefusedUntilTheFirstCloses) {
  std::string error;
  auto first = SavedGame::open(dir.path, GameConfig{}, "", error);
  ASSERT_TRUE(first) << error;
  GameData::Instance().saveInfo->Money.set(31);
  ASSERT_TRUE(GameData::Instance().saveData());
  bool inUse = false;
  EXPECT_FALSE(SavedGame::open(dir.path, GameConfig{}, "", error, &inUse));
  EXPECT_TRUE(inUse);
  EXPECT_NE(error.find(fmt::format("in use by another game (process {})", getpid())),
            std::string::npos)
      << error;
  EXPECT_EQ(GameData::Instance().saveInfo->Money.get(), 31);  // the first game plays on
  first.reset();
  // As a kill -9 leaves it: the file with a process id that holds nothing.
  dir.write(engine::kFolderLockName, "999999\n");
  GameData::resetInstance();
  auto again = SavedGame::open(dir.path, GameConfig{}, "", error, &inUse);
  ASSERT_TRUE(again) << error;
  EXPECT_FALSE(inUse);
  EXPECT_EQ(GameData::Instance().saveInfo->Money.get(), 31);
}

}  // namespace
}  // namespace qb::game
