#pragma once
// A tap target of the city shaped like the model drawn: one box collider on this object for
// each mesh piece it covers, fitted to the piece's mesh, and on exactly while that piece is
// shown and the city is in view. A tap anywhere on the drawn model then reaches this object's
// components (OpenUIFor3d), and a tap beside it still reaches the ground; a fight carries
// none of the boxes. The pieces are fixed relative to this object; the boxes
// are fitted once, when covered.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace qb::engine {
class BoxCollider;
class GameObject;
}  // namespace qb::engine

namespace qb::game {

class TapShape : public engine::ComponentOf<TapShape> {
 public:
  // A box for every mesh under root (root included), leaving out the subtrees skip names.
  void cover(engine::GameObject& root,
             const std::function<bool(const engine::GameObject&)>& skip = {});
  size_t boxCount() const { return pieces_.size(); }

  void update() override;

 private:
  struct Piece {
    engine::Ref<engine::GameObject> piece;
    engine::Ref<engine::BoxCollider> box;
  };
  void fit(engine::GameObject& piece);
  std::vector<Piece> pieces_;
};

}  // namespace qb::game
