#pragma once
// Name tags over the city's towers: a tag stands above each tower that is built, while the
// city is in view, and a press on it opens the tower's panel as a tap on the tower does. Each
// tag is at least 64 canvas units high, 48 px on a 960 x 540 screen, so it is easy to hit; it
// stands on a point above the middle of the tower, where a tap on the tower lands, so that
// tap still reaches the tower.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace qb::engine {
class Button;
class GameObject;
class Text;
}  // namespace qb::engine

namespace qb::game {

class TowerTags : public engine::ComponentOf<TowerTags> {
 public:
  static constexpr float kRaise = 1.8f;  // world units above the middle of the tower's collider

  struct Tag {
    engine::Ref<engine::GameObject> tower, tag;
    engine::Ref<engine::Text> text;
    std::string key;
  };
  std::vector<Tag> tags;

  // Adds a tag (a Button with a Text below it) for the tower.
  void add(engine::GameObject& tower, engine::GameObject& tag, std::string key);
  // Where a tag stands on the screen, in pixels, if it is shown.
  static bool shownAt(const Tag& t, float& x, float& y);

  void update() override;
};

}  // namespace qb::game
