// --screenshot FILE: renders one frame offscreen and writes it as a PNG. With --seconds the
// world first runs that many simulated seconds (a fight plays by itself meanwhile); with
// --script FILE the script plays first and its end is drawn. With --data-dir the city is the
// saved game of that folder (saved again at the end, as a quit does); without, a new game.
#include <cstdio>
#include <memory>

#include "app/Commands.h"
#include "app/FightChoice.h"
#include "app/Launch.h"
#include "app/PanelChoice.h"
#include "app/PictureLooks.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/battle/FightController.h"
#include "game/battle/FightFeedback.h"
#include "game/i18n/LanguageType.h"
#include "game/i18n/MyI18N.h"
#include "platform/Display.h"
#include "render/PngWriter.h"

namespace qb::app {
using namespace qb::engine;

ModeRunner addScreenshotMode(CLI::App& app, const CommonOptions& common) {
  struct Opts {
    std::string file;
    double seconds = 0;
    int width = 1280, height = 720;
    std::string panel;
  };
  auto o = std::make_shared<Opts>();
  auto* shot = app.add_option("--screenshot", o->file, "render one frame offscreen into this PNG");
  app.add_option("--seconds", o->seconds, "simulated seconds before the screenshot")->needs(shot);
  app.add_option("--width", o->width, "screenshot width in pixels")->needs(shot);
  app.add_option("--height", o->height, "screenshot height in pixels")->needs(shot);
  app.add_option("--panel", o->panel, "open a panel first: " + panelList())->needs(shot);
  auto fight = addFightChoice(app);
  return [&app, o, shot, &common, fight](int& code) {
    if (!*shot) return false;
    LaunchPlan plan;
    plan.choice = fight();
    platform::WindowOptions& wo = plan.display.emplace();
    wo.width = o->width;
    wo.height = o->height;
    wo.vsync = false;
    wo.hidden = true;
    wo.offscreen = true;  // no display server needed
    // With --data-dir the picture is of the player's saved game; without, of a new game.
    if (common.dataDir.empty()) plan.save = LaunchPlan::Save::Never;
    plan.autoplay = true;
    auto launch = Launch::start(common, std::move(plan), code);
    if (!launch) return true;
    game::GameSession& session = launch->session();
    Engine& engine = session.engine();
    platform::Display* display = launch->display();
    display->attach(engine).enabled = false;  // only the last frame is drawn
    engine.frame(1.0 / 60.0);
    const PanelChoice* panel = o->panel.empty() ? nullptr : findPanel(o->panel);
    const bool late = panel && panel->late;
    if (!o->panel.empty() && !late && !openPanel(session.world(), o->panel)) {
      code = kExitBadRequest;
      return true;
    }
    if (o->seconds > 0) engine.run(o->seconds);
    if (late) {
      if (!openPanel(session.world(), o->panel)) {
        code = kExitBadRequest;
        return true;
      }
      engine.run(1.0);  // the panel slides in on real time
    }
    const CLI::Option* script = app.get_option("--script");
    // The script ends as a quit does, saving.
    if (script->count() > 0) {
      if (int c = playScript(session, script->as<std::string>()); c != 0) {
        code = c;
        return true;
      }
    }
    const auto px = display->capture(engine);
    std::string why;
    if (!render::writePng(o->file, display->renderer().width(), display->renderer().height(), px,
                          &why)) {
      std::fprintf(stderr, "Quillbar: %s\n", why.c_str());
      code = kExitCannotRun;
      return true;
    }
    if (script->count() == 0) launch->save("screenshot taken");
    Log::info("screenshot: " + o->file);
    if (game::FightController* f = session.world().fight.get(); f && f->feedback)
      Log::info("screenshot: feedback shown: " + f->feedback->describe());
    code = kExitOk;
    return true;
  };
}

}  // namespace qb::app
