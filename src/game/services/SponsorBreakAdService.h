#pragma once
// The desktop build's rewarded video: a "sponsor break" card over the whole screen for
// kSeconds of real time, with a countdown and a Close button. Waiting it out is a finished
// video; Close before the end is a skip. The card takes every pointer, so nothing beneath it
// reacts, and no network is involved. Ready whenever an engine runs and no card is up.
#include <string>

#include "engine/core/Component.h"
#include "game/services/AdService.h"

namespace qb::engine {
class GameObject;
class Text;
}  // namespace qb::engine

namespace qb::game {

class SponsorBreakCard : public engine::ComponentOf<SponsorBreakCard> {
 public:
  static constexpr double kSeconds = 5.0;
  AdListener* listener = nullptr;
  std::string placementId;
  double startedAt = 0;
  engine::Ref<engine::Text> countdown;

  void update() override;
  // Ends the break: Finished when the time is up, Skipped before.
  void close();

 private:
  void finish(ShowResult r);
  bool done_ = false;
};

class SponsorBreakAdService : public AdService {
 public:
  // A card still up goes with its service and reports to nobody.
  ~SponsorBreakAdService() override;
  void initialize(const std::string&, bool, AdListener* l) override { listener_ = l; }
  bool isReady(const std::string&) override;
  void show(const std::string& placementId) override;
  // The card on screen, if any (the keyboard focus keeps to it).
  static engine::GameObject* activeCard();

 private:
  AdListener* listener_ = nullptr;
};

}  // namespace qb::game
