#pragma once
// The real world headless with the city's screens, the language tables of the repository and
// a scripted advertisement provider.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/i18n/MyI18N.h"
#include "game/screens/MyTipUI.h"
#include "game/screens/OpenUI.h"
#include "game/services/MyAdController.h"
#include "game/services/ScriptedAdService.h"
#include "game/state/GameData.h"
#include "support/GameHarness.h"

namespace qb::game::citytest {

class City : public ::testing::Test {
 protected:
  City() {
    MyI18N::resetInstance();
    auto s = std::make_unique<ScriptedAdService>();
    ads = s.get();
    MyAdController::Instance().setService(std::move(s));
  }
  ~City() override {
    MyAdController::resetInstance();
    MyI18N::resetInstance();
  }

  GameData& gd() { return GameData::Instance(); }
  SaveInfo& save() { return *GameData::Instance().saveInfo; }
  OpenUI& wall() { return *h.world().wallPanel->getComponent<OpenUI>(); }
  OpenUI& tipPanel() { return *h.world().tipPanel->getComponent<OpenUI>(); }
  MyTipUI& tip() { return *h.world().tipPanel->getComponent<MyTipUI>(); }
  engine::EventSystem& events() { return *h.engine().system<engine::EventSystem>(); }
  // A finger press and release on the centre of an object's rect.
  void press(engine::GameObject& o) {
    const glm::vec2 p = engine::ui::screenCenter(o);
    events().pointerDown(1, p);
    events().pointerUp(1, p);
    h.frames(1);
  }
  void press(const engine::Ref<engine::Button>& b) { press(b->gameObject()); }

  engine::Resources::ScopedRoot root_{std::string(QB_SOURCE_DIR) + "/assets"};
  test::GameHarness h;
  ScriptedAdService* ads = nullptr;
};

}  // namespace qb::game::citytest
