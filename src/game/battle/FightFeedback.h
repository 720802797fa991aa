#pragma once
// What the fight shows of what the player does: a health bar over a hurt monster, a flash on
// the monster hit, damage numbers that rise and fade (merged when many land on one monster at
// once, thinned when the pool runs out, so a crowd stays readable), a pop of particles in the
// monster's colours and its kill money flying to the wallet, the base hit (a red flash on the
// base, a red edge round the screen and a small shake) and the announcement of each wave.
// The player's motion choice (GameData::motion) is read as each thing is shown: no shake when
// it is off, and with reduced motion neither the shake nor the numbers' and the banner's zoom.
//
// Presentation only: nothing here draws from the game's random generator, adds a collider or
// changes a monster's state, and a scene nobody views (headless runs) gets none of it, so a
// seed plays the same fight with or without it. Everything is pooled and drawn on its own
// canvas below the HUD; its timers run on game time, so a pause freezes them.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/state/WxType.h"

namespace qb::engine {
class Image;
class Text;
class MeshRenderer;
class Canvas;
}  // namespace qb::engine

namespace qb::game {

class Monster;

class FightFeedback : public engine::ComponentOf<FightFeedback> {
 public:
  static constexpr int kMaxBars = 100;  // above the endless cap: every hurt monster has one
  static constexpr int kMaxNumbers = 28;
  static constexpr int kMaxCoins = 12;
  static constexpr int kMaxChunks = 180;  // pieces of the death pops, 12 a monster
  // Where kill money flies to (the wallet's label); none: the coins are not shown.
  engine::Ref<engine::GameObject> wallet;

  static glm::vec4 elementColor(WxType wx);

  // wx: the element of the weapon that hit (a skill's hit is the weapon's element too, larger).
  void monsterHit(Monster& m, int damage, bool skill, WxType wx);
  void monsterDied(Monster& m);
  // A monster reached the base (the base's model, flashed red; may be null).
  void baseHit(engine::GameObject* base);
  // waves <= 0: an endless run (no total).
  void waveStarted(int wave, int waves);
  // A new fight starts: whatever the last one left shown goes.
  void clear();

  // Counts of what is shown now (tests, benchmarks).
  int barsShown() const;
  int numbersShown() const;
  int numbersTotal() const;  // the damage the numbers shown add up to
  int coinsShown() const;
  int popsShown() const;  // pieces of death pops in flight
  bool edgeShown() const { return edgeTime_ > 0; }
  bool bannerShown() const { return bannerTime_ > 0; }
  const std::string& bannerText() const;
  // The text of the newest damage number still shown; empty when none is.
  std::string lastNumberText() const;
  // One line of what is shown now ("3 bars, 2 numbers, ..."), for the screenshot log.
  std::string describe() const;

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  struct Bar {
    engine::Ref<Monster> monster;
    engine::Ref<engine::GameObject> obj;
    engine::Ref<engine::Image> fill;
    std::vector<engine::Ref<engine::MeshRenderer>> parts;
    std::vector<glm::vec3> emission;  // each part's own, restored after a flash
    float flash = 0;
    float top = 2;  // height of the bar over the monster's origin
  };
  struct Number {
    engine::Ref<engine::GameObject> obj;
    engine::Ref<engine::Text> text, shadow;
    engine::Ref<Monster> monster;
    glm::vec3 at{0};
    float age = -1;  // < 0: free
    int value = 0;
    bool big = false;
    float drift = 0;
  };
  struct Coin {
    engine::Ref<engine::GameObject> obj;
    glm::vec2 from{0};
    float age = -1;
  };
  // One piece of a death pop: a small lit cube in the monster's colour that flies and falls.
  struct Chunk {
    engine::Ref<engine::GameObject> obj;
    engine::Ref<engine::MeshRenderer> mesh;
    glm::vec3 velocity{0}, spin{0};
    float age = -1, size = 0.3f;
  };

  bool active() const;
  void build();
  Bar* barOf(const Monster& m);
  Bar* newBar(Monster& m);
  void releaseBar(Bar& b);
  void flashParts(Bar& b, bool on);
  void placeBars();
  void ageNumbers(float dt);
  void ageCoins(float dt);
  void ageEdge(float dt);
  void ageBanner(float dt);
  void popAt(const glm::vec3& at, const glm::vec4& c0, const glm::vec4& c1);
  void ageChunks(float dt);

  engine::Ref<engine::GameObject> root_;
  std::vector<Bar> bars_;
  std::vector<Number> numbers_;
  std::vector<Coin> coins_;
  std::vector<Chunk> chunks_;
  size_t nextChunk_ = 0;
  std::vector<engine::Ref<engine::Image>> edge_;
  engine::Ref<engine::Text> banner_, bannerShadow_;
  engine::Ref<engine::Image> bannerBand_;
  engine::Ref<engine::GameObject> base_;
  std::vector<std::pair<engine::Ref<engine::MeshRenderer>, glm::vec3>> baseParts_;
  float edgeTime_ = 0, bannerTime_ = 0, shakeTime_ = 0, baseFlash_ = 0;
  glm::vec3 cameraRest_{0};
  engine::Ref<engine::GameObject> shaken_;
  uint32_t shakeSeed_ = 1;
};

}  // namespace qb::game
