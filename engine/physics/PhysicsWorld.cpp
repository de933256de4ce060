/*
 * Mirrors a scene's colliders and rigid bodies in a Bullet world, steps it and reports contacts.
 * Entries that are new or changed wait on a shared dirty list, which Sync drains, colliders before
 * bodies, since a collider may ask for its body to be rebuilt. Step runs Sync and Bullet, writes
 * poses back to the transforms, compares the contact pairs with those of the step before and
 * dispatches the events. Queries run Sync too, so they see changes made since the last step. A
 * trigger or a collider without a body has its own Bullet object; other colliders become pieces of
 * their body's shape.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletObjects.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine::physics {

namespace {

// Points closer than this count as touching: Bullet keeps manifold points a
// little before contact, and a resting body hovers around zero.
constexpr btScalar kContactOffset = 0.01f;
// Queries reach no further; keeps swept boxes finite for an infinite distance.
constexpr float kMaxQueryDistance = 1e5f;
// Bullet's defaults (0.8 m/s, 1 rad/s) would stop a slowly rolling ball dead.
constexpr btScalar kSleepLinear = 0.1f;
constexpr btScalar kSleepAngular = 0.1f;

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Scale is left out, as a Bullet transform is meant for rotation and position; it goes into the
// shapes through BuildShape instead.
btTransform PoseOf(const Transform& t) {
    return btTransform(ToBt(t.Rotation()), ToBt(t.Position()));
}

// True while the object or one of its ancestors waits for its deferred destruction.
bool Doomed(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->Parent())
        if (t->gameObject().IsDestroying()) return true;
    return false;
}

// A quaternion and its negative are the same rotation, hence the absolute value of w. The first
// limit is a squared length, so offsets below 1e-6 pass.
bool IsIdentity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-12f && std::abs(t.getRotation().getW()) > 1.0f - 1e-6f;
}

// Gives null for a collider's object with no body above it. The user pointer has two possible
// types, so kIsBody must be read before the cast.
BodyEntry* BodyOf(const btCollisionObject& object) {
    const int flags = object.getUserIndex();
    if (flags & kIsBody) return static_cast<BodyEntry*>(object.getUserPointer());
    return static_cast<ColliderEntry*>(object.getUserPointer())->owner;
}

// NaN, infinity, zero and negative masses become 1. Zero matters most: Bullet takes it to mean an
// immovable object.
float UsableMass(const RigidBody& body) {
    if (std::isfinite(body.mass) && body.mass > 0.0f) return body.mass;
    Log::Error("Body on '{}' has an unusable mass ({}); using 1", body.gameObject().Name(),
               body.mass);
    return 1.0f;
}

// Pairs need something that moves; a kinematic body only meets triggers; a
// body never meets the triggers riding on it.
bool PairWanted(const btCollisionObject& a, const btCollisionObject& b) {
    const int fa = a.getUserIndex();
    const int fb = b.getUserIndex();
    // A trigger riding on a body carries kHasBody as well, so it can meet static colliders, while
    // a static trigger and a static collider stop here.
    if (!((fa | fb) & kHasBody)) return false;
    if (!((fa | fb) & (kDynamic | kTrigger))) return false;
    const BodyEntry* ba = BodyOf(a);
    // If a has no body, the first test has shown that b has one, so the two cannot share it.
    return !ba || ba != BodyOf(b);
}

// Velocity of the collider at a world point, from the values saved before the step, because the
// solver has changed the current ones by the time contacts are read. Spin adds angular velocity
// cross arm: (0, 0, 2) rad/s with the point 1 m along x from the centre of mass adds (0, 2, 0).
// Triggers and colliders without a body count as at rest.
btVector3 PointVelocity(const ColliderEntry& c, const btVector3& point) {
    const BodyEntry* b = c.owner;
    if (!b || c.trigger) return btVector3(0, 0, 0);
    return b->velocityBefore + b->angularBefore.cross(point - b->rigid->getCenterOfMassPosition());
}

}  // namespace

// The order of the members matters: world takes pointers to the four above it, and as the last one
// declared it is destroyed first.
struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

// Decides which objects may form a pair. Both sides' layer masks must agree before PairWanted
// looks at the kinds. Bullet asks when it forms a pair, so a change of layer or of kinematic state
// has to take the object out and add it again.
class PhysicsWorld::Filter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        return PairWanted(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                          *static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

// One contact between two colliders. a is the one with the lower serial, so a pair has the same
// key whichever way round Bullet reports it. The raw pointers outlive the step in touching_, which
// is why ForgetPairs has to run before an entry is freed.
struct PhysicsWorld::Pair {
    uint64_t lo = 0, hi = 0;  // serials of a and b
    ColliderEntry* a = nullptr;
    ColliderEntry* b = nullptr;
    bool trigger = false;
    btScalar distance = 0;
    btVector3 point{0, 0, 0};
    btVector3 normalOnA{0, 0, 0};  // from b toward a

    // Orders by lo, then by hi: (3, 9) comes before (4, 5), and (4, 5) before (4, 6).
    bool operator<(const Pair& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
    bool SameAs(const Pair& o) const { return lo == o.lo && hi == o.hi; }
};

// A contact waiting for delivery. The serials stand beside the references because a collider that
// was removed and added again is still the same component but has a new entry, and old events must
// not reach it.
struct PhysicsWorld::Event {
    enum Kind { kCollisionEnter, kTriggerEnter, kTriggerExit } kind;
    Ref<Collider> a, b;
    uint64_t serialA = 0, serialB = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normalOnA{0.0f};
    glm::vec3 velocityOfA{0.0f};  // a's velocity minus b's at the point
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      bt_(std::make_unique<Bullet>()),
      filter_(std::make_unique<Filter>()),
      dirty_(std::make_unique<DirtyList>()),
      scratch_(std::make_unique<QueryScratch>()) {
    std::fill(std::begin(layerMasks_), std::end(layerMasks_), kAllLayers);
    // The pair cache keeps only the raw pointer, so the filter must live as long as pairs can be
    // made.
    bt_->world.getPairCache()->setOverlapFilterCallback(filter_.get());
    bt_->world.setGravity(ToBt(gravity_));
    // Static objects get their bounds updated when they move, not every step.
    bt_->world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    DetachAll();
}

// Cuts the ties between components and entries in both directions, without events. Colliders go
// first, since taking one out of Bullet walks bodies_ to wake what is near. With world_ and entry_
// null, later calls such as Remove return at once.
void PhysicsWorld::DetachAll() {
    for (auto& c : colliders_) {
        RemoveFromBullet(*c);
        c->collider->transform().Unwatch(*c);
        c->collider->world_ = nullptr;
        c->collider->entry_ = nullptr;
    }
    for (auto& b : bodies_) {
        RemoveFromBullet(*b);
        b->body->transform().Unwatch(*b);
        b->body->world_ = nullptr;
        b->body->entry_ = nullptr;
    }
    // The dirty list and touching_ hold raw pointers to these entries, so they are emptied along
    // with them.
    colliders_.clear();
    bodies_.clear();
    *dirty_ = DirtyList{};
    touching_.clear();
}

// A non-finite value throws before anything has changed. Bodies carry their own gravity, so
// setting it on the Bullet world is not enough and the dynamic ones that use it are updated one by
// one.
void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    if (!Finite(gravity)) throw std::invalid_argument("Gravity must be finite");
    gravity_ = gravity;
    bt_->world.setGravity(ToBt(gravity));
    for (auto& b : bodies_) {
        if (!b->body->useGravity || b->body->isKinematic) continue;
        b->rigid->setGravity(ToBt(gravity));
        // A sleeping body would hang where it is under the new gravity until something else woke
        // it.
        b->rigid->activate(true);
    }
}

// Reads only the row of a, which is enough because SetLayersCollide changes both rows together.
bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) throw std::out_of_range("Layer must be in 0..31");
    return (layerMasks_[a] & LayerBit(b)) != 0;
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) throw std::out_of_range("Layer must be in 0..31");
    if (LayersCollide(a, b) == collide) return;
    // Both rows change: turning off 2 against 5 clears bit 5 in mask 2 and bit 2 in mask 5. With a
    // equal to b the same bit is changed twice, which does no harm.
    if (collide) {
        layerMasks_[a] |= LayerBit(b);
        layerMasks_[b] |= LayerBit(a);
    } else {
        layerMasks_[a] &= ~LayerBit(b);
        layerMasks_[b] &= ~LayerBit(a);
    }
    // Re-adding drops the pairs the old masks allowed and finds the new ones.
    for (auto& c : colliders_)
        if (c->object && (c->layer == a || c->layer == b)) {
            RemoveFromBullet(*c);
            AddToBullet(*c);
        }
    // Pieces of a body have no Bullet object and were passed over above; re-adding the body covers
    // them.
    for (auto& body : bodies_)
        if (body->layer == a || body->layer == b) {
            RemoveFromBullet(*body);
            AddToBullet(*body);
        }
}

// ---- Registration ---------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) {
    // Adding twice does nothing. The first call only registers the collider: its trigger flag, its
    // owner and its Bullet object are settled by the next Sync.
    if (collider.entry_) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    // Bodies draw from the same counter. A collider added again gets a new serial, which is how
    // old events and pairs are told from new ones.
    entry->serial = nextSerial_++;
    entry->layer = collider.gameObject().Layer();
    entry->dirty = dirty_.get();
    collider.transform().Watch(*entry);
    entry->Queue();
    collider.world_ = this;
    collider.entry_ = entry.get();
    colliders_.push_back(std::move(entry));
}

// Takes the collider out at once, with no exit events. The entry is freed at the end, so the
// pairs, the owner's lists, Bullet, the transform's watch and the dirty list must let go of it
// first.
void PhysicsWorld::Remove(Collider& collider) {
    ColliderEntry* entry = collider.entry_;
    if (!entry || collider.world_ != this) return;
    ForgetPairs(entry->serial);
    if (BodyEntry* owner = entry->owner; owner && !entry->trigger) {
        std::erase(owner->members, entry);
        // The slot is set to null, not erased: pieceCollider runs parallel to the body's pieces,
        // and a shift would give the later pieces the wrong collider until the body is rebuilt.
        std::replace(owner->pieceCollider.begin(), owner->pieceCollider.end(), entry,
                     static_cast<ColliderEntry*>(nullptr));
        owner->needsBuild = true;
        owner->Queue();
    }
    RemoveFromBullet(*entry);
    collider.transform().Unwatch(*entry);
    entry->Unqueue();
    collider.world_ = nullptr;
    collider.entry_ = nullptr;
    std::erase_if(colliders_, [&](const auto& c) { return c.get() == entry; });
}

void PhysicsWorld::ColliderChanged(Collider& collider, bool triggerChanged) {
    ColliderEntry* entry = collider.entry_;
    if (!entry) return;
    if (triggerChanged) {
        // A collider that changes kind starts afresh: old contacts end silently.
        Remove(collider);
        // Makes a new entry, for which SyncCollider reads isTrigger from the component again.
        Add(collider);
        return;
    }
    // The shape of a piece lives in its body, so the body has to be rebuilt; a trigger or a
    // collider without a body rebuilds its own object.
    if (entry->owner && !entry->trigger) {
        entry->owner->needsBuild = true;
        entry->owner->Queue();
    } else {
        entry->needsBuild = true;
        entry->Queue();
    }
}

// Unlike a collider, a body joins Bullet at once, with an empty shape that meets nothing. The next
// Sync gives it the shapes of its colliders.
void PhysicsWorld::Add(RigidBody& body) {
    if (body.entry_) return;
    auto entry = std::make_unique<BodyEntry>();
    BodyEntry& b = *entry;
    b.body = &body;
    b.serial = nextSerial_++;
    const Transform& t = body.transform();
    b.layer = body.gameObject().Layer();
    b.version = t.Version();
    b.scale = t.LossyScale();
    b.compound = std::make_unique<btCompoundShape>();
    // With a null motion state Bullet keeps the pose in the body itself, where WriteBack reads it.
    btRigidBody::btRigidBodyConstructionInfo info(UsableMass(body), nullptr, b.compound.get());
    b.rigid = std::make_unique<btRigidBody>(info);
    b.rigid->setWorldTransform(PoseOf(t));
    // Bullet works out a kinematic body's velocity from the difference between these two poses, so
    // they start equal; otherwise the way from the origin would count as motion.
    b.rigid->setInterpolationWorldTransform(b.rigid->getWorldTransform());
    b.rigid->setSleepingThresholds(kSleepLinear, kSleepAngular);
    // Gravity is set per body, so the world's own gravity updates leave it alone.
    b.rigid->setFlags(b.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.dirty = dirty_.get();
    body.transform().Watch(b);
    b.Queue();
    body.world_ = this;
    body.entry_ = &b;
    bodies_.push_back(std::move(entry));
    AddToBullet(b);
    // Hands Bullet the velocities kept in the component, such as those Remove saved when the body
    // was last taken out.
    if (!body.isKinematic) {
        b.rigid->setLinearVelocity(ToBt(body.velocity_));
        b.rigid->setAngularVelocity(ToBt(body.angularVelocity_));
    }
    // Colliders already registered below it may now belong to it.
    ResolveBelow(body.transform());
}

void PhysicsWorld::Remove(RigidBody& body) {
    BodyEntry* entry = body.entry_;
    if (!entry || body.world_ != this) return;
    // Saved in the component, so that adding the body again carries on at the same speed.
    body.velocity_ = ToGlm(entry->rigid->getLinearVelocity());
    body.angularVelocity_ = ToGlm(entry->rigid->getAngularVelocity());
    RemoveFromBullet(*entry);
    // Covers triggers as well as pieces. The next Sync looks for another body further up, and
    // colliders that find none stand on their own.
    for (auto& c : colliders_)
        if (c->owner == entry) {
            c->owner = nullptr;
            c->needsResolve = true;
            // Has to be asked for here: when no other body is found, ResolveOwner sees that the
            // owner is null already and returns before it would request a build.
            c->needsBuild = true;
            c->Queue();
        }
    body.transform().Unwatch(*entry);
    entry->Unqueue();
    body.world_ = nullptr;
    body.entry_ = nullptr;
    std::erase_if(bodies_, [&](const auto& b) { return b.get() == entry; });
}

void PhysicsWorld::BodyMotionChanged(RigidBody& body) {
    BodyEntry* entry = body.entry_;
    if (!entry) return;
    btRigidBody& rb = *entry->rigid;
    // The component holds the wanted kind and Bullet the current one, so a difference means that
    // isKinematic was switched.
    if (body.isKinematic != rb.isKinematicObject()) {
        // A body switching kind stops where it is; re-adding refreshes its pairs.
        RemoveFromBullet(*entry);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.clearForces();
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        AddToBullet(*entry);
    } else {
        ApplyMotionType(*entry);
    }
}

// Pushes mass, damping and gravity to Bullet without touching the pairs. A dynamic body is woken
// by it.
void PhysicsWorld::BodyPropertiesChanged(RigidBody& body) {
    if (body.entry_) ApplyMotionType(*body.entry_);
}

// Drops the pairs silently, before their entry is freed. A touching pair that is forgotten and
// found again counts as a new contact.
void PhysicsWorld::ForgetPairs(uint64_t serial) {
    std::erase_if(touching_, [&](const Pair& p) { return p.lo == serial || p.hi == serial; });
}

// ---- Bullet objects -------------------------------------------------------

void PhysicsWorld::ApplyMotionType(BodyEntry& entry) {
    RigidBody& body = *entry.body;
    btRigidBody& rb = *entry.rigid;
    // Both flags are cleared so that the body can switch either way. Bullet sets the static flag
    // by itself when the mass is 0.
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (body.isKinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rb.setCollisionFlags(flags);
        rb.setMassProps(0, btVector3(0, 0, 0));
        // A kinematic body is moved by code and not by forces, so it is kept from ever falling
        // asleep.
        rb.forceActivationState(DISABLE_DEACTIVATION);
        rb.setGravity(btVector3(0, 0, 0));
    } else {
        rb.setCollisionFlags(flags);
        const btScalar mass = UsableMass(body);
        btVector3 inertia(0, 0, 0);
        // Without pieces there is no shape to take the inertia from. A solid ball has 0.4 * mass *
        // r * r, which for r = 0.5 is 0.1 * mass, so 2 kg gives 0.2 on each axis.
        if (entry.shapes.Pieces().empty())
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a ball of radius 0.5
        else
            rb.getCollisionShape()->calculateLocalInertia(mass, inertia);
        rb.setMassProps(mass, inertia);
        // Must be the forced call: the plain setter refuses to leave DISABLE_DEACTIVATION, and a
        // body that was kinematic would never sleep again.
        rb.forceActivationState(ACTIVE_TAG);
        rb.activate(true);
        rb.setGravity(body.useGravity ? ToBt(gravity_) : btVector3(0, 0, 0));
    }
    // Finiteness is tested first because clamp would let NaN through. 1.5 becomes 1, -0.2 becomes
    // 0 and NaN becomes 0.
    auto fraction = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    rb.setDamping(fraction(body.linearDamping), fraction(body.angularDamping));
    // The inertia in world space depends on the rotation and on the values just set, so it is
    // worked out again.
    rb.updateInertiaTensor();
    rb.setUserPointer(&entry);
    rb.setUserIndex(kIsBody | kHasBody | (body.isKinematic ? 0 : kDynamic));
}

// The body's own layer decides what it collides with, even where its pieces are on other layers.
// Without pieces the mask is 0: the body still falls and moves, but meets nothing.
void PhysicsWorld::AddToBullet(BodyEntry& entry) {
    ApplyMotionType(entry);
    const int group = static_cast<int>(LayerBit(entry.layer));
    const int mask = entry.shapes.Pieces().empty() ? 0 : static_cast<int>(layerMasks_[entry.layer]);
    bt_->world.addRigidBody(entry.rigid.get(), group, mask);
}

// The handle is null while the body is outside the Bullet world, so a second removal does nothing.
void PhysicsWorld::RemoveFromBullet(BodyEntry& entry) {
    if (entry.rigid->getBroadphaseHandle()) bt_->world.removeRigidBody(entry.rigid.get());
}

void PhysicsWorld::AddToBullet(ColliderEntry& entry) {
    btCollisionObject& o = *entry.object;
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (entry.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setUserPointer(&entry);
    // Flags and pointer are set before the object joins the world, because Filter reads them as
    // soon as Bullet looks for pairs.
    o.setUserIndex((entry.trigger ? kTrigger : 0) | (entry.owner ? kHasBody : 0));
    // A resting static object needs no narrow phase of its own; a trigger riding
    // on a body must stay awake to meet what the body meets.
    o.forceActivationState(entry.owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    bt_->world.addCollisionObject(&o, static_cast<int>(LayerBit(entry.layer)),
                                  static_cast<int>(layerMasks_[entry.layer]));
    // A collider that appears next to a sleeping body must wake it, or the body would not react to
    // it.
    WakeBodiesNear(o);
}

void PhysicsWorld::RemoveFromBullet(ColliderEntry& entry) {
    if (!entry.object || !entry.object->getBroadphaseHandle()) return;
    // Whatever rests on it must notice it is gone.
    WakeBodiesNear(*entry.object);
    bt_->world.removeCollisionObject(entry.object.get());
}

// Wakes the sleeping dynamic bodies whose bounds come within 0.05 of the object's. With a box
// whose top is at 1.00, a ball with bounds starting at 1.01 is woken. The object's shape must
// still be alive.
void PhysicsWorld::WakeBodiesNear(const btCollisionObject& object) {
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    // A resting body sits a hair above what carries it.
    const btVector3 slack(0.05f, 0.05f, 0.05f);
    lo -= slack;
    hi += slack;
    for (auto& b : bodies_) {
        btRigidBody& rb = *b->rigid;
        if (rb.isActive() || rb.isKinematicObject() || !rb.getBroadphaseHandle()) continue;
        btVector3 blo, bhi;
        rb.getAabb(blo, bhi);
        if (TestAabbAgainstAabb2(lo, hi, blo, bhi)) rb.activate(true);
    }
}

// Builds the Bullet object of a trigger or of a collider without a body.
void PhysicsWorld::BuildCollider(ColliderEntry& entry) {
    // Comes first, while the old shape still exists, since waking the bodies nearby reads its
    // bounds.
    RemoveFromBullet(entry);
    Collider& collider = *entry.collider;
    const Transform& t = collider.transform();
    entry.scale = t.LossyScale();
    entry.shapes.Clear();
    entry.compound.reset();
    collider.BuildShape(entry.shapes, entry.scale);
    auto& pieces = entry.shapes.Pieces();
    // The offset stays in the collider's own axes, as the pose is multiplied in front of it later.
    // A center of (0, 1, 0) under a scale of 2 gives (0, 2, 0).
    entry.frame = btTransform(btQuaternion::getIdentity(), ToBt(collider.center * entry.scale));
    btCollisionShape* top = nullptr;
    if (pieces.size() == 1) {
        // A lone piece needs no compound: its offset goes into the frame and its shape is used as
        // it is. The direct flag tells the queries not to apply that offset again.
        entry.frame = entry.frame * pieces[0].local;
        top = pieces[0].shape.get();
        entry.shapes.direct = true;
    } else if (!pieces.empty()) {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(pieces.size()));
        for (auto& p : pieces) compound->addChildShape(p.local, p.shape.get());
        top = compound.get();
        entry.compound = std::move(compound);
    }
    // A shape that gives no pieces leaves the collider registered but without an object, so it
    // meets nothing until a later build finds pieces.
    if (!top) {
        entry.object.reset();
        entry.needsBuild = false;
        return;
    }
    if (!entry.object) entry.object = std::make_unique<btCollisionObject>();
    entry.object->setCollisionShape(top);
    entry.object->setWorldTransform(PoseOf(t) * entry.frame);
    entry.object->setFriction(collider.friction);
    entry.object->setRestitution(collider.bounciness);
    entry.shapes.UpdateBounds();
    entry.needsBuild = false;
    AddToBullet(entry);
}

// Rebuilds the whole shape of a body from its member colliders, with the pieces placed in the
// body's space. Triggers are not members, so they add nothing to its shape or inertia.
void PhysicsWorld::BuildBody(BodyEntry& entry) {
    RemoveFromBullet(entry);
    RigidBody& body = *entry.body;
    const Transform& t = body.transform();
    const btTransform pose = PoseOf(t);
    const btTransform toBody = pose.inverse();
    entry.scale = t.LossyScale();
    // Bullet lets go of the old shape before the compound and the pieces it points to are freed.
    entry.rigid->setCollisionShape(nullptr);
    entry.compound = std::make_unique<btCompoundShape>();
    entry.shapes.Clear();
    entry.pieceCollider.clear();
    // Members are kept in order of serial, so the same set of colliders gives the same order of
    // pieces.
    for (ColliderEntry* m : entry.members) {
        Collider& c = *m->collider;
        const Transform& ct = c.transform();
        const glm::vec3 scale = ct.LossyScale();
        ShapeSet pieces;
        c.BuildShape(pieces, scale);
        // Goes from the collider's space to the world and then into the body's. With a body at (5,
        // 0, 0), a collider at (5, 2, 0), no rotation, scale 1 and a center of (0, 1, 0), the
        // piece lands at (0, 3, 0).
        const btTransform frame =
            toBody * PoseOf(ct) * btTransform(btQuaternion::getIdentity(), ToBt(c.center * scale));
        for (auto& p : pieces.Pieces()) {
            entry.shapes.Add(std::move(p.shape), frame * p.local, p.geometry);
            // Kept in step with the pieces: entry i names the collider of piece i, which
            // ColliderOf and SphereCastAll rely on.
            entry.pieceCollider.push_back(m);
        }
    }
    auto& pieces = entry.shapes.Pieces();
    btCollisionShape* top = entry.compound.get();
    // Zero turns continuous detection off, so a body that becomes a compound does not keep the
    // threshold of its earlier single shape.
    entry.rigid->setCcdMotionThreshold(0);
    // The piece must sit exactly on the body's origin, because a shape used directly has nowhere
    // to hold an offset.
    if (pieces.size() == 1 && IsIdentity(pieces[0].local)) {
        // A single convex shape keeps Bullet's continuous detection, which a
        // compound does not get: fast balls stay out of thin walls.
        top = pieces[0].shape.get();
        entry.shapes.direct = true;
        const btScalar inscribed = pieces[0].inscribedRadius;
        // For a ball of radius 0.5, a sphere of 0.475 is swept once the body moves more than 0.25
        // in a step. Being a little smaller than the shape, the swept sphere does not catch on
        // what the body already touches.
        entry.rigid->setCcdSweptSphereRadius(inscribed * 0.95f);
        entry.rigid->setCcdMotionThreshold(inscribed * 0.5f);
    } else {
        for (auto& p : pieces) entry.compound->addChildShape(p.local, p.shape.get());
    }
    entry.rigid->setCollisionShape(top);
    entry.shapes.UpdateBounds();
    // Bullet has one friction and one restitution for a whole body, so the member with the lowest
    // serial sets them. A body without members keeps the values it had.
    if (!entry.members.empty()) {
        const Collider& first = *entry.members.front()->collider;
        entry.rigid->setFriction(first.friction);
        entry.rigid->setRestitution(first.bounciness);
    }
    // The pose comes from the transform, and both copies are set so that the jump is not taken for
    // motion. The velocity is left as it was.
    entry.rigid->setWorldTransform(pose);
    entry.rigid->setInterpolationWorldTransform(pose);
    entry.needsBuild = false;
    // Also works out the inertia for the new shape, through ApplyMotionType.
    AddToBullet(entry);
}

// ---- Keeping Bullet in line with the components -----------------------------

void PhysicsWorld::Prune() {
    // A destroyed object (or one under a destroyed parent) is on the dirty list.
    std::vector<Collider*> goneColliders;
    // Removing an entry takes it off this same list, so the components are gathered first and
    // removed afterwards.
    for (ColliderEntry* c : dirty_->colliders)
        if (Doomed(c->collider->gameObject())) goneColliders.push_back(c->collider);
    for (Collider* c : goneColliders) Remove(*c);
    // Gathered only now, as removing a collider may have queued its body.
    std::vector<RigidBody*> goneBodies;
    for (BodyEntry* b : dirty_->bodies)
        if (Doomed(b->body->gameObject())) goneBodies.push_back(b->body);
    for (RigidBody* b : goneBodies) Remove(*b);
}

// Walks the tree under top, itself included, with a stack of its own and queues the colliders it
// finds. Adding a body changes no transform, so their versions alone would not tell them that they
// have a new owner.
void PhysicsWorld::ResolveBelow(Transform& top) {
    std::vector<Transform*> pending{&top};
    while (!pending.empty()) {
        Transform* t = pending.back();
        pending.pop_back();
        for (const auto& component : t->gameObject().Components())
            if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->world_ == this) {
                c->entry_->needsResolve = true;
                c->entry_->Queue();
            }
        pending.insert(pending.end(), t->Children().begin(), t->Children().end());
    }
}

// Finds the nearest registered body, starting at the collider's own object and going up, and moves
// the entry from its old owner to the new one. The bodies that lose or gain a piece are queued for
// a rebuild.
void PhysicsWorld::ResolveOwner(ColliderEntry& entry) {
    entry.needsResolve = false;
    BodyEntry* found = nullptr;
    for (Transform* t = &entry.collider->transform(); t && !found; t = t->Parent()) {
        RigidBody* rb = t->gameObject().GetComponent<RigidBody>();
        if (rb && rb->world_ == this && rb->entry_) found = rb->entry_;
    }
    // Nothing changes hands, so a build already asked for stays as it is.
    if (found == entry.owner) return;
    if (entry.owner && !entry.trigger) {
        std::erase(entry.owner->members, &entry);
        std::replace(entry.owner->pieceCollider.begin(), entry.owner->pieceCollider.end(), &entry,
                     static_cast<ColliderEntry*>(nullptr));
        entry.owner->needsBuild = true;
        entry.owner->Queue();
    }
    entry.owner = found;
    if (found && !entry.trigger) {
        // Inserted by serial, so the order of the pieces does not depend on when each collider
        // joined the body.
        auto at = std::lower_bound(
            found->members.begin(), found->members.end(), &entry,
            [](const ColliderEntry* a, const ColliderEntry* b) { return a->serial < b->serial; });
        found->members.insert(at, &entry);
        found->needsBuild = true;
        found->Queue();
        // A piece of a body has no Bullet object of its own.
        RemoveFromBullet(entry);
        entry.object.reset();
        entry.compound.reset();
        entry.shapes.Clear();
    } else {
        // A piece that was let go needs an object of its own again, and a trigger needs new flags
        // and a new activation state, which depend on having a body.
        entry.needsBuild = true;
    }
}

void PhysicsWorld::SyncCollider(ColliderEntry& entry) {
    Collider& collider = *entry.collider;
    if (!entry.joined) {
        // Code that makes an object sets the fields right after adding the component.
        entry.joined = true;
        // Read once for each entry. A later switch goes through ColliderChanged, which replaces
        // the entry.
        entry.trigger = collider.isTrigger;
    }
    const Transform& t = collider.transform();
    const uint64_t version = t.Version();
    auto isPiece = [&] { return entry.owner && !entry.trigger; };
    // Stays the same when the body moves and carries the piece along, because both versions grow
    // alike: 12 - 7 and 13 - 8 are both 5. If the piece moves by itself, 14 - 8 gives 6 and the
    // body is rebuilt.
    auto relative = [&] { return version - entry.owner->body->transform().Version(); };
    // A move (of a piece against its body) may have put it under another parent.
    if (isPiece() ? relative() != entry.relVersion : version != entry.version)
        entry.needsResolve = true;
    if (entry.needsResolve) ResolveOwner(entry);
    const int layer = collider.gameObject().Layer();

    // Asked again, since ResolveOwner may just have changed the owner.
    if (isPiece()) {
        if (relative() != entry.relVersion) {
            entry.owner->needsBuild = true;
            entry.owner->Queue();
            entry.relVersion = relative();
        }
        // Queries filter by this layer; the contacts of the piece follow the layer of its body.
        entry.layer = layer;
        entry.version = version;
        return;
    }
    // A plain move only shifts the object. The scale is built into the shape, so a new scale needs
    // a new shape.
    if (!entry.needsBuild && version != entry.version && t.LossyScale() != entry.scale)
        entry.needsBuild = true;
    if (entry.needsBuild) {
        entry.layer = layer;
        BuildCollider(entry);
    } else if (entry.object) {
        // Bullet takes group and mask when an object is added, so a new layer means adding it
        // again.
        if (layer != entry.layer) {
            entry.layer = layer;
            RemoveFromBullet(entry);
            AddToBullet(entry);
        }
        if (version != entry.version) {
            // Wakes the bodies at the old place, which may have lost their support, and below
            // those at the new place, which may now be pushed.
            WakeBodiesNear(*entry.object);
            entry.object->setWorldTransform(PoseOf(t) * entry.frame);
            // Needed because Bullet was told not to refresh the bounds of objects at rest; without
            // it the collider would still be found at its old place.
            bt_->world.updateSingleAabb(entry.object.get());
            WakeBodiesNear(*entry.object);
        }
    }
    entry.version = version;
}

// Takes over changes made to the body's object by code: scale and pieces lead to a rebuild, a
// layer to re-adding, a move to a new pose.
void PhysicsWorld::SyncBody(BodyEntry& entry) {
    const Transform& t = entry.body->transform();
    const uint64_t version = t.Version();
    const int layer = entry.body->gameObject().Layer();
    if (version != entry.version && t.LossyScale() != entry.scale) entry.needsBuild = true;
    if (layer != entry.layer) {
        entry.layer = layer;
        // BuildBody adds the body again anyway and picks up the new layer from the entry.
        if (!entry.needsBuild) {
            RemoveFromBullet(entry);
            AddToBullet(entry);
        }
    }
    if (entry.needsBuild) {
        BuildBody(entry);
    } else if (version != entry.version) {
        // Moved from code: a teleport that keeps the velocity.
        const btTransform pose = PoseOf(t);
        entry.rigid->setWorldTransform(pose);
        entry.rigid->setInterpolationWorldTransform(pose);
        if (entry.rigid->getBroadphaseHandle()) bt_->world.updateSingleAabb(entry.rigid.get());
        entry.rigid->activate(true);
    }
    entry.version = version;
}

// Brings Bullet up to date with the components; it costs almost nothing when the dirty list is
// empty.
void PhysicsWorld::Sync() {
    DirtyList& dirty = *dirty_;
    if (dirty.colliders.empty() && dirty.bodies.empty()) return;
    // Goes first, so that nothing is built for objects about to be destroyed.
    Prune();
    // In registration order, as Bullet's results depend on the order objects join it.
    auto bySerial = [](const auto* a, const auto* b) { return a->serial < b->serial; };
    // Loops because syncing an entry can queue others. The swap keeps the list being walked apart
    // from the one that grows, and both buffers keep their memory for the next time.
    while (!dirty.colliders.empty()) {
        dirty.drainingColliders.swap(dirty.colliders);
        std::sort(dirty.drainingColliders.begin(), dirty.drainingColliders.end(), bySerial);
        for (ColliderEntry* c : dirty.drainingColliders) {
            // Cleared before the sync, so that the entry can be queued again while it runs.
            c->queued = false;
            SyncCollider(*c);
        }
        dirty.drainingColliders.clear();
    }
    // Comes after the colliders, which queue their owners: a body with five changed pieces is
    // rebuilt once and not five times.
    while (!dirty.bodies.empty()) {
        dirty.drainingBodies.swap(dirty.bodies);
        std::sort(dirty.drainingBodies.begin(), dirty.drainingBodies.end(), bySerial);
        for (BodyEntry* b : dirty.drainingBodies) {
            b->queued = false;
            SyncBody(*b);
        }
        dirty.drainingBodies.clear();
    }
}

// ---- The step ---------------------------------------------------------------

void PhysicsWorld::Step(float seconds) {
    // Written as a negation so that NaN is turned away as well as zero and negative times.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
    Sync();
    // Kept for the relative velocity of collisions, which would otherwise be that after the
    // bounce.
    for (auto& b : bodies_) {
        b->velocityBefore = b->rigid->getLinearVelocity();
        b->angularBefore = b->rigid->getAngularVelocity();
    }
    // With 0 substeps Bullet takes one step of exactly this length and does not interpolate, so
    // the poses read afterwards are the simulated ones.
    bt_->world.stepSimulation(seconds, 0, seconds);
    // The order counts: handlers must see the new poses, and since they may remove colliders, they
    // run only after the contacts have been read.
    WriteBack();
    CollectContacts();
    Dispatch();
}

void PhysicsWorld::WriteBack() {
    // Kinematic bodies follow their transforms and sleeping ones have not moved, so neither is
    // written. For the others, the version stored at the end keeps the next SyncBody from taking
    // Bullet's own move for a teleport by code.
    auto moved = [](const btRigidBody& rb) { return !rb.isKinematicObject() && rb.isActive(); };
    for (auto& b : bodies_) {
        if (!moved(*b->rigid)) continue;
        const btTransform& pose = b->rigid->getWorldTransform();
        b->body->transform().SetPositionAndRotation(ToGlm(pose.getOrigin()),
                                                    ToGlm(pose.getRotation()));
        // Bullet refreshes bounds before it moves bodies; queries until the next
        // step need them where the bodies are now.
        bt_->world.updateSingleAabb(b->rigid.get());
    }
    // After every write, as a parent's move changes its children's versions. The
    // others keep theirs, so a kinematic body riding on a moved one follows it.
    for (auto& b : bodies_)
        if (moved(*b->rigid)) b->version = b->body->transform().Version();
}

// Finds the collider behind a hit. An object of its own belongs to one collider, whatever the
// child index; for a body the index picks the piece. An index out of range, such as -1 for a
// single shape, gives the first piece. The result is null for a body without pieces or a piece
// whose collider was removed.
ColliderEntry* PhysicsWorld::ColliderOf(const btCollisionObject& object, int childIndex) const {
    if (!(object.getUserIndex() & kIsBody))
        return static_cast<ColliderEntry*>(object.getUserPointer());
    const auto& map = static_cast<const BodyEntry*>(object.getUserPointer())->pieceCollider;
    if (map.empty()) return nullptr;
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < map.size()) return map[childIndex];
    return map.front();
}

// Turns Bullet's contact points into one pair for each two colliders, then compares them with the
// pairs of the step before to find what began and what ended.
void PhysicsWorld::CollectContacts() {
    current_.clear();
    btCollisionDispatcher& dispatcher = bt_->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m.getNumContacts(); ++j) {
            const btManifoldPoint& p = m.getContactPoint(j);
            // The distance is negative where the shapes overlap, so this drops only points still
            // more than 0.01 apart.
            if (p.getDistance() > kContactOffset) continue;
            ColliderEntry* c0 = ColliderOf(*m.getBody0(), p.m_index0);
            ColliderEntry* c1 = ColliderOf(*m.getBody1(), p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            Pair pair;
            // With serials 9 for c0 and 4 for c1, a becomes c1 and the normal below is turned
            // round to match.
            const bool swap = c1->serial < c0->serial;
            pair.a = swap ? c1 : c0;
            pair.b = swap ? c0 : c1;
            pair.lo = pair.a->serial;
            pair.hi = pair.b->serial;
            pair.trigger = c0->trigger || c1->trigger;
            pair.distance = p.getDistance();
            pair.point = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
            // Bullet's normal points from body 1 toward body 0.
            pair.normalOnA = swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB;
            // Two colliders can share several points. The deepest one stands for the pair: -0.02
            // replaces 0.003.
            auto same = std::find_if(current_.begin(), current_.end(),
                                     [&](const Pair& q) { return q.SameAs(pair); });
            if (same == current_.end())
                current_.push_back(pair);
            else if (pair.distance < same->distance)
                *same = pair;
        }
    }
    // The merge below needs sorted input, and the events come out in an order that does not depend
    // on Bullet's manifolds.
    std::sort(current_.begin(), current_.end());

    auto begin = [&](const Pair& p) {
        Event e{p.trigger ? Event::kTriggerEnter : Event::kCollisionEnter,
                Ref<Collider>(p.a->collider), Ref<Collider>(p.b->collider), p.lo, p.hi};
        e.point = ToGlm(p.point);
        e.normalOnA = ToGlm(p.normalOnA);
        e.velocityOfA = ToGlm(PointVelocity(*p.a, p.point) - PointVelocity(*p.b, p.point));
        events_.push_back(e);
    };
    // Only triggers report an end; a collision that ends just leaves the list.
    auto end = [&](const Pair& p) {
        if (!p.trigger) return;
        events_.push_back(Event{Event::kTriggerExit, Ref<Collider>(p.a->collider),
                                Ref<Collider>(p.b->collider), p.lo, p.hi});
    };
    // Walks both sorted lists together. With 1-2 and 3-4 now, and 1-2 and 2-5 before, 1-2 gives
    // nothing, 2-5 ends and 3-4 begins.
    size_t i = 0, j = 0;
    while (i < current_.size() || j < touching_.size()) {
        if (j == touching_.size() || (i < current_.size() && current_[i] < touching_[j])) {
            begin(current_[i++]);
        } else if (i == current_.size() || touching_[j] < current_[i]) {
            end(touching_[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    // The current pairs become the previous ones for the next step; the old list is cleared when
    // that step starts.
    touching_.swap(current_);
}

// The serial has to match too: a collider that an earlier handler removed and added again fails
// the test and gets none of the old events.
bool PhysicsWorld::IsLive(const Collider* collider, uint64_t serial) const {
    return collider && collider->world_ == this && collider->entry_ &&
           collider->entry_->serial == serial && !Doomed(collider->gameObject());
}

// Tells the components on the collider's object and then those on its body's object, if that is
// another one. They are gathered as references beforehand, because a handler may add or destroy
// components during the loop.
template <class Fn>
void PhysicsWorld::Deliver(Collider& self, uint64_t selfSerial, Collider& other, Fn&& call) {
    const Ref<Collider> selfRef(self), otherRef(other);
    std::vector<Ref<Component>> targets;
    auto collect = [&](const GameObject& object) {
        for (const auto& c : object.Components()) targets.emplace_back(c.get());
    };
    collect(self.gameObject());
    // A body on the collider's own object is left out here, or its components would be told twice.
    if (RigidBody* body = self.AttachedRigidBody();
        body && &body->gameObject() != &self.gameObject())
        collect(body->gameObject());
    for (const Ref<Component>& ref : targets) {
        // Every live component of this side hears of it, even when an earlier
        // handler removed the other side; that side then hears nothing more.
        Collider* o = otherRef.Get();
        if (!o || !IsLive(selfRef.Get(), selfSerial)) return;
        Component* c = ref.Get();
        if (c && c->IsActiveAndEnabled()) call(*c, *o);
    }
}

void PhysicsWorld::Dispatch() {
    if (events_.empty()) return;
    std::vector<Event> events;
    // Moved to a local list, so that it cannot change under the loop whatever the handlers do.
    events.swap(events_);
    for (const Event& e : events) {
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        // Handlers of an earlier event may have removed either side, so this is tested for each
        // event.
        if (!IsLive(a, e.serialA) || !IsLive(b, e.serialB)) continue;
        switch (e.kind) {
            case Event::kCollisionEnter: {
                // Builds the callback for one side. Normal and velocity are copied into the inner
                // function because it is called after this one has returned; the event itself
                // outlives both.
                auto side = [&](const glm::vec3& normal, const glm::vec3& velocity) {
                    return [&, normal, velocity](Component& c, Collider& other) {
                        auto* handler = dynamic_cast<ICollisionHandler*>(&c);
                        if (!handler) return;
                        Collision collision;
                        collision.collider = &other;
                        collision.rigidBody = other.AttachedRigidBody();
                        collision.point = e.point;
                        collision.normal = normal;
                        collision.relativeVelocity = velocity;
                        handler->OnCollisionEnter(collision);
                    };
                };
                // Each side gets the normal that points toward itself and its own velocity
                // relative to the other, hence the two minus signs in the second call.
                Deliver(*a, e.serialA, *b, side(e.normalOnA, e.velocityOfA));
                // Looked up again, since the handlers just called may have destroyed either
                // collider.
                a = e.a.Get();
                b = e.b.Get();
                if (IsLive(a, e.serialA) && IsLive(b, e.serialB))
                    Deliver(*b, e.serialB, *a, side(-e.normalOnA, -e.velocityOfA));
                break;
            }
            case Event::kTriggerEnter:
            case Event::kTriggerExit: {
                const bool enter = e.kind == Event::kTriggerEnter;
                auto call = [enter](Component& c, Collider& other) {
                    auto* handler = dynamic_cast<ITriggerHandler*>(&c);
                    if (!handler) return;
                    if (enter)
                        handler->OnTriggerEnter(other);
                    else
                        handler->OnTriggerExit(other);
                };
                // Both sides are told, whichever of them is the trigger.
                Deliver(*a, e.serialA, *b, call);
                a = e.a.Get();
                b = e.b.Get();
                if (IsLive(a, e.serialA) && IsLive(b, e.serialB)) Deliver(*b, e.serialB, *a, call);
                break;
            }
        }
    }
}

// ---- Queries --------------------------------------------------------------

bool PhysicsWorld::Accepts(const ColliderEntry& entry, uint32_t layerMask,
                           QueryTriggers triggers) const {
    // Tests the collider's own layer and not that of its body, so a query for layer 5 finds a
    // piece on layer 5 of a body on layer 3.
    if (!(layerMask & LayerBit(entry.layer))) return false;
    return !entry.trigger || triggers == QueryTriggers::Collide;
}

namespace {

// Only gathers what the broad phase finds; the exact tests follow once the walk through the tree
// is over.
struct AabbCollector final : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*>& out;
    explicit AabbCollector(std::vector<btCollisionObject*>& o) : out(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
        out.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

struct Found {
    ColliderEntry* collider;
    float distance;
    btVector3 point, normal;
};

// Keeps one hit for each collider, the nearest, so a collider made of many pieces is reported
// once. At equal distance the first one found stays.
void Keep(std::vector<Found>& found, ColliderEntry* c, float distance, const btVector3& point,
          const btVector3& normal) {
    for (Found& f : found)
        if (f.collider == c) {
            if (distance < f.distance) f = {c, distance, point, normal};
            return;
        }
    found.push_back({c, distance, point, normal});
}

}  // namespace

// Buffers kept between queries to save allocations. SphereCastAll clears them at the start, so
// their contents mean nothing after a call.
struct PhysicsWorld::QueryScratch {
    std::vector<btCollisionObject*> candidates;
    std::vector<Found> found;
};

// Returns the colliders that a moving sphere touches, nearest first. Bullet only supplies the
// candidates by their bounds; the exact tests run on the geometry of the pieces.
std::vector<SweepHit> PhysicsWorld::SphereCastAll(const glm::vec3& origin, float radius,
                                                  const glm::vec3& direction, float maxDistance,
                                                  uint32_t layerMask, QueryTriggers triggers) {
    std::vector<SweepHit> hits;
    // An infinite maxDistance is accepted and cut to kMaxQueryDistance below; NaN is not.
    if (!Finite(origin) || !Finite(direction) || !std::isfinite(radius) || !(radius > 0.0f) ||
        std::isnan(maxDistance)) {
        Log::Error("SphereCastAll: origin, direction and radius must be finite, radius above 0");
        return hits;
    }
    Sync();
    const float length = glm::length(direction);
    float distance = std::min(maxDistance, kMaxQueryDistance);
    // A zero direction or a distance not above 0 turns the sweep into an overlap test at the
    // origin.
    if (!(length > 1e-6f) || !(distance > 0.0f)) distance = 0.0f;
    const glm::vec3 dir = distance > 0.0f ? direction / length : glm::vec3(0.0f);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * distance);

    // The box spans both ends of the path and is widened by the radius: from x = 0 to x = 10 with
    // radius 0.5 it reaches from -0.5 to 10.5.
    const btVector3 r(radius, radius, radius);
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    std::vector<btCollisionObject*>& candidates = scratch_->candidates;
    std::vector<Found>& found = scratch_->found;
    candidates.clear();
    found.clear();
    AabbCollector collect(candidates);
    bt_->broadphase.aabbTest(lo - r, hi + r, collect);

    for (const btCollisionObject* o : candidates) {
        const bool isBody = o->getUserIndex() & kIsBody;
        const auto* body = isBody ? static_cast<const BodyEntry*>(o->getUserPointer()) : nullptr;
        auto* own = isBody ? nullptr : static_cast<ColliderEntry*>(o->getUserPointer());
        const ShapeSet& shapes = isBody ? body->shapes : own->shapes;
        const btTransform& world = o->getWorldTransform();
        // The path is moved into the object's space. The transpose undoes the rotation and lengths
        // stay the same, so distances found there hold in the world.
        const glm::vec3 objectStart = ToGlm(world.invXform(from));
        const glm::vec3 objectWay = ToGlm(world.getBasis().transpose() * ToBt(dir));
        const glm::vec3 reach(radius);
        const auto& pieces = shapes.Pieces();
        for (size_t i = 0; i < pieces.size(); ++i) {
            // Filtered piece by piece, as a body can hold colliders on several layers and yield a
            // hit for each of them.
            ColliderEntry* c = isBody ? body->pieceCollider[i] : own;
            if (!c || !Accepts(*c, layerMask, triggers)) continue;
            const ShapeSet::Piece& piece = pieces[i];
            // A cheap test first: growing the box by the radius lets a plain segment stand in for
            // the sphere.
            if (!SegmentTouchesBox(objectStart, objectWay, distance, piece.boundsMin - reach,
                                   piece.boundsMax + reach))
                continue;
            glm::vec3 start = objectStart, way = objectWay;
            // With a direct shape the piece's offset is already in the object's transform or is no
            // offset at all, so applying it would count it twice.
            if (!shapes.direct) {
                start = ToGlm(piece.local.invXform(ToBt(objectStart)));
                way = ToGlm(piece.local.getBasis().transpose() * ToBt(objectWay));
            }
            SurfacePoint at;
            float t = 0.0f;
            // Overlap at the start is tried first and leaves t at 0; only otherwise does the sweep
            // look for the first touch along the way.
            if (!SphereOverlaps(piece.geometry, start, radius, at) &&
                !(distance > 0.0f &&
                  SphereSweep(piece.geometry, start, way, distance, radius, t, at)))
                continue;
            // Back to the world: the point is turned and shifted, the normal only turned.
            const btTransform frame = shapes.direct ? world : world * piece.local;
            Keep(found, c, t, frame * ToBt(at.point), frame.getBasis() * ToBt(at.normal));
        }
    }

    // Several colliders can tie, for example at 0 when the sphere starts inside them; the serial
    // then makes the order repeatable.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->serial < b.collider->serial;
    });
    hits.reserve(found.size());
    for (const Found& f : found)
        hits.push_back(
            {Ref<Collider>(f.collider->collider), ToGlm(f.point), ToGlm(f.normal), f.distance});
    return hits;
}

// Sync runs first, so the world handed out matches the components at the time of the call; changes
// made later reach it with the next Sync.
btCollisionWorld& PhysicsWorld::BulletWorld() {
    Sync();
    return bt_->world;
}

// Returns the nearest accepted hit. Unusable input logs an error, while a distance of 0 or less
// just finds nothing.
std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, uint32_t layerMask,
                                                QueryTriggers triggers) {
    const float length = glm::length(direction);
    if (!Finite(origin) || !Finite(direction) || !(length > 1e-6f) || std::isnan(maxDistance)) {
        Log::Error("Raycast: origin and direction must be finite, direction not zero");
        return std::nullopt;
    }
    const float distance = std::min(maxDistance, kMaxQueryDistance);
    if (!(distance > 0.0f)) return std::nullopt;
    Sync();
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction / length * distance);

    // Gathers the nearest hit and replaces Bullet's own group and mask test with the layer and
    // trigger rules of Accepts.
    struct Closest final : btCollisionWorld::RayResultCallback {
        PhysicsWorld& world;
        uint32_t mask;
        QueryTriggers triggers;
        ColliderEntry* hit = nullptr;
        btVector3 normal{0, 0, 0};
        Closest(PhysicsWorld& w, uint32_t m, QueryTriggers t) : world(w), mask(m), triggers(t) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto& o = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (!(o.getUserIndex() & kIsBody))
                return world.Accepts(*static_cast<const ColliderEntry*>(o.getUserPointer()), mask,
                                     triggers);
            // A body is let through if one of its members is accepted; which piece was hit is
            // known only later, so addSingleResult tests again.
            for (const ColliderEntry* m :
                 static_cast<const BodyEntry*>(o.getUserPointer())->members)
                if (world.Accepts(*m, mask, triggers)) return true;
            return false;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool worldNormal) override {
            // For a compound Bullet passes the child's index in this field; a single shape has no
            // such info and gets -1.
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            ColliderEntry* c = world.ColliderOf(*r.m_collisionObject, child);
            // Returning the old fraction leaves the ray as long as it was, so a rejected piece
            // does not hide what lies behind it.
            if (!c || !world.Accepts(*c, mask, triggers) || r.m_hitFraction >= m_closestHitFraction)
                return m_closestHitFraction;
            hit = c;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            normal = worldNormal
                         ? r.m_hitNormalLocal
                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
    };
    Closest closest(*this, layerMask, triggers);
    // The default sub-simplex cast is off by a few millimetres on thin shapes.
    closest.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    bt_->world.rayTest(from, to, closest);
    if (!closest.hit) return std::nullopt;
    // The hit as a share of the ray: 0.25 on a ray of 8 is a distance of 2. A normal of zero
    // length is passed on as it is, since normalizing it would divide by zero.
    const float fraction = closest.m_closestHitFraction;
    return RaycastHit{
        Ref<Collider>(closest.hit->collider), ToGlm(from.lerp(to, fraction)),
        ToGlm(closest.normal.length2() > 0 ? closest.normal.normalized() : closest.normal),
        fraction * distance};
}

}  // namespace engine::physics
