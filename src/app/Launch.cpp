#include "app/Launch.h"

#include <cstdio>

#include "app/PictureLooks.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/build/GameWorld.h"

namespace qb::app {
using namespace qb::engine;

namespace {
void seed(const CommonOptions& common, const LaunchPlan& plan) {
  if (common.seedGiven)
    Random::seed(common.seed);
  else if (plan.defaultSeed)
    Random::seed(*plan.defaultSeed);
}

// The data folder's game as the plan asks for it; `failed` when it cannot be opened.
std::unique_ptr<GameStart> openSave(const CommonOptions& common, const LaunchPlan& plan,
                                    game::GameSessionOptions& options, bool& failed) {
  failed = false;
  switch (plan.save) {
    case LaunchPlan::Save::Never:
      return nullptr;
    case LaunchPlan::Save::UnlessDemo:
      return openSavedGame(common, plan.choice, options, failed);
    case LaunchPlan::Save::Always:
      break;
  }
  std::string error;
  auto start = GameStart::open(common, error);
  failed = !start;
  if (!start) std::fprintf(stderr, "Quillbar: %s\n", error.c_str());
  options.savedGame = start != nullptr;
  return start;
}
}  // namespace

std::unique_ptr<Launch> Launch::start(const CommonOptions& common, LaunchPlan plan, int& code) {
  seed(common, plan);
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
  std::unique_ptr<Launch> launch(new Launch());
  if (plan.display && !launch->openDisplay(plan, *content)) {
    code = kExitCannotRun;
    return nullptr;
  }
  bool failed = false;
  launch->saved_ = openSave(common, plan, so, failed);
  if (failed) {
    code = kExitCannotRun;
    return nullptr;
  }
  if (!launch->openSession(common, plan, std::move(*content), so)) {
    code = kExitBadRequest;
    return nullptr;
  }
  code = kExitOk;
  return launch;
}

bool Launch::openDisplay(const LaunchPlan& plan, const game::Content& content) {
  std::string error;
  display_ = platform::Display::open(*plan.display, &error, pictureLooks(content));
  if (!display_) {
    std::fprintf(stderr, "Quillbar: %s (%s)%s\n", plan.noDisplay, error.c_str(),
                 plan.noDisplayAdvice);
    return false;
  }
  if (plan.playerWindow) platform::Display::installServices();
  return true;
}

bool Launch::openSession(const CommonOptions& common, const LaunchPlan& plan, game::Content content,
                         const game::GameSessionOptions& options) {
  session_ = std::make_unique<game::GameSession>(
      std::move(content), options, plan.steadyClock ? std::make_unique<SteadyClock>() : nullptr);
  game::GameSession& session = *session_;
  if (plan.prepare) plan.prepare(session);
  const bool opened =
      plan.open ? plan.open(session) : openChoice(session, plan.choice, plan.autoplay);
  if (!opened) return false;
  if (!saved_) GameStart::applyLanguage(common);
  if (display_) display_->attach(session.engine());
  if (common.debug && session.world().debugPanel) session.world().debugPanel->setActive(true);
  return true;
}

void Launch::save(const char* why) {
  if (saved_) session_->save(why);
}

}  // namespace qb::app
