#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkConvexCast.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeSweep.h"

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
// How far the broadphase grows a moving body's tree box past its own: a walker stays inside
// it for several steps instead of being reinserted every other one. A swept box is new every
// step anyway, so growing it would only find more pairs.
constexpr float kWalkerMargin = 0.15f;
constexpr float kSweptMargin = 0.0f;
// How far outside a shape Bullet's ray cast may still report it, with room to spare (its
// convex cast stops within a hundredth of the surface).
constexpr float kAimSlack = 0.1f;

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

// What every step reads of every body comes first, together in two cache lines: a crowd's
// walk is bound by memory, not by the work per body.
struct Body {
  Collider* collider = nullptr;
  Rigidbody* rb = nullptr;
  ShapeKey key;
  // The collider's world scale, and the transform stamp it is for.
  uint64_t scaleStamp = 0;
  glm::vec3 scale{1};
  // The collider's world pose is for this transform stamp and centre; its version counts the
  // poses derived, writtenVersion is the one Bullet's object holds (0: none) and boxVersion
  // the one the broadphase box was last set for.
  glm::vec3 poseCenter{0};
  uint64_t poseStamp = 0;
  uint32_t poseVersion = 1, writtenVersion = 0, boxVersion = 0;
  bool built = false;
  bool owner = false;  // the dynamic body that drives its Rigidbody's transform
  // This step's movePosition sweep.
  bool swept = false;
  // The broadphase box is set for the pose it was last set for, while Bullet has not set it
  // since (boxPose; for a body the world does not move, also boxVersion).
  bool boxSet = false;
  Ref<Rigidbody> rbRef;

  uint32_t id = 0;
  Ref<Collider> ref;
  float halfMin = 0;
  std::unique_ptr<btConvexShape> shape;
  std::unique_ptr<btRigidBody> object;
  size_t index = 0;
  // Dynamic owners: what the world last wrote to the game, to notice the game's own changes.
  glm::vec3 writtenPos{0};
  glm::quat writtenRot{1, 0, 0, 0};
  glm::vec3 writtenVel{0};
  btTransform from;
  btTransform boxPose;
  btTransform pose;
};

uint64_t pairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (uint64_t(a) << 32) | b;
}

// A set of pair keys (never 0) in one flat table, kept between steps so a step allocates
// nothing once the table has grown to the busiest step's size.
class PairSet {
 public:
  size_t size() const { return size_; }
  bool contains(uint64_t key) const {
    if (slots_.empty()) return false;
    for (size_t i = slot(key);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i] == key) return true;
      if (slots_[i] == 0) return false;
    }
  }
  // False when the key was in already.
  bool insert(uint64_t key) {
    if ((size_ + 1) * 2 > slots_.size()) grow();
    for (size_t i = slot(key);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i] == key) return false;
      if (slots_[i] == 0) {
        slots_[i] = key;
        ++size_;
        return true;
      }
    }
  }
  void clear() {
    if (size_ == 0) return;
    std::fill(slots_.begin(), slots_.end(), 0);
    size_ = 0;
  }
  void swap(PairSet& o) {
    slots_.swap(o.slots_);
    std::swap(size_, o.size_);
  }

 private:
  size_t slot(uint64_t key) const {
    return size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
  }
  void grow() {
    std::vector<uint64_t> old(std::max<size_t>(64, slots_.size() * 2), 0);
    old.swap(slots_);
    size_ = 0;
    for (uint64_t k : old)
      if (k) insert(k);
  }
  std::vector<uint64_t> slots_;
  size_t size_ = 0;
};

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

// Bullet's tree broadphase with static bodies kept in a tree of their own. Two static bodies
// never meet, yet in Bullet's own scheme a static collider the game moves (a walking monster)
// sits in the tree of moving boxes and is tested against every other one there, only for the
// pair to be refused by its mask: a crowd costs the square of its size. Here the statics tree
// is only ever tested against the other bodies' trees, so a crowd costs its own boxes. The
// boxes a static body gets follow Bullet's rules for its moving and resting trees exactly
// (grown by the margin while it moves, its own box again two steps after it stops), so the
// pairs found, and with them every contact, are the ones Bullet's scheme finds.
class SplitBroadphase : public btDbvtBroadphase {
 public:
  explicit SplitBroadphase(int staticGroup) : staticGroup_(staticGroup) {}
  SplitBroadphase(const SplitBroadphase&) = delete;
  SplitBroadphase& operator=(const SplitBroadphase&) = delete;

  size_t staticCount() const { return static_cast<size_t>(statics_.m_leaves); }

  btBroadphaseProxy* createProxy(const btVector3& lo, const btVector3& hi, int shapeType,
                                 void* user, int group, int mask, btDispatcher* d) override {
    if (!(group & staticGroup_))
      return btDbvtBroadphase::createProxy(lo, hi, shapeType, user, group, mask, d);
    auto* p = new (btAlignedAlloc(sizeof(btDbvtProxy), 16)) btDbvtProxy(lo, hi, user, group, mask);
    p->m_uniqueId = ++m_gid;  // one id sequence for both kinds: pairs are ordered by it
    p->leaf = statics_.insert(btDbvtVolume::FromMM(lo, hi), p);
    link(p, m_stageCurrent);
    return p;
  }

  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* d) override {
    auto* p = static_cast<btDbvtProxy*>(proxy);
    if (!isStatic(p)) return btDbvtBroadphase::destroyProxy(proxy, d);
    statics_.remove(p->leaf);
    unlink(p);
    m_paircache->removeOverlappingPairsContainingProxy(p, d);
    btAlignedFree(p);
    m_needcleanup = true;
  }

  void setAabb(btBroadphaseProxy* proxy, const btVector3& lo, const btVector3& hi,
               btDispatcher* d) override {
    auto* p = static_cast<btDbvtProxy*>(proxy);
    if (!isStatic(p)) return btDbvtBroadphase::setAabb(proxy, lo, hi, d);
    btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    bool changed = true;
    if (p->stage == STAGECOUNT) {
      // Starts moving: its own box, as when Bullet moves it over to the moving tree.
      statics_.update(p->leaf, box);
    } else if (Intersect(p->leaf->volume, box)) {
      btVector3 velocity = (p->m_aabbMax - p->m_aabbMin) / 2 * m_prediction;
      const btVector3 delta = lo - p->m_aabbMin;
      for (int i = 0; i < 3; ++i)
        if (delta[i] < 0) velocity[i] = -velocity[i];
      changed = statics_.update(p->leaf, box, velocity, gDbvtMargin);
    } else {
      statics_.update(p->leaf, box);
    }
    unlink(p);
    p->m_aabbMin = lo;
    p->m_aabbMax = hi;
    link(p, m_stageCurrent);
    if (changed) m_needcleanup = true;
  }

  void calculateOverlappingPairs(btDispatcher* d) override {
    statics_.optimizeIncremental(1);
    // Bullet's step below moves on to the next stage and lets the bodies that last moved in
    // it come to rest; statics of that stage rest first, so its clean-up sees their boxes.
    const int resting = (m_stageCurrent + 1) % STAGECOUNT;
    for (btDbvtProxy* p = stages_[resting]; p;) {
      btDbvtProxy* next = p->links[1];
      unlink(p);
      btDbvtVolume own = btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax);
      statics_.update(p->leaf, own);
      link(p, STAGECOUNT);
      m_needcleanup = true;
      p = next;
    }
    btDbvtBroadphase::calculateOverlappingPairs(d);
    // New pairs with statics, from the boxes as they now are: the moving bodies against all
    // statics, the moving statics against the resting bodies.
    Pairs pairs(m_paircache);
    if (!m_sets[0].empty() && !statics_.empty())
      m_sets[0].collideTTpersistentStack(m_sets[0].m_root, statics_.m_root, pairs);
    if (!m_sets[1].empty())
      for (int s = 0; s < STAGECOUNT; ++s)
        for (btDbvtProxy* p = stages_[s]; p; p = p->links[1]) {
          pairs.proxy = p;
          m_sets[1].collideTV(m_sets[1].m_root, p->leaf->volume, pairs);
        }
  }

  void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& cb,
               const btVector3& lo, const btVector3& hi) override {
    btDbvtBroadphase::rayTest(from, to, cb, lo, hi);
    Visit visit{[&](btBroadphaseProxy* p) { cb.process(p); }};
    statics_.rayTestInternal(statics_.m_root, from, to, cb.m_rayDirectionInverse, cb.m_signs,
                             cb.m_lambda_max, lo, hi, m_rayTestStacks[0], visit);
  }

  void aabbTest(const btVector3& lo, const btVector3& hi, btBroadphaseAabbCallback& cb) override {
    btDbvtBroadphase::aabbTest(lo, hi, cb);
    Visit visit{[&](btBroadphaseProxy* p) { cb.process(p); }};
    statics_.collideTV(statics_.m_root, btDbvtVolume::FromMM(lo, hi), visit);
  }

  void getBroadphaseAabb(btVector3& lo, btVector3& hi) const override {
    btDbvtBroadphase::getBroadphaseAabb(lo, hi);
    if (statics_.empty()) return;
    if (m_sets[0].empty() && m_sets[1].empty()) {
      lo = statics_.m_root->volume.Mins();
      hi = statics_.m_root->volume.Maxs();
      return;
    }
    lo.setMin(statics_.m_root->volume.Mins());
    hi.setMax(statics_.m_root->volume.Maxs());
  }

  // Bullet resets its id counter when its own trees are empty; statics still hold ids.
  void resetPool(btDispatcher* d) override {
    if (statics_.empty()) btDbvtBroadphase::resetPool(d);
  }

 private:
  struct Pairs : btDbvt::ICollide {
    explicit Pairs(btOverlappingPairCache* c) : cache(c) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
      cache->addOverlappingPair(static_cast<btDbvtProxy*>(a->data),
                                static_cast<btDbvtProxy*>(b->data));
    }
    void Process(const btDbvtNode* n) override { Process(n, proxy->leaf); }
    btOverlappingPairCache* cache;
    btDbvtProxy* proxy = nullptr;
  };
  template <class F>
  struct Visit : btDbvt::ICollide {
    explicit Visit(F f) : fn(f) {}
    void Process(const btDbvtNode* n) override { fn(static_cast<btBroadphaseProxy*>(n->data)); }
    F fn;
  };

  bool isStatic(const btDbvtProxy* p) const { return p->m_collisionFilterGroup & staticGroup_; }
  // Statics in motion are listed by the stage they last moved in, resting ones apart, as
  // Bullet lists its own.
  void link(btDbvtProxy* p, int stage) {
    p->stage = stage;
    p->links[0] = nullptr;
    p->links[1] = stages_[stage];
    if (stages_[stage]) stages_[stage]->links[0] = p;
    stages_[stage] = p;
  }
  void unlink(btDbvtProxy* p) {
    if (p->links[0])
      p->links[0]->links[1] = p->links[1];
    else
      stages_[p->stage] = p->links[1];
    if (p->links[1]) p->links[1]->links[0] = p->links[0];
  }

  int staticGroup_;
  btDbvt statics_;
  btDbvtProxy* stages_[STAGECOUNT + 1] = {};
};

struct SweepHit {
  const btCollisionObject* object;
  float fraction;
  btVector3 normal, point;
};

// Sphere against capsule, the usual projectile meeting a monster, in closed form instead of
// Bullet's general GJK. The manifold keeps the order the pair came in, as Bullet's own do.
class SphereCapsuleAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  SphereCapsuleAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                         const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                         bool sphereSecond)
      : btActivatingCollisionAlgorithm(ci, w0, w1), sphereSecond_(sphereSecond) {
    manifold_ = m_dispatcher->getNewManifold(w0->getCollisionObject(), w1->getCollisionObject());
  }
  ~SphereCapsuleAlgorithm() override {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
  }

  void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                        const btDispatcherInfo&, btManifoldResult* out) override {
    if (!manifold_) return;
    out->setPersistentManifold(manifold_);
    const btCollisionObjectWrapper* sw = sphereSecond_ ? w1 : w0;
    const btCollisionObjectWrapper* cw = sphereSecond_ ? w0 : w1;
    const auto* sphere = static_cast<const btSphereShape*>(sw->getCollisionShape());
    const auto* capsule = static_cast<const btCapsuleShape*>(cw->getCollisionShape());
    const btVector3 c = sw->getWorldTransform().getOrigin();
    const btTransform& cp = cw->getWorldTransform();
    const btVector3 axis = cp.getBasis().getColumn(capsule->getUpAxis());
    const btScalar h = capsule->getHalfHeight();
    const btVector3 q = cp.getOrigin() + axis * btClamped((c - cp.getOrigin()).dot(axis), -h, h);
    const btVector3 delta = c - q;
    const btScalar len = delta.length();
    const btScalar rs = sphere->getRadius(), rc = capsule->getRadius();
    const btScalar depth = len - rs - rc;
    if (depth > manifold_->getContactBreakingThreshold()) {
      out->refreshContactPoints();
      return;
    }
    // Normal from the capsule toward the sphere.
    const btVector3 n = len > SIMD_EPSILON ? delta / len : btVector3(1, 0, 0);
    // The point and normal are given on the pair's second body.
    if (sphereSecond_)
      out->addContactPoint(-n, c - n * rs, depth);
    else
      out->addContactPoint(n, q + n * rc, depth);
    out->refreshContactPoints();
  }

  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& out) override {
    if (manifold_) out.push_back(manifold_);
  }

  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    explicit CreateFunc(bool sphereSecond) { m_swapped = sphereSecond; }
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* w0,
                                                   const btCollisionObjectWrapper* w1) override {
      void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereCapsuleAlgorithm));
      return new (mem) SphereCapsuleAlgorithm(ci, w0, w1, m_swapped);
    }
  };

 private:
  btPersistentManifold* manifold_ = nullptr;
  bool sphereSecond_;
};

ShapeKey keyFor(const Collider& c, const glm::vec3& lossyScale) {
  ShapeKey k;
  k.shape = c.kind();
  k.trigger = c.isTrigger;
  const glm::vec3 s = glm::abs(lossyScale);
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

// Most colliders stand still: their pose is derived again only once their transform chain or
// their centre changed.
const btTransform& poseOf(Body& b) {
  const Collider& c = *b.collider;
  const Transform& t = c.transform();
  const uint64_t stamp = t.worldStamp();
  if (stamp != b.poseStamp || c.center != b.poseCenter) {
    const glm::quat rot = t.rotation();
    const glm::vec3 pos = t.position() + rot * (c.center * t.lossyScale());
    b.pose = btTransform(toBt(rot), toBt(pos));
    b.poseStamp = stamp;
    b.poseCenter = c.center;
    ++b.poseVersion;
  }
  return b.pose;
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

// Shots are swept, not paired, so even a crowd at the cap keeps a handful of manifolds: the
// default pools (4,096 of each, 4.4 MB written through at start) would sit idle. Past the pool
// Bullet takes more from the heap.
btDefaultCollisionConstructionInfo poolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 128;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
  return info;
}

}  // namespace

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config{poolSizes()};
  btCollisionDispatcher dispatcher{&config};
  SplitBroadphase broadphase{kGroupStatic};
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  SphereCapsuleAlgorithm::CreateFunc sphereCapsule{false}, capsuleSphere{true};
  size_t dynamicCount = 0;

  // In one block, walked in order by every step: a crowd's bodies stream through the cache
  // instead of each being looked up behind a pointer. A body's place moves when the block
  // grows or another is taken out, so Bullet's objects and byCollider are pointed anew then.
  std::vector<Body> bodies;
  std::unordered_map<const Collider*, Body*> byCollider;
  std::vector<Ref<Rigidbody>> rigidbodies;
  // Objects a Rigidbody or a collider of one came or went on: the colliders at and below them
  // may have another Rigidbody, or another of them carries the simulation. Only those are
  // resolved again, so shots coming and going leave a crowd's bodies alone.
  std::vector<Ref<GameObject>> attachChanged;
  uint32_t nextId = 1;
  PairSet touching;
  // Scratch kept between steps.
  PairSet begun, next;
  struct SweptHit {
    size_t body;  // index in bodies
    SweepHit hit;
  };
  std::vector<SweptHit> sweptHits;
  // A ray's candidates, kept so that the aim's query each frame allocates nothing.
  struct RayCandidate {
    float earliest;
    size_t order;  // as the broadphase met it: of equal hits the first wins, as in Bullet
    btCollisionObject* object;
  };
  std::vector<RayCandidate> rayCandidates;
  std::vector<std::pair<float, ContactPoint>> points;

  struct Event {
    Ref<Collider> a, b;
    std::vector<ContactPoint> forA;  // normals toward a
  };

  Impl() {
    world.setGravity(btVector3(0, kGravity, 0));
    // Check every pair for its end each step: Bullet's default of a tenth lets pairs that
    // came apart linger, and each lingering pair costs a narrow-phase test per step.
    broadphase.m_cupdates = 100;
    broadphase.m_deferedcollide = true;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                                           &sphereCapsule);
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                           &capsuleSphere);
  }

  ~Impl() {
    for (auto& b : bodies)
      if (b.object) world.removeRigidBody(b.object.get());
  }

  // Points Bullet's object and the collider's entry at where the body now lives.
  void relink(Body& b) {
    byCollider[b.collider] = &b;
    if (b.object) b.object->setUserPointer(&b);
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

  ShapeKey wantedKey(Body& b) const {
    const Transform& t = b.collider->transform();
    if (const uint64_t stamp = t.worldStamp(); stamp != b.scaleStamp) {
      b.scale = t.lossyScale();
      b.scaleStamp = stamp;
    }
    ShapeKey k = keyFor(*b.collider, b.scale);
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
    b.boxSet = false;
    b.writtenVersion = 0;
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
    info.m_startWorldTransform = poseOf(b);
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
    if (!attachChanged.empty()) {
      std::vector<Collider*> colliders;
      for (const Ref<GameObject>& root : attachChanged)
        if (root) root->getComponentsInChildren(colliders, true);
      attachChanged.clear();
      for (Collider* c : colliders)
        if (auto it = byCollider.find(c); it != byCollider.end()) resolve(*it->second);
    }
    if (!applyMoves) {
      // Nothing moves in between, so each body is brought up to date in one visit: a query
      // each frame walks every body once, not twice.
      dynamicCount = 0;
      for (Body& b : bodies) {
        if (b.rb && !b.rbRef) resolve(b);
        const ShapeKey k = wantedKey(b);
        if (!b.built || !(k == b.key)) build(b, k);
        b.swept = false;
        writePose(b);
      }
      return;
    }
    for (Body& b : bodies) {
      if (b.rb && !b.rbRef) resolve(b);
      const ShapeKey k = wantedKey(b);
      if (!b.built || !(k == b.key)) build(b, k);
      b.swept = b.rb && b.rb->pendingMove_ && b.key.body != BodyKind::Static;
      if (b.swept) b.from = b.object->getWorldTransform();
    }
    std::erase_if(rigidbodies, [](const Ref<Rigidbody>& r) { return !r; });
    for (auto& r : rigidbodies) {
      if (!r->pendingMove_) continue;
      r->transform().setPosition(*r->pendingMove_);
      r->pendingMove_.reset();
    }
    dynamicCount = 0;
    for (Body& b : bodies) writePose(b);
  }

  // Writes the body's pose (and a simulated body's velocity) to Bullet where it changed.
  void writePose(Body& b) {
    const auto keepSweep = [](Body& s) {
      const float d = (s.object->getWorldTransform().getOrigin() - s.from.getOrigin()).length();
      s.swept = s.rb->continuous || d > s.halfMin;
    };
    if (b.key.body != BodyKind::Dynamic) {
      // Bullet never moves these itself: a pose it holds already need not be written again.
      const btTransform& p = poseOf(b);
      if (b.writtenVersion != b.poseVersion) {
        b.object->setWorldTransform(p);
        b.writtenVersion = b.poseVersion;
      }
      if (b.swept) keepSweep(b);
      return;
    }
    ++dynamicCount;
    Transform& t = b.rb->transform();
    if (glm::any(glm::notEqual(t.position(), b.writtenPos)) || t.rotation() != b.writtenRot) {
      const btTransform p = poseOf(b);
      b.object->setWorldTransform(p);
      b.object->setInterpolationWorldTransform(p);
      b.writtenPos = t.position();
      b.writtenRot = t.rotation();
    }
    // A movePosition of a simulated body is swept too; Bullet's own sweep only covers the
    // motion it integrates.
    if (b.swept) keepSweep(b);
    if (glm::any(glm::notEqual(b.rb->velocity, b.writtenVel))) {
      b.object->setLinearVelocity(toBt(b.rb->velocity));
      b.writtenVel = b.rb->velocity;
    }
    b.object->setGravity(btVector3(0, b.rb->useGravity ? kGravity : 0.0f, 0));
  }

  void writeBack() {
    for (Body& b : bodies) {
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

  void addEvent(std::vector<Event>& events, Body& a, Body& b, std::vector<ContactPoint> forA) {
    const uint64_t key = pairKey(a.id, b.id);
    if (touching.contains(key) || !begun.insert(key)) return;
    events.push_back({a.ref, b.ref, std::move(forA)});
  }

  // Brings broadphase boxes up to the poses; a swept body's covers its whole move, so the
  // broadphase pairs it is in are the candidates its sweep has to test. A body that has not
  // moved keeps its box untouched, so it settles in the broadphase's tree of fixed bodies and
  // costs nothing there.
  void refreshBoxes(bool sweptOnly) {
    // Bullet reads the growth from a global; its own value goes back for its own updates.
    const btScalar bulletMargin = gDbvtMargin;
    for (Body& b : bodies) {
      if (sweptOnly && !b.swept) continue;
      const bool fixedPose = b.key.body != BodyKind::Dynamic;
      if (!b.swept && b.boxSet && fixedPose && b.boxVersion == b.writtenVersion) continue;
      const btTransform& to = b.object->getWorldTransform();
      if (!b.swept && b.boxSet && !fixedPose && to == b.boxPose) continue;
      btVector3 lo, hi;
      b.shape->getAabb(to, lo, hi);
      if (b.swept) {
        btVector3 lo0, hi0;
        b.shape->getAabb(b.from, lo0, hi0);
        lo.setMin(lo0);
        hi.setMax(hi0);
      }
      // Padded as Bullet pads its own, so bodies a hair apart stay paired.
      const btVector3 pad(gContactBreakingThreshold, gContactBreakingThreshold,
                          gContactBreakingThreshold);
      lo -= pad;
      hi += pad;
      // A swept box must not count as the box of a pose.
      b.boxSet = !b.swept;
      b.boxPose = to;
      b.boxVersion = b.writtenVersion;
      gDbvtMargin = b.swept ? kSweptMargin : kWalkerMargin;
      broadphase.setAabb(b.object->getBroadphaseHandle(), lo, hi, &dispatcher);
    }
    gDbvtMargin = bulletMargin;
  }

  // Straight moves only, so the GJK cast (translation) serves, at a fraction of the cost of
  // Bullet's conservative-advancement sweep.
  static bool cast(const Body& s, const btCollisionObject* o, SweepHit& hit) {
    const Body* ob = bodyOf(o);
    if (!ob || sameRigidbody(&s, ob)) return false;
    if (!mayMeet(s, *ob)) return false;
    if (s.key.shape == Collider::Kind::Sphere) return castSphere(s, *ob, o, hit);
    btVoronoiSimplexSolver simplex;
    btGjkConvexCast gjk(s.shape.get(), ob->shape.get(), &simplex);
    btConvexCast::CastResult r;
    if (!gjk.calcTimeOfImpact(s.from, s.object->getWorldTransform(), o->getWorldTransform(),
                              o->getWorldTransform(), r))
      return false;
    btVector3 n = r.m_normal;
    if (n.length2() > 0) n.normalize();
    hit = {o, float(r.m_fraction), n, r.m_hitPoint};
    return true;
  }

  // A sphere, the usual projectile, has an exact sweep against every shape.
  static bool castSphere(const Body& s, const Body& ob, const btCollisionObject* o, SweepHit& hit) {
    const glm::vec3 a = toGl(s.from.getOrigin());
    const glm::vec3 b = toGl(s.object->getWorldTransform().getOrigin());
    const float r = s.key.dims.x;
    const btTransform& pose = o->getWorldTransform();
    const glm::vec3 c = toGl(pose.getOrigin());
    SweepContact h;
    bool met = false;
    switch (ob.key.shape) {
      case Collider::Kind::Sphere:
        met = ShapeSweep::sphereSphere(a, b, r, c, ob.key.dims.x, h);
        break;
      case Collider::Kind::Capsule: {
        const glm::vec3 up = toGl(pose.getBasis().getColumn(1));
        const glm::vec3 half = up * (ob.key.dims.y * 0.5f - ob.key.dims.x);
        met = ShapeSweep::sphereCapsule(a, b, r, c - half, c + half, ob.key.dims.x, h);
        break;
      }
      case Collider::Kind::Box:
        met = ShapeSweep::sphereBox(a, b, r, c, toGl(pose.getRotation()), ob.key.dims, h);
        break;
    }
    if (!met) return false;
    hit = {o, h.fraction, toBt(h.normal), toBt(h.point)};
    return true;
  }

  // Cheap rejection before the cast: the caster's centre path against the other's local box
  // grown by the caster's bounding radius (slab test).
  static bool mayMeet(const Body& s, const Body& o) {
    const btTransform inv = o.object->getWorldTransform().inverse();
    const btVector3 a = inv * s.from.getOrigin();
    const btVector3 b = inv * s.object->getWorldTransform().getOrigin();
    const glm::vec3 ext = halfExtents(o.key) + glm::vec3(boundingRadius(s.key));
    float t0 = 0, t1 = 1;
    for (int i = 0; i < 3; ++i) {
      const float d = b[i] - a[i];
      if (std::abs(d) < 1e-9f) {
        if (std::abs(a[i]) > ext[i]) return false;
        continue;
      }
      float u = (-ext[i] - a[i]) / d, v = (ext[i] - a[i]) / d;
      if (u > v) std::swap(u, v);
      t0 = std::max(t0, u);
      t1 = std::min(t1, v);
      if (t0 > t1) return false;
    }
    return true;
  }
  static glm::vec3 halfExtents(const ShapeKey& k) {
    switch (k.shape) {
      case Collider::Kind::Box:
        return k.dims;
      case Collider::Kind::Sphere:
        return glm::vec3(k.dims.x);
      case Collider::Kind::Capsule:
        return {k.dims.x, k.dims.y * 0.5f, k.dims.x};
    }
    return k.dims;
  }
  static float boundingRadius(const ShapeKey& k) {
    switch (k.shape) {
      case Collider::Kind::Box:
        return glm::length(k.dims);
      case Collider::Kind::Sphere:
        return k.dims.x;
      case Collider::Kind::Capsule:
        return k.dims.y * 0.5f;
    }
    return glm::length(k.dims);
  }

  // What the swept moves met: by body, nearest first.
  void sweepAll() {
    sweptHits.clear();
    btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
      auto* o0 = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
      auto* o1 = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
      Body* b0 = bodyOf(o0);
      Body* b1 = bodyOf(o1);
      SweepHit h;
      if (b0 && b0->swept && cast(*b0, o1, h)) sweptHits.push_back({b0->index, h});
      if (b1 && b1->swept && cast(*b1, o0, h)) sweptHits.push_back({b1->index, h});
    }
    std::stable_sort(sweptHits.begin(), sweptHits.end(), [](const SweptHit& x, const SweptHit& y) {
      return x.body != y.body ? x.body < y.body : x.hit.fraction < y.hit.fraction;
    });
  }

  std::vector<Event> findContacts() {
    std::vector<Event> events;
    begun.clear();
    next.clear();
    // Swept moves first, nearest hit first, so a fast body hears about what it met first.
    sweepAll();
    for (const SweptHit& sh : sweptHits) {
      Body& s = bodies[sh.body];
      const SweepHit& h = sh.hit;
      Body* o = bodyOf(h.object);
      if (!o) continue;
      next.insert(pairKey(s.id, o->id));
      addEvent(events, s, *o, {{toGl(h.point), toGl(h.normal)}});
    }
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      Body* a = bodyOf(m->getBody0());
      Body* b = bodyOf(m->getBody1());
      if (!a || !b || m->getNumContacts() == 0) continue;
      std::vector<std::pair<float, ContactPoint>>& pts = points;
      pts.clear();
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
      const bool was = touching.contains(key);
      if (!was && nearest > kTouch) continue;
      next.insert(key);
      if (was) continue;
      std::stable_sort(pts.begin(), pts.end(), [](auto& x, auto& y) { return x.first < y.first; });
      std::vector<ContactPoint> forA;
      for (auto& p : pts) forA.push_back(p.second);
      addEvent(events, *a, *b, std::move(forA));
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
  auto& v = impl_->bodies;
  const bool grows = v.size() == v.capacity();
  Body& b = v.emplace_back();
  b.id = impl_->nextId++;
  b.collider = &c;
  b.ref = &c;
  b.index = v.size() - 1;
  impl_->resolve(b);
  if (grows) {
    for (Body& o : v) impl_->relink(o);
  } else {
    impl_->relink(b);
  }
  // Another collider of the same Rigidbody may lose or gain the simulation.
  if (b.rb) impl_->attachChanged.emplace_back(&b.rb->gameObject());
}

void PhysicsWorld::remove(Collider& c) {
  auto it = impl_->byCollider.find(&c);
  if (it == impl_->byCollider.end()) return;
  Body& b = *it->second;
  impl_->byCollider.erase(it);
  if (b.object) impl_->world.removeRigidBody(b.object.get());
  if (Rigidbody* rb = b.rbRef.get()) impl_->attachChanged.emplace_back(&rb->gameObject());
  auto& v = impl_->bodies;
  if (&b != &v.back()) {
    const size_t i = b.index;
    b = std::move(v.back());
    b.index = i;
    impl_->relink(b);
  }
  v.pop_back();
}

void PhysicsWorld::add(Rigidbody& rb) {
  impl_->rigidbodies.emplace_back(&rb);
  impl_->attachChanged.emplace_back(&rb.gameObject());
}

void PhysicsWorld::remove(Rigidbody& rb) {
  std::erase_if(impl_->rigidbodies, [&](const Ref<Rigidbody>& r) { return !r || r == &rb; });
  impl_->attachChanged.emplace_back(&rb.gameObject());
}

size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
size_t PhysicsWorld::touchingPairCount() const { return impl_->touching.size(); }

void PhysicsWorld::physicsStep(float dt) {
  impl_->sync(true);
  auto& w = impl_->world;
  if (impl_->dynamicCount > 0) {
    w.stepSimulation(dt, 0, dt);
    impl_->writeBack();
    // The step set every box from its pose again.
    for (auto& b : impl_->bodies) b.boxSet = false;
    impl_->refreshBoxes(true);
    w.computeOverlappingPairs();
  } else {
    // Nothing to solve: collision detection alone, with the swept boxes in from the start.
    impl_->refreshBoxes(false);
    w.computeOverlappingPairs();
    impl_->dispatcher.dispatchAllCollisionPairs(w.getPairCache(), w.getDispatchInfo(),
                                                &impl_->dispatcher);
  }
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
  impl_->refreshBoxes(false);
  const btVector3 from = toBt(ray.origin), to = toBt(ray.origin + ray.direction * maxDistance);
  // Bullet's ray test runs its general convex cast on every body whose box the ray crosses.
  // Each collider is a sphere, a capsule or a box, so the ray is first met exactly with each
  // shape grown by kAimSlack: a body it misses so is left out, and the others are cast nearest
  // first, until the next one grown cannot begin before the nearest hit. The cast itself is
  // Bullet's, so hits and fractions are those of the whole test. What the filter looks through
  // goes first: the shots in flight are most of the bodies along an aim.
  struct Candidates : btBroadphaseRayCallback {
    // The ray set up as Bullet's own ray test sets it, so the broadphase gives the same
    // bodies in the same order.
    Candidates(const btVector3& from, const btVector3& to, const RaycastFilter& f,
               std::vector<Impl::RayCandidate>& list)
        : a(toGl(from)), b(toGl(to)), filter(f), found(list) {
      found.clear();
      btVector3 dir = to - from;
      dir.normalize();
      for (int i = 0; i < 3; ++i)
        m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      for (int i = 0; i < 3; ++i) m_signs[i] = m_rayDirectionInverse[i] < 0;
      m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
      if (!(proxy->m_collisionFilterGroup & kMaskAll) ||
          !(proxy->m_collisionFilterMask & kGroupDynamic))
        return true;
      auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
      const Body* body = bodyOf(o);
      if (!body || !body->ref) return true;
      if (!filter.hitTriggers && body->collider->isTrigger) return true;
      const std::string& tag = body->collider->gameObject().tag();
      if (std::find(filter.ignoreTags.begin(), filter.ignoreTags.end(), tag) !=
          filter.ignoreTags.end())
        return true;
      float earliest = 0;
      if (mayHit(*body, o->getWorldTransform(), earliest))
        found.push_back({earliest, found.size(), o});
      return true;
    }
    // Whether the ray meets the shape grown by the slack, and from what fraction at the
    // earliest (0 when it starts inside).
    bool mayHit(const Body& o, const btTransform& pose, float& earliest) const {
      const glm::vec3 c = toGl(pose.getOrigin());
      SweepContact h;
      bool met = false;
      switch (o.key.shape) {
        case Collider::Kind::Sphere: {
          const float r = o.key.dims.x + kAimSlack;
          if (glm::distance(a, c) <= r) return true;
          met = ShapeSweep::sphereSphere(a, b, 0, c, r, h);
          break;
        }
        case Collider::Kind::Capsule: {
          const glm::vec3 up = toGl(pose.getBasis().getColumn(1));
          const glm::vec3 half = up * (o.key.dims.y * 0.5f - o.key.dims.x);
          const float r = o.key.dims.x + kAimSlack;
          const float t = std::clamp(
              glm::dot(a - (c - half), half * 2.0f) / std::max(glm::dot(half, half) * 4.0f, 1e-12f),
              0.0f, 1.0f);
          if (glm::distance(a, c - half + half * (2.0f * t)) <= r) return true;
          met = ShapeSweep::sphereCapsule(a, b, 0, c - half, c + half, r, h);
          break;
        }
        case Collider::Kind::Box: {
          const glm::quat rot = toGl(pose.getRotation());
          const glm::vec3 ext = o.key.dims + glm::vec3(kAimSlack);
          if (glm::all(glm::lessThanEqual(glm::abs(glm::inverse(rot) * (a - c)), ext))) return true;
          met = ShapeSweep::sphereBox(a, b, 0, c, rot, ext, h);
          break;
        }
      }
      earliest = h.fraction;
      return met;
    }
    glm::vec3 a, b;
    const RaycastFilter& filter;
    std::vector<Impl::RayCandidate>& found;
  } candidates(from, to, filter, impl_->rayCandidates);
  impl_->broadphase.rayTest(from, to, candidates, btVector3(0, 0, 0), btVector3(0, 0, 0));
  std::sort(candidates.found.begin(), candidates.found.end(),
            [](const auto& x, const auto& y) { return x.earliest < y.earliest; });
  struct Nearest : btCollisionWorld::RayResultCallback {
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      m_collisionObject = r.m_collisionObject;
      fraction = r.m_hitFraction;
      normal = normalInWorld
                   ? r.m_hitNormalLocal
                   : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      // The bound stays the whole ray, so each cast is the one the whole test makes.
      return m_closestHitFraction;
    }
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0};
  };
  struct {
    const btCollisionObject* nearest = nullptr;
    size_t order = 0;
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0}, point{0, 0, 0};
  } cb;
  const btTransform rayFrom(btMatrix3x3::getIdentity(), from),
      rayTo(btMatrix3x3::getIdentity(), to);
  for (const auto& c : candidates.found) {
    if (cb.nearest && c.earliest > cb.fraction) break;
    Nearest one;
    btCollisionWorld::rayTestSingle(rayFrom, rayTo, c.object, c.object->getCollisionShape(),
                                    c.object->getWorldTransform(), one);
    if (!one.m_collisionObject) continue;
    if (!cb.nearest || one.fraction < cb.fraction ||
        (one.fraction == cb.fraction && c.order < cb.order)) {
      cb.nearest = c.object;
      cb.order = c.order;
      cb.fraction = one.fraction;
      cb.normal = one.normal;
      cb.point.setInterpolate3(from, to, one.fraction);
    }
  }
  if (!cb.nearest) return false;
  Body* b = bodyOf(cb.nearest);
  hit.point = toGl(cb.point);
  btVector3 n = cb.normal;
  if (n.length2() > 0) n.normalize();
  hit.normal = toGl(n);
  hit.distance = cb.fraction * maxDistance;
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
