/*
 * Acts out an advertisement provider from a queue of steps. Each show consumes one step, which
 * reports its outcome at once, twice, or only when deliver is called; held outcomes come out in
 * the order they were queued.
 */
#include "game/services/ScriptedAdService.h"

namespace qb::game {

void ScriptedAdService::show(const std::string& placementId) {
  ++shows;
  placement_ = placementId;
  if (listener_) listener_->onAdStart(placementId);
  // Without a script a video plays to its end.
  Step s = script_.empty() ? Step{} : script_.front();
  if (!script_.empty()) script_.pop_front();
  switch (s.timing) {
    case Timing::AtOnce:
      send(s.outcome);
      break;
    case Timing::Held:
      held_.push_back(s.outcome);
      break;
    // The repeat exercises a listener's guard against paying twice for one video.
    case Timing::Twice:
      send(s.outcome);
      send(s.outcome);
      break;
  }
}

bool ScriptedAdService::deliver() {
  if (held_.empty()) return false;
  Outcome o = held_.front();
  // Removed before sending, so a listener that shows or delivers again from its callback meets a
  // consistent queue.
  held_.pop_front();
  send(o);
  return true;
}

void ScriptedAdService::send(Outcome o) {
  if (!listener_) return;
  switch (o) {
    case Outcome::Finished:
      listener_->onAdFinish(placement_, ShowResult::Finished);
      break;
    case Outcome::Skipped:
      listener_->onAdFinish(placement_, ShowResult::Skipped);
      break;
    case Outcome::Failed:
      listener_->onAdFinish(placement_, ShowResult::Failed);
      break;
    case Outcome::Error:
      listener_->onAdError("scripted error");
      break;
  }
}

}  // namespace qb::game
