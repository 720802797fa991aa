#include "app/Launch.h"

#include <cstdio>
#include <future>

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
void seed(const CommonOptions& common, const LaunchPlan& plan) {
  if (common.seedGiven)
    Random::seed(common.seed);
  else if (plan.defaultSeed)
    Random::seed(*plan.defaultSeed);
}

// Whether the plan plays the data folder's game (a demo does not).
bool playsSave(const LaunchPlan& plan) {
  return plan.save == LaunchPlan::Save::Always ||
         (plan.save == LaunchPlan::Save::UnlessDemo && plan.choice.level <= 0 &&
          !plan.choice.playerGiven);
}

// A folder another game holds, told before a window opens for nothing: the saved game's own
// lock is what counts, this only looks first. Its one line said, false.
bool folderFree(const CommonOptions& common) {
  std::string why;
  const auto dir = resolveDataDir(common.dataDir, why);
  if (dir.empty()) return true;  // the saved game's start says why
  auto look = Service<FolderLocker>::get().lock(dir);
  if (look.lock || !look.inUse) return true;
  std::fprintf(stderr, "Quillbar: %s\n", look.why.c_str());
  return false;
}

// The data folder's game as the plan asks for it; `failed` is the exit code when it cannot be
// opened (kExitOk otherwise).
std::unique_ptr<GameStart> openSave(const CommonOptions& common, const LaunchPlan& plan,
                                    game::GameSessionOptions& options, int& failed) {
  failed = kExitOk;
  switch (plan.save) {
    case LaunchPlan::Save::Never:
      return nullptr;
    case LaunchPlan::Save::UnlessDemo:
      return openSavedGame(common, plan.choice, options, failed);
    case LaunchPlan::Save::Always:
      break;
  }
  std::string error;
  auto start = GameStart::open(common, error, &failed);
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
  if (plan.display && playsSave(plan) && !folderFree(common)) {
    code = game::SavedGame::kInUseExit;
    return nullptr;
  }
  std::unique_ptr<Launch> launch(new Launch());
  // The window's sound, clipboard and system language, which the saved game reads as it opens.
  if (plan.display && plan.playerWindow) platform::Display::installServices();
    // The saved game opens while the window and its context come up: opening or creating the
    // store waits on the disk, the driver's start on the processor. The browser has no threads
    // to spare and opens it after the window.
#ifdef __EMSCRIPTEN__
  constexpr auto kBeside = std::launch::deferred;
#else
  constexpr auto kBeside = std::launch::async;
#endif
  int failed = kExitOk;
  auto saved = std::async(kBeside, [&] { return openSave(common, plan, so, failed); });
  const bool shown = !plan.display || launch->openDisplay(plan, *content);
  launch->saved_ = saved.get();
  if (!shown) {
    code = kExitCannotRun;
    return nullptr;
  }
  if (failed != kExitOk) {
    code = failed;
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

bool Launch::save(const char* why) { return !saved_ || session_->save(why); }

}  // namespace qb::app
