/*
 * Runs a rewarded video from request to payout. A request freezes the game, stores what must be
 * restored in pending_ and hands over to the service; the service's finish or error leads to
 * settle, which restores the game and pays only for a full watch. Whether pending_ is set decides
 * if a new request is refused and if a callback counts.
 */
#include "game/services/MyAdController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/SponsorBreakAdService.h"
#include "game/state/GameData.h"

namespace qb::game {
using engine::Log;

namespace {
std::unique_ptr<MyAdController>& slot() {
  static std::unique_ptr<MyAdController> s;
  return s;
}
}  // namespace

MyAdController::MyAdController() = default;

MyAdController::~MyAdController() {
  if (pending_) {
    Pending p = std::move(*pending_);
    pending_.reset();
    GameData& gd = GameData::Instance();
    if (p.pausedFight && gd.gameStatus == GameStatus::Pause) gd.gameStatus = GameStatus::Fight;
    if (auto* e = engine::Engine::currentOrNull()) e->setTimeScale(p.timeScale);
  }
  // The service goes while the other members still exist, since it holds a pointer back to this
  // listener.
  service_.reset();
}

MyAdController& MyAdController::Instance() {
  auto& s = slot();
  if (!s) {
    s.reset(new MyAdController());
    s->setService(std::make_unique<SponsorBreakAdService>());
  }
  return *s;
}

void MyAdController::resetInstance() { slot().reset(); }

void MyAdController::setService(std::unique_ptr<AdService> service) {
  // The old request is settled first, because its service is about to be destroyed and could no
  // longer report an end.
  if (pending_) settle(ShowResult::Failed);
  service_ = std::move(service);
  if (service_) service_->initialize(gameId, testMode, this);
}

void MyAdController::setMode(const std::string& mode) {
  if (mode == "sponsor") {
    enabled_ = true;
    setService(std::make_unique<SponsorBreakAdService>());
  } else if (mode == "instant") {
    enabled_ = true;
    setService(std::make_unique<InstantAdService>());
  } else {
    if (mode != "off") Log::errorf("ads: unknown mode \"{}\", advertisements are off", mode);
    // Only new requests are barred: the service stays, and a video already pending can still
    // finish and pay.
    enabled_ = false;
  }
}

// adsEnabled() also covers a null service, so it has to be tested first.
bool MyAdController::isReady() { return adsEnabled() && service_->isReady(placementId); }

bool MyAdController::ShowRewardedVideo(std::function<void()> action) {
  curAction = action;
  if (pending_) {
    Log::info("ads: a video is already playing; the new request is refused");
    return false;
  }
  if (!isReady()) return false;
  Pending p;
  p.action = std::move(action);
  GameData& gd = GameData::Instance();
  if (gd.gameStatus == GameStatus::Fight) {
    gd.gameStatus = GameStatus::Pause;
    p.pausedFight = true;
  }
  if (auto* e = engine::Engine::currentOrNull()) {
    // The scale is read before it is zeroed, so a game running at 2 returns to 2 and not to 1.
    p.timeScale = e->time().timeScale;
    e->setTimeScale(0);
  }
  // The request must be stored before show: InstantAdService finishes inside that call, and a
  // finish with nothing pending would be ignored and pay nothing.
  pending_ = std::move(p);
  service_->show(placementId);
  return true;
}

void MyAdController::onAdReady(const std::string&) {}
void MyAdController::onAdStart(const std::string&) {}

void MyAdController::onAdError(const std::string& message) {
  Log::errorf("ads: {}", message);
  if (pending_) settle(ShowResult::Failed);
}

void MyAdController::onAdFinish(const std::string&, ShowResult result) {
  if (!pending_) {
    Log::info("ads: a finish with no video pending is ignored");
    return;
  }
  settle(result);
}

void MyAdController::settle(ShowResult result) {
  // The request is taken out before anything else runs, so a reward action may itself ask for
  // another video without being refused.
  Pending p = std::move(*pending_);
  pending_.reset();
  GameData& gd = GameData::Instance();
  // Only a pause made by the video is undone, and only if the status has not moved on since.
  if (p.pausedFight && gd.gameStatus == GameStatus::Pause) gd.gameStatus = GameStatus::Fight;
  // A player's pause outlasts the video.
  if (auto* e = engine::Engine::currentOrNull(); e && !gd.playerPaused)
    e->setTimeScale(p.timeScale);
  if (result != ShowResult::Finished) return;
  GameData::addAchvById(AchvId::kWatchCount, 1);
  if (p.action) p.action();
  // Saving comes last so that the watch count and whatever the action granted are both written.
  gd.saveData();
}

void InstantAdService::show(const std::string& placementId) {
  if (!listener_) return;
  listener_->onAdStart(placementId);
  listener_->onAdFinish(placementId, ShowResult::Finished);
}

}  // namespace qb::game
