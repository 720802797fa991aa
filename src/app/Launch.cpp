#include "app/Launch.h"

#include <cstdio>

#include "app/PictureLooks.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Service.h"
#include "engine/storage/FolderLock.h"
#include "engine/storage/Preferences.h"
#include "game/build/GameWorld.h"

namespace qb::app {
using namespace qb::engine;

namespace {
std::unique_ptr<GameStart> openAlways(const CommonOptions& common,
                                      game::GameSessionOptions& options, int& failed) {
  std::string error;
  failed = kExitOk;
  auto start = GameStart::open(common, error, &failed);
  if (!start) std::fprintf(stderr, "Quillbar: %s\n", error.c_str());
  options.savedGame = start != nullptr;
  return start;
}
}  // namespace

std::unique_ptr<Launch> Launch::start(const CommonOptions& common, LaunchPlan plan, int& code) {
  if (common.seedGiven)
    Random::seed(common.seed);
  else if (plan.defaultSeed)
    Random::seed(*plan.defaultSeed);
  game::GameSessionOptions so = sessionOptions(plan.choice);
  so.config = common.config;
  so.viewed = plan.viewed;
  std::string error;
  std::optional<game::Content> content = game::GameSession::loadContent(so, error);
  if (!content) {
    Log::error(error);
    code = kExitBadRequest;
    return nullptr;
  }
  // A folder another game holds is refused before a window opens for nothing (the saved
  // game's own lock below is what counts; this only looks first).
  const bool playsSave =
      plan.save == LaunchPlan::Save::Always || (plan.save == LaunchPlan::Save::UnlessDemo &&
                                                plan.choice.level <= 0 && !plan.choice.playerGiven);
  if (playsSave && plan.display) {
    std::string why;
    const auto dir = resolveDataDir(common.dataDir, why);
    if (!dir.empty()) {
      auto look = Service<FolderLocker>::get().lock(dir);
      if (!look.lock && look.inUse) {
        std::fprintf(stderr, "Quillbar: %s\n", look.why.c_str());
        code = game::SavedGame::kInUseExit;
        return nullptr;
      }
    }
  }
  std::unique_ptr<Launch> launch(new Launch());
  if (plan.display) {
    launch->display_ = platform::Display::open(*plan.display, &error, pictureLooks(*content));
    if (!launch->display_) {
      std::fprintf(stderr, "Quillbar: %s (%s)%s\n", plan.noDisplay, error.c_str(),
                   plan.noDisplayAdvice);
      code = kExitCannotRun;
      return nullptr;
    }
    if (plan.playerWindow) platform::Display::installServices();
  }
  int failed = kExitOk;
  switch (plan.save) {
    case LaunchPlan::Save::Never:
      break;
    case LaunchPlan::Save::UnlessDemo:
      launch->saved_ = openSavedGame(common, plan.choice, so, failed);
      break;
    case LaunchPlan::Save::Always:
      launch->saved_ = openAlways(common, so, failed);
      break;
  }
  if (failed != kExitOk) {
    code = failed;
    return nullptr;
  }
  launch->session_ = std::make_unique<game::GameSession>(
      std::move(*content), so, plan.steadyClock ? std::make_unique<SteadyClock>() : nullptr);
  game::GameSession& session = *launch->session_;
  if (plan.prepare) plan.prepare(session);
  const bool opened =
      plan.open ? plan.open(session) : openChoice(session, plan.choice, plan.autoplay);
  if (!opened) {
    code = kExitBadRequest;
    return nullptr;
  }
  if (!launch->saved_) GameStart::applyLanguage(common);
  if (launch->display_) launch->display_->attach(session.engine());
  if (common.debug && session.world().debugPanel) session.world().debugPanel->setActive(true);
  code = kExitOk;
  return launch;
}

bool Launch::save(const char* why) { return !saved_ || session_->save(why); }

}  // namespace qb::app
