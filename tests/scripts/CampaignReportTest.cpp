// scripts/campaign-report.sh end to end on a short campaign: every run kept, both tables and
// the chart written from them, and a run that fails turned into a failed report rather than
// a quiet gap.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "plot/CampaignRun.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// Runs the script for one day of two minutes and returns its exit code, with both output streams
// kept in the log file. The quillbar argument names the program that plays the runs, which lets a
// test put a wrapper in its place.
int report(const qb::test::TempDir& dir, const std::string& quillbar) {
  const std::string cmd = "QUILLBAR=" + quillbar + " QB_PLOT=" + QB_BINARY_DIR +
                          "/tools/plot/qb_plot MINUTES_PER_DAY=2 " + QB_SOURCE_DIR +
                          "/scripts/campaign-report.sh 1 " + (dir / "out").string() + " > " +
                          (dir / "log").string() + " 2>&1";
  const int status = std::system(cmd.c_str());
  // The value from std::system is a wait status, not an exit code: a script ending with 1 must be
  // unpacked to give 1. A shell that did not exit normally gives -1, which matches neither
  // expected result.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened reads as an empty string, so a missing report shows up as a failed
// search in the caller.
std::string read(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}
}  // namespace

TEST(CampaignReport, KeepsEveryRunAndWritesTablesAndChart) {
  qb::test::TempDir dir("report");
  ASSERT_EQ(report(dir, std::string(QB_BINARY_DIR) + "/quillbar"), 0) << read(dir / "log");
  // Three video settings times five seeds make 15 run files, and each must parse, hold exactly one
  // day and be finished.
  for (const char* ads : {"2-off", "2-3", "2-instant"})
    for (int seed = 1; seed <= 5; ++seed) {
      qb::plot::CampaignRun run;
      std::string error;
      const fs::path file = dir / "out/runs" / ads / ("seed-" + std::to_string(seed) + ".jsonl");
      ASSERT_TRUE(qb::plot::readCampaignRun(file.string(), run, error)) << error;
      EXPECT_EQ(run.days.size(), 1u) << file;
      EXPECT_TRUE(run.finished()) << file;
    }
  const std::string md = read(dir / "out/first-clears.md");
  EXPECT_NE(md.find("# Campaign: seeds 1-5, 1 day"), std::string::npos) << md;
  EXPECT_NE(md.find("2 min, no videos (5 finished runs)"), std::string::npos) << md;
  EXPECT_NE(md.find("2 min, 3 videos a day (5 finished runs)"), std::string::npos) << md;
  EXPECT_NE(md.find("2 min, every video (5 finished runs)"), std::string::npos) << md;
  EXPECT_NE(md.find("| run | seed-1 | seed-2 | seed-3 | seed-4 | seed-5 |"), std::string::npos);
  // The targets: a row each with a value per seed and its verdict, and the count of both.
  const std::string targets = read(dir / "out/targets.md");
  EXPECT_NE(targets.find("| target | goal | seed 1 | seed 2 | seed 3 | seed 4 | seed 5 | result |"),
            std::string::npos)
      << targets;
  EXPECT_NE(targets.find("| endless with the starting weapon | ends by wave 15 |"),
            std::string::npos);
  EXPECT_NE(targets.find("| money from fights (2/off) | 50 % or more |"), std::string::npos);
  EXPECT_NE(targets.find(" met, "), std::string::npos);
  const std::string png = read(dir / "out/progression.png");
  // A PNG opens with an eight-byte signature, so a real picture must be longer. Stopping here also
  // keeps substr from throwing on an empty string.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST(CampaignReport, AFailedRunFailsTheReportAndIsMarkedUnfinished) {
  qb::test::TempDir dir("report");
  // Seed 3 dies after its first day line; the others play.
  dir.write("quillbar",
            "#!/bin/sh\n"
            "if [ \"$3\" = 3 ]; then echo '{\"day\":1,\"level\":1,\"difficulty\":1}'; exit 3; fi\n"
            "exec " +
                std::string(QB_BINARY_DIR) + "/quillbar \"$@\"\n");
  // The script launches this file as a program, so it needs execute permission.
  fs::permissions(dir / "quillbar", fs::perms::owner_all);
  // The report's own code is 1, while the run's code 3 appears only in the log lines checked
  // below.
  EXPECT_EQ(report(dir, (dir / "quillbar").string()), 1);
  const std::string log = read(dir / "log");
  EXPECT_NE(log.find("run failed: 2-off/seed-3 (exit 3"), std::string::npos) << log;
  EXPECT_NE(log.find("run failed: 2-instant/seed-3 (exit 3"), std::string::npos) << log;
  const std::string md = read(dir / "out/first-clears.md");
  // Five seeds less the failed one leave four, so the partial run is left out of the count but
  // still named as unfinished.
  EXPECT_NE(md.find("2 min, no videos (4 finished runs)"), std::string::npos) << md;
  EXPECT_NE(md.find("Unfinished (no first-clear line): seed-3."), std::string::npos) << md;
  // One failed seed must not stop the chart from being written for the rest.
  EXPECT_TRUE(fs::exists(dir / "out/progression.png"));
}
