#pragma once
// The rewarded-video service the game talks to. A provider reports on the game thread, through
// the listener it was initialised with: ready, error, started and finished (with the result).
#include <string>

namespace qb::game {

enum class ShowResult { Failed, Skipped, Finished };

class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void onAdReady(const std::string& placementId) = 0;
  virtual void onAdError(const std::string& message) = 0;
  virtual void onAdStart(const std::string& placementId) = 0;
  virtual void onAdFinish(const std::string& placementId, ShowResult result) = 0;
};

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void initialize(const std::string& gameId, bool testMode, AdListener* listener) = 0;
  virtual bool isReady(const std::string& placementId) = 0;
  virtual void show(const std::string& placementId) = 0;
};

}  // namespace qb::game
