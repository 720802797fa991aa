#pragma once
// The city with the garden on a fixed date clock that a test moves in game seconds.
#include <memory>

#include "engine/core/Clock.h"
#include "game/progression/PlantShopPanel.h"
#include "game/progression/PlantUI.h"
#include "game/progression/garden.h"
#include "game/screens/CityFixture.h"
#include "game/state/GameData.h"

namespace qb::game::gardentest {

// The local date and time of game seconds since 2020-01-01 00:00.
inline engine::LocalDateTime dateOf(int64_t seconds) {
  int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  const int64_t rest = seconds - days * 86400;
  // Civil date from days since 1970-01-01 (H. Hinnant's algorithm); 2020-01-01 is day 18262.
  const int64_t z = days + 18262 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  return {static_cast<int>(y),
          static_cast<int>(m),
          static_cast<int>(d),
          static_cast<int>(rest / 3600),
          static_cast<int>(rest / 60 % 60),
          static_cast<int>(rest % 60)};
}

class Garden : public citytest::City {
 protected:
  static constexpr int kStart = 220000000;  // early 2026

  Garden() {
    clock_ = std::make_shared<engine::FixedDateClock>(dateOf(kStart));
    engine::setDateClock(clock_);
  }
  ~Garden() override { engine::setDateClock(nullptr); }

  void setNow(int64_t s) { clock_->set(dateOf(s)); }
  int now() const { return GameData::getNowSecond(); }
  PlantUI& ui() { return *h.world().plantPanel->getComponent<PlantUI>(); }
  OpenUI& panel() { return *h.world().plantPanel->getComponent<OpenUI>(); }
  PlantShopPanel& shop(int id) { return *ui().getPlantShopPanelById(id); }
  void open() {
    panel().Show();
    h.run(1.0);
  }
  std::vector<Plant>& plants() { return garden::plants(save()); }  // absent reads as empty
  // Unlocks every kind and gives slots and money enough for a test's plantings.
  void ready(int slots = 4) {
    save().shopLock = std::vector<int32_t>(8, 1);
    save().plantTa.MaxCount.set(slots);
    save().Money.set(100000);
    save().Diamond.set(1000);
  }
  int models() { return test::countObjects(h.engine(), "plant3d"); }

  std::shared_ptr<engine::FixedDateClock> clock_;
};

}  // namespace qb::game::gardentest
