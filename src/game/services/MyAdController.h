#pragma once
// The game's gateway to rewarded videos. One request is pending at a time: it holds its
// reward and whether it paused the fight. A finish takes and clears it, so a finish sent
// twice, or one with nothing pending, pays nothing; an error counts as a skip. While a video
// plays the game time is frozen and, in a fight, the status is Pause.
//
// Modes (configuration "ads"): "sponsor" (the in-game sponsor break), "instant" (a video that
// finishes at once) and "off" (no offers: adsEnabled() is false and nothing is ever ready).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/services/AdService.h"

namespace qb::game {

class MyAdController : public AdListener {
 public:
  static inline const std::string gameId = "4012117";
  static inline const bool testMode = false;
  static inline const std::string placementId = "rewardedVideo";

  static MyAdController& Instance();
  // Drops the instance (tests and a new session); the next Instance() starts afresh.
  static void resetInstance();
  // A video still pending is dropped without reward; the fight and the game time go on.
  ~MyAdController() override;

  // Replaces the service (the previous one's pending request is dropped without reward).
  void setService(std::unique_ptr<AdService> service);
  // "sponsor", "instant" or "off"; anything else is logged and read as "off".
  void setMode(const std::string& mode);
  AdService* service() const { return service_.get(); }

  bool adsEnabled() const { return enabled_ && service_ != nullptr; }
  bool isReady();
  bool isPending() const { return pending_.has_value(); }
  // Shows a video; the action runs only when it is watched to its end. False when refused:
  // ads off, nothing ready, or another request still pending.
  bool ShowRewardedVideo(std::function<void()> action);

  void onAdReady(const std::string& placementId) override;
  void onAdError(const std::string& message) override;
  void onAdStart(const std::string& placementId) override;
  void onAdFinish(const std::string& placementId, ShowResult result) override;

  std::function<void()> curAction;  // of the most recent request; kept after it has run

 private:
  struct Pending {
    std::function<void()> action;
    bool pausedFight = false;
    double timeScale = 1;
  };
  MyAdController();
  void settle(ShowResult result);

  std::unique_ptr<AdService> service_;
  std::optional<Pending> pending_;
  bool enabled_ = true;
};

// A video that finishes as soon as it is shown.
class InstantAdService : public AdService {
 public:
  void initialize(const std::string&, bool, AdListener* l) override { listener_ = l; }
  bool isReady(const std::string&) override { return true; }
  void show(const std::string& placementId) override;

 private:
  AdListener* listener_ = nullptr;
};

}  // namespace qb::game
