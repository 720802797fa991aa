#pragma once
// Drives a running game from JSON lines, one action each, and answers each with one JSON line
// {"do": <action>, "ok": true|false, ...} ("reason" says why an action failed). Presses go
// through the event system as a finger would, taps on 3D objects through their projection on
// the screen, so a script sees exactly what a player could reach.
//
//   {"do":"press","path":"Canvas/QiangUI/right/upButton"}
//   {"do":"tap","object":"ta_攻击"}
//   {"do":"key","key":"down"}                       up, down, left, right, enter, escape, f3
//   {"do":"wait","seconds":2.5}                     simulated seconds
//   {"do":"clock","set":"2026-01-01 08:00:00"}      the device's local clock
//   {"do":"clock","advance":3600}
//   {"do":"ad","result":"finished|skipped|failed|error","timing":"now|held|twice"}
//   {"do":"ad","deliver":true}                      sends a held result
//   {"do":"ad","ready":false}
//   {"do":"bot","on":true}                          the aiming bot plays the fight
//   {"do":"text","path":"Canvas/MyTipUI/text1"}
//   {"do":"dump"}    status, money, diamonds, panel stack, visible buttons
//   {"do":"quit"}    saves and ends the script
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/world/GameWorld.h"

namespace qb::game {
class ScriptedAdService;
}

namespace qb::app {

class ScriptDriver {
 public:
  // Installs a scripted advertisement provider and a script-controlled date clock (which also
  // moves with simulated time).
  ScriptDriver(engine::Engine& engine, game::GameWorld& world, std::ostream& out);
  ~ScriptDriver();

  // Runs one line; false once the script has quit. Blank lines are skipped.
  bool run(const std::string& line);
  bool quit() const { return quit_; }

  std::function<void()> save;  // what quit calls before it ends

 private:
  struct Clock;
  std::string act(const std::string& line);

  engine::Engine& engine_;
  game::GameWorld& world_;
  std::ostream& out_;
  game::ScriptedAdService* ads_ = nullptr;
  std::shared_ptr<Clock> clock_;
  bool quit_ = false;
};

}  // namespace qb::app
