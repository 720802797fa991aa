// --screenshot FILE: renders one frame offscreen and writes it as a PNG. With --seconds the
// world first runs that many simulated seconds (a fight plays by itself meanwhile); with
// --script FILE the script plays first and its end is drawn. With --data-dir the city is the
// saved game of that folder (saved again at the end, as a quit does); without, a new game.
#include <cstdio>
#include <memory>

#include "app/Commands.h"
#include "app/FightChoice.h"
#include "app/GameStart.h"
#include "app/PanelChoice.h"
#include "app/PictureLooks.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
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
    if (common.seedGiven) Random::seed(common.seed);
    platform::WindowOptions wo;
    wo.width = o->width;
    wo.height = o->height;
    wo.vsync = false;
    wo.hidden = true;
    wo.offscreen = true;  // no display server needed
    const FightChoice choice = fight();
    game::GameSessionOptions so = sessionOptions(choice);
    so.config = common.config;
    // The content comes first: the shop's pictures are painted from it with the renderer.
    std::string error;
    std::optional<game::Content> content = game::GameSession::loadContent(so, error);
    if (!content) {
      Log::error(error);
      code = 2;
      return true;
    }
    auto display = platform::Display::open(wo, &error, pictureLooks(*content));
    if (!display) {
      std::fprintf(stderr, "Quillbar: cannot render offscreen: %s\n", error.c_str());
      code = 1;
      return true;
    }
    // With --data-dir the picture is of the player's saved game; without, of a new game.
    std::unique_ptr<GameStart> saved;
    if (!common.dataDir.empty()) {
      bool failed = false;
      saved = openSavedGame(common, choice, so, failed);
      if (failed) {
        code = 1;
        return true;
      }
    }
    game::GameSession session(std::move(*content), so);
    if (!openChoice(session, choice, true)) {
      code = 2;
      return true;
    }
    Engine& engine = session.engine();
    render::RenderSystem& rs = display->attach(engine);
    rs.enabled = false;  // only the last frame is drawn
    engine.frame(1.0 / 60.0);
    // A saved game took --lang as it opened; a new one takes it once its texts are up.
    if (!saved) GameStart::applyLanguage(common);
    const PanelChoice* panel = o->panel.empty() ? nullptr : findPanel(o->panel);
    const bool late = panel && panel->late;
    if (!o->panel.empty() && !late && !openPanel(session.world(), o->panel)) {
      code = 2;
      return true;
    }
    if (o->seconds > 0) engine.run(o->seconds);
    if (late) {
      if (!openPanel(session.world(), o->panel)) {
        code = 2;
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
    if (!render::writePng(o->file, display->renderer().width(), display->renderer().height(), px)) {
      std::fprintf(stderr, "Quillbar: cannot write %s\n", o->file.c_str());
      code = 1;
      return true;
    }
    if (saved && script->count() == 0) session.save("screenshot taken");
    Log::info("screenshot: " + o->file);
    code = 0;
    return true;
  };
}

}  // namespace qb::app
