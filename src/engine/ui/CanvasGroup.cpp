/*
 * Combines the enabled groups on an object and its ancestors into one answer, walking up afresh on
 * each call with nothing cached. With no group found, the results are alpha 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace qb::engine::ui {

namespace {
// The kind tag is checked before the cast, which has no run-time check of its own. Nested groups
// at alpha 0.5 and 0.5 give 0.25.
template <class F>
void eachGroup(const GameObject& obj, F&& f) {
  for (const GameObject* o = &obj; o; o = o->parent())
    for (auto& c : o->components())
      if (ui::kindOf(c.get()) == UiKind::CanvasGroup && c->enabled())
        f(static_cast<const CanvasGroup&>(*c));
}
}  // namespace

float groupAlpha(const GameObject& obj) {
  float a = 1.0f;
  eachGroup(obj, [&](const CanvasGroup& g) { a *= g.alpha; });
  return a;
}

bool groupsInteractable(const GameObject& obj) {
  bool ok = true;
  eachGroup(obj, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}

bool groupsBlockRaycasts(const GameObject& obj) {
  bool ok = true;
  eachGroup(obj, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}

}  // namespace qb::engine::ui
