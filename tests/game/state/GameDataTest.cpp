/*
 * Exercises the GameData singleton over a real preferences store: loading, saving, recovering a
 * damaged entry, refusing bad keys and plugging in a weapon source. Storage has to be bound before
 * loadData or saveData can reach the store. Several tests imitate a restart by resetting the
 * instance and binding the same store again, so what survives must have come from disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Preferences.h"
#include "game/state/GameData.h"
#include "game/state/SaveStore.h"
#include "game/state/SaveText.h"
#include "support/TempDir.h"

using namespace qb::game;
using qb::engine::LogCapture;
namespace fs = std::filesystem;

namespace {
// Gives tests a fresh GameData bound to an empty store in a temporary folder, with a fixed date
// and a fixed random seed.
class GameDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string err;
    prefs_ = qb::engine::Preferences::open(dir_ / "p.sqlite", err);
    ASSERT_TRUE(prefs_) << err;
    GameData::resetInstance();
    ASSERT_TRUE(GameData::Instance().bindStorage(*prefs_, GameConfig{}, err)) << err;
    // With the date fixed, save_lastTime can be compared with an exact number of seconds.
    clock_ = std::make_shared<qb::engine::FixedDateClock>(
        qb::engine::LocalDateTime{2021, 3, 4, 5, 6, 7});
    qb::engine::setDateClock(clock_);
    qb::engine::Random::seed(5);
    // The echo setting is shared by the whole process, so the old value is kept here and restored
    // in TearDown.
    echo_ = qb::engine::Log::echo();
    qb::engine::Log::setEcho(false);
  }
  void TearDown() override {
    qb::engine::Log::setEcho(echo_);
    qb::engine::setDateClock(nullptr);
    // The instance is bound to *prefs_, so it goes before the store is closed.
    GameData::resetInstance();
    prefs_.reset();
  }
  qb::test::TempDir dir_{"gamedata"};
  std::unique_ptr<qb::engine::Preferences> prefs_;
  std::shared_ptr<qb::engine::FixedDateClock> clock_;
  bool echo_ = true;
};
}  // namespace

TEST_F(GameDataTest, FreshInstanceValues) {
  GameData& gd = GameData::Instance();
  EXPECT_EQ(gd.JidiHp.get(), 15);
  EXPECT_EQ(gd.MaxCount.get(), 80);
  EXPECT_EQ(gd.gameStatus, GameStatus::MianCity);
  EXPECT_TRUE(gd.isOpenAd);
  EXPECT_FALSE(gd.isOpenWin);
  // Binding storage loads nothing; the record appears with loadData or resetSaveInfo.
  EXPECT_FALSE(gd.saveInfo);
  EXPECT_FALSE(gd.wqController);
  EXPECT_TRUE(gd.openStack.empty() && gd.SkillWrappers.empty());
  EXPECT_EQ(gd.SAVEKEY(), "quillbarInfo");
  EXPECT_EQ(gd.qqQun, GameConfig{}.qqQun);
  // These numbers are pinned, so inserting or reordering enumerators shows up here.
  EXPECT_EQ(static_cast<int>(GameStatus::GameOver_pre胜利), 50);
  EXPECT_EQ(static_cast<int>(GameStatus::GameOver_失败), 6);
}

TEST_F(GameDataTest, FirstStartIsANewGameAndASaveStoresIt) {
  GameData& gd = GameData::Instance();
  LogCapture log;
  gd.loadData();
  ASSERT_TRUE(gd.saveInfo);
  EXPECT_EQ(gd.saveInfo->Money.get(), 100);
  // Zero marks a record that has not been saved; saveData then stamps the time.
  EXPECT_EQ(gd.saveInfo->save_lastTime, 0);
  EXPECT_FALSE(log.contains("有存档"));

  gd.saveInfo->Money.add(50);
  gd.saveData();
  EXPECT_EQ(gd.saveInfo->save_lastTime, GameData::date2Second({2021, 3, 4, 5, 6, 7}));
  const auto entry = prefs_->getString("quillbarInfo");
  ASSERT_TRUE(entry);
  // The cipher works in blocks of 8 bytes, and a byte takes two hexadecimal digits, so a whole
  // entry is a multiple of 16 characters.
  EXPECT_EQ(entry->size() % 16, 0u);
  EXPECT_EQ(entry->find_first_not_of("0123456789ABCDEF"), std::string::npos);
  std::string err;
  auto text = GameData::DesDecrypt(*entry, GameConfig{}.saveCipherKey, err);
  ASSERT_TRUE(text) << err;
  EXPECT_EQ(*text, writeSaveText(*gd.saveInfo));

  // The next start reads the same record, and logs that a save exists.
  const SaveInfo saved = *gd.saveInfo;
  GameData::resetInstance();
  ASSERT_TRUE(GameData::Instance().bindStorage(*prefs_, GameConfig{}, err));
  GameData::Instance().loadData();
  EXPECT_TRUE(log.contains("有存档"));
  // Reading the text back fills these three optionals with empty lists where the new game had
  // none, so the expected record is adjusted before comparing.
  SaveInfo expected = saved;
  expected.achvTa.list.emplace();
  expected.plantTa.list.emplace();
  expected.plantPosRelId.emplace();
  EXPECT_EQ(*GameData::Instance().saveInfo, expected);
}

TEST_F(GameDataTest, NewGameReplacesTheRecordInPlace) {
  GameData& gd = GameData::Instance();
  gd.loadData();
  // Code may hold a pointer to the record across a new game, so resetSaveInfo must assign into the
  // same object and not build another.
  SaveInfo* held = &*gd.saveInfo;
  held->Money.set(9999);
  gd.resetSaveInfo();
  EXPECT_EQ(&*gd.saveInfo, held);
  EXPECT_EQ(held->Money.get(), 100);
}

TEST_F(GameDataTest, CorruptEntryIsKeptAsideAndRecoveredAtLoad) {
  GameData& gd = GameData::Instance();
  gd.loadData();
  gd.saveInfo->Money.set(111);
  gd.saveData();
  gd.saveInfo->Money.set(222);
  gd.saveData();
  std::string entry = *prefs_->getString("quillbarInfo");
  // Swapping one hexadecimal digit for another keeps the length and the alphabet valid, so the
  // damage shows only when the entry is deciphered.
  entry[entry.size() - 1] = entry.back() == '0' ? '1' : '0';  // the padding block breaks
  prefs_->setString("quillbarInfo", entry);

  GameData::resetInstance();
  std::string err;
  // Binding again is required because the new instance has no store.
  ASSERT_TRUE(GameData::Instance().bindStorage(*prefs_, GameConfig{}, err));
  LogCapture log;
  GameData::Instance().loadData();
  EXPECT_EQ(GameData::Instance().saveInfo->Money.get(), 222);  // the backup holds the last save
  EXPECT_TRUE(log.containsError("The save entry cannot be read"));
  ASSERT_TRUE(GameData::Instance().saveData());  // kept aside before it is overwritten
  bool kept = false;
  for (auto& k : prefs_->keys())
    kept |= k.starts_with("quillbarInfo.unreadable.") && prefs_->getString(k) == entry;
  EXPECT_TRUE(kept);
}

TEST_F(GameDataTest, RefusesAWeakOrMalformedCipherKey) {
  GameData::resetInstance();
  GameConfig c;
  std::string err;
  c.saveCipherKey = std::string("\xfe\xfe\xfe\xfe\xfe\xfe\xfe\xfe", 8);
  EXPECT_FALSE(GameData::Instance().bindStorage(*prefs_, c, err));
  // Byte 0x01 is within ASCII while 0xFE is not, so the second key must be turned down for being
  // weak.
  c.saveCipherKey = std::string("\x01\x01\x01\x01\x01\x01\x01\x01", 8);
  EXPECT_FALSE(GameData::Instance().bindStorage(*prefs_, c, err));
  EXPECT_NE(err.find("weak"), std::string::npos);
  err.clear();
  EXPECT_FALSE(GameData::Encrypt_UTF8("x", "short", err));
  EXPECT_NE(err.find("8 ASCII"), std::string::npos);
  EXPECT_FALSE(GameData::DesDecrypt("00", "short", err));
  // One byte of text is padded to a full 8-byte block, which makes 16 digits.
  EXPECT_EQ(GameData::Encrypt_UTF8("x", GameConfig{}.saveCipherKey, err)->size(), 16u);
}

namespace {
// The smallest weapon source that is also an engine Object, returning its own definition.
struct Weapon : qb::engine::Object, MainWeaponSource {
  WqDef def;
  const WqDef* currentMainWeapon() const override { return &def; }
};
}  // namespace

TEST_F(GameDataTest, EconomyPlugsReadEmptyOnceTheirOwnerIsGone) {
  GameData& gd = GameData::Instance();
  qb::engine::Engine engine;
  auto& obj = engine.createObject("rig");
  Weapon w;
  gd.plugMainWeapon(&w, &obj);
  EXPECT_EQ(gd.mainWeapon(), &w);
  // Immediate destruction takes the owner away at once. The Weapon itself is still alive on the
  // stack, so the null that follows comes from the owner's end and not from the weapon's.
  engine.destroyImmediate(obj);
  EXPECT_EQ(gd.mainWeapon(), nullptr);
  gd.plugMainWeapon(&w);  // no owner: the caller keeps it alive
  EXPECT_EQ(gd.mainWeapon(), &w);
}
