/*
 * Carries out script actions against the live engine and reports each result. A line goes through
 * run, which guards against wrongly typed fields and writes the answer, to act, which picks the
 * branch for the action. Input actions first check that a player could reach the target, then send
 * the event and run one frame so its effects show before the next line. The constructor swaps in
 * the advertisement service and the date clock that the "ad" and "clock" actions steer, so the
 * driver must exist before the game relies on either.
 */
#include "app/ScriptDriver.h"

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKeys.h"
#include "game/battle/AimBot.h"
#include "game/screens/DebugUI.h"
#include "game/screens/OpenUI.h"
#include "game/services/MyAdController.h"
#include "game/services/ScriptedAdService.h"
#include "game/state/GameData.h"

namespace qb::app {
using namespace qb::engine;
using nlohmann::json;

namespace {
// Reads the local fields as if they were UTC, so no time zone or daylight saving shift enters, and
// fromEpoch gives the same fields back. January 2026 becomes tm_year 126 and tm_mon 0.
int64_t toEpoch(const LocalDateTime& t) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  return static_cast<int64_t>(timegm(&tm));
}
LocalDateTime fromEpoch(int64_t s) {
  const std::time_t tt = static_cast<std::time_t>(s);
  std::tm tm{};
  gmtime_r(&tt, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// Depth first, a parent before its children, so with duplicate names the first active one in that
// order wins.
GameObject* findByName(GameObject& o, const std::string& name) {
  if (o.name() == name && o.activeInHierarchy()) return &o;
  for (auto& c : o.children())
    if (GameObject* f = findByName(*c, name)) return f;
  return nullptr;
}

// Being partly on the screen is enough here: a rectangle from x = -50 to 10 still counts. A press
// aims at the centre, so it can fail for such a button even though this returns true.
bool visible(const GameObject& o) {
  if (!o.activeInHierarchy() || ui::groupAlpha(o) < 0.01f || !ui::groupsBlockRaycasts(o))
    return false;
  const Rect r = ui::rectOf(o).screenRect();
  return r.max.x > 0 && r.max.y > 0 && r.min.x < static_cast<float>(Screen::width()) &&
         r.min.y < static_cast<float>(Screen::height());
}

// Lets a hit on a child, such as a button's label, count as a hit on the button. A null object, as
// when a ray meets nothing, gives false.
bool within(const GameObject* o, const GameObject& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

std::string textOf(const GameObject& o) {
  if (Text* t = o.getComponentInChildren<Text>()) return t->text;
  return {};
}
}  // namespace

// The device clock a script sets and advances; simulated time moves it along.
struct ScriptDriver::Clock : DateClock {
  Engine* engine = nullptr;
  int64_t base = 0;
  double at = 0;
  // Adds the whole simulated seconds since the last set: with base 1000, at 5 and the engine at
  // 7.9, the result is 1002.
  LocalDateTime now() const override {
    const double run = engine ? engine->clock().seconds() - at : 0;
    return fromEpoch(base + static_cast<int64_t>(run));
  }
  // Moves the starting point along with the base; otherwise the seconds simulated before the set
  // would be added to the new time.
  void set(int64_t epoch) {
    base = epoch;
    at = engine ? engine->clock().seconds() : 0;
  }
};

ScriptDriver::ScriptDriver(Engine& engine, game::GameWorld& world, std::ostream& out)
    : engine_(engine), world_(world), out_(out) {
  auto ads = std::make_unique<game::ScriptedAdService>();
  // A plain pointer kept for steering the service, taken before the move hands ownership to the
  // controller.
  ads_ = ads.get();
  game::MyAdController::Instance().setService(std::move(ads));
  clock_ = std::make_shared<Clock>();
  clock_->engine = &engine;
  // Starts from the clock in use, read before the replacement below, so the date does not jump
  // when a script begins.
  clock_->set(toEpoch(dateClock().now()));
  setDateClock(clock_);
}

ScriptDriver::~ScriptDriver() { setDateClock(nullptr); }

// The line that quits is still answered, and the call returns false at once. The flush lets a
// program at the other end of a pipe read the answer before it sends the next line.
bool ScriptDriver::run(const std::string& line) {
  if (quit_) return false;
  if (line.find_first_not_of(" \t\r\n") == std::string::npos) return true;
  std::string answer;
  try {
    answer = act(line);
  } catch (const json::exception& e) {
    // A field of the wrong kind ("seconds":"two"): refused like any other bad action.
    json r;
    // Parsed a second time because act's copy is gone once it has thrown; only the action's name
    // is needed for the answer.
    json in = json::parse(line, nullptr, false);
    r["do"] = in.is_object() && in.contains("do") ? in["do"] : json();
    r["ok"] = false;
    r["reason"] = std::string("a field of the wrong kind: ") + e.what();
    answer = r.dump();
  }
  out_ << answer << '\n';
  out_.flush();
  return !quit_;
}

// A branch that cannot do its work returns through fail; one that succeeds falls through to the
// end, where ok is set. Fields already put in r stay in a failed answer.
std::string ScriptDriver::act(const std::string& line) {
  json in = json::parse(line, nullptr, false);
  json r;
  auto fail = [&r](const std::string& why) {
    r["ok"] = false;
    r["reason"] = why;
    return r.dump();
  };
  if (in.is_discarded() || !in.is_object() || !in.contains("do") || !in["do"].is_string()) {
    r["do"] = nullptr;
    return fail("not a JSON object with a \"do\"");
  }
  const std::string what = in["do"];
  r["do"] = what;
  game::GameData& gd = game::GameData::Instance();
  auto* es = engine_.system<EventSystem>();

  if (what == "press") {
    const std::string path = in.value("path", "");
    GameObject* o = engine_.find(path);
    Button* b = o ? o->getComponent<Button>() : nullptr;
    if (!b) return fail("no button at " + path);
    if (!es) return fail("no event system");
    if (!visible(*o)) return fail("not on the screen");
    const glm::vec2 p = ui::screenCenter(*o);
    if (!within(es->raycast(p), *o)) return fail("covered by something else");
    if (!b->isInteractable()) return fail("not interactable");
    // Counts real clicks, since passing the checks above does not prove that the button reacted.
    // The listener refers to this local, so it must not outlive the branch.
    int clicks = 0;
    const int id = b->addOnClick([&clicks] { ++clicks; });
    es->pointerDown(1, p);
    es->pointerUp(1, p);
    engine_.frame(1.0 / 60.0);
    if (Button* again = o->getComponent<Button>()) again->removeOnClick(id);
    if (clicks == 0) return fail("the press did not click");
  } else if (what == "tap") {
    const std::string name = in.value("object", "");
    GameObject* o = nullptr;
    for (auto& root : engine_.roots())
      if ((o = findByName(*root, name))) break;
    if (!o) return fail("no active object named " + name);
    Camera* cam = Camera::main();
    if (!cam || !es) return fail("no camera or no event system");
    glm::vec3 at = o->transform().position();
    // The collider's centre is in the object's own space and has to be transformed. Aiming there
    // suits objects whose origin lies at their edge or base.
    if (auto* col = o->getComponent<Collider>()) at = o->transform().transformPoint(col->center);
    const glm::vec3 s = cam->worldToScreenPoint(at);
    // A depth of zero or less is behind the camera, where the projected x and y could still look
    // valid.
    if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x >= static_cast<float>(Screen::width()) ||
        s.y >= static_cast<float>(Screen::height()))
      return fail("not in view");
    const glm::vec2 p(s.x, s.y);
    // Panels are tested before the 3D ray because the ray knows nothing of the interface lying
    // over the scene.
    if (es->isPointerOverUi(p)) return fail("a panel covers it");
    RaycastHit hit;
    if (!Physics::raycast(cam->screenPointToRay(p), hit) || !within(hit.gameObject.get(), *o))
      return fail("something stands in front of it");
    es->pointerDown(1, p);
    es->pointerUp(1, p);
    engine_.frame(1.0 / 60.0);
  } else if (what == "key") {
    const std::string k = in.value("key", "");
    static const std::pair<const char*, UiKey> keys[] = {
        {"up", UiKey::Up},       {"down", UiKey::Down},    {"left", UiKey::Left},
        {"right", UiKey::Right}, {"enter", UiKey::Submit}, {"escape", UiKey::Cancel},
        {"f3", UiKey::Debug}};
    auto* sys = engine_.system<UiKeys>();
    const auto* it = std::find_if(std::begin(keys), std::end(keys),
                                  [&k](const auto& e) { return k == e.first; });
    if (it == std::end(keys)) return fail("key must be up, down, left, right, enter, escape or f3");
    if (!sys) return fail("no key input");
    sys->press(it->second);
    engine_.frame(1.0 / 60.0);
    // A key can itself end the game, so this saves and stops as the "quit" action does.
    if (sys->quitRequested()) {
      if (save) save();
      quit_ = true;
      r["quit"] = true;
    }
  } else if (what == "wait") {
    const double s = in.value("seconds", 0.0);
    if (!(s >= 0) || s > 86400) return fail("seconds must be 0..86400");
    engine_.run(s);
  } else if (what == "clock") {
    if (in.contains("set") && in["set"].is_string()) {
      auto d = game::GameData::parseDate(in["set"].get<std::string>());
      if (!d) return fail("not a date");
      clock_->set(toEpoch({d->year, d->month, d->day, d->hour, d->minute, d->second}));
    } else if (in.contains("advance") && in["advance"].is_number()) {
      const double by = in["advance"].get<double>();
      // About 3.16 billion seconds. The bound also keeps the conversion to a whole number below
      // within range.
      constexpr double kCentury = 100.0 * 366 * 86400;
      if (!(by >= -kCentury && by <= kCentury)) return fail("advance at most a century");
      // Only the base moves, so simulated seconds already counted are kept. Fractions are cut
      // toward zero: 1.9 advances by 1.
      clock_->base += static_cast<int64_t>(by);
    } else {
      return fail("clock needs \"set\" or \"advance\"");
    }
    r["now"] = game::GameData::formatDateStr(game::DateTime::from(dateClock().now()));
  } else if (what == "ad") {
    using S = game::ScriptedAdService;
    if (in.contains("ready")) ads_->ready = in.value("ready", true);
    // Runs before a new result is queued, so one line can deliver the held result and prepare the
    // next. If nothing was held, the line stops here, with "ready" already applied.
    if (in.value("deliver", false) && !ads_->deliver()) return fail("no result held back");
    if (in.contains("result")) {
      const std::string res = in.value("result", "");
      const std::string t = in.value("timing", "now");
      S::Outcome o;
      if (res == "finished")
        o = S::Outcome::Finished;
      else if (res == "skipped")
        o = S::Outcome::Skipped;
      else if (res == "failed")
        o = S::Outcome::Failed;
      else if (res == "error")
        o = S::Outcome::Error;
      else
        return fail("result must be finished, skipped, failed or error");
      // A timing other than "held" or "twice" counts as "now".
      S::Timing tm = t == "held"    ? S::Timing::Held
                     : t == "twice" ? S::Timing::Twice
                                    : S::Timing::AtOnce;
      ads_->queue(o, tm);
    }
    r["held"] = ads_->held();
  } else if (what == "bot") {
    // The bot is created on first use and afterwards only switched. Turning it off when there is
    // none does nothing and still answers ok.
    GameObject* b = engine_.find("AimBot");
    const bool on = in.value("on", true);
    if (on && !b) {
      auto& bot = engine_.createObject("AimBot").addComponent<game::AimBot>();
      bot.joystick = world_.joystick;
      bot.skills = world_.skills;
    } else if (b) {
      b->setActive(on);
    }
  } else if (what == "text") {
    const std::string path = in.value("path", "");
    GameObject* o = engine_.find(path);
    Text* t = o ? o->getComponent<Text>() : nullptr;
    if (!t) return fail("no text at " + path);
    r["text"] = t->text;
    r["shown"] = o->activeInHierarchy();
  } else if (what == "dump") {
    r["status"] = game::gameStatusName(gd.gameStatus);
    r["money"] = gd.saveInfo ? gd.saveInfo->Money.get() : 0;
    r["diamonds"] = gd.saveInfo ? gd.saveInfo->Diamond.get() : 0;
    json stack = json::array();
    for (auto& p : gd.openStack)
      if (p) stack.push_back(p->gameObject().path());
    r["panels"] = stack;
    json buttons = json::array();
    for (auto& root : engine_.roots()) {
      // Only roots that carry a Canvas themselves are searched for buttons.
      if (!root->getComponent<Canvas>()) continue;
      std::vector<Button*> bs;
      root->getComponentsInChildren(bs);
      for (Button* b : bs) {
        // Visible does not mean uncovered: a listed button may lie under a panel, and a press on
        // it is then refused.
        if (!visible(b->gameObject())) continue;
        buttons.push_back({{"path", b->gameObject().path()},
                           {"text", textOf(b->gameObject())},
                           {"interactable", b->isInteractable()}});
      }
    }
    r["buttons"] = buttons;
  } else if (what == "quit") {
    if (save) save();
    quit_ = true;
  } else {
    return fail("unknown action");
  }
  r["ok"] = true;
  return r.dump();
}

}  // namespace qb::app
