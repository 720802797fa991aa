#pragma once
// Position, rotation and scale of a GameObject relative to its parent. World values are
// derived from the parent chain on demand (no cached state to go stale). Euler angles follow
// engine/core/Euler.h. UI objects carry a RectTransform, which derives from this.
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
  void setLocalPosition(const glm::vec3& p) { localPosition_ = p; }
  void setLocalRotation(const glm::quat& r);
  void setLocalScale(const glm::vec3& s) { localScale_ = s; }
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

  glm::mat4 localMatrix() const;
  virtual glm::mat4 localToWorldMatrix() const;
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

 protected:
  GameObject* owner_;
  glm::vec3 localPosition_{0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1};
};

}  // namespace qb::engine
