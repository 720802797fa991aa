#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Preferences.h"
#include "game/state/SaveStore.h"
#include "game/state/SaveText.h"
#include "support/TempDir.h"

using namespace qb::game;
using qb::engine::LogCapture;
namespace fs = std::filesystem;

namespace {
constexpr const char* kKey = "Qb8s#v2K";

class SaveStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string err;
    prefs_ = qb::engine::Preferences::open(dir_ / "p.sqlite", err);
    ASSERT_TRUE(prefs_) << err;
    qb::engine::Random::seed(11);
    echo_ = qb::engine::Log::echo();
    qb::engine::Log::setEcho(false);
  }
  void TearDown() override {
    qb::engine::Log::setEcho(echo_);
    prefs_.reset();
  }
  SaveStore store() {
    std::string err;
    return SaveStore(*prefs_, *SaveCipher::create(kKey, err), "quillbarInfo");
  }
  SaveInfo withMoney(int m) {
    SaveInfo s = SaveInfo::newGame();
    s.Money.set(m);
    return s;
  }
  std::vector<std::string> asideKeys() {
    std::vector<std::string> out;
    for (auto& k : prefs_->keys())
      if (k.starts_with("quillbarInfo.unreadable.")) out.push_back(k);
    return out;
  }

  qb::test::TempDir dir_{"store"};
  std::unique_ptr<qb::engine::Preferences> prefs_;
  bool echo_ = true;
};
}  // namespace

TEST_F(SaveStoreTest, NoEntryOrAnEmptyOneIsANewGame) {
  LogCapture log;
  EXPECT_FALSE(store().load().info);
  EXPECT_FALSE(log.contains("有存档"));
  prefs_->setString("quillbarInfo", "");
  prefs_->setString("quillbarInfo.previous", store().encode(withMoney(5)));
  EXPECT_FALSE(store().load().info);
  EXPECT_TRUE(log.contains("有存档"));
  EXPECT_TRUE(asideKeys().empty());
}

TEST_F(SaveStoreTest, EachSaveKeepsThePreviousGoodOneInTheSameWrite) {
  SaveStore s = store();
  ASSERT_TRUE(s.store(withMoney(1)));
  EXPECT_FALSE(prefs_->hasKey("quillbarInfo.previous"));  // nothing good came before it
  const std::string first = *prefs_->getString("quillbarInfo");
  ASSERT_TRUE(s.store(withMoney(2)));
  EXPECT_EQ(prefs_->getString("quillbarInfo.previous"), first);
  std::string err;
  EXPECT_EQ(s.decode(*prefs_->getString("quillbarInfo"), err)->Money.get(), 2);

  // A later run starts from what it loaded.
  SaveStore next = store();
  auto loaded = next.load();
  ASSERT_TRUE(loaded.info);
  EXPECT_EQ(loaded.source, SaveStore::Source::Entry);
  const std::string second = *prefs_->getString("quillbarInfo");
  ASSERT_TRUE(next.store(withMoney(3)));
  EXPECT_EQ(prefs_->getString("quillbarInfo.previous"), second);
}

TEST_F(SaveStoreTest, UnreadableEntryIsKeptAsideAndThePreviousSaveRecovered) {
  SaveStore s = store();
  s.store(withMoney(10));
  s.store(withMoney(20));
  const std::string bad = prefs_->getString("quillbarInfo")->substr(0, 40) + "ZZ";
  prefs_->setString("quillbarInfo", bad);

  LogCapture log;
  SaveStore next = store();
  auto loaded = next.load();
  ASSERT_TRUE(loaded.info);
  EXPECT_EQ(loaded.source, SaveStore::Source::Previous);
  EXPECT_EQ(loaded.info->Money.get(), 10);
  ASSERT_EQ(asideKeys().size(), 1u);
  EXPECT_EQ(prefs_->getString(asideKeys()[0]), bad);
  EXPECT_TRUE(log.containsError("The save entry cannot be read: not hexadecimal text"));
  for (auto& line : log.lines()) {
    if (line.level != qb::engine::LogLevel::Error) continue;
    EXPECT_EQ(line.text.find(kKey), std::string::npos);
    EXPECT_EQ(line.text.find(bad), std::string::npos);
  }
  // Loading again does not keep the same text twice.
  store().load();
  EXPECT_EQ(asideKeys().size(), 1u);
  // The next save replaces the bad entry and keeps the recovered one as the previous save.
  const std::string recovered = *prefs_->getString("quillbarInfo.previous");
  ASSERT_TRUE(next.store(withMoney(30)));
  EXPECT_EQ(prefs_->getString("quillbarInfo.previous"), recovered);
  EXPECT_EQ(store().load().info->Money.get(), 30);
}

TEST_F(SaveStoreTest, EntryThatIsNotARecordWithNoGoodPreviousIsANewGame) {
  std::string err;
  auto cipher = *SaveCipher::create(kKey, err);
  prefs_->setString("quillbarInfo", cipher.encrypt("{\"money\":99999999999}"));
  prefs_->setString("quillbarInfo.previous", cipher.encrypt("not json"));
  LogCapture log;
  auto loaded = store().load();
  EXPECT_FALSE(loaded.info);
  EXPECT_EQ(asideKeys().size(), 2u);
  EXPECT_TRUE(log.containsError("\"money\" is not a 32-bit integer"));
  EXPECT_TRUE(log.containsError("No readable save: starting a new game"));
  EXPECT_FALSE(log.contains("99999999999"));
}

TEST_F(SaveStoreTest, EntryOfTheWrongKindFallsBackToThePreviousSave) {
  SaveStore s = store();
  s.store(withMoney(10));
  s.store(withMoney(20));
  prefs_->setInt("quillbarInfo", 7);
  LogCapture log;
  SaveStore next = store();
  auto loaded = next.load();
  ASSERT_TRUE(loaded.info);
  EXPECT_EQ(loaded.source, SaveStore::Source::Previous);
  EXPECT_EQ(loaded.info->Money.get(), 10);
  EXPECT_TRUE(log.containsError("The save entry cannot be read: it is not a text value"));
  ASSERT_TRUE(next.store(withMoney(30)));
  EXPECT_EQ(store().load().info->Money.get(), 30);
}
