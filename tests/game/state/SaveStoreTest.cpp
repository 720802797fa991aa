/*
 * Tests the way a save travels between a SaveInfo and the disk. store enciphers the record, writes
 * it as the preferences entry and then writes the same value to a backup file beside the store.
 * load takes the entry if it can be used and otherwise falls back to the backup or to an entry
 * kept aside; with none of these it returns no record. An unusable entry stays in place at load
 * and is copied to an "unreadable" key by the store that overwrites it. peek chooses alike but
 * leaves no trace.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "game/state/SaveStore.h"
#include "game/state/SaveText.h"
#include "support/TempDir.h"

using namespace qb::game;
using qb::engine::LogCapture;
namespace fs = std::filesystem;

namespace {
constexpr const char* kKey = "Qb8s#v2K";

// Holds one open preferences store in a temporary folder. The SaveStore objects are made on
// demand, so tests can put several of them in turn on the same data.
class SaveStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string err;
    prefs_ = qb::engine::Preferences::open(dir_ / "p.sqlite", err);
    ASSERT_TRUE(prefs_) << err;
    qb::engine::Random::seed(11);
    // The tests provoke errors on purpose, so the log's echo is off while they run and is put back
    // as it was in TearDown.
    echo_ = qb::engine::Log::echo();
    qb::engine::Log::setEcho(false);
  }
  void TearDown() override {
    qb::engine::Log::setEcho(echo_);
    prefs_.reset();
  }
  // Each call builds a new SaveStore over the same preferences, much like a restart: what it knows
  // comes from the data and not from an earlier object. kKey is a valid key, so the result of
  // create is dereferenced unchecked.
  SaveStore store() {
    std::string err;
    return SaveStore(*prefs_, *SaveCipher::create(kKey, err), "quillbarInfo");
  }
  // The amount serves as a mark that tells which save came back.
  SaveInfo withMoney(int m) {
    SaveInfo s = SaveInfo::newGame();
    s.Money.set(m);
    return s;
  }
  // Both copies have to go; with the backup file left behind, a missing entry would be recovered
  // and not count as a new game.
  void clearAll() {
    prefs_->deleteAll();
    fs::remove(dir_ / "p.sqlite.backup");
  }
  // The money of the save in the backup file; -1 when it does not read.
  int backupMoney() {
    std::string err;
    // Reads at most 1 MiB (1 << 20 bytes). The steps below then undo store in reverse: take the
    // value out of the backup's wrapping, then decipher and parse it.
    auto bytes = qb::engine::readFileLimited(dir_ / "p.sqlite.backup", 1 << 20, err);
    if (!bytes) return -1;
    auto value = SaveStore::backupValue(*bytes, err);
    if (!value) return -1;
    auto info = store().decode(*value, err);
    return info ? info->Money.get() : -1;
  }
  // Collects the keys under which unusable entries were kept, whatever kind of fault their last
  // part names.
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
  // An empty text counts as an entry that exists, so the log mentions a save, but it is neither an
  // error nor worth keeping aside.
  prefs_->setString("quillbarInfo", "");
  EXPECT_FALSE(store().load().info);
  EXPECT_TRUE(log.contains("有存档"));
  EXPECT_FALSE(log.containsError("cannot be read"));
  EXPECT_TRUE(asideKeys().empty());
}

TEST_F(SaveStoreTest, MissingOrEmptyEntryRecoversTheBackupFile) {
  // An entry that is gone and one that is empty must lead to the same recovery.
  for (bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "empty entry" : "missing entry");
    clearAll();
    ASSERT_TRUE(store().store(withMoney(5)));
    if (empty)
      prefs_->setString("quillbarInfo", "");
    else
      prefs_->deleteKey("quillbarInfo");
    LogCapture log;
    SaveStore s = store();
    auto loaded = s.load();
    ASSERT_TRUE(loaded.info);
    EXPECT_EQ(loaded.source, SaveStore::Source::Previous);
    EXPECT_EQ(loaded.info->Money.get(), 5);
    EXPECT_TRUE(log.contains("The save entry is missing or empty: recovered the previous good"));
    // Saving after a recovery must work as usual and renew the backup, which held 5 until now.
    ASSERT_TRUE(s.store(withMoney(6)));
    EXPECT_EQ(backupMoney(), 6);
  }
}

TEST_F(SaveStoreTest, EachSaveWritesItsEntryAndThenTheSameAsTheBackupFile) {
  SaveStore s = store();
  ASSERT_TRUE(s.store(withMoney(1)));
  std::string err;
  auto bytes = qb::engine::readFileLimited(s.backupFile(), 1 << 20, err);
  ASSERT_TRUE(bytes) << err;
  EXPECT_EQ(SaveStore::backupValue(*bytes, err), prefs_->getString("quillbarInfo"));
  // No temporary file may be left beside the backup, and the backup no longer takes a row in the
  // store.
  EXPECT_FALSE(fs::exists(dir_ / "p.sqlite.backup.tmp"));
  EXPECT_FALSE(prefs_->hasKey("quillbarInfo.previous"));
  // Damage of any kind is told apart from a backup: cut short, a flipped byte, no header.
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"cut", bytes->substr(0, bytes->size() - 5), "cut short"},
      {"flipped",
       [&] {
         // A flipped bit in the middle leaves the length as it was, so it takes the checksum to
         // notice it.
         std::string b = *bytes;
         b[b.size() / 2] ^= 1;
         return b;
       }(),
       "checksum"},
      {"foreign", "hello\n", "not a backup"},
      {"empty", "", "not a backup"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_FALSE(SaveStore::backupValue(c.bytes, why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}

TEST_F(SaveStoreTest, TheBackupIsReadOnlyWhenTheEntryCannotBeUsed) {
  ASSERT_TRUE(store().store(withMoney(4)));
  { std::ofstream(dir_ / "p.sqlite.backup", std::ios::binary) << "damaged"; }
  LogCapture log;
  auto loaded = store().load();
  ASSERT_TRUE(loaded.info);
  // With a good entry the damaged backup goes unmentioned, which shows that load did not try it.
  EXPECT_EQ(loaded.source, SaveStore::Source::Entry);
  EXPECT_FALSE(log.contains("previous"));
  // "ZZ" is not hexadecimal, so load now turns to the backup, finds it damaged too and has no
  // record to return.
  prefs_->setString("quillbarInfo", "ZZ");
  EXPECT_FALSE(store().load().info);
  EXPECT_TRUE(log.containsError("The previous save cannot be read either: the backup file is not"));
}

TEST_F(SaveStoreTest, AnOldStoresBackupRowMovesIntoItsFileOnce) {
  // As the game wrote it before the backup had its own file.
  prefs_->setString("quillbarInfo", "ZZ");
  // The row holds an enciphered record just like the entry. With the entry unusable, the money of
  // 8 can come from this row alone.
  prefs_->setString("quillbarInfo.previous", store().encode(withMoney(8)));
  {
    LogCapture log;
    auto peeked = store().peek();  // looking moves nothing
    ASSERT_TRUE(peeked.info);
    EXPECT_EQ(peeked.info->Money.get(), 8);
    EXPECT_TRUE(prefs_->hasKey("quillbarInfo.previous"));
    EXPECT_TRUE(log.lines().empty());
  }
  LogCapture log;
  SaveStore s = store();
  auto loaded = s.load();
  ASSERT_TRUE(loaded.info);
  EXPECT_EQ(loaded.info->Money.get(), 8);
  // After load the row is gone and the file has its content, so one copy of the backup remains.
  EXPECT_FALSE(prefs_->hasKey("quillbarInfo.previous"));
  EXPECT_EQ(backupMoney(), 8);
  EXPECT_EQ(log.count("The backup of the save moved from the store into its own file"), 1u);
  // Another load finds no row to move, so the count of the message stays at 1.
  store().load();
  EXPECT_EQ(log.count("moved from the store"), 1u);
}

TEST_F(SaveStoreTest, UnusableEntryOfAnyKindIsKeptAsideExactlyBeforeItIsOverwritten) {
  using Entry = qb::engine::Preferences::Entry;
  // The entries fail at different stages: four are not text, one is far too long, and one has the
  // right form (32 digits make two whole blocks) but does not decipher to valid padding.
  struct Case {
    const char* name;
    Entry entry;
    const char* reason;
    // The last part of the key the entry is kept under. It names the kind of fault, so different
    // faults of one kind share a key.
    const char* kind;
  } cases[] = {
      {"blob",
       {Entry::Type::Blob, std::string("\x01\x00\xFF", 3)},
       "not a text value but a blob",
       "other"},
      {"integer", {Entry::Type::Integer, {}, 7}, "not a text value but an integer", "other"},
      {"null", {Entry::Type::Null}, "not a text value but null", "other"},
      {"real", {Entry::Type::Real, {}, 0, 1.5}, "not a text value but a real number", "other"},
      {"undecipherable",
       {Entry::Type::Text, "00112233445566778899AABBCCDDEEFF"},
       "padding",
       "cipher"},
      {"huge",
       {Entry::Type::Text, std::string(SaveStore::kMaxEntryBytes + 2, 'A')},
       "larger than",
       "other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Asides and the backup of the previous case would otherwise be found by this one.
    clearAll();
    ASSERT_TRUE(prefs_->setEntry("quillbarInfo", c.entry));
    LogCapture log;
    SaveStore s = store();
    EXPECT_FALSE(s.load().info);
    EXPECT_TRUE(log.containsError(c.reason));
    EXPECT_TRUE(asideKeys().empty());  // the entry is still in place until a save
    // The first save is what overwrites the bad entry, so the copy must be made by then.
    ASSERT_TRUE(s.store(withMoney(1)));
    ASSERT_EQ(asideKeys(),
              std::vector<std::string>{std::string("quillbarInfo.unreadable.") + c.kind});
    Entry kept;
    ASSERT_TRUE(prefs_->read(asideKeys()[0], kept));
    EXPECT_EQ(kept.type, c.entry.type);
    EXPECT_EQ(kept.bytes, c.entry.bytes);
    EXPECT_EQ(kept.integer, c.entry.integer);
    // The entry is now a good one, so a second save has nothing more to keep aside.
    ASSERT_TRUE(s.store(withMoney(2)));
    EXPECT_EQ(asideKeys().size(), 1u);
  }
}

TEST_F(SaveStoreTest, PeekChoosesAsLoadButWritesAndLogsNothing) {
  SaveStore s = store();
  s.store(withMoney(10));
  s.store(withMoney(20));
  prefs_->setString("quillbarInfo", "ZZ");
  LogCapture log;
  // A new SaveStore has to find the backup by itself; the reason the entry failed is returned in
  // problem and not logged.
  auto peeked = store().peek();
  ASSERT_TRUE(peeked.info);
  EXPECT_EQ(peeked.info->Money.get(), 20);  // the backup is the last save
  EXPECT_NE(peeked.problem.find("not hexadecimal"), std::string::npos);
  EXPECT_TRUE(asideKeys().empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SaveStoreTest, UnreadableEntryIsKeptAsideAndTheBackupRecovered) {
  SaveStore s = store();
  s.store(withMoney(10));
  s.store(withMoney(20));
  // 40 good digits and "ZZ" make 42 characters. The length is even, so the complaint is about the
  // characters and not about an odd length.
  const std::string bad = prefs_->getString("quillbarInfo")->substr(0, 40) + "ZZ";
  prefs_->setString("quillbarInfo", bad);

  LogCapture log;
  SaveStore next = store();
  auto loaded = next.load();
  ASSERT_TRUE(loaded.info);
  EXPECT_EQ(loaded.source, SaveStore::Source::Previous);
  EXPECT_EQ(loaded.info->Money.get(), 20);
  EXPECT_TRUE(log.containsError("The save entry cannot be read: not hexadecimal text"));
  // Error lines must not give away the cipher key or the content of the entry.
  for (auto& line : log.lines()) {
    if (line.level != qb::engine::LogLevel::Error) continue;
    EXPECT_EQ(line.text.find(kKey), std::string::npos);
    EXPECT_EQ(line.text.find(bad), std::string::npos);
  }
  // Loading again, then saving twice, keeps the bad text once.
  store().load();
  // next still remembers nothing but its own load, and the load by another object in between must
  // not lead to a second copy.
  ASSERT_TRUE(next.store(withMoney(30)));
  ASSERT_TRUE(next.store(withMoney(31)));
  ASSERT_EQ(asideKeys().size(), 1u);
  EXPECT_EQ(prefs_->getString(asideKeys()[0]), bad);
  EXPECT_EQ(store().load().info->Money.get(), 31);
}

TEST_F(SaveStoreTest, EntryThatIsNotARecordWithNoGoodBackupIsANewGame) {
  std::string err;
  auto cipher = *SaveCipher::create(kKey, err);
  // The text deciphers and is valid JSON, but 99999999999 is above 2147483647, so it fails as a
  // record. That is why it is later kept under "record" and not "cipher".
  prefs_->setString("quillbarInfo", cipher.encrypt("{\"money\":99999999999}"));
  {
    // backupBytes gives the file a proper header and checksum, so the backup is refused for its
    // content and not for its wrapping.
    std::ofstream(dir_ / "p.sqlite.backup", std::ios::binary)
        << SaveStore::backupBytes(cipher.encrypt("not json"));
  }
  LogCapture log;
  SaveStore s = store();
  auto loaded = s.load();
  EXPECT_FALSE(loaded.info);
  EXPECT_TRUE(log.containsError("\"money\" is not a 32-bit integer"));
  EXPECT_TRUE(log.containsError("No readable save: starting a new game"));
  // The reason names the field and leaves out the value.
  EXPECT_FALSE(log.contains("99999999999"));
  ASSERT_TRUE(s.store(withMoney(1)));
  EXPECT_EQ(asideKeys(), std::vector<std::string>{"quillbarInfo.unreadable.record"});
}

TEST_F(SaveStoreTest, EntriesKeptAsideForAnotherCipherKeyComeBackWithTheirKey) {
  std::string err;
  // Builds a store on the same data with a chosen key, as a start with a different configuration
  // would.
  auto storeWith = [&](std::string_view key) {
    return SaveStore(*prefs_, *SaveCipher::create(key, err), "quillbarInfo");
  };
  ASSERT_TRUE(storeWith(kKey).store(withMoney(77)));
  // Started with another key: a new game is played and saved; the old entry is kept aside.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    {
      SaveStore wrong = storeWith("Zt4m@p9W");
      auto loaded = wrong.load();
      // Later rounds make no claim here: the wrong key may then find its own earlier save, which
      // the right key's store has kept aside.
      if (round == 0) {
        EXPECT_FALSE(loaded.info);
      }
      // This overwrites both the entry and the backup with text the right key cannot read, so the
      // 77 survives in the aside entry.
      ASSERT_TRUE(wrong.store(withMoney(round)));
    }
    // The right key again: the kept entry reads and is the game.
    SaveStore right = storeWith(kKey);
    auto loaded = right.load();
    ASSERT_TRUE(loaded.info);
    EXPECT_EQ(loaded.source, SaveStore::Source::Aside);
    EXPECT_EQ(loaded.info->Money.get(), 77);
    // Saving 77 again makes it the current entry, ready to be pushed aside by the wrong key in the
    // next round.
    ASSERT_TRUE(right.store(*loaded.info));
    // However often the key changes, one entry per kind of fault is kept.
    EXPECT_LE(asideKeys().size(), 1u);
  }
}

TEST_F(SaveStoreTest, ARepeatedSaveFailureIsSaidOnceAndTheRecoveryToo) {
  std::string err;
  auto readOnly = qb::engine::Preferences::openReadOnly(dir_ / "p.sqlite", err);
  ASSERT_TRUE(readOnly) << err;
  SaveStore s(*readOnly, *SaveCipher::create(kKey, err), "quillbarInfo");
  LogCapture log;
  // The same object fails three times but logs the reason once, so a game that saves often does
  // not flood the log.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(s.store(withMoney(i)));
  EXPECT_EQ(log.count("The game could not be saved: preferences store: opened for reading only"),
            1u);
  // The failure is remembered by the SaveStore and not shared, so this new object has no recovery
  // to announce.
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
    auto small = qb::engine::Preferences::open(mnt / "p.sqlite", err);
    ASSERT_TRUE(small) << err;
    SaveStore s2(*small, *SaveCipher::create(kKey, err), "quillbarInfo");
    ASSERT_TRUE(s2.store(withMoney(1)));
    {
      std::ofstream fill(mnt / "fill", std::ios::binary);
      const std::string block(4096, 'x');
      // Writes 4 KiB blocks until the 1 MiB file system takes no more. The stream closes with its
      // scope, before the saves below.
      while (fill.write(block.data(), block.size())) {
      }
    }
    // 300 level entries make the record much larger than the one stored before, so it needs space
    // that the full disk does not have.
    SaveInfo big = withMoney(2);
    for (int i = 0; i < 300; ++i) big.levelInfoList->emplace_back().level = i;
    EXPECT_FALSE(s2.store(big));
    EXPECT_FALSE(s2.store(big));
    // Removing the filler gives the space back, and the same SaveStore must then succeed without
    // being reopened.
    fs::remove(mnt / "fill");
    EXPECT_TRUE(s2.store(big));
  }
  // The small store has been closed by the end of its scope; an open file would keep the file
  // system busy and the unmount would fail.
  EXPECT_EQ(std::system(("umount '" + mnt.string() + "'").c_str()), 0);
  // Two failures and one recovery leave one line of each sort.
  EXPECT_EQ(log.count("full"), 1u);
  EXPECT_EQ(log.count("The game is saved again"), 1u);
}
