/*
 * Exercises how SaveStore chooses, recovers and replaces save records in a preferences file. A
 * load tries the entry "quillbarInfo" first and then "quillbarInfo.previous", and copies an
 * unusable value to a key starting with "quillbarInfo.unreadable." before a save can overwrite it.
 * A store writes the new entry and keeps the last good one as the backup. The tests plant good or
 * damaged values under these keys, then look at the record returned, the keys left behind and the
 * log.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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
  // The seed makes the masking keys drawn by withMoney repeatable. The echo flag is read last; if
  // an assertion returns earlier, TearDown falls back on the default of echo_.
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
  // Each call builds a separate SaveStore over the same preferences, which stands for a new run of
  // the game: it knows nothing of what an earlier object loaded or saved.
  SaveStore store() {
    std::string err;
    return SaveStore(*prefs_, *SaveCipher::create(kKey, err), "quillbarInfo");
  }
  SaveInfo withMoney(int m) {
    SaveInfo s = SaveInfo::newGame();
    s.Money.set(m);
    return s;
  }
  // Lists the copies of unusable values by their key prefix, so tests can count them without
  // relying on the rest of the key.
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

TEST_F(SaveStoreTest, NoEntryAndNoBackupIsANewGame) {
  LogCapture log;
  EXPECT_FALSE(store().load().info);
  EXPECT_FALSE(log.contains("有存档"));
  // An empty text counts as a save that exists, hence the log line, but not as a damaged one: no
  // error is logged and nothing is set aside.
  prefs_->setString("quillbarInfo", "");
  EXPECT_FALSE(store().load().info);
  EXPECT_TRUE(log.contains("有存档"));
  EXPECT_FALSE(log.containsError("cannot be read"));
  EXPECT_TRUE(asideKeys().empty());
}

TEST_F(SaveStoreTest, MissingOrEmptyEntryRecoversTheBackupAndKeepsIt) {
  for (bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "empty entry" : "missing entry");
    // Both rounds share one database, so the first round's entry and backup must go before the
    // second is set up.
    prefs_->deleteAll();
    prefs_->setString("quillbarInfo.previous", store().encode(withMoney(5)));
    if (empty) prefs_->setString("quillbarInfo", "");
    LogCapture log;
    SaveStore s = store();
    auto loaded = s.load();
    ASSERT_TRUE(loaded.info);
    EXPECT_EQ(loaded.source, SaveStore::Source::Previous);
    EXPECT_EQ(loaded.info->Money.get(), 5);
    EXPECT_TRUE(log.contains("The save entry is missing or empty: recovered the previous good"));
    // Two saves later the backup holds the first of them, not a new game's record.
    ASSERT_TRUE(s.store(withMoney(6)));
    ASSERT_TRUE(s.store(withMoney(7)));
    std::string err;
    EXPECT_EQ(s.decode(*prefs_->getString("quillbarInfo.previous"), err)->Money.get(), 6);
  }
}

TEST_F(SaveStoreTest, UnusableEntryOfAnyKindIsKeptAsideExactlyBeforeItIsOverwritten) {
  using Entry = qb::engine::Preferences::Entry;
  struct Case {
    const char* name;
    Entry entry;
    const char* reason;
  } cases[] = {
      {"blob", {Entry::Type::Blob, std::string("\x01\x00\xFF", 3)}, "not a text value but a blob"},
      {"integer", {Entry::Type::Integer, {}, 7}, "not a text value but an integer"},
      {"null", {Entry::Type::Null}, "not a text value but null"},
      {"real", {Entry::Type::Real, {}, 0, 1.5}, "not a text value but a real number"},
      {"undecipherable", {Entry::Type::Text, "00112233445566778899AABBCCDDEEFF"}, "padding"},
  };
  // The cases cover values that are not text and one text that is proper hex of two whole blocks,
  // so it passes the form checks and fails only at the padding.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs_->deleteAll();
    ASSERT_TRUE(prefs_->setEntry("quillbarInfo", c.entry));
    // With the same value in the backup there is nothing to recover, so the load must give no
    // record.
    ASSERT_TRUE(prefs_->setEntry("quillbarInfo.previous", c.entry));
    LogCapture log;
    SaveStore s = store();
    EXPECT_FALSE(s.load().info);
    EXPECT_TRUE(log.containsError(c.reason));
    // The same value in both places is kept once; the saves then overwrite both.
    ASSERT_EQ(asideKeys().size(), 1u);
    Entry kept;
    // Type, bytes and integer are compared, because turning the value into text would lose what it
    // was. The blob holds a zero byte, so a copy that stopped there would show.
    ASSERT_TRUE(prefs_->read(asideKeys()[0], kept));
    EXPECT_EQ(kept.type, c.entry.type);
    EXPECT_EQ(kept.bytes, c.entry.bytes);
    EXPECT_EQ(kept.integer, c.entry.integer);
    // The first save replaces the bad entry and the second replaces the bad backup with the first
    // save. The copy set aside must survive both.
    ASSERT_TRUE(s.store(withMoney(1)));
    ASSERT_TRUE(s.store(withMoney(2)));
    EXPECT_EQ(asideKeys().size(), 1u);
  }
}

TEST_F(SaveStoreTest, UnusableBackupBesideAGoodEntryIsKeptAside) {
  SaveStore s = store();
  ASSERT_TRUE(s.store(withMoney(3)));
  // The entry is good, so nothing needs recovering, but the next save will overwrite the backup.
  // The load must therefore look at the backup too and keep its value.
  prefs_->setInt("quillbarInfo.previous", 42);
  SaveStore next = store();
  EXPECT_EQ(next.load().info->Money.get(), 3);
  ASSERT_EQ(asideKeys().size(), 1u);
  EXPECT_EQ(prefs_->getInt(asideKeys()[0]), 42);
}

TEST_F(SaveStoreTest, PeekChoosesAsLoadButWritesAndLogsNothing) {
  SaveStore s = store();
  s.store(withMoney(10));
  s.store(withMoney(20));
  // This overwrites the record with 20, leaving 10 in the backup as the only readable one.
  prefs_->setString("quillbarInfo", "ZZ");
  LogCapture log;
  auto peeked = store().peek();
  ASSERT_TRUE(peeked.info);
  EXPECT_EQ(peeked.info->Money.get(), 10);
  // The cause of the fallback is handed back in the result, since peek does not log it.
  EXPECT_NE(peeked.problem.find("not hexadecimal"), std::string::npos);
  EXPECT_TRUE(asideKeys().empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SaveStoreTest, EachSaveKeepsThePreviousGoodOneInTheSameWrite) {
  SaveStore s = store();
  ASSERT_TRUE(s.store(withMoney(1)));
  EXPECT_FALSE(prefs_->hasKey("quillbarInfo.previous"));  // nothing good came before it
  const std::string first = *prefs_->getString("quillbarInfo");
  ASSERT_TRUE(s.store(withMoney(2)));
  // The backup is the earlier entry text itself, compared character for character.
  EXPECT_EQ(prefs_->getString("quillbarInfo.previous"), first);
  std::string err;
  EXPECT_EQ(s.decode(*prefs_->getString("quillbarInfo"), err)->Money.get(), 2);

  // A later run starts from what it loaded.
  SaveStore next = store();
  // This object has saved nothing yet, so it must learn from the load which entry is good. Its
  // first store then moves that text to the backup.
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
  // Forty good digits followed by ZZ keep the start of a real entry but fail the hex check.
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
  // Error lines must carry neither the cipher key nor the damaged text, so a shared log gives away
  // no save data.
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
  // The damaged entry must not become the backup. If it did, the recovered record with 10 would be
  // lost and no good earlier save would remain.
  ASSERT_TRUE(next.store(withMoney(30)));
  EXPECT_EQ(prefs_->getString("quillbarInfo.previous"), recovered);
  EXPECT_EQ(store().load().info->Money.get(), 30);
}

TEST_F(SaveStoreTest, EntryThatIsNotARecordWithNoGoodPreviousIsANewGame) {
  std::string err;
  auto cipher = *SaveCipher::create(kKey, err);
  // This text decrypts well and is valid JSON, but the number does not fit in 32 bits, so it fails
  // at the last stage. The backup below decrypts too but is not JSON.
  prefs_->setString("quillbarInfo", cipher.encrypt("{\"money\":99999999999}"));
  prefs_->setString("quillbarInfo.previous", cipher.encrypt("not json"));
  LogCapture log;
  auto loaded = store().load();
  EXPECT_FALSE(loaded.info);
  // Two different values are kept under two keys, unlike equal ones, which are kept once.
  EXPECT_EQ(asideKeys().size(), 2u);
  EXPECT_TRUE(log.containsError("\"money\" is not a 32-bit integer"));
  EXPECT_TRUE(log.containsError("No readable save: starting a new game"));
  // The reason names the field and leaves out its value.
  EXPECT_FALSE(log.contains("99999999999"));
}

TEST_F(SaveStoreTest, EntryOfTheWrongKindFallsBackToThePreviousSave) {
  SaveStore s = store();
  s.store(withMoney(10));
  s.store(withMoney(20));
  // The entry that held 20 becomes an integer, which cannot be deciphered at all, so the record
  // with 10 is taken from the backup.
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
  EXPECT_EQ(asideKeys().size(), 1u);
}

TEST_F(SaveStoreTest, ARepeatedSaveFailureIsSaidOnceAndTheRecoveryToo) {
  std::string err;
  // A second handle opens the same file for reading only, which makes each store fail in a
  // predictable way. Three failures must give one log line, so autosaving does not flood the log.
  auto readOnly = qb::engine::Preferences::openReadOnly(dir_ / "p.sqlite", err);
  ASSERT_TRUE(readOnly) << err;
  SaveStore s(*readOnly, *SaveCipher::create(kKey, err), "quillbarInfo");
  LogCapture log;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(s.store(withMoney(i)));
  EXPECT_EQ(log.count("The game could not be saved: preferences store: opened for reading only"),
            1u);
  // A separate object has its own failure state, so its first success has no recovery to report.
  SaveStore writable = store();
  EXPECT_TRUE(writable.store(withMoney(9)));
  EXPECT_FALSE(log.contains("saved again"));  // it never failed
  // A full disk that gets space back (a small tmpfs; root only).
  if (geteuid() != 0) GTEST_SKIP() << "the recovery needs root to mount a small tmpfs";
  const fs::path mnt = dir_ / "small";
  fs::create_directory(mnt);
  if (std::system(("mount -t tmpfs -o size=1m tmpfs '" + mnt.string() + "' 2>/dev/null").c_str()))
    GTEST_SKIP() << "cannot mount a tmpfs here";
  {
    // The store lives in this inner block so that its file is closed before umount, which would
    // fail while the file is in use.
    auto small = qb::engine::Preferences::open(mnt / "p.sqlite", err);
    ASSERT_TRUE(small) << err;
    SaveStore s2(*small, *SaveCipher::create(kKey, err), "quillbarInfo");
    ASSERT_TRUE(s2.store(withMoney(1)));
    {
      std::ofstream fill(mnt / "fill", std::ios::binary);
      const std::string block(4096, 'x');
      // Writes blocks until the disk refuses one, which ends the loop.
      while (fill.write(block.data(), block.size())) {
      }
    }
    SaveInfo big = withMoney(2);
    // Each level takes at least 70 characters of JSON, doubled by the hex form, so 300 levels need
    // over 40 kB that the full disk cannot give.
    for (int i = 0; i < 300; ++i) big.levelInfoList->emplace_back().level = i;
    EXPECT_FALSE(s2.store(big));
    EXPECT_FALSE(s2.store(big));
    // Freeing the space lets the same object store the same record. That success follows failures,
    // so it is the one that logs the recovery.
    fs::remove(mnt / "fill");
    EXPECT_TRUE(s2.store(big));
  }
  EXPECT_EQ(std::system(("umount '" + mnt.string() + "'").c_str()), 0);
  EXPECT_EQ(log.count("full"), 1u);
  EXPECT_EQ(log.count("The game is saved again"), 1u);
}
