#pragma once
// Tweens: a value moved from its current value to a target over a duration, through a getter
// and a setter, in the tween phase of each frame (game time).
//   tween::localMove(t, target, 0.5f).delay(0.4f).ease(Ease::OutQuad).onComplete(fn);
// The start value is read when the delay has passed. The default ease is OutQuad; an
// animation curve, when set, replaces the ease. At the end the exact target is set, then
// onComplete runs. A tween dies silently with its target object (no callback). The Tween&
// returned by a helper is for chaining at once; keep a TweenHandle to kill it later.
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace qb::engine {

class Object;
class Transform;

enum class LoopType { Restart, Yoyo };

class Tween {
 public:
  virtual ~Tween() = default;

  Tween& delay(float seconds);
  Tween& ease(Ease e);
  Tween& curve(AnimationCurve c);
  Tween& onComplete(std::function<void()> fn);
  // loops < 0 repeats forever; onComplete runs after the last loop.
  Tween& loops(int count, LoopType type = LoopType::Restart);
  // Runs on real time: on through a frozen or fast-forwarded game (panels and the HUD).
  Tween& unscaled(bool on = true);

  void kill(bool complete = false);
  bool alive() const { return !killed_; }
  float duration() const { return duration_; }

 protected:
  Tween(std::weak_ptr<const void> target, float duration);
  virtual void begin() = 0;
  // p: eased progress, 0 at the start value and 1 at the target.
  virtual void apply(float p) = 0;
  float progress(float linear) const;

 private:
  friend class TweenManager;
  // Returns true once the tween is finished.
  bool advance(float dt);

  std::weak_ptr<const void> target_;
  float duration_;
  float delay_ = 0;
  float elapsed_ = 0;
  Ease ease_ = Ease::OutQuad;
  std::optional<AnimationCurve> curve_;
  std::function<void()> onComplete_;
  int loops_ = 1;
  int loopsDone_ = 0;
  LoopType loopType_ = LoopType::Restart;
  bool begun_ = false;
  bool killed_ = false;
  bool unscaled_ = false;
};

using TweenHandle = std::weak_ptr<Tween>;

template <class V>
class ValueTween final : public Tween {
 public:
  ValueTween(std::weak_ptr<const void> target, std::function<V()> get,
             std::function<void(const V&)> set, V end, float duration)
      : Tween(std::move(target), duration), get_(std::move(get)), set_(std::move(set)), end_(end) {}

 protected:
  void begin() override { start_ = get_(); }
  void apply(float p) override;

 private:
  std::function<V()> get_;
  std::function<void(const V&)> set_;
  V start_{};
  V end_;
};

// Offsets from the start value that end on zero: punches and shakes.
class OffsetTween final : public Tween {
 public:
  using Offset = std::function<glm::vec3(float linearT)>;
  OffsetTween(std::weak_ptr<const void> target, std::function<glm::vec3()> get,
              std::function<void(const glm::vec3& start, const glm::vec3& offset)> set,
              Offset offset, float duration)
      : Tween(std::move(target), duration),
        get_(std::move(get)),
        set_(std::move(set)),
        offset_(std::move(offset)) {}

 protected:
  void begin() override { start_ = get_(); }
  void apply(float p) override { set_(start_, p >= 1 ? glm::vec3(0) : offset_(p)); }

 private:
  std::function<glm::vec3()> get_;
  std::function<void(const glm::vec3&, const glm::vec3&)> set_;
  Offset offset_;
  glm::vec3 start_{0};
};

// Owned by the Engine; advances every tween once per frame in creation order.
class TweenManager {
 public:
  Tween& add(std::shared_ptr<Tween> t);
  // dt is game time; realDt advances the unscaled tweens.
  void tick(float dt, float realDt);
  void tick(float dt) { tick(dt, dt); }
  // Kills every tween on the target's object.
  void kill(const Object& target, bool complete = false);
  size_t count() const;
  void clear() { tweens_.clear(); }
  TweenHandle handleOf(const Tween& t) const;

 private:
  std::vector<std::shared_ptr<Tween>> tweens_;
  bool ticking_ = false;
};

namespace tween {

template <class V>
Tween& to(const Object& target, std::function<V()> get, std::function<void(const V&)> set, V end,
          float duration);

Tween& move(Transform& t, const glm::vec3& worldTarget, float duration);
Tween& localMove(Transform& t, const glm::vec3& target, float duration);
// Euler targets in degrees, turned the short way (spherical interpolation).
Tween& rotate(Transform& t, const glm::vec3& eulerTarget, float duration);
Tween& localRotate(Transform& t, const glm::vec3& eulerTarget, float duration);
Tween& rotateTo(Transform& t, const glm::quat& worldTarget, float duration);
Tween& scale(Transform& t, const glm::vec3& target, float duration);
// Scale swings around its start value by up to punch, vibrato times, and ends on it.
// elasticity 1 swings as far back as forward, 0 never below the start.
Tween& punchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                  float elasticity = 1);
// Local rotation shakes by up to strength degrees per axis in random directions, vibrato
// times per second, each direction within randomness degrees of the opposite of the last;
// fades out if asked, and ends on the start rotation.
Tween& shakeRotation(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10,
                     float randomness = 90, bool fadeOut = true);
Tween& shakeRotation(Transform& t, float duration, float strength, int vibrato = 10,
                     float randomness = 90, bool fadeOut = true);
void kill(const Object& target, bool complete = false);
TweenHandle handle(const Tween& t);

}  // namespace tween
}  // namespace qb::engine
