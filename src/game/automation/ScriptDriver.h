#pragma once
// Drives a running game from JSON lines, one action each, and answers each with one JSON line
// {"do": <action>, "ok": true|false, ...} ("reason" says why an action failed). Presses go
// through the event system as a finger would, taps on 3D objects through their projection on
// the screen, so a script reaches exactly what a player could. The same calls serve the
// tests through the C++ interface.
//
//   {"do":"press","path":"Canvas/QiangUI/right/upButton"}
//   {"do":"tap","name":"ta_攻击"}
//   {"do":"key","key":"down"}                       up, down, left, right, enter, escape, f3, p
//   {"do":"drag","path":"Canvas/ShopUI/WqPanel/Scroll View","dy":300}   a finger's drag, px
//   {"do":"wheel","path":"Canvas/ShopUI/WqPanel/Scroll View","lines":-2} the mouse wheel
//   {"do":"scroll","to":"Canvas/ShopUI/WqPanel/Scroll View/Content/wq9"} drags until in view
//   {"do":"wait","seconds":2.5}                     simulated seconds
//   {"do":"clock","set":"2026-01-01 08:00:00"}      the device's local clock
//   {"do":"clock","advance":3600}
//   {"do":"ad","result":"finished|skipped|failed|error|none","timing":"now|held|twice"}
//   {"do":"ad","deliver":true}                      sends a held result
//   {"do":"bot","on":true}                          the aiming bot plays the fight
//   {"do":"text","path":"Canvas/MyTipUI/text1"}
//   {"do":"dump"}    status, money, diamonds, panel stack, visible buttons and texts
//   {"do":"quit"}    ends as a window close does: saves
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Clock.h"

namespace qb::engine {
class Engine;
class GameObject;
}  // namespace qb::engine

namespace qb::game {

class GameSession;
class ScriptedAdService;

// The device clock of a scripted run: set and advanced by the script, and moving along with
// the simulated time of the engine it follows, as a real clock moves while the game runs.
class ScriptClock final : public engine::DateClock {
 public:
  explicit ScriptClock(engine::LocalDateTime start);
  engine::LocalDateTime now() const override;
  void set(const engine::LocalDateTime& t);
  void advance(int64_t seconds);
  // Simulated time of this engine moves the clock from now on; null freezes it.
  void follow(engine::Engine* engine);

 private:
  double engineSeconds() const;
  engine::Engine* engine_ = nullptr;
  int64_t base_ = 0;  // seconds since 1970 of the local wall clock, at engine time at_
  double at_ = 0;
};

class ScriptDriver {
 public:
  struct Outcome {
    bool ok = true;
    std::string reason;
    static Outcome fail(std::string why) { return {false, std::move(why)}; }
  };

  // Installs a scripted advertisement provider and makes `clock` the device clock (a new one
  // at the current date when none is given), following the session's engine.
  explicit ScriptDriver(GameSession& session, std::shared_ptr<ScriptClock> clock = nullptr);
  ~ScriptDriver();
  ScriptDriver(const ScriptDriver&) = delete;
  ScriptDriver& operator=(const ScriptDriver&) = delete;

  // Seconds per simulated frame.
  double dt = 1.0 / 60.0;
  // What quit calls (the mode's save); checked between frames of a wait: true stops the
  // wait and ends the script as a quit does (a SIGTERM).
  std::function<void()> onQuit;
  std::function<bool()> stopRequested;

  // Runs one line and writes its answer to out; false once the script has quit. Blank lines
  // are skipped.
  bool run(const std::string& line, std::ostream& out);
  // One action; the answer carries "do" and "ok".
  nlohmann::json act(const nlohmann::json& action);
  bool quit() const { return quit_; }
  // Ends the script as a quit does (once).
  void doQuit();

  Outcome press(const std::string& path);
  Outcome tap(const std::string& name);
  // A finger put down at the object's centre, moved by `by` screen pixels (y up) over a few
  // frames and lifted: a scroll view under it scrolls, a button under it does not click.
  Outcome drag(const std::string& path, float dx, float dy);
  // The mouse wheel turned at the object's centre (lines > 0: away from the user).
  Outcome wheel(const std::string& path, float lines);
  // Drags the scroll view that holds the object until the object's centre lies inside the
  // view, as a player scrolls a list to a cell; fails when no drag brings it there.
  Outcome scrollTo(const std::string& path);
  // Runs simulated frames of dt; false when a stop was requested meanwhile.
  bool wait(double seconds);
  // The text at path (a Text component on that object); none when there is none.
  std::optional<std::string> text(const std::string& path) const;
  // Whether a player could see the object: active, not faded out, on the screen.
  bool visible(const std::string& path) const;
  // Status, money, diamonds, the panel stack, every visible button (path, interactable, its
  // caption) and every visible text (path and text), in the scene's order.
  nlohmann::json dump() const;

  ScriptClock& clock() { return *clock_; }
  ScriptedAdService& ads() { return *ads_; }

 private:
  struct Verbs;  // the script's verbs, one function each (ScriptDriver.cpp)
  engine::Engine& engine() const;
  Outcome dragFrom(glm::vec2 from, glm::vec2 by);

  GameSession& session_;
  ScriptedAdService* ads_ = nullptr;
  std::shared_ptr<ScriptClock> clock_;
  bool quit_ = false;
};

}  // namespace qb::game
