// The JSON lines' side of the script driver: each verb of a script is a small function that
// reads its fields, acts through the driver's C++ calls and adds its answer; act() looks the
// verb up in their table.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/ui/UiKeys.h"
#include "game/automation/ScriptDriver.h"
#include "game/battle/AimBot.h"
#include "game/services/ScriptedAdService.h"
#include "game/session/GameSession.h"
#include "game/state/GameData.h"

namespace qb::game {
using namespace qb::engine;
using nlohmann::json;

// The verbs of a script, one small function each. Each reads its fields from the action, acts
// through the driver and adds what it answers to `r`; a failure's reason goes back as
// "reason" with "ok": false.
struct ScriptDriver::Verbs {
  using Outcome = ScriptDriver::Outcome;
  // Typed reading of one action's fields. A missing or wrong kind comes back as none instead of an
  // exception, so each verb can name the field it needs. It only refers to the action and must not
  // outlive the call.
  struct Args {
    const json& in;
    std::optional<std::string> text(const char* key) const {
      auto it = in.find(key);
      if (it == in.end() || !it->is_string()) return std::nullopt;
      return it->get<std::string>();
    }
    // A missing amount is 0; one of another kind is none, never a silent 0: a drag of
    // nothing lifts the finger where it went down, which clicks the button under it.
    std::optional<double> amount(const char* key) const {
      auto it = in.find(key);
      if (it == in.end()) return 0.0;
      if (!it->is_number()) return std::nullopt;
      return it->get<double>();
    }
    // True for a value of whatever kind, null included, so callers check the kind separately.
    bool has(const char* key) const { return in.contains(key); }
  };
  using Run = Outcome (*)(ScriptDriver& d, const Args& a, json& r);
  struct Verb {
    std::string_view name;
    Run run;
  };

  // Bounds pixels and wheel lines before they are narrowed to float: 100000 passes, 100001 and
  // infinity do not.
  static bool distanceOk(double v) { return std::isfinite(v) && std::abs(v) <= 1e5; }

  static Outcome press(ScriptDriver& d, const Args& a, json&) {
    const auto path = a.text("path");
    if (!path) return Outcome::fail("press needs a \"path\"");
    return d.press(*path);
  }

  static Outcome tap(ScriptDriver& d, const Args& a, json&) {
    auto name = a.text("name");
    // "object" is a second spelling, read when "name" is missing or not a text.
    if (!name) name = a.text("object");
    if (!name) return Outcome::fail("tap needs a \"name\"");
    return d.tap(*name);
  }

  static Outcome key(ScriptDriver& d, const Args& a, json& r) {
    static const std::pair<const char*, UiKey> keys[] = {
        {"up", UiKey::Up},       {"down", UiKey::Down},    {"left", UiKey::Left},
        {"right", UiKey::Right}, {"enter", UiKey::Submit}, {"escape", UiKey::Cancel},
        {"f3", UiKey::Debug},    {"p", UiKey::TogglePause}};
    // A missing key or one that is not a text becomes "", which matches no entry, so it gets the
    // same refusal as an unknown key. Upper and lower case differ.
    const std::string k = a.text("key").value_or("");
    const auto* it = std::find_if(std::begin(keys), std::end(keys),
                                  [&k](const auto& e) { return k == e.first; });
    if (it == std::end(keys))
      return Outcome::fail("key must be up, down, left, right, enter, escape, f3 or p");
    auto* sys = d.engine().system<UiKeys>();
    if (!sys) return Outcome::fail("no key input");
    sys->press(it->second);
    // The frame comes before quitRequested() is asked, so the game has had its turn with the key.
    d.engine().frame(d.dt);
    // A confirmed quit closes the game as the window's close does.
    if (sys->quitRequested()) {
      d.doQuit();
      r["quit"] = true;
    }
    return {};
  }

  static Outcome drag(ScriptDriver& d, const Args& a, json&) {
    const auto path = a.text("path");
    if (!path) return Outcome::fail("drag needs a \"path\"");
    const auto dx = a.amount("dx"), dy = a.amount("dy");
    // {"dy":300} passes with dx 0, and {"dx":"5"} is refused for its kind. With neither field both
    // amounts would be 0, hence the has() tests.
    if (!dx || !dy || (!a.has("dx") && !a.has("dy")))
      return Outcome::fail("drag needs \"dx\" or \"dy\" as numbers");
    if (!distanceOk(*dx) || !distanceOk(*dy)) return Outcome::fail("a distance out of range");
    return d.drag(*path, static_cast<float>(*dx), static_cast<float>(*dy));
  }

  static Outcome wheel(ScriptDriver& d, const Args& a, json&) {
    const auto path = a.text("path");
    if (!path) return Outcome::fail("wheel needs a \"path\"");
    const auto lines = a.amount("lines");
    // amount() turns a missing field into 0, so has() is needed to refuse a wheel action without
    // lines.
    if (!lines || !a.has("lines")) return Outcome::fail("wheel needs \"lines\" as a number");
    if (!distanceOk(*lines)) return Outcome::fail("a distance out of range");
    return d.wheel(*path, static_cast<float>(*lines));
  }

  static Outcome scroll(ScriptDriver& d, const Args& a, json&) {
    const auto to = a.text("to");
    if (!to) return Outcome::fail("scroll needs \"to\"");
    return d.scrollTo(*to);
  }

  static Outcome wait(ScriptDriver& d, const Args& a, json&) {
    // Read directly rather than through amount(), which would let a missing field pass as a wait
    // of 0.
    auto it = a.in.find("seconds");
    if (it == a.in.end() || !it->is_number()) return Outcome::fail("wait needs \"seconds\"");
    const double s = it->get<double>();
    // Written as !(s >= 0) so that NaN is refused too. The limit is one day, which at 60 frames a
    // second is already 5,184,000 frames.
    if (!(s >= 0) || s > 86400) return Outcome::fail("seconds must be 0..86400");
    if (d.wait(s)) return {};
    // A false wait means a stop was requested, so the script ends here as a quit does, with onQuit
    // called, and the answer says the wait was not completed.
    d.doQuit();
    return Outcome::fail("stopped: the game was asked to end");
  }

  static Outcome clock(ScriptDriver& d, const Args& a, json& r) {
    // "set" wins when both fields are given; a "set" that is not a text falls through to
    // "advance".
    if (const auto set = a.text("set")) {
      auto t = GameData::parseDate(*set);
      if (!t) return Outcome::fail("not a date: " + *set);
      d.clock_->set({t->year, t->month, t->day, t->hour, t->minute, t->second});
    } else if (a.has("advance") && a.in["advance"].is_number()) {
      const double by = a.in["advance"].get<double>();
      // Comes to 3,162,240,000 seconds, more than 32 bits hold, but well within the int64_t it is
      // cast to.
      constexpr double kCentury = 100.0 * 366 * 86400;
      if (!(by >= -kCentury && by <= kCentury)) return Outcome::fail("advance at most a century");
      // The cast cuts towards zero: 1.9 advances by 1 and -1.9 by -1.
      d.clock_->advance(static_cast<int64_t>(by));
    } else {
      return Outcome::fail("clock needs \"set\" or \"advance\"");
    }
    // Read back from the device clock rather than from the request, so the script sees the time
    // the game will see.
    r["now"] = GameData::formatDateStr(DateTime::from(dateClock().now()));
    return {};
  }

  static std::optional<ScriptedAdService::Outcome> adResult(const std::string& name) {
    using O = ScriptedAdService::Outcome;
    static const std::pair<const char*, O> results[] = {{"finished", O::Finished},
                                                        {"skipped", O::Skipped},
                                                        {"failed", O::Failed},
                                                        {"error", O::Error}};
    for (const auto& [n, o] : results)
      if (name == n) return o;
    return std::nullopt;
  }

  // One action may carry several fields, handled in the order ready, deliver, result. What an
  // earlier field did stays done when a later one is refused: {"ready":false,"result":"x"} fails
  // but leaves ready false.
  static Outcome ad(ScriptDriver& d, const Args& a, json& r) {
    using S = ScriptedAdService;
    S& ads = *d.ads_;
    if (a.has("ready")) {
      if (!a.in["ready"].is_boolean()) return Outcome::fail("ready is true or false");
      ads.ready = a.in["ready"].get<bool>();
    }
    // Before "result", so a held result goes out before a new one is queued. Values other than
    // true are ignored.
    if (a.has("deliver") && a.in["deliver"] == true && !ads.deliver())
      return Outcome::fail("no result held back");
    if (a.has("result")) {
      const std::string res = a.text("result").value_or("");
      const std::string t = a.text("timing").value_or("now");
      if (t != "now" && t != "held" && t != "twice")
        return Outcome::fail("timing must be now, held or twice");
      if (res == "none") {
        ads.ready = false;  // no video until a result is queued again
      } else {
        const auto o = adResult(res);
        if (!o) return Outcome::fail("result must be finished, skipped, failed, error or none");
        // Queuing a result makes a video available again, after an earlier "none" and even against
        // a "ready":false in the same action.
        ads.ready = true;
        ads.queue(*o, t == "held"    ? S::Timing::Held
                      : t == "twice" ? S::Timing::Twice
                                     : S::Timing::AtOnce);
      }
    }
    r["ready"] = ads.ready;
    r["held"] = ads.held();
    return {};
  }

  static Outcome bot(ScriptDriver& d, const Args& a, json& r) {
    if (a.has("on") && !a.in["on"].is_boolean()) return Outcome::fail("on is true or false");
    // Without "on" the bot is switched on.
    const bool on = !a.has("on") || a.in["on"] == true;
    AimBot* b = d.session_.bot();
    // The bot is created once and afterwards only activated or deactivated. Switching off a bot
    // that was never added does nothing and still succeeds.
    if (on && !b)
      d.session_.addBot();
    else if (b)
      b->gameObject().setActive(on);
    r["on"] = on;
    return {};
  }

  static Outcome text(ScriptDriver& d, const Args& a, json& r) {
    const auto path = a.text("path");
    if (!path) return Outcome::fail("text needs a \"path\"");
    const auto t = d.text(*path);
    if (!t) return Outcome::fail("no text at " + *path);
    r["text"] = *t;
    // A hidden object's text can be read as well, so the answer says separately whether it is on
    // the screen.
    r["shown"] = d.visible(*path);
    return {};
  }

  static Outcome dump(ScriptDriver& d, const Args&, json& r) {
    // Merged into the answer beside "do"; none of dump's keys has that name, so the verb's own
    // name survives.
    r.update(d.dump());
    return {};
  }

  static Outcome quit(ScriptDriver& d, const Args&, json&) {
    // Must come first: onQuit runs in here, and a save failure it causes can only be read
    // afterwards.
    d.doQuit();
    // A quit that leaves progress unsaved is no success.
    const GameData& gd = GameData::Instance();
    // A failure counts only when there is a store to save to. The script has ended either way;
    // only the answer differs.
    if (const std::string why = gd.saveFailure(); gd.saveStore() && !why.empty())
      return Outcome::fail("the game could not be saved: " + why);
    return {};
  }

  // act searches this table from the start; a verb without an entry here is answered as an unknown
  // action.
  static constexpr Verb kVerbs[] = {
      {"press", press},   {"tap", tap},   {"key", key},     {"drag", drag}, {"wheel", wheel},
      {"scroll", scroll}, {"wait", wait}, {"clock", clock}, {"ad", ad},     {"bot", bot},
      {"text", text},     {"dump", dump}, {"quit", quit},
  };
};

json ScriptDriver::act(const json& in) {
  json r;
  // Works on the answer built so far, so "do" and whatever a verb added before it failed stay in
  // it.
  auto fail = [&r](const std::string& why) {
    r["ok"] = false;
    r["reason"] = why;
    return r;
  };
  // The order matters: "do" is looked up only once the value is known to be an object that
  // contains it, as indexing a const object by a missing key is not allowed.
  if (in.is_discarded() || !in.is_object() || !in.contains("do") || !in["do"].is_string()) {
    r["do"] = nullptr;
    return fail("not a JSON object with a \"do\" text");
  }
  const std::string what = in["do"];
  r["do"] = what;
  // run returns before it gets here, so this refusal is for callers that use act directly after a
  // quit.
  if (quit_) return fail("the game has quit");
  for (const Verbs::Verb& v : Verbs::kVerbs) {
    if (v.name != what) continue;
    const Outcome o = v.run(*this, Verbs::Args{in}, r);
    if (!o.ok) return fail(o.reason);
    r["ok"] = true;
    return r;
  }
  return fail("unknown action");
}

}  // namespace qb::game
