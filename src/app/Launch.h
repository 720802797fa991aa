#pragma once
// The one start-up of every mode that plays a session of the game (the window, the
// screenshot, the script), in this order:
//   1. the seed (--seed; the plan's own default otherwise)
//   2. the content, checked (a refused file: its one line, kExitBadRequest)
//   3. the display, with the shop's pictures painted from that content (none: kExitCannotRun);
//      a data folder another game holds is refused before it (SavedGame::kInUseExit)
//      and, for a real window, the platform's services (sound, clipboard, screen sleep)
//   4. the saved game of the data folder, as the plan asks, with the folder's lock (held by
//      another game: SavedGame::kInUseExit; a store that cannot be opened: kExitCannotRun);
//      a demo (a chosen fight or player) opens nothing and saves nothing
//   5. the session, on simulated time or the steady clock, and the plan's preparations
//   6. what the session opens with: the city, a fight, an endless run (cannot: kExitBadRequest)
//   7. --lang for a game that is not saved (a saved one took it in step 4), the display
//      attached, --debug's panel shown
// A new start-up step (a browser's entry) goes here, once for every mode.
#include <functional>
#include <memory>
#include <optional>

#include "app/Commands.h"
#include "app/FightChoice.h"
#include "app/GameStart.h"
#include "game/session/GameSession.h"
#include "platform/Display.h"

namespace qb::app {

struct LaunchPlan {
  enum class Save {
    Never,       // a demo whatever was chosen (an endless run from the command line)
    UnlessDemo,  // the data folder's game, unless a fight or a player was chosen
    Always,      // the data folder's game, whatever fight it starts in (the script)
  };
  FightChoice choice;
  Save save = Save::UnlessDemo;
  std::optional<uint64_t> defaultSeed;  // without --seed; none: the generator as it stands
  bool viewed = true;                   // false: nobody will look at the scene
  // A display to draw on (none: headless), and whether it is a real window of the player's,
  // which takes the platform's services; what to say when it cannot be opened.
  std::optional<platform::WindowOptions> display;
  bool playerWindow = false;
  const char* noDisplay = "cannot render offscreen";
  const char* noDisplayAdvice = "";
  bool steadyClock = false;  // real time, as a window plays; otherwise simulated
  // Before the session opens (the bot, fast-forward); how it opens (default: the city, or the
  // chosen fight with the aiming bot when `autoplay`). False when it cannot be played.
  std::function<void(game::GameSession&)> prepare;
  std::function<bool(game::GameSession&)> open;
  bool autoplay = false;
};

class Launch {
 public:
  // Runs the start-up; null with `code` set and one line said when a step fails.
  static std::unique_ptr<Launch> start(const CommonOptions& common, LaunchPlan plan, int& code);

  game::GameSession& session() { return *session_; }
  engine::Engine& engine() { return session_->engine(); }
  platform::Display* display() { return display_.get(); }
  // Whether this run plays the data folder's saved game.
  bool saved() const { return saved_ != nullptr; }
  // Saves the saved game (a demo writes nothing); false when it could not be saved.
  bool save(const char* why);
  // The saved game's preferences store, for what the device remembers beside the save (the
  // window's place); null for a demo.
  engine::Preferences* preferences() { return saved_ ? &saved_->preferences() : nullptr; }

 private:
  Launch() = default;
  // Steps 3 and 5 to 7; false after their one line.
  bool openDisplay(const LaunchPlan& plan, const game::Content& content);
  bool openSession(const CommonOptions& common, const LaunchPlan& plan, game::Content content,
                   const game::GameSessionOptions& options);
  // Destroyed in this order's reverse: the session, then the store, then the display.
  std::unique_ptr<platform::Display> display_;
  std::unique_ptr<GameStart> saved_;
  std::unique_ptr<game::GameSession> session_;
};

}  // namespace qb::app
