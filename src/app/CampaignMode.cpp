// `campaign`: the headless player of game/automation/Campaign.h over simulated days on the saved
// game of the data folder; one JSON line per day, then the first clears, on stdout.
#include <cstdio>
#include <iostream>
#include <memory>

#include "app/Commands.h"
#include "app/OptionCheck.h"
#include "engine/core/Log.h"
#include "engine/core/Service.h"
#include "engine/storage/FolderLock.h"
#include "engine/storage/Preferences.h"
#include "game/automation/Campaign.h"
#include "game/session/SavedGame.h"

namespace qb::app {

ModeRunner addCampaignMode(CLI::App& app, const CommonOptions& common) {
  auto* cmd = app.add_subcommand("campaign", "play the saved game headless over simulated days");
  // --seed and --data-dir are the game's own options, also after the word campaign.
  cmd->fallthrough();
  auto o = std::make_shared<game::CampaignOptions>();
  auto ads = std::make_shared<std::string>("3");
  cmd->add_option("--days", o->days, "simulated days")->check(CLI::Range(1, 3650));
  cmd->add_option("--minutes-per-day", o->minutesPerDay, "minutes played each day")
      ->check(finiteIn(1, 1440));
  cmd->add_option("--ads", *ads,
                  "videos watched a day: a number (default 3), off (none) or instant (every "
                  "video offered)")
      ->check([](const std::string& v) -> std::string {
        if (v == "off" || v == "instant") return {};
        if (!v.empty() && v.size() <= 4 && v.find_first_not_of("0123456789") == std::string::npos)
          return {};
        return "off, instant or a number of videos a day";
      });
  cmd->add_option("--video-seconds", o->videoSeconds,
                  "how long each video plays, out of the day's minutes (default 30; 0: each "
                  "finishes at once)")
      ->check(finiteIn(0, 600));
  return [cmd, o, ads, &common](int& code) {
    if (!*cmd) return false;
    engine::Log::setEcho(false);
    o->seed = common.seedGiven ? common.seed : 1;
    o->videosPerDay = *ads == "instant" ? game::kEveryVideo : *ads == "off" ? 0 : std::stoi(*ads);
    std::string error;
    const auto dir = engine::resolveDataDir(common.dataDir, error);
    if (dir.empty()) {
      std::fprintf(stderr, "Quillbar: %s\n", error.c_str());
      code = kExitCannotRun;
      return true;
    }
    o->dataDir = dir;
    // Each day opens the folder's saved game; a folder another game holds is refused at once.
    if (auto look = engine::Service<engine::FolderLocker>::get().lock(dir); look.inUse) {
      std::fprintf(stderr, "Quillbar: %s\n", look.why.c_str());
      code = game::SavedGame::kInUseExit;
      return true;
    }
    game::Campaign campaign(*o);
    if (!campaign.run(std::cout)) {
      std::fprintf(stderr, "Quillbar: campaign: %s\n", campaign.error().c_str());
      code = kExitCheckFailed;
      return true;
    }
    code = kExitOk;
    return true;
  };
}

}  // namespace qb::app
