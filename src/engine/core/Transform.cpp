#include "engine/core/Transform.h"

#include <atomic>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Euler.h"
#include "engine/core/GameObject.h"

namespace qb::engine {

namespace {
enum : uint8_t { kMatrix = 1, kInverse = 2, kRotation = 4, kPosition = 8, kScale = 16 };
// Stamps never repeat, on any thread: a scene built on one thread and played on another must
// not see an old stamp come back for new values. A locked add per stamp showed in the physics
// step, so each thread takes a block of them at a time.
constexpr uint64_t kStampBlock = uint64_t(1) << 20;
// Relaxed order is enough, since the counter only has to hand out distinct blocks and publishes no
// other data.
std::atomic<uint64_t> nextStampBlock{0};
thread_local uint64_t lastStamp = 0, stampBlockEnd = 0;
uint64_t newStamp() {
  // Both counters start at 0, so a thread's first call takes a block. The first block yields 1 to
  // 1048576 and the next starts at 1048577; 0 is not issued, which lets validate() use it for "no
  // parent".
  if (lastStamp == stampBlockEnd) {
    lastStamp = nextStampBlock.fetch_add(kStampBlock, std::memory_order_relaxed);
    stampBlockEnd = lastStamp + kStampBlock;
  }
  return ++lastStamp;
}
}  // namespace

std::unique_ptr<Transform> Transform::cloneFor(GameObject& owner) const {
  auto t = std::make_unique<Transform>(*this);
  // The copied pointer still names the source's owner. The cache needs no such step, because its
  // copy constructor leaves it empty.
  t->owner_ = &owner;
  return t;
}

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::tellParent() const {
  if (GameObject* p = owner_->parent()) p->childrenChanged();
}

void Transform::setLocalRotation(const glm::quat& r) {
  // Leave unit quaternions untouched so a value read back is the value written.
  const float len2 = glm::dot(r, r);
  localRotation_ = std::abs(len2 - 1.0f) < 1e-6f ? r : glm::normalize(r);
  changed();
}

glm::vec3 Transform::localEulerAngles() const { return euler::fromQuat(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& d) {
  localRotation_ = euler::toQuat(d);
  changed();
}

glm::mat4 Transform::localMatrix() const {
  // Applied to a point, this scales first, then rotates, then moves: with scale 2, no rotation and
  // position (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
  glm::mat4 m = glm::translate(glm::mat4(1), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

void Transform::markTreeStale() {
  cache_.dirty = true;
  // Parts nobody read since they last went stale (a model's, away from a window) are skipped.
  if (!cache_.cleanChild) return;
  cache_.cleanChild = false;
  for (const auto& child : owner_->children()) child->transform().markStale();
}

uint64_t Transform::validate() const {
  WorldCache& c = cache_;
  if (!c.dirty) return c.stamp;
  const Transform* p = parent();
  if (p) {
    p->validate();
    p->cache_.cleanChild = true;
  }
  c.dirty = false;
  c.parent = p;
  c.stamp = newStamp();
  c.have = 0;
  return c.stamp;
}

// The same expressions as a walk up the chain on every call would use, so a cached value is
// bit for bit the value derived afresh.
const glm::mat4& Transform::worldMatrix() const {
  if (!(cache_.have & kMatrix)) {
    // No second check is needed on the parent: validating this transform has already validated
    // every one above it.
    const Transform* p = cache_.parent;
    cache_.matrix = p ? p->worldMatrix() * localMatrix() : localMatrix();
    cache_.have |= kMatrix;
  }
  return cache_.matrix;
}

const glm::mat4& Transform::worldInverse() const {
  if (!(cache_.have & kInverse)) {
    cache_.inverse = glm::inverse(worldMatrix());
    cache_.have |= kInverse;
  }
  return cache_.inverse;
}

const glm::quat& Transform::worldRotation() const {
  if (!(cache_.have & kRotation)) {
    const Transform* p = cache_.parent;
    // Normalizing at each level keeps rounding from building up down a deep chain. A root returns
    // its stored rotation unchanged.
    cache_.rotation = p ? glm::normalize(p->worldRotation() * localRotation_) : localRotation_;
    cache_.have |= kRotation;
  }
  return cache_.rotation;
}

const glm::vec3& Transform::worldPosition() const {
  if (!(cache_.have & kPosition)) {
    const Transform* p = cache_.parent;
    cache_.position =
        p ? glm::vec3(p->worldMatrix() * glm::vec4(localPosition_, 1)) : localPosition_;
    cache_.have |= kPosition;
  }
  return cache_.position;
}

const glm::vec3& Transform::worldScale() const {
  if (!(cache_.have & kScale)) {
    const Transform* p = cache_.parent;
    // A product per axis that leaves rotation out. A child turned 90 degrees about z under a
    // parent scaled (2, 1, 1) reports (2, 1, 1), though its own x axis is not stretched; points go
    // through the matrix instead.
    cache_.scale = p ? p->worldScale() * localScale_ : localScale_;
    cache_.have |= kScale;
  }
  return cache_.scale;
}

glm::mat4 Transform::localToWorldMatrix() const {
  // Must come first: the cached getters look only at the filled bits, not at the dirty flag.
  validate();
  return worldMatrix();
}

glm::mat4 Transform::worldToLocalMatrix() const {
  validate();
  return worldInverse();
}

glm::vec3 Transform::position() const {
  // A root's world values are its local ones: nothing to derive or keep.
  if (!owner_->parent()) return localPosition_;
  validate();
  return worldPosition();
}

void Transform::setPosition(const glm::vec3& world) {
  const Transform* p = parent();
  // Under an unrotated parent at (10, 0, 0) with scale 2, the world point (14, 0, 0) is stored as
  // (2, 0, 0). The parent's matrix has to be invertible, so scales up the chain must not be zero.
  localPosition_ = p ? p->inverseTransformPoint(world) : world;
  changed();
}

glm::quat Transform::rotation() const {
  if (!owner_->parent()) return localRotation_;
  validate();
  return worldRotation();
}

void Transform::setRotation(const glm::quat& world) {
  const Transform* p = parent();
  // World rotation is parent times local, so the parent's inverse goes on the left; quaternion
  // products do not commute.
  setLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const { return euler::fromQuat(rotation()); }
void Transform::setEulerAngles(const glm::vec3& d) { setRotation(euler::toQuat(d)); }

glm::vec3 Transform::lossyScale() const {
  if (!owner_->parent()) return localScale_;
  validate();
  return worldScale();
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1));
}

glm::vec3 Transform::transformDirection(const glm::vec3& local) const { return rotation() * local; }

glm::vec3 Transform::inverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 f = target - position();
  // A target closer than about 1e-6 gives no direction to normalize, so the rotation stays as it
  // is.
  if (glm::dot(f, f) < 1e-12f) return;
  f = glm::normalize(f);
  glm::vec3 r = glm::cross(worldUp, f);
  if (glm::dot(r, r) < 1e-12f) {
    // Looking along the up axis: any right vector perpendicular to forward will do.
    r = glm::cross(glm::vec3(0, 0, 1), f);
    // Forward is then along z as well, so x is certain to be perpendicular enough.
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(1, 0, 0), f);
  }
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  // The columns are the images of x, y and z, matching right(), up() and forward(). Forward (0, 0,
  // 1) with up (0, 1, 0) gives right (1, 0, 0), the identity.
  setRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::rotate(const glm::vec3& d, Space space) {
  const glm::quat q = euler::toQuat(d);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world branch multiplies on
    // the left to turn about the world's. Normalizing stops many small turns from drifting off
    // unit length.
    localRotation_ = glm::normalize(localRotation_ * q);
    changed();
  } else {
    setRotation(q * rotation());
  }
}

void Transform::rotate(const glm::vec3& axis, float degrees, Space space) {
  // The axis may have any length except zero, since it is normalized here.
  const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  if (space == Space::Self) {
    localRotation_ = glm::normalize(localRotation_ * q);
    changed();
  } else {
    setRotation(q * rotation());
  }
}

// Self turns delta by the world rotation but does not scale it, so a delta of length 3 moves 3
// world units even under a scaled parent.
void Transform::translate(const glm::vec3& delta, Space space) {
  if (space == Space::Self)
    setPosition(position() + transformDirection(delta));
  else
    setPosition(position() + delta);
}

}  // namespace qb::engine
