#pragma once
// A rewarded-video provider that plays a script, for tests and scripted runs: whether a video
// is ready, and what each show ends with. A queued result is sent when the video is shown,
// or held back until deliver() (a late finish), or sent twice (a duplicate callback).
#include <deque>
#include <string>

#include "game/services/AdService.h"

namespace qb::game {

class ScriptedAdService : public AdService {
 public:
  enum class Outcome { Finished, Skipped, Failed, Error };
  enum class Timing { AtOnce, Held, Twice };
  struct Step {
    Outcome outcome = Outcome::Finished;
    Timing timing = Timing::AtOnce;
  };

  bool ready = true;
  int shows = 0;

  void queue(Outcome o, Timing t = Timing::AtOnce) { script_.push_back({o, t}); }
  // Sends a held-back result (if any); false when nothing was held.
  bool deliver();
  size_t held() const { return held_.size(); }
  // Results queued for shows still to come.
  size_t queued() const { return script_.size(); }

  void initialize(const std::string&, bool, AdListener* l) override { listener_ = l; }
  bool isReady(const std::string&) override { return ready; }
  void show(const std::string& placementId) override;

 private:
  void send(Outcome o);
  AdListener* listener_ = nullptr;
  std::deque<Step> script_;
  std::deque<Outcome> held_;
  std::string placement_;
};

}  // namespace qb::game
