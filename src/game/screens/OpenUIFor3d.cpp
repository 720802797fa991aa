/*
 * Drives a tower's marker and its tap. Waking finds the marker, records its two heights and hides
 * it; a tap passes visibility from the previous tower's marker, shared through
 * GameData::curSelectObj, to this one and then shows the panel. Each frame turns an active marker
 * and, when no move is running, starts the next one.
 */
#include "game/screens/OpenUIFor3d.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "game/screens/OpenUI.h"
#include "game/state/GameData.h"

namespace qb::game {
using namespace qb::engine;

void OpenUIFor3d::awake() {
  selectObj = gameObject().find("select");
  if (!selectObj) {
    Log::errorf("{}: no child \"select\"", gameObject().name());
    return;
  }
  pos0 = selectObj->transform().position();
  pos1 = pos0 + glm::vec3(0, 0.5f, 0);
  selectObj->setActive(false);
}

void OpenUIFor3d::update() {
  GameObject* m = selectObj.get();
  if (!m || !m->activeInHierarchy()) return;
  // Turned by time, not by frame, so the marker spins alike at any frame rate.
  Transform& t = m->transform();
  glm::vec3 e = t.localEulerAngles();
  e.y -= kTurnDegreesPerSecond * Time::deltaTime();
  t.setLocalEulerAngles(e);
  if (isAnim) return;
  isAnim = true;
  // isUp starts false, so the first move goes up to pos1. Both ends are fixed at waking, so
  // repeated bobs do not drift.
  isUp = !isUp;
  Ref<OpenUIFor3d> self = this;
  tween::move(t, isUp ? pos1 : pos0, kBobSeconds).ease(Ease::InOutQuad).onComplete([self] {
    if (self) self->isAnim = false;
  });
}

void OpenUIFor3d::onTap() {
  GameData& gd = GameData::Instance();
  if (gd.isOpenWin) return;
  if (!openUI) {
    Log::infof("{}: this tower has no panel yet", gameObject().name());
    return;
  }
  // Hiding comes before showing, so tapping the selected tower again leaves its marker on.
  if (GameObject* prev = gd.curSelectObj.get()) prev->setActive(false);
  if (GameObject* m = selectObj.get()) {
    m->setActive(true);
    gd.curSelectObj = m;
  }
  openUI->Show();
}

}  // namespace qb::game
