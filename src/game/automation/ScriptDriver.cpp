/*
 * Plays a running game by the means a player has: pointer events, the wheel and time. A script
 * line goes from run through act to one of the input methods, which finds its object, checks that
 * it is on the screen and uncovered, sends the events to the event system and runs frames of dt,
 * so the game has reacted before the answer is written. ScriptClock computes the device time from
 * the seconds of the engine it follows, so the same frames also move the date. The driver holds a
 * reference to the session, which must outlive it.
 */
#include "game/automation/ScriptDriver.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <ostream>

#include "engine/core/Engine.h"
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
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/screens/DebugUI.h"
#include "game/screens/OpenUI.h"
#include "game/services/MyAdController.h"
#include "game/services/ScriptedAdService.h"
#include "game/session/GameSession.h"
#include "game/state/GameData.h"

namespace qb::game {
using namespace qb::engine;
using nlohmann::json;

namespace {
// The wall clock as plain numbers: no time zone enters, as the game's time base wants.
int64_t toEpoch(const LocalDateTime& t) {
  // tm counts years from 1900 and months from 0: 2026-01-01 gives tm_year 126 and tm_mon 0. timegm
  // reads the fields as UTC, so no daylight saving jump enters and fromEpoch returns the same
  // fields.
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

// Depth first, a parent before its children. An inactive object cuts off its whole subtree, and
// among objects of the same name the first in scene order wins.
GameObject* findActiveByName(GameObject& o, const std::string& name) {
  if (!o.activeInHierarchy()) return nullptr;
  if (o.name() == name) return &o;
  for (auto& c : o.children())
    if (GameObject* f = findActiveByName(*c, name)) return f;
  return nullptr;
}

// Overlapping the screen by a part is enough, so the centre may still lie outside. Touching the
// edge is not: on a screen 1080 wide, a rectangle from x 1080 to 1200 is off it.
bool onScreen(const GameObject& o) {
  if (!o.activeInHierarchy() || ui::groupAlpha(o) < 0.01f) return false;
  const Rect r = ui::rectOf(o).screenRect();
  return r.max.x > 0 && r.max.y > 0 && r.min.x < static_cast<float>(Screen::width()) &&
         r.min.y < static_cast<float>(Screen::height());
}

// The root counts as within itself. A null object gives false, so a raycast that hits nothing
// reads as covered.
bool within(const GameObject* o, const GameObject& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

std::string captionOf(const GameObject& o) {
  if (Text* t = o.getComponentInChildren<Text>()) return t->text;
  return {};
}
}  // namespace

// With no engine yet, both engineSeconds() and at_ are 0, so the clock stands at `start` until it
// follows one.
ScriptClock::ScriptClock(LocalDateTime start) : base_(toEpoch(start)) {}

double ScriptClock::engineSeconds() const { return engine_ ? engine_->clock().seconds() : 0; }

LocalDateTime ScriptClock::now() const {
  // Frames of 1/60 s do not add up to whole seconds exactly; a hair's slack keeps 120 of
  // them two seconds.
  return fromEpoch(base_ + static_cast<int64_t>(std::floor(engineSeconds() - at_ + 1e-6)));
}

// Both anchors move together. With base_ alone, a clock set to 08:00:00 thirty seconds after at_
// would read 08:00:30.
void ScriptClock::set(const LocalDateTime& t) {
  base_ = toEpoch(t);
  at_ = engineSeconds();
}

// at_ stays, so the part of a second already run is kept. A negative amount turns the clock back.
void ScriptClock::advance(int64_t seconds) { base_ += seconds; }

void ScriptClock::follow(Engine* engine) {
  // Read before engine_ changes, since now() still needs the old engine's seconds. The time shown
  // carries over to the new engine, less the part of a second.
  const int64_t current = toEpoch(now());
  engine_ = engine;
  base_ = current;
  at_ = engineSeconds();
}

ScriptDriver::ScriptDriver(GameSession& session, std::shared_ptr<ScriptClock> clock)
    : session_(session), clock_(std::move(clock)) {
  auto ads = std::make_unique<ScriptedAdService>();
  // Taken before the move: the controller gets the service, and ads_ only points at it.
  ads_ = ads.get();
  MyAdController::Instance().setService(std::move(ads));
  // Read before setDateClock below replaces the device clock. From here on clock_ is not null,
  // which the destructor and clock() rely on.
  if (!clock_) clock_ = std::make_shared<ScriptClock>(dateClock().now());
  clock_->follow(&session_.engine());
  setDateClock(clock_);
}

ScriptDriver::~ScriptDriver() {
  // The clock may outlive this engine (a test's restart): it stands still until followed.
  clock_->follow(nullptr);
}

Engine& ScriptDriver::engine() const { return session_.engine(); }

bool ScriptDriver::run(const std::string& line, std::ostream& out) {
  // The line that quits is still answered; later ones return here without an answer.
  if (quit_) return false;
  if (line.find_first_not_of(" \t\r\n") == std::string::npos) return true;
  // With exceptions off, broken JSON becomes a discarded value, which act refuses with a reason
  // instead of ending the script.
  json in = json::parse(line, nullptr, false);
  json answer;
  try {
    answer = act(in);
  } catch (const json::exception& e) {
    // A field of a kind no check foresaw: refused like any other bad action.
    answer = {{"do", in.is_object() && in.contains("do") ? in["do"] : json()},
              {"ok", false},
              {"reason", std::string("a field of the wrong kind: ") + e.what()}};
  }
  out << answer.dump() << '\n';
  // Flushed line by line, so a reader at the other end of a pipe has this answer before it sends
  // the next action.
  out.flush();
  return !quit_;
}

void ScriptDriver::doQuit() {
  if (quit_) return;
  // Set before the callback, so a doQuit called from within onQuit returns at once and the save
  // does not run twice.
  quit_ = true;
  if (onQuit) onQuit();
}

ScriptDriver::Outcome ScriptDriver::press(const std::string& path) {
  GameObject* o = engine().find(path);
  Button* b = o ? o->getComponent<Button>() : nullptr;
  if (!b) return Outcome::fail("no button at " + path);
  auto* es = engine().system<EventSystem>();
  if (!es) return Outcome::fail("no event system");
  if (!onScreen(*o) || !ui::groupsBlockRaycasts(*o)) return Outcome::fail("not on the screen");
  const glm::vec2 p = ui::screenCenter(*o);
  // Hitting a child, such as the button's caption, counts as hitting the button.
  if (!within(es->raycast(p), *o)) return Outcome::fail("covered by something else");
  if (!b->isInteractable()) return Outcome::fail("not interactable");
  int clicks = 0;
  // A listener of our own proves the click, so success means more than events sent. It captures a
  // local by reference and must be off the button before this method returns.
  const int id = b->addOnClick([&clicks] { ++clicks; });
  // The click may close the panel and destroy the button, so the reference is tested after the
  // frame before the listener is removed.
  Ref<Button> kept = b;
  es->pointerDown(1, p);
  es->pointerUp(1, p);
  engine().frame(dt);
  if (kept) kept->removeOnClick(id);
  if (clicks == 0) return Outcome::fail("the press did not click");
  return {};
}

ScriptDriver::Outcome ScriptDriver::tap(const std::string& name) {
  GameObject* o = nullptr;
  // Roots are tried in order and the first match ends the search; a second object of that name is
  // not tried when the first is hidden behind something.
  for (auto& root : engine().roots())
    if ((o = findActiveByName(*root, name))) break;
  if (!o) return Outcome::fail("no active object named " + name);
  Camera* cam = Camera::main();
  auto* es = engine().system<EventSystem>();
  if (!cam || !es) return Outcome::fail("no camera or no event system");
  glm::vec3 at = o->transform().position();
  // The collider's centre is what the ray can hit; the object's own origin may lie outside its
  // collider.
  if (auto* col = o->getComponent<Collider>()) at = o->transform().transformPoint(col->center);
  const glm::vec3 s = cam->worldToScreenPoint(at);
  // A point behind the camera has z <= 0 but can still project to plausible x and y, so z is
  // tested too. At width 1080 the valid x run from 0 up to, but not including, 1080.
  if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x >= static_cast<float>(Screen::width()) ||
      s.y >= static_cast<float>(Screen::height()))
    return Outcome::fail("not in view");
  const glm::vec2 p(s.x, s.y);
  if (es->isPointerOverUi(p)) return Outcome::fail("a panel covers it");
  RaycastHit hit;
  // The nearest thing along the ray must be the object or one of its children, or the tap would
  // land on something else.
  if (!Physics::raycast(cam->screenPointToRay(p), hit) || !within(hit.gameObject.get(), *o))
    return Outcome::fail("something stands in front of it");
  // Down and up over the scene: the event system hands the tap to the physics tap.
  es->pointerDown(1, p);
  es->pointerUp(1, p);
  // One frame lets the game handle the tap. Unlike press, success here says only that the tap was
  // sent with a clear path, not that something answered it.
  engine().frame(dt);
  return {};
}

ScriptDriver::Outcome ScriptDriver::drag(const std::string& path, float dx, float dy) {
  GameObject* o = engine().find(path);
  if (!o) return Outcome::fail("nothing at " + path);
  auto* es = engine().system<EventSystem>();
  if (!es) return Outcome::fail("no event system");
  if (!onScreen(*o) || !ui::groupsBlockRaycasts(*o)) return Outcome::fail("not on the screen");
  const glm::vec2 from = ui::screenCenter(*o);
  // The event system is given a point, not an object, so the object must be what lies at that
  // point.
  if (!within(es->raycast(from), *o)) return Outcome::fail("covered by something else");
  return dragFrom(from, glm::vec2(dx, dy));
}

ScriptDriver::Outcome ScriptDriver::dragFrom(glm::vec2 from, glm::vec2 by) {
  auto* es = engine().system<EventSystem>();
  if (!es) return Outcome::fail("no event system");
  // A finger stays on the glass: the end is clamped to the screen.
  const glm::vec2 screen(static_cast<float>(Screen::width()) - 1,
                         static_cast<float>(Screen::height()) - 1);
  // Clamped before the threshold test, so a long drag can still be refused near an edge: at height
  // 1920, from y 1915 by 300 ends at 1919, only 4 px away.
  const glm::vec2 to = glm::clamp(from + by, glm::vec2(0), screen);
  // A finger that moves no further than the threshold taps what it went down on.
  if (glm::distance(from, to) <= es->dragThreshold)
    return Outcome::fail(fmt::format("a drag of at most {} px is a tap", es->dragThreshold));
  constexpr int kSteps = 4;
  // The finger rests for one frame before it moves, so the game sees the press and the movement in
  // separate frames.
  es->pointerDown(1, from);
  engine().frame(dt);
  for (int i = 1; i <= kSteps; ++i) {
    // In four equal steps with a frame each: 400 px go as 100, 200, 300, 400. The last factor is
    // exactly 1, so the finger lifts where its last move ended.
    es->pointerMove(1, from + (to - from) * (static_cast<float>(i) / kSteps));
    engine().frame(dt);
  }
  es->pointerUp(1, to);
  engine().frame(dt);
  return {};
}

ScriptDriver::Outcome ScriptDriver::wheel(const std::string& path, float lines) {
  GameObject* o = engine().find(path);
  if (!o) return Outcome::fail("nothing at " + path);
  auto* es = engine().system<EventSystem>();
  if (!es) return Outcome::fail("no event system");
  if (!onScreen(*o) || !ui::groupsBlockRaycasts(*o)) return Outcome::fail("not on the screen");
  const glm::vec2 at = ui::screenCenter(*o);
  // The wheel turns whatever lies under this point, so another object there would take it.
  if (!within(es->raycast(at), *o)) return Outcome::fail("covered by something else");
  es->wheel(at, lines);
  engine().frame(dt);
  return {};
}

ScriptDriver::Outcome ScriptDriver::scrollTo(const std::string& path) {
  GameObject* o = engine().find(path);
  if (!o) return Outcome::fail("nothing at " + path);
  GameObject* view = o->parent();
  while (view && !view->getComponent<ScrollRect>()) view = view->parent();
  // An object in no scroll view cannot be brought nearer; it only has to be on the screen already.
  if (!view) return onScreen(*o) ? Outcome{} : Outcome::fail("not on the screen");
  auto* es = engine().system<EventSystem>();
  if (!es) return Outcome::fail("no event system");
  // Only activity is asked of the object, as being off the screen is the very case to solve; the
  // full test applies to its scroll view.
  if (!o->activeInHierarchy()) return Outcome::fail("not shown");
  if (!onScreen(*view) || !ui::groupsBlockRaycasts(*view))
    return Outcome::fail("its scroll view is not on the screen");
  // The limit of 40 drags ends the search when a list keeps moving without the object ever coming
  // to rest inside.
  for (int i = 0; i < 40; ++i) {
    const Rect v = ui::rectOf(*view).screenRect();
    const Rect r = ui::rectOf(*o).screenRect();
    const float h = v.max.y - v.min.y;
    const float centre = (r.min.y + r.max.y) / 2;
    // An object that fits must lie wholly inside, with half a pixel of slack for rounding. One
    // taller than the view never can, so its centre decides: in a view from 100 to 500, an object
    // from 0 to 600 passes with its centre at 300.
    const bool inside = (r.min.y >= v.min.y - 0.5f && r.max.y <= v.max.y + 0.5f) ||
                        (r.max.y - r.min.y > h && centre > v.min.y && centre < v.max.y);
    if (inside) return {};
    // The finger starts near the edge it moves away from, on something of the list, and
    // moves at most most of the view's height so it stays over it.
    const float need = (v.min.y + v.max.y) / 2 - centre;  // > 0: the list moves up
    // Never so short that the finger would tap the cell it lands on.
    const float least = std::min(es->dragThreshold + 2, 0.8f * h);
    // In a view from 100 to 500 with the object's centre at -100, need is 400 and is cut to 320,
    // leaving the centre at 220. The lower bound is itself capped at 0.8 h because std::clamp
    // needs its bounds in order.
    const float move = std::copysign(std::clamp(std::abs(need), least, 0.8f * h), need);
    const float x = (v.min.x + v.max.x) / 2;
    std::optional<glm::vec2> from;
    for (float f : {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}) {
      // Moving up, the finger tries points 10 to 50 percent above the lower edge; moving down, the
      // same below the upper edge. The first point not covered by something outside the view is
      // taken.
      const glm::vec2 p(x, move > 0 ? v.min.y + f * h : v.max.y - f * h);
      if (within(es->raycast(p), *view)) {
        from = p;
        break;
      }
    }
    if (!from) return Outcome::fail("its scroll view is covered");
    const float before = ui::rectOf(*o).screenRect().min.y;
    if (Outcome d = dragFrom(*from, glm::vec2(0, move)); !d.ok) return d;
    // A drag that shifts the object by less than half a pixel means the list has reached its end,
    // so further drags would change nothing.
    if (std::abs(ui::rectOf(*o).screenRect().min.y - before) < 0.5f)
      return Outcome::fail("the list scrolls no further");
  }
  return Outcome::fail("still out of view");
}

bool ScriptDriver::wait(double seconds) {
  double left = seconds;
  // Subtracting 1/60 again and again leaves rounding crumbs; the slack keeps them from costing an
  // extra frame. The last step may be shorter: 0.025 s runs one frame of 1/60 and one of about
  // 0.0083.
  while (left > 1e-9) {
    if (stopRequested && stopRequested()) return false;
    const double step = std::min(left, dt);
    engine().frame(step);
    left -= step;
  }
  // Asked once more, so a stop raised during the last frame, or before a wait of 0, is not lost.
  return !(stopRequested && stopRequested());
}

std::optional<std::string> ScriptDriver::text(const std::string& path) const {
  GameObject* o = engine().find(path);
  Text* t = o ? o->getComponent<Text>() : nullptr;
  if (!t) return std::nullopt;
  return t->text;
}

bool ScriptDriver::visible(const std::string& path) const {
  GameObject* o = engine().find(path);
  // Being covered is not looked at, so an object behind a panel counts as visible here although
  // press would refuse it.
  return o && onScreen(*o);
}

json ScriptDriver::dump() const {
  GameData& gd = GameData::Instance();
  json r;
  r["status"] = gameStatusName(gd.gameStatus);
  // Without a saved game loaded the amounts read 0, so a 0 here need not mean an empty purse.
  r["money"] = gd.saveInfo ? gd.saveInfo->Money.get() : 0;
  r["diamonds"] = gd.saveInfo ? gd.saveInfo->Diamond.get() : 0;
  json stack = json::array();
  for (auto& p : gd.openStack)
    if (p) stack.push_back(p->gameObject().path());
  r["panels"] = stack;
  json buttons = json::array();
  for (auto& root : engine().roots()) {
    // Only roots that carry a Canvas themselves are walked; a canvas further down under a plain
    // root is left out.
    if (!root->getComponent<Canvas>()) continue;
    std::vector<Button*> bs;
    root->getComponentsInChildren(bs);
    for (Button* b : bs) {
      const GameObject& o = b->gameObject();
      // No raycast is made, so a button listed here, even an interactable one, can still be
      // refused by press as covered.
      if (!onScreen(o)) continue;
      json e = {{"path", o.path()}, {"interactable", b->isInteractable()}};
      const std::string caption = captionOf(o);
      if (!caption.empty()) e["text"] = caption;
      buttons.push_back(e);
    }
  }
  r["buttons"] = buttons;
  // Every text a player could read, so a flow can read a screen without knowing its paths.
  json texts = json::array();
  for (auto& root : engine().roots()) {
    if (!root->getComponent<Canvas>()) continue;
    std::vector<Text*> ts;
    root->getComponentsInChildren(ts);
    for (Text* t : ts) {
      const GameObject& o = t->gameObject();
      // onScreen covers the fading of groups; the text's own colour can be transparent as well and
      // is tested apart.
      if (!t->enabled() || t->text.empty() || t->color.a < 0.01f || !onScreen(o)) continue;
      texts.push_back({{"path", o.path()}, {"text", t->text}});
    }
  }
  r["texts"] = texts;
  return r;
}

}  // namespace qb::game
