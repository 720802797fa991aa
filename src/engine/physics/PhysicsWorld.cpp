#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace qb::engine {
namespace {

// Explicit groups: Bullet's defaults would keep kinematic and static bodies from ever meeting.
constexpr int kGroupDynamic = 1 << 0;
constexpr int kGroupStatic = 1 << 1;
constexpr int kGroupKinematic = 1 << 2;
constexpr int kMaskAll = kGroupDynamic | kGroupStatic | kGroupKinematic;
// A contact begins at this distance (negative: overlap) and holds until the bodies are further
// apart than kKeep, so resting bodies that jitter by a hair do not report again and again.
constexpr float kTouch = 1e-3f;
constexpr float kKeep = 1e-2f;
constexpr float kMinDim = 1e-4f;

btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 toGl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat toGl(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

enum class BodyKind { Static, Kinematic, Dynamic };

struct ShapeKey {
  Collider::Kind shape = Collider::Kind::Box;
  glm::vec3 dims{0};
  bool trigger = false;
  BodyKind body = BodyKind::Static;
  const void* rigidbody = nullptr;
  float mass = 0;
  bool operator==(const ShapeKey& o) const {
    return shape == o.shape && dims == o.dims && trigger == o.trigger && body == o.body &&
           rigidbody == o.rigidbody && mass == o.mass;
  }
};

struct Body {
  uint32_t id = 0;
  Collider* collider = nullptr;
  Ref<Collider> ref;
  Rigidbody* rb = nullptr;
  Ref<Rigidbody> rbRef;
  bool owner = false;  // the dynamic body that drives its Rigidbody's transform
  bool built = false;
  ShapeKey key;
  float halfMin = 0;
  std::unique_ptr<btConvexShape> shape;
  std::unique_ptr<btRigidBody> object;
  size_t index = 0;
  // Dynamic owners: what the world last wrote to the game, to notice the game's own changes.
  glm::vec3 writtenPos{0};
  glm::quat writtenRot{1, 0, 0, 0};
  glm::vec3 writtenVel{0};
  // This step's movePosition sweep.
  bool swept = false;
  btTransform from;
};

uint64_t pairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (uint64_t(a) << 32) | b;
}

Body* bodyOf(const btCollisionObject* o) { return static_cast<Body*>(o->getUserPointer()); }

bool sameRigidbody(const Body* a, const Body* b) { return a && b && a->rb && a->rb == b->rb; }

struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    return !sameRigidbody(bodyOf(static_cast<btCollisionObject*>(p0->m_clientObject)),
                          bodyOf(static_cast<btCollisionObject*>(p1->m_clientObject)));
  }
};

// Every body a convex sweep meets, not only the closest.
struct SweepAll : btCollisionWorld::ConvexResultCallback {
  struct Hit {
    const btCollisionObject* object;
    float fraction;
    btVector3 normal, point;
  };
  const Body* self = nullptr;
  std::vector<Hit> hits;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ConvexResultCallback::needsCollision(proxy)) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self->object.get()) return false;
    return !sameRigidbody(self, bodyOf(o));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
    btVector3 n = inWorld
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.length2() > 0) n.normalize();
    hits.push_back({r.m_hitCollisionObject, float(r.m_hitFraction), n, r.m_hitPointLocal});
    return m_closestHitFraction;  // stays 1: keep collecting
  }
};

ShapeKey keyFor(const Collider& c) {
  ShapeKey k;
  k.shape = c.kind();
  k.trigger = c.isTrigger;
  const glm::vec3 s = glm::abs(c.transform().lossyScale());
  switch (c.kind()) {
    case Collider::Kind::Box:
      k.dims = glm::max(glm::abs(static_cast<const BoxCollider&>(c).size) * s * 0.5f,
                        glm::vec3(kMinDim));
      break;
    case Collider::Kind::Sphere:
      k.dims = glm::vec3(std::max(
          std::abs(static_cast<const SphereCollider&>(c).radius) * std::max({s.x, s.y, s.z}),
          kMinDim));
      break;
    case Collider::Kind::Capsule: {
      const auto& cap = static_cast<const CapsuleCollider&>(c);
      const float r = std::max(std::abs(cap.radius) * std::max(s.x, s.z), kMinDim);
      k.dims = {r, std::max(std::abs(cap.height) * s.y, 2 * r), 0};
      break;
    }
  }
  return k;
}

btTransform poseOf(const Collider& c) {
  const Transform& t = c.transform();
  const glm::quat rot = t.rotation();
  const glm::vec3 pos = t.position() + rot * (c.center * t.lossyScale());
  return btTransform(toBt(rot), toBt(pos));
}

// The components that hear about a collider's contacts and taps: its own object's, and its
// Rigidbody's object's when that is another one.
std::vector<Ref<Component>> listeners(Collider& c) {
  std::vector<Ref<Component>> out;
  for (auto& comp : c.gameObject().components()) out.emplace_back(comp.get());
  if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject())
    for (auto& comp : rb->gameObject().components()) out.emplace_back(comp.get());
  return out;
}

}  // namespace

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;

  std::vector<std::unique_ptr<Body>> bodies;
  std::unordered_map<const Collider*, Body*> byCollider;
  std::vector<Ref<Rigidbody>> rigidbodies;
  bool attachDirty = false;
  uint32_t nextId = 1;
  std::unordered_set<uint64_t> touching;

  struct Event {
    Ref<Collider> a, b;
    std::vector<ContactPoint> forA;  // normals toward a
  };

  Impl() {
    world.setGravity(btVector3(0, kGravity, 0));
    world.getPairCache()->setOverlapFilterCallback(&filter);
  }

  ~Impl() {
    for (auto& b : bodies)
      if (b->object) world.removeRigidBody(b->object.get());
  }

  void resolve(Body& b) {
    Rigidbody* rb = b.collider->attachedRigidbody();
    b.rb = rb;
    b.rbRef = rb;
    b.owner = false;
    if (rb && !rb->isKinematic && &rb->gameObject() == &b.collider->gameObject()) {
      // The first enabled collider on the Rigidbody's own object carries the simulation.
      for (auto& comp : rb->gameObject().components()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        if (c && c->enabled()) {
          b.owner = c == b.collider;
          break;
        }
      }
    }
  }

  ShapeKey wantedKey(const Body& b) const {
    ShapeKey k = keyFor(*b.collider);
    k.rigidbody = b.rb;
    if (!b.rb)
      k.body = BodyKind::Static;
    else if (b.owner && !b.rb->isKinematic)
      k.body = BodyKind::Dynamic;
    else
      k.body = BodyKind::Kinematic;
    k.mass = k.body == BodyKind::Dynamic ? std::max(b.rb->mass, 1e-3f) : 0.0f;
    return k;
  }

  void build(Body& b, const ShapeKey& k) {
    if (b.object) world.removeRigidBody(b.object.get());
    b.key = k;
    b.built = true;
    switch (k.shape) {
      case Collider::Kind::Box: {
        auto box = std::make_unique<btBoxShape>(toBt(k.dims));
        const float m = std::min({k.dims.x, k.dims.y, k.dims.z});
        // Bullet's default margin would round a thin wall away.
        box->setMargin(std::min(0.04f, m * 0.2f));
        b.halfMin = m;
        b.shape = std::move(box);
        break;
      }
      case Collider::Kind::Sphere:
        b.shape = std::make_unique<btSphereShape>(k.dims.x);
        b.halfMin = k.dims.x;
        break;
      case Collider::Kind::Capsule:
        b.shape = std::make_unique<btCapsuleShape>(k.dims.x, k.dims.y - 2 * k.dims.x);
        b.halfMin = k.dims.x;
        break;
    }
    btVector3 inertia(0, 0, 0);
    if (k.mass > 0) b.shape->calculateLocalInertia(k.mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(k.mass, nullptr, b.shape.get(), inertia);
    info.m_startWorldTransform = poseOf(*b.collider);
    b.object = std::make_unique<btRigidBody>(info);
    int flags = b.object->getCollisionFlags();
    int group = kGroupDynamic, mask = kMaskAll;
    if (k.body == BodyKind::Static) {
      flags |= btCollisionObject::CF_STATIC_OBJECT;
      group = kGroupStatic;
      mask = kGroupDynamic | kGroupKinematic;
    } else if (k.body == BodyKind::Kinematic) {
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      group = kGroupKinematic;
    }
    if (k.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.object->setCollisionFlags(flags);
    b.object->setUserPointer(&b);
    b.object->setActivationState(DISABLE_DEACTIVATION);
    if (k.body == BodyKind::Dynamic) {
      // Bullet only sweeps a dynamic body whose step motion exceeds the threshold.
      b.object->setCcdMotionThreshold(b.rb->continuous ? kMinDim : b.halfMin);
      b.object->setCcdSweptSphereRadius(b.halfMin * 0.9f);
      b.writtenPos = b.rb->transform().position();
      b.writtenRot = b.rb->transform().rotation();
      b.object->setLinearVelocity(toBt(b.rb->velocity));
      b.writtenVel = b.rb->velocity;
    }
    world.addRigidBody(b.object.get(), group, mask);
    // addRigidBody puts static bodies to sleep; a sleeping pair is never tested.
    b.object->forceActivationState(DISABLE_DEACTIVATION);
  }

  // Brings Bullet up to date with the scene. With moves, pending movePosition calls are applied.
  void sync(bool applyMoves) {
    if (attachDirty) {
      attachDirty = false;
      for (auto& b : bodies) resolve(*b);
    }
    for (auto& bp : bodies) {
      Body& b = *bp;
      if (b.rb && !b.rbRef) resolve(b);
      const ShapeKey k = wantedKey(b);
      if (!b.built || !(k == b.key)) build(b, k);
      b.swept = false;
    }
    if (applyMoves) {
      for (auto& bp : bodies) {
        Body& b = *bp;
        if (b.rb && b.rb->pendingMove_ && b.key.body == BodyKind::Kinematic) {
          b.from = b.object->getWorldTransform();
          b.swept = true;
        }
      }
      std::erase_if(rigidbodies, [](const Ref<Rigidbody>& r) { return !r; });
      for (auto& r : rigidbodies) {
        if (!r->pendingMove_) continue;
        r->transform().setPosition(*r->pendingMove_);
        r->pendingMove_.reset();
      }
    }
    for (auto& bp : bodies) {
      Body& b = *bp;
      if (b.key.body != BodyKind::Dynamic) {
        b.object->setWorldTransform(poseOf(*b.collider));
        if (b.swept) {
          const float d = (b.object->getWorldTransform().getOrigin() - b.from.getOrigin()).length();
          b.swept = b.rb->continuous || d > b.halfMin;
        }
        continue;
      }
      Transform& t = b.rb->transform();
      if (glm::any(glm::notEqual(t.position(), b.writtenPos)) || t.rotation() != b.writtenRot) {
        const btTransform p = poseOf(*b.collider);
        b.object->setWorldTransform(p);
        b.object->setInterpolationWorldTransform(p);
        b.writtenPos = t.position();
        b.writtenRot = t.rotation();
      }
      if (glm::any(glm::notEqual(b.rb->velocity, b.writtenVel))) {
        b.object->setLinearVelocity(toBt(b.rb->velocity));
        b.writtenVel = b.rb->velocity;
      }
      b.object->setGravity(btVector3(0, b.rb->useGravity ? kGravity : 0.0f, 0));
    }
  }

  void writeBack() {
    for (auto& bp : bodies) {
      Body& b = *bp;
      if (b.key.body != BodyKind::Dynamic) continue;
      const btTransform& p = b.object->getWorldTransform();
      const glm::quat rot = toGl(p.getRotation());
      Transform& t = b.rb->transform();
      const glm::vec3 pos = toGl(p.getOrigin()) - rot * (b.collider->center * t.lossyScale());
      t.setPosition(pos);
      t.setRotation(rot);
      b.writtenPos = t.position();
      b.writtenRot = t.rotation();
      b.rb->velocity = toGl(b.object->getLinearVelocity());
      b.writtenVel = b.rb->velocity;
    }
  }

  void addEvent(std::vector<Event>& events, std::unordered_set<uint64_t>& begun, Body& a, Body& b,
                std::vector<ContactPoint> forA) {
    const uint64_t key = pairKey(a.id, b.id);
    if (touching.count(key) || !begun.insert(key).second) return;
    events.push_back({a.ref, b.ref, std::move(forA)});
  }

  std::vector<Event> findContacts() {
    std::vector<Event> events;
    std::unordered_set<uint64_t> begun, next;
    // Swept moves first, nearest hit first, so a fast body hears about what it met first.
    for (auto& bp : bodies) {
      Body& s = *bp;
      if (!s.swept) continue;
      SweepAll cb;
      cb.self = &s;
      cb.m_collisionFilterGroup = s.object->getBroadphaseHandle()->m_collisionFilterGroup;
      cb.m_collisionFilterMask = s.object->getBroadphaseHandle()->m_collisionFilterMask;
      world.convexSweepTest(s.shape.get(), s.from, s.object->getWorldTransform(), cb);
      std::stable_sort(cb.hits.begin(), cb.hits.end(),
                       [](auto& x, auto& y) { return x.fraction < y.fraction; });
      for (auto& h : cb.hits) {
        Body* o = bodyOf(h.object);
        if (!o) continue;
        next.insert(pairKey(s.id, o->id));
        addEvent(events, begun, s, *o, {{toGl(h.point), toGl(h.normal)}});
      }
    }
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      Body* a = bodyOf(m->getBody0());
      Body* b = bodyOf(m->getBody1());
      if (!a || !b || m->getNumContacts() == 0) continue;
      std::vector<std::pair<float, ContactPoint>> pts;
      float nearest = 1e30f;
      for (int j = 0; j < m->getNumContacts(); ++j) {
        const btManifoldPoint& cp = m->getContactPoint(j);
        const float d = cp.getDistance();
        if (d > kKeep) continue;
        nearest = std::min(nearest, d);
        const btVector3 mid = (cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f;
        pts.push_back({d, {toGl(mid), toGl(cp.m_normalWorldOnB)}});
      }
      if (pts.empty()) continue;
      const uint64_t key = pairKey(a->id, b->id);
      const bool was = touching.count(key) > 0;
      if (!was && nearest > kTouch) continue;
      next.insert(key);
      if (was) continue;
      std::stable_sort(pts.begin(), pts.end(), [](auto& x, auto& y) { return x.first < y.first; });
      std::vector<ContactPoint> forA;
      for (auto& p : pts) forA.push_back(p.second);
      addEvent(events, begun, *a, *b, std::move(forA));
    }
    touching.swap(next);
    return events;
  }

  static void deliver(const Ref<Collider>& self, const Ref<Collider>& other,
                      const std::vector<ContactPoint>& points) {
    if (!self || !other) return;  // destroyed by an earlier handler
    Collision c;
    c.gameObject = &other->gameObject();
    c.collider = other.get();
    c.contacts = points;
    for (auto& comp : listeners(*self))
      if (comp && comp->isActiveAndEnabled()) comp->onCollisionEnter(c);
  }
};

PhysicsWorld::PhysicsWorld(Engine* engine) : impl_(std::make_unique<Impl>()) {
  if (!engine) engine = Engine::currentOrNull();
  if (!engine) return;
  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> rbs;
  for (auto& root : engine->roots()) {
    root->getComponentsInChildren(colliders);
    root->getComponentsInChildren(rbs);
  }
  for (Rigidbody* rb : rbs)
    if (rb->isActiveAndEnabled()) add(*rb);
  for (Collider* c : colliders)
    if (c->isActiveAndEnabled()) add(*c);
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::current() {
  Engine* e = Engine::currentOrNull();
  return e ? e->system<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::add(Collider& c) {
  if (impl_->byCollider.count(&c)) return;
  auto b = std::make_unique<Body>();
  b->id = impl_->nextId++;
  b->collider = &c;
  b->ref = &c;
  b->index = impl_->bodies.size();
  impl_->resolve(*b);
  impl_->byCollider[&c] = b.get();
  impl_->bodies.push_back(std::move(b));
  // Another collider of the same Rigidbody may lose or gain the simulation.
  impl_->attachDirty = true;
}

void PhysicsWorld::remove(Collider& c) {
  auto it = impl_->byCollider.find(&c);
  if (it == impl_->byCollider.end()) return;
  Body* b = it->second;
  impl_->byCollider.erase(it);
  if (b->object) impl_->world.removeRigidBody(b->object.get());
  auto& v = impl_->bodies;
  const size_t i = b->index;
  std::swap(v[i], v.back());
  v[i]->index = i;
  v.pop_back();
  impl_->attachDirty = true;
}

void PhysicsWorld::add(Rigidbody& rb) {
  impl_->rigidbodies.emplace_back(&rb);
  impl_->attachDirty = true;
}

void PhysicsWorld::remove(Rigidbody& rb) {
  std::erase_if(impl_->rigidbodies, [&](const Ref<Rigidbody>& r) { return !r || r == &rb; });
  impl_->attachDirty = true;
}

size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
size_t PhysicsWorld::touchingPairCount() const { return impl_->touching.size(); }

void PhysicsWorld::physicsStep(float dt) {
  impl_->sync(true);
  impl_->world.stepSimulation(dt, 0, dt);
  impl_->writeBack();
  const auto events = impl_->findContacts();
  for (auto& e : events) {
    Impl::deliver(e.a, e.b, e.forA);
    std::vector<ContactPoint> forB = e.forA;
    for (auto& p : forB) p.normal = -p.normal;
    Impl::deliver(e.b, e.a, forB);
  }
}

bool PhysicsWorld::raycast(const Ray& ray, RaycastHit& hit, float maxDistance,
                           const RaycastFilter& filter) {
  impl_->sync(false);
  impl_->world.updateAabbs();
  const btVector3 from = toBt(ray.origin), to = toBt(ray.origin + ray.direction * maxDistance);
  btCollisionWorld::AllHitsRayResultCallback cb(from, to);
  cb.m_collisionFilterGroup = kGroupDynamic;
  cb.m_collisionFilterMask = kMaskAll;
  impl_->world.rayTest(from, to, cb);
  int best = -1;
  for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
    Body* b = bodyOf(cb.m_collisionObjects[i]);
    if (!b || !b->ref) continue;
    if (!filter.hitTriggers && b->collider->isTrigger) continue;
    const std::string& tag = b->collider->gameObject().tag();
    if (std::find(filter.ignoreTags.begin(), filter.ignoreTags.end(), tag) !=
        filter.ignoreTags.end())
      continue;
    if (best < 0 || cb.m_hitFractions[i] < cb.m_hitFractions[best]) best = i;
  }
  if (best < 0) return false;
  Body* b = bodyOf(cb.m_collisionObjects[best]);
  hit.point = toGl(cb.m_hitPointWorld[best]);
  btVector3 n = cb.m_hitNormalWorld[best];
  if (n.length2() > 0) n.normalize();
  hit.normal = toGl(n);
  hit.distance = cb.m_hitFractions[best] * maxDistance;
  hit.collider = b->collider;
  hit.gameObject = &b->collider->gameObject();
  return true;
}

// ---- components and queries ----

Rigidbody* Collider::attachedRigidbody() const {
  for (GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* rb = o->getComponent<Rigidbody>(); rb && rb->enabled()) return rb;
  return nullptr;
}

void Collider::onEnable() {
  if (auto* w = gameObject().engine().system<PhysicsWorld>()) w->add(*this);
}
void Collider::onDisable() {
  if (auto* w = gameObject().engine().system<PhysicsWorld>()) w->remove(*this);
}
void Rigidbody::onEnable() {
  if (auto* w = gameObject().engine().system<PhysicsWorld>()) w->add(*this);
}
void Rigidbody::onDisable() {
  if (auto* w = gameObject().engine().system<PhysicsWorld>()) w->remove(*this);
}

bool Physics::raycast(const Ray& ray, RaycastHit& hit, float maxDistance,
                      const RaycastFilter& filter) {
  PhysicsWorld* w = PhysicsWorld::current();
  return w && w->raycast(ray, hit, maxDistance, filter);
}

bool Physics::tap(const glm::vec2& screenPx) {
  Camera* cam = Camera::main();
  if (!cam) return false;
  RaycastHit hit;
  if (!raycast(cam->screenPointToRay(screenPx), hit, cam->farClipPlane)) return false;
  for (auto& comp : listeners(*hit.collider))
    if (comp && comp->isActiveAndEnabled()) comp->onTap();
  return true;
}

}  // namespace qb::engine
