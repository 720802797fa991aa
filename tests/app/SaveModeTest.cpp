// The save tool as a player's support would run it: the built program, stdin in, stdout out.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/storage/FolderLock.h"
#include "engine/storage/Preferences.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// Runs the built program's save commands and a few headless starts as child processes and checks
// exit status, stdout and stderr. Tests that need a stored save import one into a temporary data
// folder, damage the store from outside, through Preferences or by writing over bytes of its file,
// and run the program again. Each child has ended before the next step, so runs share nothing but
// the data folder. The byte offsets rest on SQLite's file layout with pages of 4096 bytes. The
// tests hold a dump to leaving a damaged store alone, while a start or an import sets it aside.
struct ToolRun {
  int code = -1;
  std::string out, err;
};

// The input is written to a file that becomes the child's stdin. in, out and err live in a folder
// of their own, not in the data folder named in args, so tests that list the data folder before
// and after a run see only the program's changes. That folder is a local, so both outputs are read
// before the return.
ToolRun run(const std::string& args, const std::string& input) {
  const fs::path bin = fs::path(QB_BINARY_DIR) / "quillbar";
  const qb::test::TempDir dir("savemode");
  dir.write("in", input);
  const std::string cmd = bin.string() + " " + args + " < " + (dir / "in").string() + " > " +
                          (dir / "out").string() + " 2> " + (dir / "err").string();
  ToolRun r;
  const int status = std::system(cmd.c_str());
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  auto slurp = [](const fs::path& p) {
    std::ifstream in(p);
    // Stream buffer iterators keep whitespace and line ends, which the checks on the last
    // character of an output need.
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  r.out = slurp(dir / "out");
  r.err = slurp(dir / "err");
  return r;
}

bool haveBinary() { return fs::exists(fs::path(QB_BINARY_DIR) / "quillbar"); }
}  // namespace

TEST(SaveMode, EncodeMatchesOpensslAndDecodeReversesIt) {
  if (!haveBinary()) GTEST_SKIP() << "quillbar is not built";
  // Only wqTa is given, yet the encrypted text starts with the name: the program fills the record
  // out before it encrypts it.
  const std::string json =
      R"({"wqTa":{"unLock":1,"wqList":[{"id":1,"unLock":1,"level":512,"levelKey":513,"equip":1}]}})";
  ToolRun enc = run("save encode", json);
  ASSERT_EQ(enc.code, 0) << enc.err;
  // openssl enc -des-cbc, key and IV "Qb8s#v2K", of the text that starts {"name":"","play.
  EXPECT_EQ(enc.out.substr(0, 32), "A0F2639C71400449970D6B609C6782B3");
  // A DES block of 8 bytes makes 16 hex digits and padding fills the last block, so without the
  // one closing character the length is a multiple of 16. The 32 digits compared above are two
  // blocks, the first 16 characters of the text.
  EXPECT_EQ((enc.out.size() - 1) % 16, 0u);
  ToolRun dec = run("save decode", enc.out);
  ASSERT_EQ(dec.code, 0) << dec.err;
  EXPECT_NE(dec.out.find(R"("wqList":[{"id":1,"unLock":1,"level":512,"levelKey":513,"equip":1}])"),
            std::string::npos);
  // Holds because the key and IV are fixed and the filled-out record comes through a decode
  // unchanged; a field lost or reordered on the way would change the digits.
  EXPECT_EQ(run("save encode", dec.out).out, enc.out);
  // Another key does not read it.
  EXPECT_NE(run("save decode --key Zz9!Zz9!", enc.out).code, 0);
}

TEST(SaveMode, BadInputIsOneLineAndNonZero) {
  if (!haveBinary()) GTEST_SKIP() << "quillbar is not built";
  struct Case {
    const char* args;
    const char* input;
    const char* reason;
  };
  // Each decode input gets past the check before it: XYZ1 is not hex, 0011223344 is hex but 5
  // bytes and no whole block, and the 32 digits are two whole blocks that decrypt to bad padding.
  // 4294967296 is 2^32, one more than 32 bits can hold, and [1,2] is valid JSON but no object.
  const Case cases[] = {
      {"save decode", "XYZ1", "hexadecimal"},
      {"save decode", "0011223344", "blocks"},
      {"save decode", "00112233445566778899AABBCCDDEEFF", "padding"},
      {"save decode", "", "no text"},
      {"save encode", R"({"money":4294967296})", "32-bit"},
      {"save encode", "[1,2]", "not a save record"},
      {"save decode --key short", "00", "8 ASCII"},
  };
  for (const Case& c : cases) {
    ToolRun r = run(c.args, c.input);
    EXPECT_NE(r.code, 0) << c.args << " " << c.input;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    // The first newline must be the last character, so the message is exactly one finished line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
}

TEST(SaveMode, DumpRecoversACorruptedEntryThatImportStored) {
  if (!haveBinary()) GTEST_SKIP() << "quillbar is not built";
  const qb::test::TempDir dir("savemode_data");
  const std::string d = " --data-dir " + dir.path.string();
  // The two imports differ in their amount, so a later dump shows which save it read: 500 the
  // older, 700 the newer.
  ASSERT_EQ(run("save import" + d, R"({"money":500,"moneyKey":0})").code, 0);
  ASSERT_EQ(run("save import" + d, R"({"money":700,"moneyKey":0})").code, 0);
  ToolRun dump = run("save dump" + d, "");
  ASSERT_EQ(dump.code, 0) << dump.err;
  EXPECT_NE(dump.out.find(R"("money":700,)"), std::string::npos);
  EXPECT_NE(run("save import" + d, "{bad").code, 0);  // refused; the store is untouched
  {
    // The block closes the store before its bytes are read and the next child opens it.
    std::string err;
    auto prefs = qb::engine::Preferences::open(qb::engine::preferencesFile(dir.path), err);
    ASSERT_TRUE(prefs) << err;
    std::string entry = *prefs->getString("quillbarInfo");
    // Written through Preferences, so the store itself stays sound and only the save inside it,
    // short of its last 16 characters, cannot be read.
    prefs->setString("quillbarInfo", entry.substr(0, entry.size() - 16));
  }
  auto slurp = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // Sorted because directory_iterator gives no fixed order, and two listings of an unchanged
  // folder could otherwise differ.
  auto folder = [&] {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir.path)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  // Taken after the damage and before the dump. The bytes would show a rewritten store, the names
  // a file added or removed.
  const std::string before = slurp(qb::engine::preferencesFile(dir.path));
  const auto filesBefore = folder();
  ToolRun recovered = run("save dump" + d, "");
  ASSERT_EQ(recovered.code, 0) << recovered.err;
  EXPECT_NE(recovered.out.find(R"("money":700,)"), std::string::npos);  // the backup: the last save
  EXPECT_NE(recovered.err.find("the save entry cannot be read"), std::string::npos);
  EXPECT_NE(recovered.err.find("previous good save"), std::string::npos);
  // Looking changes nothing: the unreadable entry is set aside by the game's own load.
  EXPECT_EQ(slurp(qb::engine::preferencesFile(dir.path)), before);
  EXPECT_EQ(folder(), filesBefore);
  std::string err;
  // Opened only after both comparisons, so that this process's own access to the store cannot
  // disturb them.
  auto prefs = qb::engine::Preferences::open(qb::engine::preferencesFile(dir.path), err);
  int aside = 0;
  for (auto& k : prefs->keys()) aside += k.starts_with("quillbarInfo.unreadable.");
  EXPECT_EQ(aside, 0);
}

// The game's own start (here through import) checks the store before it reads or writes it.
TEST(SaveMode, StartSetsADamagedStoreAsideAndGoesOnWithWhatReads) {
  if (!haveBinary()) GTEST_SKIP() << "quillbar is not built";
  const qb::test::TempDir tmp("savemode_data");
  const fs::path& dir = tmp.path;
  const std::string d = " --data-dir " + dir.string();
  ASSERT_EQ(run("save import" + d, R"({"money":500,"moneyKey":0})").code, 0);
  ASSERT_EQ(run("save import" + d, R"({"money":700,"moneyKey":0})").code, 0);
  const fs::path file = qb::engine::preferencesFile(dir);
  {  // other entries before the save's (in key order), so a page of theirs can break alone
    std::string err;
    auto prefs = qb::engine::Preferences::open(file, err);
    ASSERT_TRUE(prefs) << err;
    std::vector<std::string> keys;
    // filler1000 to filler1999 all have four digits and sort before quillbarInfo. With values of
    // 200 bytes they take about 200,000 bytes, more than 48 pages, so the page broken below lies
    // among them.
    for (int i = 0; i < 1000; ++i) keys.push_back("filler" + std::to_string(1000 + i));
    const std::string value(200, 'f');
    std::vector<std::pair<std::string_view, std::string_view>> all;
    // The views point into keys and value, so keys must be complete before the first view is
    // taken: growing the vector moves its strings and would leave earlier views dangling.
    for (auto& k : keys) all.emplace_back(k, value);
    ASSERT_TRUE(prefs->setStrings(all));
  }
  {
    // in together with out opens the file without emptying it; out alone would truncate the store.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // Byte 81920 is the start of the 21st page, and the junk is exactly one page long, so the
    // pages on both sides stay whole.
    f.seekp(20 * 4096);
    const std::string junk(4096, '\x5A');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  ToolRun imported = run("save import" + d, R"({"money":900,"moneyKey":0})");
  ASSERT_EQ(imported.code, 0) << imported.err;
  EXPECT_NE(imported.err.find("The preferences store is damaged"), std::string::npos)
      << imported.err;
  EXPECT_NE(imported.err.find("what could be read: quillbarInfo"), std::string::npos);
  // Exactly one file may be set aside: 0 would mean the damaged store was dropped or kept in use,
  // 2 that it was set aside twice.
  int kept = 0;
  for (auto& e : fs::directory_iterator(dir))
    kept += e.path().filename().string().starts_with("preferences.sqlite.damaged-");
  EXPECT_EQ(kept, 1);
  ToolRun dump = run("save dump" + d, "");
  EXPECT_NE(dump.out.find(R"("money":900,)"), std::string::npos) << dump.out;
  std::string err;
  auto prefs = qb::engine::Preferences::openReadOnly(file, err);
  ASSERT_TRUE(prefs) << err;
  // The first filler is gone, so the store now in use is not the damaged one with its old rows.
  EXPECT_FALSE(prefs->hasKey("filler1000"));
}

TEST(SaveMode, DumpOfADamagedStoreSaysSoAndLeavesItAsItIs) {
  if (!haveBinary()) GTEST_SKIP() << "quillbar is not built";
  const qb::test::TempDir tmp("savemode_data");
  const fs::path& dir = tmp.path;
  const std::string d = " --data-dir " + dir.string();
  ASSERT_EQ(run("save import" + d, R"({"money":500,"moneyKey":0})").code, 0);
  const fs::path file = qb::engine::preferencesFile(dir);
  {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // Page 2 starts at 4096 and its leaf header takes 8 bytes. The junk covers bytes 4104 to 4403,
    // so the header still reads as a table page while the pointers behind it lead nowhere.
    f.seekp(4096 + 8);  // the cell pointers of the table's one page: reads find no entry
    const std::string junk(300, '\x5A');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  auto folder = [&] {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const auto before = folder();
  ToolRun dump = run("save dump" + d, "");
  EXPECT_NE(dump.code, 0);
  EXPECT_NE(dump.err.find("the store is damaged"), std::string::npos) << dump.err;
  EXPECT_EQ(dump.out.find("money"), std::string::npos);  // no new game passed off as the save
  // Unlike an import, a dump must not set the damaged store aside, so no name may appear or
  // vanish.
  EXPECT_EQ(folder(), before);
}

// The page of the store that holds the save is broken: the backup file keeps the last save.
TEST(SaveMode, ADamagedPageOfTheSaveKeepsTheLastSaveThroughTheBackupFile) {
  if (!haveBinary()) GTEST_SKIP() << "quillbar is not built";
  const qb::test::TempDir tmp("savemode_data");
  const fs::path& dir = tmp.path;
  const std::string d = " --data-dir " + dir.string();
  ASSERT_EQ(run("save import" + d, R"({"money":500,"moneyKey":0})").code, 0);
  ASSERT_EQ(run("save import" + d, R"({"money":700,"moneyKey":0})").code, 0);
  {  // 12 bytes over the one page of the table, as a failing disk might leave it
    std::fstream f(qb::engine::preferencesFile(dir),
                   std::ios::in | std::ios::out | std::ios::binary);
    // 4104 is 4096 + 8, just behind the page header. The 12 bytes replace six cell pointers of two
    // bytes; each becomes 0x5A5A, or 23130, far past the end of a 4096-byte page.
    f.seekp(4104);
    f.write("ZZZZZZZZZZZZ", 12);
  }
  // The game's start sets the store aside and goes on with the backup.
  ToolRun start = run("--headless --script -" + d, R"({"do":"dump"})");
  // The script comes from stdin, a single dump command, so the output shows the state the game
  // started with.
  EXPECT_EQ(start.code, 0) << start.err;
  EXPECT_NE(start.err.find("The preferences store is damaged"), std::string::npos) << start.err;
  EXPECT_NE(start.out.find(R"("money":700)"), std::string::npos) << start.out;
  // A new process has to find 700 as well, so the recovered save did not live only in the memory
  // of the start before it.
  ToolRun dump = run("save dump" + d, "");
  EXPECT_NE(dump.out.find(R"("money":700,)"), std::string::npos) << dump.out << dump.err;
}

// A second game on the folder is refused with who holds it; a lock left by a dead process is
// free again.
TEST(SaveMode, ImportIsRefusedWhileAGameHoldsTheFolder) {
  if (!haveBinary()) GTEST_SKIP() << "quillbar is not built";
  const qb::test::TempDir tmp("savemode_data");
  const std::string d = " --data-dir " + tmp.path.string();
  ASSERT_EQ(run("save import" + d, R"({"money":500,"moneyKey":0})").code, 0);
  {
    // The test process plays the other game, which is why the refusal must name getpid(). The lock
    // lasts as long as held, so the end of this block frees the folder for the import after it.
    auto held = qb::engine::Service<qb::engine::FolderLocker>::get().lock(tmp.path);
    ASSERT_TRUE(held.lock) << held.why;
    for (const char* args : {"save import", "--headless --script -"}) {
      SCOPED_TRACE(args);
      ToolRun r = run(args + d, R"({"money":900,"moneyKey":0})");
      EXPECT_EQ(r.code, 2);
      EXPECT_NE(r.err.find(fmt::format("in use by another game (process {})", getpid())),
                std::string::npos)
          << r.err;
    }
    // Looking still works.
    EXPECT_NE(run("save dump" + d, "").out.find(R"("money":500,)"), std::string::npos);
  }
  // The holder is gone (as after a kill -9, the file and its process id stay behind).
  EXPECT_TRUE(fs::exists(tmp.path / qb::engine::kFolderLockName));
  // The lock file is still there, so the file alone must not refuse the import; 900 in place of
  // 500 in the dump shows that this one was written.
  EXPECT_EQ(run("save import" + d, R"({"money":900,"moneyKey":0})").code, 0);
  EXPECT_NE(run("save dump" + d, "").out.find(R"("money":900,)"), std::string::npos);
}

TEST(SaveMode, OutputThatCannotBeWrittenAndInputPastTheLimitFail) {
  if (!haveBinary()) GTEST_SKIP() << "quillbar is not built";
  const fs::path bin = fs::path(QB_BINARY_DIR) / "quillbar";
  const qb::test::TempDir tmp("savemode_data");
  // /dev/full answers every write with "no space left", as a full disk does.
  for (const char* args : {"save dump", "save encode", "--headless --autoplay --level 1"}) {
    SCOPED_TRACE(args);
    tmp.write("in", R"({"money":5,"moneyKey":0})");
    // Built by hand because run sends stdout to a file. Here the temporary folder is both the data
    // folder and the place for in and err.
    const std::string cmd = bin.string() + " " + args + " --data-dir " + tmp.path.string() + " < " +
                            (tmp / "in").string() + " > /dev/full 2> " + (tmp / "err").string();
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
    std::ifstream in(tmp / "err");
    const std::string err(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(err.find("No space left"), std::string::npos) << err;
  }
  ToolRun big =
      run("save import --data-dir " + tmp.path.string(), std::string(2u << 20, ' ') + "{}");
  // 2u << 20 is 2,097,152 spaces before the braces. Leading spaces are valid JSON, so the size is
  // the only reason to refuse this text.
  EXPECT_EQ(big.code, 2);
  EXPECT_NE(big.err.find("larger than"), std::string::npos) << big.err;
}
