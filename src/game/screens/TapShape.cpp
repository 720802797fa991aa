#include "game/screens/TapShape.h"

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/MeshRenderer.h"
#include "game/state/GameData.h"

namespace qb::game {
using namespace qb::engine;

namespace {
// Half the unit mesh's extent along each axis (MeshRenderer.h).
glm::vec3 halfOf(MeshShape s) {
  switch (s) {
    case MeshShape::Cylinder:
    case MeshShape::Capsule:
      return {0.5f, 1.0f, 0.5f};
    case MeshShape::Plane:
      return {0.5f, 0.0f, 0.5f};
    default:
      return glm::vec3(0.5f);
  }
}
}  // namespace

void TapShape::cover(GameObject& root, const std::function<bool(const GameObject&)>& skip) {
  if (skip && skip(root)) return;
  if (root.getComponent<MeshRenderer>()) fit(root);
  for (auto& c : root.children()) cover(*c, skip);
}

void TapShape::fit(GameObject& piece) {
  const glm::vec3 h = halfOf(piece.getComponent<MeshRenderer>()->shape());
  // The piece's mesh corners in this object's space, and the box around them.
  const glm::mat4 m = transform().worldToLocalMatrix() * piece.transform().localToWorldMatrix();
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 c(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    const glm::vec3 p(m * glm::vec4(c, 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  auto& box = gameObject().addComponent<BoxCollider>();
  box.center = (lo + hi) * 0.5f;
  box.size = hi - lo;
  box.setEnabled(false);  // until the next update finds the piece shown in the city
  pieces_.push_back({&piece, &box});
}

void TapShape::update() {
  // Taps reach the city only in its views; elsewhere (a fight) the boxes would only be more
  // bodies for every physics step to carry.
  const GameStatus st = GameData::Instance().gameStatus;
  const bool inCity = st == GameStatus::MianCity || st == GameStatus::MianCityLeft ||
                      st == GameStatus::MianCityRight;
  for (Piece& p : pieces_) {
    if (!p.box) continue;
    const bool shown = inCity && p.piece && p.piece->activeInHierarchy();
    if (p.box->enabled() != shown) p.box->setEnabled(shown);
  }
}

}  // namespace qb::game
