#include <CLI/CLI.hpp>
#include <vector>

#include "app/Commands.h"

int main(int argc, char** argv) {
  CLI::App app{"Quillbar: a 3D base-defence shooter"};
  qb::app::CommonOptions common;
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

  std::vector<qb::app::ModeRunner> modes;
  modes.push_back(qb::app::addScriptMode(app, common));
  modes.push_back(qb::app::addHeadlessMode(app, common));
  modes.push_back(qb::app::addSaveMode(app, common));
  modes.push_back(qb::app::addCampaignMode(app, common));
  modes.push_back(qb::app::addScreenshotMode(app, common));
  modes.push_back(qb::app::addWindowMode(app, common));

  CLI11_PARSE(app, argc, argv);
  int code = 0;
  for (auto& run : modes)
    if (run(code)) return code;
  return code;
}
