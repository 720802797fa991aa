#pragma once
// The indicator of an active skill effect: a ring that runs out over the effect's duration and
// a stack label, and the icon of the skill whose effect it times. When it runs out the effect
// ends. Its parts are bound by name in bindParts().
#include "engine/core/Component.h"

namespace qb::engine {
class Image;
class Text;
}  // namespace qb::engine

namespace qb::game {

class Skill;

class SmallSkill : public engine::ComponentOf<SmallSkill> {
 public:
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Image> icon;
  engine::Ref<Skill> skill;
  float bit = 1;
  float curAmount = 1;

  bool bindParts();
  void awake() override;
  void update() override;
  void onDestroy() override;
  void startAnim(int seconds);
  void add(int seconds, int count);
};

}  // namespace qb::game
