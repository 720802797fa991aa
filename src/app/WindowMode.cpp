// The game in a window: the bare command plays the saved game of the data folder (saved when
// the window closes, on SIGTERM or SIGINT, when it loses focus, after every payout and every
// 10 s), or --level N --difficulty D goes straight into a fight with a chosen player and no
// save; so do player options (--weapon, --city-level, ...) in the city.
// --endless [--endless-start N] opens an endless run instead, and --autoplay (with --fast)
// lets the aiming bot play it, so a crowd at the endless cap can be watched and measured.
// The window opens inside the display's usable area (shrunk to fit) and, for a saved game, where
// and as large as it was left.
// --trace FILE writes what a test driving the window needs to see (the crosshair, the
// buttons and their clicks, the money, the live monsters and the towers' screen points) as JSON
// lines; --quit-after S closes the window after S seconds.
#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include "app/Commands.h"
#include "app/FightChoice.h"
#include "app/Launch.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Camera.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/FightController.h"
#include "game/battle/JoyController.h"
#include "game/screens/MainUI.h"
#include "game/screens/OpenUIFor3d.h"
#include "game/state/GameData.h"
#include "platform/Display.h"

namespace qb::app {
using namespace qb::engine;

namespace {
// The headless mode owns these options; the window reads them from there.
const CLI::Option* given(const CLI::App& app, const char* name) {
  const CLI::Option* o = app.get_option_no_throw(name);
  return o && o->count() > 0 ? o : nullptr;
}

// The preferences entry of the window's last place and size ("x,y,w,h").
constexpr const char* kWindowPlaceKey = "WindowPlace";

std::atomic<bool> gStopSignal{false};
void onStopSignal(int) { gStopSignal = true; }

// SIGTERM and SIGINT close the window as its close button does, so the game saves.
class StopOnSignal {
 public:
  StopOnSignal() {
    std::signal(SIGTERM, onStopSignal);
    std::signal(SIGINT, onStopSignal);
  }
  ~StopOnSignal() {
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
  }
  StopOnSignal(const StopOnSignal&) = delete;
  StopOnSignal& operator=(const StopOnSignal&) = delete;
  bool requested() const { return gStopSignal; }
};

class TraceSystem final : public EngineSystem {
 public:
  TraceSystem(Engine& engine, game::GameWorld& world, const std::string& path)
      : engine_(engine), world_(world), path_(path), out_(path) {
    if (!out_) Log::error("trace: cannot write " + path);
    std::vector<Button*> buttons;
    for (auto& root : engine.roots()) root->getComponentsInChildren(buttons, true);
    for (Button* b : buttons) {
      const std::string name = b->gameObject().path();
      b->addOnClick([this, name] { line(fmt::format("{{\"click\":\"{}\"}}", name)); });
      buttons_.emplace_back(b);
    }
    for (auto& root : engine.roots()) {
      std::vector<game::OpenUIFor3d*> towers;
      root->getComponentsInChildren(towers, true);
      for (auto* t : towers) towers_.emplace_back(&t->gameObject());
    }
  }
  void render() override {
    const double now = engine_.time().realtime;
    if (now - last_ < 0.1) return;
    last_ = now;
    std::string s = fmt::format("{{\"t\":{:.2f}", now);
    if (game::JoyController* joy = world_.joy.get()) {
      const glm::vec2 c = joy->crosshairScreen();
      const bool shown = joy->zhunxing && joy->zhunxing->activeInHierarchy();
      const bool reloading =
          joy->huanDanImage && joy->huanDanImage->gameObject().activeInHierarchy();
      s += fmt::format(",\"crosshair\":[{:.1f},{:.1f}],\"crosshairShown\":{},\"reloading\":{}", c.x,
                       c.y, shown, reloading);
    }
    if (Joystick* j = world_.joystick.get()) {
      const Rect r = ui::rectOf(j->gameObject()).screenRect();
      s += fmt::format(",\"joystick\":[{:.0f},{:.0f},{:.0f},{:.0f}]", r.min.x, r.min.y, r.max.x,
                       r.max.y);
    }
    if (game::FightController* fight = world_.fight.get(); fight && fight->liveCount() > 0)
      s += fmt::format(",\"monsters\":{},\"cap\":{}", fight->liveCount(), fight->wuJinCap());
    if (const auto& save = game::GameData::Instance().saveInfo)
      s += fmt::format(",\"money\":{}", save->Money.get());
    // The city's towers that stand, at the screen point a tap on them would use.
    if (Camera* cam = Camera::main()) {
      s += ",\"towers\":[";
      bool firstTower = true;
      for (auto& t : towers_) {
        if (!t || !t->activeInHierarchy()) continue;
        glm::vec3 at = t->transform().position();
        if (auto* col = t->getComponent<Collider>())
          at = t->transform().transformPoint(col->center);
        const glm::vec3 p = cam->worldToScreenPoint(at);
        if (p.z <= 0) continue;
        s += fmt::format("{}{{\"name\":\"{}\",\"at\":[{:.0f},{:.0f}]}}", firstTower ? "" : ",",
                         t->name(), p.x, p.y);
        firstTower = false;
      }
      s += "]";
    }
    s += ",\"buttons\":[";
    bool first = true;
    for (auto& b : buttons_) {
      if (!b || !b->gameObject().activeInHierarchy()) continue;
      const Rect r = ui::rectOf(b->gameObject()).screenRect();
      s += fmt::format(
          "{}{{\"path\":\"{}\",\"rect\":[{:.0f},{:.0f},{:.0f},{:.0f}],\"interactable\":{}}}",
          first ? "" : ",", b->gameObject().path(), r.min.x, r.min.y, r.max.x, r.max.y,
          b->isInteractable());
      first = false;
    }
    line(s + "]}");
  }

 private:
  void line(const std::string& s) {
    out_ << s << '\n';
    out_.flush();
    // Said once: a trace that stops reaching its file is no trace.
    if (!out_ && !failed_) {
      failed_ = true;
      Log::errorf("trace: cannot write {}: {}", path_, std::strerror(errno));
    }
  }
  Engine& engine_;
  game::GameWorld& world_;
  std::string path_;
  std::ofstream out_;
  bool failed_ = false;
  std::vector<Ref<Button>> buttons_;
  std::vector<Ref<GameObject>> towers_;
  double last_ = -1;
};
}  // namespace

ModeRunner addWindowMode(CLI::App& app, const CommonOptions& common) {
  auto fight = addFightChoice(app);
  auto trace = std::make_shared<std::string>();
  auto quitAfter = std::make_shared<double>(0);
  app.add_option("--trace", *trace, "window: write crosshair and button events to this file");
  app.add_option("--quit-after", *quitAfter, "window: close after this many seconds");
  return [&app, &common, fight, trace, quitAfter](int& code) {
    if (!app.get_subcommands().empty()) return false;
    LaunchPlan plan;
    plan.choice = fight();
    plan.display = platform::WindowOptions{};
    plan.playerWindow = true;
    plan.noDisplay = "no display to open a window on";
    plan.noDisplayAdvice = "; try --headless --autoplay --level 1, or --screenshot shot.png";
    plan.steadyClock = true;
    // An endless run chosen on the command line is a demo, as a chosen level is: the player's
    // save is neither played nor written.
    if (given(app, "--endless")) {
      Log::info("endless run from the command line: a new game that is not saved");
      plan.save = LaunchPlan::Save::Never;
      const CLI::Option* start = given(app, "--endless-start");
      const int startLevel = start ? start->as<int>() : 0;
      plan.open = [startLevel](game::GameSession& s) { return s.startEndless(startLevel); };
    }
    const bool fast = given(app, "--fast"), autoplay = given(app, "--autoplay");
    plan.prepare = [fast, autoplay](game::GameSession& s) {
      if (fast)
        if (game::MainUI* ui = game::GameData::Instance().MainUi.get())
          ui->setFastForward(true, false);
      if (autoplay) s.addBot();
    };
    // What the run keeps alive until its loop ends: in the browser that is after this returns.
    struct Run {
      std::unique_ptr<Launch> launch;
      StopOnSignal stop;
    };
    auto run = std::make_shared<Run>();
    run->launch = Launch::start(common, std::move(plan), code);
    if (!run->launch) return true;
    game::GameSession& session = run->launch->session();
    Engine& engine = session.engine();
    platform::Display* display = run->launch->display();
    // The window comes back where and as large as the player left it, fitted to this display.
    if (engine::Preferences* prefs = run->launch->preferences())
      if (auto text = prefs->getString(kWindowPlaceKey))
        if (auto p = platform::placeFromText(*text)) display->window().setPlace(*p);
    if (!trace->empty()) engine.addSystem<TraceSystem>(engine, session.world(), *trace);
    Run* r = run.get();
    display->onFocusLost = [r] { r->launch->save("focus lost"); };
    display->stopRequested = [r] { return r->stop.requested(); };
    // A window that closes with progress it could not save says so and ends non-zero. The
    // loop has ended when runLoop returns on the desktop; in the browser the end comes later
    // and there is no exit code to give.
    auto ended = std::make_shared<int>(kExitOk);
    display->runLoop(engine, *quitAfter, [run, ended] {
      run->launch->display()->onFocusLost = nullptr;
      run->launch->display()->stopRequested = nullptr;
      if (!run->launch->save("window closed")) *ended = reportUnsaved();
      if (engine::Preferences* prefs = run->launch->preferences())
        if (!prefs->setString(kWindowPlaceKey,
                              platform::placeText(run->launch->display()->window().place())))
          Log::error("the window's place could not be stored");
    });
    code = *ended;
    return true;
  };
}

}  // namespace qb::app
