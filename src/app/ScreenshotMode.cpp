// --screenshot FILE: renders one frame offscreen and writes it as a PNG. With --seconds the
// world first runs that many simulated seconds (a fight plays by itself meanwhile); with
// --script FILE the script plays first and its end is drawn. With --data-dir the city is the
// saved game of that folder (saved again at the end, as a quit does); without, a new game.
#include <cstdio>
#include <memory>

#include "app/Commands.h"
#include "app/FightChoice.h"
#include "app/GameStart.h"
#include "app/PictureLooks.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/build/ProgressionPanels.h"
#include "game/i18n/LanguageType.h"
#include "game/i18n/MyI18N.h"
#include "game/screens/MainUI.h"
#include "game/screens/MyTipUI.h"
#include "game/screens/OpenUI.h"
#include "game/services/MyAdController.h"
#include "game/state/GameData.h"
#include "game/state/Wallet.h"
#include "platform/Display.h"
#include "render/PngWriter.h"

namespace qb::app {
using namespace qb::engine;

namespace {
bool openPanel(game::GameWorld& world, const std::string& name) {
  game::GameData& gd = game::GameData::Instance();
  if (name == "wall" && world.wallPanel) {
    world.wallPanel->getComponent<game::OpenUI>()->Show();
  } else if (name == "tip") {
    game::CostInfo price = game::wallet::money(500);
    gd.Tip(
        "tip", "qiang_tip", &price, [] {}, [] {});
  } else if (name == "sponsor") {
    game::MyAdController::Instance().ShowRewardedVideo([] {});
  } else if (name == "plant" && world.plantPanel) {
    world.plantPanel->getComponent<game::OpenUI>()->Show();
  } else if (name == "garden" && world.cityView) {
    // The city view's parent stands south-east of the garden bed, looking down on it past the
    // plant tower.
    if (Engine* e = Engine::currentOrNull())
      if (GameObject* bed = e->find("Island/mainCity/garden")) {
        world.cityView->transform().setPosition(bed->transform().position() +
                                                glm::vec3(4.0f, 5.5f, -6.9f));
        world.cityView->transform().setEulerAngles({0, -30, 0});
      }
  } else if (name == "debug" && world.debugPanel) {
    world.debugPanel->setActive(true);
  } else if (name == "select" && gd.MainUi) {
    gd.MainUi->onStart();
  } else if (name == "endless") {
    engine::GameObject* p = world.canvas ? world.canvas->find("WuJinUI") : nullptr;
    if (!p) return false;
    p->getComponent<game::OpenUI>()->Show();
  } else if (name == "pause" && gd.MainUi && gd.gameStatus == game::GameStatus::Fight) {
    gd.MainUi->pauseFight();
  } else if (!game::openProgressionPanel(world, name)) {
    Log::errorf(
        "--panel {}: not a panel (wall, tip, sponsor, plant, garden, debug, select, endless, "
        "MainCityUI, MainCityBuild, ShopUI, GiftUI, GiftOpenUI, AchvUI, SetttingUI; pause in a "
        "fight)",
        name);
    return false;
  }
  return true;
}
// The pause panel stops a fight that --seconds has played: it opens after them.
bool opensLate(const std::string& name) { return name == "pause"; }
}  // namespace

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
  app.add_option("--panel", o->panel,
                 "open a panel first: wall, tip, sponsor, plant, garden, debug, select, "
                 "endless; or pause, after --seconds of a fight")
      ->needs(shot);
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
      int failed = 0;
      saved = openSavedGame(common, choice, so, failed);
      if (failed) {
        code = failed;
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
    const bool late = opensLate(o->panel);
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
    std::string why;
    if (!render::writePng(o->file, display->renderer().width(), display->renderer().height(), px,
                          &why)) {
      std::fprintf(stderr, "Quillbar: %s\n", why.c_str());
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
