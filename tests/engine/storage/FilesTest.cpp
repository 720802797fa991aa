/*
 * Checks the file helpers against the real file system: a bounded read that must refuse special
 * files, a write that replaces a whole file, and a checked write and a PNG write that must report
 * a full disk. Each test works in its own temporary folder and recognises a failure by part of its
 * reason text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/storage/Files.h"
#include "render/PngWriter.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace qb::engine;

TEST(Files, ReadingTakesOnlyARegularFileWithinItsLimit) {
  const qb::test::TempDir dir("files");
  dir.write("small", "abc");
  dir.write("big", std::string(5000, 'x'));
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::string why;
  // The limit is inclusive: three bytes pass a limit of 3.
  EXPECT_EQ(readFileLimited(dir / "small", 3, why), "abc");
  struct Case {
    fs::path file;
    const char* reason;
    bool tooLarge;
  } cases[] = {
      {dir / "big", "larger than 4096 bytes", true},
      {dir / "fifo", "not a regular file", false},  // would otherwise wait for a writer
      {"/dev/zero", "not a regular file", false},   // would otherwise never end
      {dir / "missing", "No such file", false},
      {dir.path, "not a regular file", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    // Starting from the opposite value proves that the call sets the flag both ways, to false as
    // well as to true.
    bool tooLarge = !c.tooLarge;
    EXPECT_FALSE(readFileLimited(c.file, 4096, why, &tooLarge));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    EXPECT_EQ(tooLarge, c.tooLarge);
  }
}

TEST(Files, WritesReplaceTheWholeFileOrFailWithTheReason) {
  const qb::test::TempDir dir("files");
  std::string why;
  ASSERT_TRUE(writeFileAtomically(dir / "f", "first", why)) << why;
  ASSERT_TRUE(writeFileAtomically(dir / "f", "second", why)) << why;
  EXPECT_EQ(readFileLimited(dir / "f", 100, why), "second");
  EXPECT_FALSE(fs::exists(dir / "f.tmp"));
  // A folder that is not there: the old file stays and no temporary file is left.
  EXPECT_FALSE(writeFileAtomically(dir / "no" / "f", "x", why));
  EXPECT_NE(why.find("temporary"), std::string::npos) << why;
  // /dev/full answers every write as a full disk does.
  EXPECT_FALSE(writeFileChecked("/dev/full", "x", why));
  EXPECT_NE(why.find("No space left"), std::string::npos) << why;
  // A 2 by 2 image at four bytes a pixel takes exactly the 16 bytes given.
  EXPECT_FALSE(qb::render::writePng("/dev/full", 2, 2, std::vector<uint8_t>(16, 7), &why));
  EXPECT_NE(why.find("No space left"), std::string::npos) << why;
  EXPECT_TRUE(qb::render::writePng((dir / "p.png").string(), 2, 2, std::vector<uint8_t>(16, 7)));
  // More than the 8-byte PNG signature, so something follows it.
  EXPECT_GT(fs::file_size(dir / "p.png"), 8u);
}
