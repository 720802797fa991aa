/*
 * Exercises the SQLite preferences store on real files, from plain round trips to damage, locks,
 * full disks and killed processes. The damage tests build a store with makeStore, spoil it with
 * scribble or a file operation, then open it again and judge the result by the entries that read,
 * the captured log and the files left in the folder. Order matters: the last connection must close
 * before its journal is folded into the file, so inner blocks and reset() close stores, while
 * children that play a dying game leave by _exit and keep the journal.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "support/TempDir.h"

using namespace qb::engine;
using qb::test::TempDir;
namespace fs = std::filesystem;

TEST(Preferences, StringsAndIntegersSurviveReopening) {
  TempDir dir("prefs");
  std::string err;
  {
    // The inner block closes this store, so the values checked further down come from the file and
    // not from the first connection.
    auto p = Preferences::open(dir.path / "p.sqlite", err);
    ASSERT_TRUE(p) << err;
    EXPECT_FALSE(p->hasKey("quillbarInfo"));
    EXPECT_TRUE(p->setString("quillbarInfo", "ABCD"));
    EXPECT_TRUE(p->setString("quillbarInfo", "EF01"));  // replaces
    EXPECT_TRUE(p->setInt("LanguageType", 3));
    EXPECT_TRUE(p->setString("empty", ""));
  }
  auto p = Preferences::open(dir.path / "p.sqlite", err);
  ASSERT_TRUE(p) << err;
  EXPECT_EQ(p->getString("quillbarInfo"), "EF01");
  EXPECT_EQ(p->getInt("LanguageType"), 3);
  EXPECT_EQ(p->getString("empty"), "");
  EXPECT_TRUE(p->hasKey("empty"));
  // A value of the other kind reads as absent; the probe of open leaves nothing behind.
  EXPECT_FALSE(p->getInt("quillbarInfo"));
  EXPECT_FALSE(p->getString("LanguageType"));
  // The keys come back in byte order, capitals before small letters, and not in the order they
  // were written.
  EXPECT_EQ(p->keys(), (std::vector<std::string>{"LanguageType", "empty", "quillbarInfo"}));
  EXPECT_TRUE(p->deleteKey("empty"));
  EXPECT_FALSE(p->hasKey("empty"));
  EXPECT_TRUE(p->deleteAll());
  EXPECT_TRUE(p->keys().empty());
}

TEST(Preferences, KeysAreDataNotSql) {
  TempDir dir("prefs");
  std::string err;
  auto p = Preferences::open(dir.path / "p.sqlite", err);
  ASSERT_TRUE(p);
  // Pasted into an SQL text, the quote in this key would end the string and the rest would drop
  // the table. Bound as data, it is a key like another.
  const std::string evil = "x'); DROP TABLE prefs; --";
  EXPECT_TRUE(p->setString(evil, "v"));
  EXPECT_EQ(p->getString(evil), "v");
  EXPECT_TRUE(p->setString("k", "still works"));
}

TEST(Preferences, SetStringsWritesAllInOneTransaction) {
  TempDir dir("prefs");
  std::string err;
  auto p = Preferences::open(dir.path / "p.sqlite", err);
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->setStrings({{"a", "1"}, {"b", "2"}}));
  EXPECT_EQ(p->getString("a"), "1");
  EXPECT_EQ(p->getString("b"), "2");
}

TEST(Preferences, UnusableStoreIsAOneLineErrorAtOpen) {
  TempDir dir("prefs");
  std::string err;
  EXPECT_FALSE(Preferences::open(dir.path / "missing" / "p.sqlite", err));
  EXPECT_NE(err.find("preferences store"), std::string::npos);
  EXPECT_EQ(err.find('\n'), std::string::npos);
  if (geteuid() != 0) {  // root writes through permissions
    {
      auto p = Preferences::open(dir.path / "ro.sqlite", err);
      ASSERT_TRUE(p);
    }
    // With the journal files gone and both the file and its folder closed to writing, the store
    // can be neither changed nor given new files beside it.
    fs::remove(dir.path / "ro.sqlite-wal");
    fs::remove(dir.path / "ro.sqlite-shm");
    chmod((dir.path / "ro.sqlite").c_str(), 0444);
    chmod(dir.path.c_str(), 0555);
    err.clear();
    EXPECT_FALSE(Preferences::open(dir.path / "ro.sqlite", err));
    EXPECT_FALSE(err.empty());
  }
}

TEST(Preferences, DataDirFollowsCommandLineThenEnvironmentThenXdg) {
  TempDir dir("prefs");
  std::string err;
  // setenv may invalidate what getenv returned, so the old values are copied before anything is
  // changed. Afterwards the pointers serve only to tell whether a variable was set at all.
  const char* oldEnv = std::getenv("QUILLBAR_DATA_DIR");
  const std::string saved = oldEnv ? oldEnv : "";
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const std::string savedXdg = oldXdg ? oldXdg : "";
  setenv("QUILLBAR_DATA_DIR", (dir.path / "env").c_str(), 1);
  setenv("XDG_DATA_HOME", (dir.path / "xdg").c_str(), 1);
  EXPECT_EQ(resolveDataDir((dir.path / "cli").string(), err), dir.path / "cli");
  EXPECT_TRUE(fs::is_directory(dir.path / "cli"));
  EXPECT_EQ(resolveDataDir("", err), dir.path / "env");
  unsetenv("QUILLBAR_DATA_DIR");
  // The XDG folder is shared between programs, so a subfolder is added to it; the other two
  // sources are taken as they stand.
  EXPECT_EQ(resolveDataDir("", err), dir.path / "xdg" / "quillbar");
  // A file where the folder should be is refused.
  { std::ofstream(dir.path / "file") << "x"; }
  EXPECT_TRUE(resolveDataDir((dir.path / "file").string(), err).empty());
  EXPECT_FALSE(err.empty());
  // No else is needed here: the variable was already unset above.
  if (oldEnv) setenv("QUILLBAR_DATA_DIR", saved.c_str(), 1);
  if (oldXdg)
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

namespace {
using Entry = Preferences::Entry;
// Turns page numbers into file offsets, so it must equal the page size of the store. Offset 29 *
// 4096 = 118784 is where the thirtieth page starts, as SQLite counts pages from 1.
constexpr int kPage = 4096;

// A checkpointed store: the entries the game cares about after ~50 pages of filler, so a page
// in the middle can be damaged while theirs stays whole.
void makeStore(const fs::path& file, int filler) {
  std::string err;
  auto p = Preferences::open(file, err);
  ASSERT_TRUE(p) << err;
  std::vector<std::string> keys, values;
  for (int i = 0; i < filler; ++i) {
    keys.push_back(fmt::format("m{:04}", i));
    // 1000 values of 200 characters are 200000 bytes, or about 49 pages of 4096 before keys and
    // overhead, which leaves the thirtieth page well inside the filler.
    values.push_back(std::string(200, static_cast<char>('a' + i % 26)));
  }
  std::vector<std::pair<std::string_view, std::string_view>> all;
  // The views point into keys and values, so they are taken in a second loop, once both vectors
  // have stopped growing. A reallocation would move short strings and leave the earlier views
  // dangling.
  for (int i = 0; i < filler; ++i) all.emplace_back(keys[i], values[i]);
  all.emplace_back("quillbarInfo", "SAVE");
  all.emplace_back("quillbarInfo.previous", "BACKUP");
  ASSERT_TRUE(p->setStrings(all));
  ASSERT_TRUE(p->setInt("LanguageType", 5));
}  // the last connection's close checkpoints the journal into the file

// Overwrites n bytes from offset at with a fixed pattern that starts 11, 48, 85, so each run does
// the same damage. The range must lie within the file, or the file grows.
void scribble(const fs::path& file, std::streamoff at, size_t n) {
  // Opening for both reading and writing keeps the existing content; an output stream alone would
  // truncate the file.
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(at);
  std::string junk(n, '\0');
  for (size_t i = 0; i < n; ++i) junk[i] = static_cast<char>(i * 37 + 11);
  f.write(junk.data(), static_cast<std::streamsize>(n));
}

// Lists the damaged stores kept in a folder. A journal kept along with one carries the same mark
// in its name and is left out, so the size of the result is the number of stores.
std::vector<fs::path> asideFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".damaged-") != std::string::npos &&
        !e.path().filename().string().ends_with("-wal"))
      out.push_back(e.path());
  return out;
}

// Another process that holds the store's write lock until the returned guard goes away.
struct OtherWriter {
  pid_t pid = -1;
  int release = -1;
  // Returns only after the child has reported over the ready pipe whether it got the lock, so a
  // test can rely on the lock from the next line on. On failure pid is -1, which callers must
  // check.
  explicit OtherWriter(const fs::path& file) {
    int ready[2], hold[2];
    if (pipe(ready) != 0 || pipe(hold) != 0) return;
    pid = fork();
    if (pid == 0) {
      close(ready[0]);
      // The child has to drop its copy of the write end. While it held one, its own read below
      // would never see the end of the pipe.
      close(hold[1]);
      sqlite3* db = nullptr;
      sqlite3_open(file.c_str(), &db);
      // BEGIN IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write
      // and hold nothing yet.
      char ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
      (void)!write(ready[1], &ok, 1);
      char c;
      (void)!read(hold[0], &c, 1);  // until the parent closes its end
      // _exit skips the exit handlers and stream flushes inherited from the test process, which
      // would otherwise run twice.
      _exit(0);
    }
    // Without this close, a child that died before reporting would leave the read below waiting
    // for ever. Now the read ends and ok stays 0.
    close(ready[1]);
    close(hold[0]);
    release = hold[1];
    char ok = 0;
    (void)!read(ready[0], &ok, 1);
    close(ready[0]);
    if (!ok) pid = -1;
  }
  ~OtherWriter() {
    // Closing the pipe comes first, since it is what lets the child end and its lock go. Waiting
    // before that would never return.
    if (release >= 0) close(release);
    if (pid > 0) waitpid(pid, nullptr, 0);
  }
};
}  // namespace

TEST(Preferences, DamagedStoreIsAnErrorWithItsReasonNeverAnEmptyStore) {
  TempDir dir;
  const fs::path file = dir.path / "p.sqlite";
  makeStore(file, 0);
  // The range starts 8 bytes into the second page, behind the header of a table leaf, and runs
  // from 4104 to 4303. The first page with the schema stays whole, so the store still opens and
  // the damage shows only when an entry is read.
  scribble(file, kPage + 8, 200);  // the one table page: every entry is on it
  std::string err;
  auto p = Preferences::openReadOnly(file, err);
  ASSERT_TRUE(p) << err;
  LogCapture log;
  Entry e;
  EXPECT_FALSE(p->read("quillbarInfo", e));
  EXPECT_NE(p->lastError().find("malformed"), std::string::npos) << p->lastError();
  EXPECT_TRUE(p->damaged());
  EXPECT_FALSE(p->getString("quillbarInfo"));
  EXPECT_TRUE(log.containsError("malformed"));
  // The write has to fail too, and not start over on top of the damaged page.
  EXPECT_FALSE(p->setString("quillbarInfo", "x"));
  // Opened for writing, the same file refuses at once and says why.
  EXPECT_FALSE(Preferences::open(file, err));
  EXPECT_NE(err.find("malformed"), std::string::npos) << err;
}

TEST(Preferences, DamagedFileIsMovedAsideAndWhatReadsGoesOnInAFreshStore) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    bool damaged;
    std::vector<std::string> salvaged;  // of quillbarInfo, quillbarInfo.previous, LanguageType
  } cases[] = {
      {"a page in the middle overwritten",
       [](const fs::path& f) { scribble(f, 29 * kPage, kPage); },
       true,
       {"quillbarInfo", "quillbarInfo.previous", "LanguageType"}},
      {"header cut", [](const fs::path& f) { fs::resize_file(f, 50); }, true, {}},
      {"file cut in half",
       [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); },
       true,
       {}},
      {"journal of garbage",
       [](const fs::path& f) {
         // This is no journal SQLite could replay, and the store itself is whole, so the garbage
         // must not be taken for damage.
         std::ofstream(fs::path(f.string() + "-wal"), std::ios::binary) << std::string(5000, 'W');
       },
       false,
       {"quillbarInfo", "quillbarInfo.previous", "LanguageType"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir.path / "p.sqlite";
    makeStore(file, 1000);
    const auto before = fs::file_size(file);
    c.damage(file);
    LogCapture log;
    std::string err;
    // The key "absent" is in none of the stores: asking for a key that does not exist must not
    // make the open fail.
    auto p = Preferences::openChecked(
        file, {"quillbarInfo", "quillbarInfo.previous", "LanguageType", "absent"}, err);
    ASSERT_TRUE(p) << err;
    std::vector<std::string> present;
    for (const char* k : {"quillbarInfo", "quillbarInfo.previous", "LanguageType"})
      if (p->hasKey(k)) present.push_back(k);
    if (c.damaged) {
      // An ASSERT, because the size check further down indexes the first element.
      ASSERT_EQ(asideFiles(dir.path).size(), 1u);
      EXPECT_EQ(log.count("The preferences store is damaged"), 1u);
      EXPECT_EQ(present, c.salvaged);
      if (!c.salvaged.empty()) {
        EXPECT_EQ(p->getString("quillbarInfo"), "SAVE");
        EXPECT_EQ(p->getInt("LanguageType"), 5);  // kept as an integer
        EXPECT_TRUE(log.contains(c.salvaged[0]));
      }
      EXPECT_FALSE(p->hasKey("m0000"));  // only what was asked for
      EXPECT_TRUE(p->setString("quillbarInfo", "NEXT"));
      // The kept file may be smaller than the store once was, as in the two cut cases, but it must
      // not have grown.
      EXPECT_LE(fs::file_size(asideFiles(dir.path)[0]), before);
    } else {
      EXPECT_TRUE(asideFiles(dir.path).empty());
      EXPECT_FALSE(log.contains("damaged"));
      EXPECT_EQ(present, c.salvaged);
      // The last filler entry was not among the keys asked for, so finding it shows that the store
      // was used as it was and not rebuilt.
      EXPECT_TRUE(p->hasKey("m0999"));
    }
  }
}

TEST(Preferences, ReasonsNameTheRealCause) {
  TempDir dir;
  std::string err;
  {  // a store of another layout
    const fs::path file = dir.path / "other.sqlite";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs(k, v, extra)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_FALSE(Preferences::open(file, err));
    EXPECT_NE(err.find("table prefs has the columns k, v, extra"), std::string::npos) << err;
    // "not an error" is SQLite's text for success. Seeing it would mean the reason was fetched
    // from a call that had not failed.
    EXPECT_EQ(err.find("not an error"), std::string::npos);
  }
  {  // held by another writer: at open, and for a write of a store already open
    const fs::path file = dir.path / "held.sqlite";
    // Opened before the other writer takes its lock, so that the write further down meets the lock
    // on a connection that was good until then.
    auto mine = Preferences::open(file, err);
    ASSERT_TRUE(mine) << err;
    OtherWriter other(file);
    ASSERT_GT(other.pid, 0);
    EXPECT_FALSE(Preferences::open(file, err));
    EXPECT_NE(err.find("database is locked"), std::string::npos) << err;
    // Rolling back a transaction that never began is an error of its own, and its message must not
    // replace the one about the lock.
    EXPECT_EQ(err.find("rollback"), std::string::npos);
    auto checked = Preferences::openChecked(file, {"k"}, err);
    EXPECT_FALSE(checked);
    EXPECT_TRUE(asideFiles(dir.path).empty());  // locked is not damaged
    EXPECT_FALSE(mine->setStrings({{"a", "1"}, {"b", "2"}}));
    EXPECT_NE(mine->lastError().find("database is locked"), std::string::npos) << mine->lastError();
    EXPECT_FALSE(mine->damaged());
  }
}

TEST(Preferences, ReadOnlyStoreRefusesWritesAndChangesNothing) {
  TempDir dir;
  const fs::path file = dir.path / "p.sqlite";
  makeStore(file, 0);
  // Taken after makeStore has closed its connection, so the checkpoint of that close is not
  // counted as a change.
  const auto before = fs::last_write_time(file);
  std::string err;
  auto p = Preferences::openReadOnly(file, err);
  ASSERT_TRUE(p) << err;
  EXPECT_EQ(p->getString("quillbarInfo"), "SAVE");
  EXPECT_FALSE(p->setString("quillbarInfo", "x"));
  EXPECT_NE(p->lastError().find("reading only"), std::string::npos);
  // The store is closed before the folder is looked at, so that a write or a leftover file caused
  // by closing would show as well.
  p.reset();
  EXPECT_EQ(fs::last_write_time(file), before);
  EXPECT_FALSE(fs::exists(file.string() + "-wal"));
  EXPECT_FALSE(fs::exists(file.string() + "-shm"));
  // SQLite creates a missing file when it opens one for writing; a read-only open must fail and
  // leave the path empty.
  EXPECT_FALSE(Preferences::openReadOnly(dir.path / "none.sqlite", err));
  EXPECT_FALSE(fs::exists(dir.path / "none.sqlite"));
}

TEST(Preferences, FullDiskFailsTheWriteAndKeepsTheLastOne) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a small tmpfs";
  TempDir dir;
  const fs::path mnt = dir.path / "small";
  fs::create_directory(mnt);
  if (system(fmt::format("mount -t tmpfs -o size=256k tmpfs '{}' 2>/dev/null", mnt.string())
                 .c_str()) != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here";
  {
    const fs::path file = mnt / "p.sqlite";
    std::string err;
    auto p = Preferences::open(file, err);
    ASSERT_TRUE(p) << err;
    ASSERT_TRUE(p->setString("quillbarInfo", "GOOD"));
    {  // fill what is left
      std::ofstream fill(mnt / "fill", std::ios::binary);
      std::string block(4096, 'x');
      // Writes blocks until the stream fails, which here means that the mount is full.
      while (fill.write(block.data(), block.size())) {
      }
    }
    bool failed = false;
    // Space may remain inside the store's own files, so the first write need not fail. 200 values
    // of 4000 characters are 800000 bytes, far beyond the 262144 of the mount, so one of them
    // must.
    for (int i = 0; i < 200 && !failed; ++i)
      failed = !p->setString(fmt::format("k{}", i), std::string(4000, 'y'));
    EXPECT_TRUE(failed);
    EXPECT_NE(p->lastError().find("full"), std::string::npos) << p->lastError();
    // A full disk is not damage: taking it for that would move a sound store aside.
    EXPECT_FALSE(p->damaged());
    // The store is closed while the disk is still full, and only then is the room given back, so
    // the close also has to keep the last good entry.
    p.reset();
    fs::remove(mnt / "fill");
    auto again = Preferences::openChecked(file, {}, err);
    ASSERT_TRUE(again) << err;
    EXPECT_EQ(again->getString("quillbarInfo"), "GOOD");
  }
  // The block above has ended, so the stores on the mount are closed; an open file would keep
  // umount from working.
  EXPECT_EQ(system(fmt::format("umount '{}'", mnt.string()).c_str()), 0);
}

TEST(Preferences, DamagedFileKeepsItsJournalAndTheLatestSaveFromIt) {
  TempDir dir;
  const fs::path file = dir.path / "p.sqlite";
  makeStore(file, 1000);
  // A game that dies after its last save leaves that save in the journal only.
  const pid_t pid = fork();
  if (pid == 0) {
    std::string err;
    auto p = Preferences::open(file, err);
    // _exit runs no destructors, so the connection is never closed and nothing folds the journal
    // into the file. The exit code tells the parent whether the save itself succeeded.
    _exit(p && p->setString("quillbarInfo", "LATEST") ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(fs::exists(file.string() + "-wal"));
  // Done after the child has ended and only to the main file, so the journal with the latest save
  // stays whole.
  scribble(file, 29 * kPage, kPage);
  std::string err;
  LogCapture log;
  auto p = Preferences::openChecked(file, {"quillbarInfo", "LanguageType"}, err);
  ASSERT_TRUE(p) << err;
  // "SAVE" here would mean that the salvage had read the main file without its journal.
  EXPECT_EQ(p->getString("quillbarInfo"), "LATEST");
  ASSERT_EQ(asideFiles(dir.path).size(), 1u);
  EXPECT_TRUE(fs::exists(asideFiles(dir.path)[0].string() + "-wal"));
  // Closes the fresh store before the kept one is examined on its own.
  p.reset();
  // The kept file still reads its journal: its own copy of the latest save is there.
  auto kept = Preferences::openReadOnly(asideFiles(dir.path)[0], err);
  ASSERT_TRUE(kept) << err;
  EXPECT_EQ(kept->getString("quillbarInfo"), "LATEST");
}

TEST(Preferences, ReadOnlyFileSystemIsAOneLineReasonAndStillReads) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a small tmpfs";
  TempDir dir;
  const fs::path mnt = dir.path / "ro";
  fs::create_directory(mnt);
  if (system(fmt::format("mount -t tmpfs -o size=256k tmpfs '{}' 2>/dev/null", mnt.string())
                 .c_str()) != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here";
  const fs::path file = mnt / "p.sqlite";
  // The store has to be made while the mount still takes writes. makeStore also closes it, as a
  // file open for writing would stop the change to read-only.
  makeStore(file, 0);
  std::string err;
  ASSERT_EQ(system(fmt::format("mount -o remount,ro '{}'", mnt.string()).c_str()), 0);
  // Root writes through file modes, not through a read-only mount.
  EXPECT_FALSE(Preferences::openChecked(file, {"quillbarInfo"}, err));
  EXPECT_NE(err.find("read-only"), std::string::npos) << err;
  EXPECT_EQ(err.find('\n'), std::string::npos);
  // Nothing added: the store and the record of its journal, as makeStore left them.
  EXPECT_EQ(std::distance(fs::directory_iterator(mnt), fs::directory_iterator()), 2);
  auto look = Preferences::openReadOnly(file, err);
  ASSERT_TRUE(look) << err;
  EXPECT_EQ(look->getString("quillbarInfo"), "SAVE");
  // Closed first, for umount refuses a mount with open files.
  look.reset();
  EXPECT_EQ(system(fmt::format("umount '{}'", mnt.string()).c_str()), 0);
}

// A kill can land anywhere in a salvage: before the fresh store is complete (a partial
// temporary file), or after (the complete fresh store beside the damaged one, with or without
// its journal). Every such folder starts with everything that still read.
TEST(Preferences, ASalvageCutShortAtAnyStepLosesNothing) {
  const std::vector<std::string> keys{"quillbarInfo", "quillbarInfo.previous", "LanguageType"};
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> cut;
  } cases[] = {
      {"while the fresh store is written",
       [](const fs::path& f) {
         // Two names mark how far a salvage got: ".salvage" is still being written and can be
         // thrown away, ".salvaged" is complete. This case leaves only the first, so the entries
         // must be read from the damaged store again.
         std::ofstream(fs::path(f.string() + ".salvage"), std::ios::binary) << "half a store";
         std::ofstream(fs::path(f.string() + ".salvage-wal"), std::ios::binary) << "WWWW";
       }},
      {"once the fresh store is complete",
       [&](const fs::path& f) {
         std::string err;
         // The fresh store closes when the lambda returns, so it lies complete beside the damaged
         // one, which still has its own name.
         auto fresh = Preferences::open(f.string() + ".salvaged", err);
         ASSERT_TRUE(fresh) << err;
         ASSERT_TRUE(fresh->setString("quillbarInfo", "SAVE"));
         ASSERT_TRUE(fresh->setString("quillbarInfo.previous", "BACKUP"));
         ASSERT_TRUE(fresh->setInt("LanguageType", 5));
       }},
      {"after the damaged store was kept aside",
       [&](const fs::path& f) {
         std::string err;
         {
           auto fresh = Preferences::open(f.string() + ".salvaged", err);
           ASSERT_TRUE(fresh) << err;
           ASSERT_TRUE(fresh->setString("quillbarInfo", "SAVE"));
           ASSERT_TRUE(fresh->setString("quillbarInfo.previous", "BACKUP"));
           ASSERT_TRUE(fresh->setInt("LanguageType", 5));
         }
         // A copy and not a move: the damaged store is now under both names, as if the kill came
         // just before the fresh one took its place.
         fs::copy_file(f, f.string() + ".damaged-19990101-000000");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir.path / "p.sqlite";
    makeStore(file, 1000);
    scribble(file, 29 * kPage, kPage);
    c.cut(file);
    LogCapture log;
    std::string err;
    auto p = Preferences::openChecked(file, keys, err);
    ASSERT_TRUE(p) << err;
    EXPECT_EQ(p->getString("quillbarInfo"), "SAVE");
    EXPECT_EQ(p->getString("quillbarInfo.previous"), "BACKUP");
    EXPECT_EQ(p->getInt("LanguageType"), 5);
    EXPECT_FALSE(fs::exists(file.string() + ".salvage"));
    EXPECT_FALSE(fs::exists(file.string() + ".salvaged"));
    // At least one and not exactly one, because the last case already put a kept copy there before
    // the open.
    EXPECT_GE(asideFiles(dir.path).size(), 1u);
    p.reset();
    // And the next start finds a sound store.
    LogCapture again;
    // A second open finds no more damage, which shows that the repair was finished and not merely
    // read around.
    ASSERT_TRUE(Preferences::openChecked(file, keys, err)) << err;
    EXPECT_FALSE(again.contains("damaged"));
  }
}

// A store that holds more than the game's one table is kept aside as damaged: a trigger that
// would drop the saves, a view standing in for the table, another program's table.
TEST(Preferences, AStoreWithAnythingButItsTableIsKeptAside) {
  const char* extras[] = {
      "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END",
      "CREATE TABLE other(x)",
      "CREATE VIEW v AS SELECT 1",
  };
  for (const char* sql : extras) {
    SCOPED_TRACE(sql);
    TempDir dir;
    const fs::path file = dir.path / "p.sqlite";
    // Three filler entries are enough, since no page is damaged here; only the schema is changed.
    makeStore(file, 3);
    {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
      // Closed before the store is opened again, so that no second connection is in the way.
      sqlite3_close(db);
    }
    LogCapture log;
    std::string err;
    auto p = Preferences::openChecked(file, {"quillbarInfo"}, err);
    ASSERT_TRUE(p) << err;
    EXPECT_TRUE(log.contains("which is none of the game's")) << sql;
    EXPECT_EQ(p->getString("quillbarInfo"), "SAVE");
    EXPECT_TRUE(p->setString("quillbarInfo", "NEXT"));  // no trigger takes it away
    // Read back after the write because the trigger of the first case deletes all entries after an
    // insert; had it come along into the fresh store, this one would be gone.
    EXPECT_EQ(p->getString("quillbarInfo"), "NEXT");
    EXPECT_EQ(asideFiles(dir.path).size(), 1u);
  }
}

TEST(Preferences, AStorePathThatIsNoRegularFileIsRefused) {
  TempDir dir;
  const fs::path file = dir.path / "p.sqlite";
  // A plain open of a FIFO for reading waits for a writer, so the kind of file has to be checked
  // before anything opens it.
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  std::string err;
  EXPECT_FALSE(Preferences::openChecked(file, {}, err));
  EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
  EXPECT_FALSE(Preferences::openReadOnly(file, err));
  EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
}

// A journal from another store beside this one is not replayed into it: it is kept aside and
// the store opens as its own file and journal left it. Its own journal after a kill is
// replayed as always.
TEST(Preferences, AJournalOfAnotherStoreIsKeptAsideNotReplayed) {
  TempDir dir;
  const fs::path file = dir.path / "p.sqlite", other = dir.path / "other.sqlite";
  // A store and its journal as a kill leaves them: the last write only in the journal.
  auto leaveJournal = [](const fs::path& f, const char* value) {
    const pid_t pid = fork();
    if (pid == 0) {
      std::string err;
      auto p = Preferences::open(f, err);
      if (!p || !p->setString("quillbarInfo", value)) _exit(1);
      _exit(0);  // no close: the journal stays as it is
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  };
  {
    std::string err;
    auto p = Preferences::open(file, err);
    ASSERT_TRUE(p) << err;
    ASSERT_TRUE(p->setString("quillbarInfo", "MINE"));
  }
  // The file itself holds "MINE", folded in by the close above, and "MINE-LATER" is in the journal
  // alone. The two values tell whether the journal was replayed.
  leaveJournal(file, "MINE-LATER");
  {  // its own journal replays
    LogCapture log;
    std::string err;
    auto p = Preferences::openChecked(file, {"quillbarInfo"}, err);
    ASSERT_TRUE(p) << err;
    EXPECT_EQ(p->getString("quillbarInfo"), "MINE-LATER");
    EXPECT_FALSE(log.contains("another store's"));
  }
  leaveJournal(other, "THEIRS");
  // By now the store's own journal has been folded in by the close of the block above, so the
  // foreign one displaces nothing. Replaying it would give "THEIRS", and ignoring the earlier
  // replay would give "MINE".
  fs::copy_file(other.string() + "-wal", file.string() + "-wal",
                fs::copy_options::overwrite_existing);
  LogCapture log;
  std::string err;
  auto p = Preferences::openChecked(file, {"quillbarInfo"}, err);
  ASSERT_TRUE(p) << err;
  EXPECT_EQ(p->getString("quillbarInfo"), "MINE-LATER");
  EXPECT_TRUE(log.contains("is another store's: kept as p.sqlite-wal.stray-"));
}

// The same with real kills: a process salvaging a damaged store is killed at a random moment,
// and the next start still finds every entry that read.
TEST(Preferences, AKillAtARandomMomentOfASalvageLosesNothing) {
  const std::vector<std::string> keys{"quillbarInfo", "quillbarInfo.previous", "LanguageType"};
  // The fixed seed gives the same sequence of random numbers each run, but the delays still depend
  // on the measured time.
  std::mt19937 rng(7);
  // How long one salvage takes here, so the kills spread over all of it.
  long salvageUs = 0;
  {
    TempDir dir;
    const fs::path file = dir.path / "p.sqlite";
    makeStore(file, 1000);
    scribble(file, 29 * kPage, kPage);
    LogCapture quiet;
    std::string err;
    const auto t0 = std::chrono::steady_clock::now();
    // The returned store is destroyed within this statement, so its close is part of the measured
    // time.
    ASSERT_TRUE(Preferences::openChecked(file, keys, err)) << err;
    salvageUs =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0)
            .count();
  }
  int killed = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    TempDir dir;
    const fs::path file = dir.path / "p.sqlite";
    makeStore(file, 1000);
    scribble(file, 29 * kPage, kPage);
    const pid_t pid = fork();
    if (pid == 0) {
      // Keeps the child's log messages out of the test's output.
      Log::setEcho(false);
      std::string err;
      auto p = Preferences::openChecked(file, keys, err);
      _exit(p ? 0 : 1);
    }
    // The delay runs from 0 to six fifths of a measured salvage. If one takes 10000 microseconds,
    // the remainder by 12001 gives 0 to 12000, so about a sixth of the kills may come after its
    // end.
    usleep(static_cast<useconds_t>(rng() % static_cast<unsigned>(salvageUs * 6 / 5 + 1)));
    kill(pid, SIGKILL);
    int status = 0;
    // Once the child is reaped, its locks and open files are gone, and the open below meets only
    // what it left on disk.
    waitpid(pid, &status, 0);
    // Counts the children the signal ended; one that finished first exits normally and adds
    // nothing.
    killed += WIFSIGNALED(status);
    LogCapture log;
    std::string err;
    auto p = Preferences::openChecked(file, keys, err);
    ASSERT_TRUE(p) << err;
    EXPECT_EQ(p->getString("quillbarInfo"), "SAVE");
    EXPECT_EQ(p->getString("quillbarInfo.previous"), "BACKUP");
    EXPECT_EQ(p->getInt("LanguageType"), 5);
  }
  // Most kills land inside the salvage, some after it.
  EXPECT_GT(killed, 0);
}
