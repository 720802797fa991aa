/*
 * Runs timed changes of values on objects, advanced once per tick by a manager that shares
 * ownership of them. The functions in the tween namespace wrap a getter and a setter into a tween,
 * add it to the current engine's manager and return a reference for chained settings. Each tick
 * takes a tween through its delay, begin(), and then apply() with eased progress until its loops
 * are used up. Ending a tween only marks it killed_; the manager removes marked tweens later, when
 * no tick is walking the list. A tween is tied to its target's life token and stops without its
 * callback once that expires.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Euler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace qb::engine {

// A negative duration counts as zero: such a tween lands on its end value in the first advance()
// after the delay.
Tween::Tween(std::weak_ptr<const void> target, float duration)
    : target_(std::move(target)), duration_(std::max(0.0f, duration)) {}

Tween& Tween::delay(float s) {
  delay_ = std::max(0.0f, s);
  return *this;
}
// The last call of ease() and curve() wins: this drops a curve set before, and progress() prefers
// a curve when there is one. An empty curve is ignored and leaves the ease in force.
Tween& Tween::ease(Ease e) {
  ease_ = e;
  curve_.reset();
  return *this;
}
Tween& Tween::curve(AnimationCurve c) {
  if (!c.empty()) curve_ = std::move(c);
  return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return *this;
}
// A negative count loops without end, since advance() compares loopsDone_ only with a positive
// loops_; zero means one run.
Tween& Tween::loops(int count, LoopType type) {
  loops_ = count == 0 ? 1 : count;
  loopType_ = type;
  return *this;
}

Tween& Tween::unscaled(bool on) {
  unscaled_ = on;
  return *this;
}

void Tween::kill(bool complete) {
  if (killed_) return;
  // Set before the callback runs, so a kill() from inside it returns at once and onComplete_ is
  // not called twice.
  killed_ = true;
  if (complete && !target_.expired()) {
    // Still in its delay, the tween has no start value set up yet, and apply() needs one.
    if (!begun_) begin();
    // An even number of Yoyo loops ends where it began: two loops go 0 to 1 to 0. Endless loops
    // complete at 1.
    apply(loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0 ? 0.0f : 1.0f);
    if (onComplete_) onComplete_();
  }
}

float Tween::progress(float t) const { return curve_ ? curve_->evaluate(t) : evaluate(ease_, t); }

// Returns true once the tween is over. The target is tested before anything else, because the
// setters may hold references into it.
bool Tween::advance(float dt) {
  if (killed_) return true;
  if (target_.expired()) {
    killed_ = true;
    return true;
  }
  if (delay_ > 0) {
    delay_ -= dt;
    // With 0.1 s of delay left and a frame of 0.25 s, delay_ falls to -0.15 and the tween starts
    // with 0.15 s already run.
    if (delay_ > 0) return false;
    dt = -delay_;  // the part of this frame after the delay counts
    delay_ = 0;
  }
  if (!begun_) {
    // Waits until the delay is over, so the tween begins from the state its target has then.
    begin();
    begun_ = true;
  }
  elapsed_ += dt;
  // One long frame can finish several loops: with a duration of 0.5 s and 1.2 s elapsed, two loops
  // end and the third stands at t = 0.4. The remainder is carried over, so loops don't drift with
  // the frame rate.
  while (true) {
    const bool backward = loopType_ == LoopType::Yoyo && (loopsDone_ % 2 == 1);
    if (duration_ > 0 && elapsed_ < duration_) {
      const float t = elapsed_ / duration_;
      apply(progress(backward ? 1 - t : t));
      return false;
    }
    // One loop done: land exactly on its end value.
    apply(backward ? 0.0f : 1.0f);
    ++loopsDone_;
    if (loops_ > 0 && loopsDone_ >= loops_) break;
    if (duration_ <= 0) return false;  // an endless zero-length loop: once per frame
    elapsed_ -= duration_;
    if (loopType_ == LoopType::Restart) begin();
  }
  // Marked before the callback, so that a kill() of this target from inside it skips this tween.
  killed_ = true;
  if (onComplete_) onComplete_();
  return true;
}

template <>
void ValueTween<float>::apply(float p) {
  set_(start_ + (end_ - start_) * p);
}
template <>
void ValueTween<glm::vec2>::apply(float p) {
  set_(start_ + (end_ - start_) * p);
}
template <>
void ValueTween<glm::vec3>::apply(float p) {
  set_(start_ + (end_ - start_) * p);
}
template <>
void ValueTween<glm::vec4>::apply(float p) {
  set_(start_ + (end_ - start_) * p);
}
template <>
void ValueTween<glm::quat>::apply(float p) {
  // Ends on the very quaternion that was asked for, as slerp may arrive at its negated twin.
  // Overshoot past 1 is held at the end too.
  if (p >= 1) {
    set_(end_);
    return;
  }
  // glm::slerp takes the short way round.
  set_(glm::normalize(glm::slerp(start_, end_, p)));
}

// The reference stays good while the list grows, as the list holds pointers, but not after the
// finished tween is swept out. To keep hold of a tween for longer, take a handle.
Tween& TweenManager::add(std::shared_ptr<Tween> t) {
  tweens_.push_back(std::move(t));
  return *tweens_.back();
}

void TweenManager::tick(float dt, float realDt) {
  // While this is set, kill() only marks tweens. Erasing them would shift the list under the index
  // and leave n too large.
  ticking_ = true;
  // Tweens created by callbacks wait for the next frame.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    auto t = tweens_[i];  // keep alive through its own callback
    t->advance(t->unscaled_ ? realDt : dt);
  }
  ticking_ = false;
  std::erase_if(tweens_, [](const auto& t) { return t->killed_; });
}

void TweenManager::kill(const Object& target, bool complete) {
  const auto& token = target.lifeToken();
  // Walks by index and reads the size anew each time, because a completion callback may add tweens
  // and move the list's storage. One added for the same target is killed as well.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    auto t = tweens_[i];
    // Neither ordered before the other means both share one control block, hence the same target;
    // this works for expired tokens too.
    if (!t->killed_ && !t->target_.owner_before(token) && !token.owner_before(t->target_))
      t->kill(complete);
  }
  if (!ticking_) std::erase_if(tweens_, [](const auto& t) { return t->killed_; });
}

// Leaves out killed tweens that still wait for the sweep.
size_t TweenManager::count() const {
  return std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->killed_; });
}

TweenHandle TweenManager::handleOf(const Tween& t) const {
  for (auto& p : tweens_)
    if (p.get() == &t) return p;
  return {};
}

namespace tween {
namespace {
TweenManager& manager() { return Engine::current().tweens(); }
std::weak_ptr<const void> tokenOf(const Transform& t) { return t.gameObject().lifeToken(); }
}  // namespace

// The body lives in this source file, so other files can use it only with the value types
// instantiated below. A new type needs a line there and its own apply().
template <class V>
Tween& to(const Object& target, std::function<V()> get, std::function<void(const V&)> set, V end,
          float duration) {
  return manager().add(std::make_shared<ValueTween<V>>(target.lifeToken(), std::move(get),
                                                       std::move(set), end, duration));
}
template Tween& to<float>(const Object&, std::function<float()>, std::function<void(const float&)>,
                          float, float);
template Tween& to<glm::vec2>(const Object&, std::function<glm::vec2()>,
                              std::function<void(const glm::vec2&)>, glm::vec2, float);
template Tween& to<glm::vec3>(const Object&, std::function<glm::vec3()>,
                              std::function<void(const glm::vec3&)>, glm::vec3, float);
template Tween& to<glm::vec4>(const Object&, std::function<glm::vec4()>,
                              std::function<void(const glm::vec4&)>, glm::vec4, float);
template Tween& to<glm::quat>(const Object&, std::function<glm::quat()>,
                              std::function<void(const glm::quat&)>, glm::quat, float);

// The lambdas hold t by reference. The tween carries the game object's life token, which advance()
// and kill() test before they call them.
Tween& move(Transform& t, const glm::vec3& target, float d) {
  return to<glm::vec3>(
      t.gameObject(), [&t] { return t.position(); }, [&t](const glm::vec3& v) { t.setPosition(v); },
      target, d);
}

Tween& localMove(Transform& t, const glm::vec3& target, float d) {
  return to<glm::vec3>(
      t.gameObject(), [&t] { return t.localPosition(); },
      [&t](const glm::vec3& v) { t.setLocalPosition(v); }, target, d);
}

Tween& rotateTo(Transform& t, const glm::quat& target, float d) {
  return to<glm::quat>(
      t.gameObject(), [&t] { return t.rotation(); }, [&t](const glm::quat& q) { t.setRotation(q); },
      target, d);
}

// Goes the short way round: three quarters of a turn becomes a quarter turn the other way, and a
// full turn no movement.
Tween& rotate(Transform& t, const glm::vec3& euler, float d) {
  return rotateTo(t, euler::toQuat(euler), d);
}

Tween& localRotate(Transform& t, const glm::vec3& e, float d) {
  return to<glm::quat>(
      t.gameObject(), [&t] { return t.localRotation(); },
      [&t](const glm::quat& q) { t.setLocalRotation(q); }, euler::toQuat(e), d);
}

Tween& scale(Transform& t, const glm::vec3& target, float d) {
  return to<glm::vec3>(
      t.gameObject(), [&t] { return t.localScale(); },
      [&t](const glm::vec3& v) { t.setLocalScale(v); }, target, d);
}

Tween& punchScale(Transform& t, const glm::vec3& punch, float d, int vibrato, float elasticity) {
  const float vib = static_cast<float>(std::max(1, vibrato));
  const float el = std::clamp(elasticity, 0.0f, 1.0f);
  // vibrato counts half swings, and (1 - p) fades them to exactly zero at the end. With vibrato 2
  // and elasticity 0.5, p = 0.25 adds 0.75 of the punch and p = 0.75 takes away 0.125 of it.
  // Elasticity 0 removes the backward swings.
  auto offset = [punch, vib, el](float p) {
    float s = std::sin(p * vib * 3.14159265f);
    if (s < 0) s *= el;
    return punch * s * (1 - p);
  };
  auto& tw = manager().add(std::make_shared<OffsetTween>(
      tokenOf(t), [&t] { return t.localScale(); },
      [&t](const glm::vec3& start, const glm::vec3& off) { t.setLocalScale(start + off); }, offset,
      d));
  return tw.ease(Ease::Linear);
}

Tween& shakeRotation(Transform& t, float d, const glm::vec3& strength, int vibrato,
                     float randomness, bool fadeOut) {
  // Waypoints of the shake, drawn once: each a direction turned up to `randomness` degrees
  // away from the opposite of the previous one, scaled down over time when fading.
  const int n = std::max(2, static_cast<int>(std::round(vibrato * d)));
  std::vector<glm::vec3> points;
  points.reserve(n + 1);
  points.emplace_back(0);
  float angle = Random::global().range(0.0f, 360.0f);
  for (int i = 1; i < n; ++i) {
    angle += 180.0f + Random::global().range(-randomness, randomness);
    const float a = glm::radians(angle);
    const float fade = fadeOut ? 1.0f - static_cast<float>(i) / n : 1.0f;
    glm::vec3 dir(std::cos(a), std::sin(a), std::sin(a * 0.7f + 1.3f));
    points.push_back(dir * strength * fade);
  }
  points.emplace_back(0);
  auto offset = [points](float p) {
    const float x = p * static_cast<float>(points.size() - 1);
    // With 6 points, p = 0.5 gives x = 2.5, halfway between points 2 and 3. At p = 1 the cap keeps
    // i at 4 and f becomes 1, which lands on the last point, exactly zero.
    const size_t i = std::min(points.size() - 2, static_cast<size_t>(x));
    const float f = x - static_cast<float>(i);
    return points[i] + (points[i + 1] - points[i]) * f;
  };
  // The start is kept as a quaternion so the shake ends on exactly the rotation it began at.
  auto start = std::make_shared<glm::quat>(1, 0, 0, 0);
  // Getter and setter share the stored rotation through the pointer. The getter reports zero, and
  // the setter ignores the start it is handed.
  auto& tw = manager().add(std::make_shared<OffsetTween>(
      tokenOf(t),
      [&t, start] {
        *start = t.localRotation();
        return glm::vec3(0);
      },
      [&t, start](const glm::vec3&, const glm::vec3& off) {
        if (off == glm::vec3(0))
          t.setLocalRotation(*start);
        else
          t.setLocalRotation(*start * euler::toQuat(off));
      },
      offset, d));
  // The offset takes p as plain time and turns it into an unsigned index, so p must not fall below
  // 0, as Back or Elastic would make it.
  return tw.ease(Ease::Linear);
}

Tween& shakeRotation(Transform& t, float d, float strength, int vibrato, float randomness,
                     bool fadeOut) {
  return shakeRotation(t, d, glm::vec3(strength), vibrato, randomness, fadeOut);
}

void kill(const Object& target, bool complete) { manager().kill(target, complete); }
TweenHandle handle(const Tween& t) { return manager().handleOf(t); }

}  // namespace tween
}  // namespace qb::engine
