#pragma once
// Position, rotation and scale of a GameObject relative to its parent. World values are
// derived from the parent chain and kept until a local value anywhere up the chain, or the
// chain itself, changes: a scene reads far more poses than it moves. A change marks the
// transform and everything below it stale at once, so a read of a kept value looks at its own
// transform only, never up the chain. Since reads fill the kept values, one thread at a time
// uses a scene's transforms. Euler angles follow
// engine/core/Euler.h. UI objects carry a RectTransform, which derives from this.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>

namespace qb::engine {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  virtual ~Transform() = default;
  // A copy of this transform's local values for another object (instantiate).
  virtual std::unique_ptr<Transform> cloneFor(GameObject& owner) const;

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const;

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    changed();
  }
  void setLocalRotation(const glm::quat& r);
  void setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    changed();
  }
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 position() const;
  void setPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void setRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const;
  void setEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  // A number that changes whenever the world values may have changed (this transform's, its
  // parent chain's, or the chain itself); equal stamps mean equal world values.
  uint64_t worldStamp() const { return validate(); }

  // The world values of this transform and all below it are to be derived again (its local
  // values or its place in the tree changed). A stale transform's subtree is stale already.
  void markStale() {
    if (!cache_.dirty) markTreeStale();
  }

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;

  glm::vec3 transformPoint(const glm::vec3& local) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
  // Rotation only.
  glm::vec3 transformDirection(const glm::vec3& local) const;
  glm::vec3 inverseTransformDirection(const glm::vec3& world) const;

  // Turns so forward points at the target and up stays as close to worldUp as it can.
  void lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
  void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
  void translate(const glm::vec3& delta, Space space = Space::Self);

  // Writes of local values to watched transforms on this thread, so far. The renderer
  // watches the chains of what it draws and skips its walk while this stands still.
  static uint64_t watchedWrites() { return watchedWrites_; }
  void watch() const { watched_ = true; }

 protected:
  // Every write of a local value calls this, so the world values are derived again. A UI
  // rect also tells its parent, whose layout places it.
  void changed() {
    markStale();
    if (watched_) ++watchedWrites_;
    if (tellsParent_) tellParent();
  }
  void tellParent() const;

  GameObject* owner_;
  glm::vec3 localPosition_{0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1};
  bool tellsParent_ = false;
  mutable bool watched_ = false;
  static inline thread_local uint64_t watchedWrites_ = 0;

 private:
  void markTreeStale();
  // The world values last derived, each filled when first asked for. They hold while this
  // transform is clean: a change up the chain makes it stale (markStale), and a clean
  // transform's parent is clean too. A copy (an instantiated object) starts empty.
  struct WorldCache {
    WorldCache() = default;
    WorldCache(const WorldCache&) {}
    WorldCache& operator=(const WorldCache&) {
      dirty = true;
      cleanChild = true;  // not known: the children are marked on the next change
      have = 0;
      return *this;
    }
    bool dirty = true;
    bool cleanChild = false;  // false: every child is stale (so nothing below needs marking)
    uint8_t have = 0;         // bits of the fields below that are filled
    const Transform* parent = nullptr;
    uint64_t stamp = 0;  // unique to these world values
    glm::mat4 matrix{1}, inverse{1};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 position{0}, scale{1};
  };
  // Derives the stale ones of this transform and its chain; its stamp.
  uint64_t validate() const;
  // The cached values; each assumes validate() ran on this transform since the last change.
  const glm::mat4& worldMatrix() const;
  const glm::mat4& worldInverse() const;
  const glm::quat& worldRotation() const;
  const glm::vec3& worldPosition() const;
  const glm::vec3& worldScale() const;

  mutable WorldCache cache_;
};

}  // namespace qb::engine
