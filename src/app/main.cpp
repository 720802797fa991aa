#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

#include "app/Commands.h"
#include "app/OptionCheck.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
  using namespace qb::app;
  CLI::App app{"Quillbar: a 3D base-defence shooter"};
  CommonOptions common;
  app.add_option("--data-dir", common.dataDir, "folder of the saved game");
  app.add_option("--config", common.configPath, "configuration file");
  app.add_option("--lang", common.lang, "language name, e.g. Korean");
  app.add_option_function<uint64_t>(
      "--seed",
      [&](uint64_t s) {
        common.seed = s;
        common.seedGiven = true;
      },
      "random seed");
  app.add_option("--level", common.level, "open this level's fight (1 and up)");
  app.add_option("--difficulty", common.difficulty, "difficulty of that fight, 1..5")
      ->check(CLI::Range(1, 5));
  app.add_flag("--debug", common.debug, "show the diagnostics panel (F3 toggles it)");
  bool verbose = false;
  app.add_flag("--verbose", verbose, "also print the lines kept for debugging (the save's text)");

  std::vector<ModeRunner> modes;
  modes.push_back(addScriptMode(app, common));
  modes.push_back(addHeadlessMode(app, common));
  modes.push_back(addSaveMode(app, common));
  modes.push_back(addCampaignMode(app, common));
  modes.push_back(addScreenshotMode(app, common));
  modes.push_back(addWindowMode(app, common));

  addOptionChecks(app);

  int code = 0;
  if (!parseCommandLine(app, argc, argv, code)) return code;
  qb::engine::Log::setVerbose(verbose);
  std::string error;
  if (!checkOptions(app, common, error)) {
    std::fprintf(stderr, "Quillbar: %s\n", error.c_str());
    return kBadOptionExit;
  }
  for (auto& run : modes)
    if (run(code)) break;
  // What a mode printed (a fight's JSON, a script's answers, a campaign's days) must have
  // reached its file: a full disk is a failure, not an empty file and success.
  std::cout.flush();
  bool written = std::fflush(stdout) == 0 && !std::ferror(stdout) && std::cout;
#ifndef __EMSCRIPTEN__
  // The close reports what the flush could not. In the browser the game goes on after main
  // returns, still printing.
  written = std::fclose(stdout) == 0 && written;
#endif
  // A mode that failed has said why already; its output is no success either way.
  if (!written && code == kExitOk) {
    std::fprintf(stderr, "Quillbar: cannot write the output: %s\n", std::strerror(errno));
    code = kExitCannotRun;
  }
  return code;
}
