#pragma once
// The real world headless (City fixture) with handles on the progression screens, a date
// clock the test sets, and presses by path under the canvas.
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progression/AchvUI.h"
#include "game/progression/GiftUI.h"
#include "game/progression/MainCityUI.h"
#include "game/progression/SetttingUI.h"
#include "game/progression/ShopUI.h"
#include "game/screens/CityFixture.h"
#include "game/screens/OpenUI.h"

namespace qb::game::progtest {
using engine::Button;
using engine::GameObject;

class Progression : public citytest::City {
 protected:
  Progression() {
    clock = std::make_shared<engine::FixedDateClock>(engine::LocalDateTime{2026, 3, 10, 12, 0, 0});
    engine::setDateClock(clock);
    // Today is no new day: no daily bundle in the way.
    save().login_lastTime = GameData::formatDateStr(DateTime::from(clock->now()));
    h.frames(2);
  }
  ~Progression() override { engine::setDateClock(nullptr); }

  engine::GameObject& panelObject(const char* name) { return *h.world().canvas->find(name); }
  template <class T>
  T& panel(const char* name) {
    return *panelObject(name).getComponent<T>();
  }
  OpenUI& openUiOf(const char* name) { return *panelObject(name).getComponent<OpenUI>(); }
  MainCityUI& city() { return panel<MainCityUI>("MainCityUI"); }
  ShopUI& shop() { return panel<ShopUI>("ShopUI"); }
  GiftUI& gift() { return panel<GiftUI>("GiftUI"); }
  AchvUI& achv() { return panel<AchvUI>("AchvUI"); }
  SetttingUI& settings() { return panel<SetttingUI>("SetttingUI"); }
  // Shows a panel and lets it slide in.
  void open(const char* name) {
    openUiOf(name).Show();
    h.run(0.7);
  }
  engine::GameObject* at(const std::string& path) { return h.world().canvas->find(path); }
  // A finger press on the object at path; false when it is not there.
  bool pressAt(const std::string& path) {
    engine::GameObject* o = at(path);
    if (!o) return false;
    press(*o);
    return true;
  }
  // Moves the device clock by seconds.
  void advance(int seconds) {
    const int now = GameData::getNowSecond() + seconds;
    clock->set(dateOf(now / 86400, now % 86400));
  }
  static engine::LocalDateTime dateOf(int64_t daysSince2020, int64_t secondOfDay) {
    int y = 2020, m = 1;
    int64_t d = daysSince2020;
    auto leap = [](int yr) { return (yr % 4 == 0 && yr % 100 != 0) || yr % 400 == 0; };
    while (d >= (leap(y) ? 366 : 365)) d -= leap(y) ? 366 : 365, ++y;
    const int mdays[12] = {31, leap(y) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    while (d >= mdays[m - 1]) d -= mdays[m - 1], ++m;
    return {y,
            m,
            static_cast<int>(d) + 1,
            static_cast<int>(secondOfDay / 3600),
            static_cast<int>(secondOfDay / 60 % 60),
            static_cast<int>(secondOfDay % 60)};
  }

  std::shared_ptr<engine::FixedDateClock> clock;
};

}  // namespace qb::game::progtest
