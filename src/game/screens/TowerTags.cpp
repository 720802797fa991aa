/*
 * Keeps a tag on the canvas over each registered tower. add ties a tag to its tower and forwards
 * presses to it; each frame, update projects a point above the tower through the main camera and
 * places, shows or hides the tag to match.
 */
#include "game/screens/TowerTags.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/i18n/MyI18N.h"
#include "game/screens/OpenUIFor3d.h"
#include "game/state/GameData.h"

namespace qb::game {
using namespace qb::engine;

namespace {
// The city in view with nothing over it: a panel's tags would only show through it.
bool cityInView() {
  const GameData& gd = GameData::Instance();
  const GameStatus s = gd.gameStatus;
  return gd.openStack.empty() && (s == GameStatus::MianCity || s == GameStatus::MianCityLeft ||
                                  s == GameStatus::MianCityRight);
}

// The point a little above the tower's middle (where a tap on it lands), on the screen.
bool topOnScreen(GameObject& tower, glm::vec3& out) {
  Camera* cam = Camera::main();
  if (!cam) return false;
  glm::vec3 top = tower.transform().position();
  // The collider's center is in the tower's own space, so it is converted to world space before
  // kRaise is added; the tower's scale therefore does not change the raise.
  if (auto* col = tower.getComponent<BoxCollider>())
    top = tower.transform().transformPoint(col->center);
  top.y += TowerTags::kRaise;
  out = cam->worldToScreenPoint(top);
  // A point behind the camera can still yield screen coordinates, so the depth decides.
  return out.z > 0;
}
}  // namespace

void TowerTags::add(GameObject& tower, GameObject& tag, std::string key) {
  Tag t{&tower, &tag, tag.getComponentInChildren<Text>(true), std::move(key)};
  Ref<GameObject> towerRef = &tower;
  if (Button* b = tag.getComponent<Button>())
    b->addOnClick([towerRef] {
      if (!towerRef) return;
      // Looked up at the press, so the component may be added to the tower after its tag.
      if (OpenUIFor3d* o = towerRef->getComponent<OpenUIFor3d>()) o->onTap();
    });
  tags.push_back(std::move(t));
}

void TowerTags::update() {
  const bool city = cityInView();
  RectTransform* root = RectTransform::of(gameObject());
  for (Tag& t : tags) {
    if (!t.tag) continue;
    glm::vec3 s{0};
    const bool shown =
        city && root && t.tower && t.tower->activeInHierarchy() && topOnScreen(*t.tower, s);
    t.tag->setActive(shown);
    if (!shown) continue;
    ui::rectOf(*t.tag).setAnchoredPosition(root->screenToLocal({s.x, s.y}));
    // Set every frame, so a change of language shows while the tag is up.
    if (t.text) t.text->text = MyI18N::Instance().getLang(t.key);
  }
}

}  // namespace qb::game
