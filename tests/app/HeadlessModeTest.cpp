// The headless fight as a script would run it: the built program with its options.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
int runHeadless(const std::string& args) {
  const fs::path bin = fs::path(QB_BINARY_DIR) / "quillbar";
  // A step that never ends the fight would hang here; timeout turns that into a failure.
  const std::string cmd =
      "timeout 20 " + bin.string() + " --headless --autoplay " + args + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(HeadlessMode, FrameStepOutsideZeroToOneSecondIsRefusedAtOnce) {
  if (!fs::exists(fs::path(QB_BINARY_DIR) / "quillbar")) GTEST_SKIP() << "quillbar is not built";
  for (const char* dt : {"0", "-1", "nan", "inf", "1.5", "x", "0.1s"}) {
    const int code = runHeadless(std::string("--max-seconds 5 --dt ") + dt);
    EXPECT_NE(code, 0) << dt;
    EXPECT_NE(code, 124) << dt << ": ran until the timeout";
  }
  for (const char* dt : {"1", "0.05"})
    EXPECT_EQ(runHeadless(std::string("--max-seconds 5 --dt ") + dt), 0) << dt;
}
