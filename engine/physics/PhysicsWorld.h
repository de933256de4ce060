#pragma once
// The physics world of one scene, on Bullet: gravity, the layer collision
// matrix, the fixed step with contact and trigger events, and queries (a
// sphere sweep that reports every hit, a ray cast). Components join it when
// they are enabled on an active object and leave it at once when disabled,
// deactivated or destroyed. Reach it with PhysicsSystem::WorldOf(scene).
//
//   auto& world = PhysicsSystem::WorldOf(scene());
//   for (const SweepHit& hit : world.SphereCastAll(from, 0.2f, dir, 1.0f, LayerBit(kTable)))
//       Log::Info("hit {} at {}", hit.collider->gameObject().Name(), hit.distance);
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

class btCollisionObject;
class btCollisionWorld;

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace engine::physics {

class Collider;
class RigidBody;
struct BodyEntry;
struct ColliderEntry;
struct DirtyList;

constexpr uint32_t kAllLayers = 0xffffffffu;
// The mask bit of a layer; none for a layer outside 0..31.
constexpr uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}

enum class QueryTriggers { Ignore, Collide };

struct SweepHit {
    Ref<Collider> collider;
    glm::vec3 point{0.0f};   // world point where the sphere first touches
    glm::vec3 normal{0.0f};  // surface normal there, facing the sphere
    float distance = 0.0f;   // along the sweep; 0 when the sphere starts overlapping
};

struct RaycastHit {
    Ref<Collider> collider;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Scene& scene() const { return scene_; }

    glm::vec3 Gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& gravity);

    // Which layer pairs make contacts; all do by default. Layers are 0..31.
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);

    // One fixed step of `seconds`: bodies move, transforms follow, then
    // contact and trigger events are delivered. The frame loop calls it.
    void Step(float seconds);

    // Every collider the sphere touches moving from `origin` along `direction`
    // for `maxDistance`, nearest first; those it overlaps at the start come at
    // distance 0. A zero direction or distance only tests the start. Only
    // colliders on a layer in `layerMask` count, and triggers only if asked.
    std::vector<SweepHit> SphereCastAll(const glm::vec3& origin, float radius,
                                        const glm::vec3& direction, float maxDistance,
                                        uint32_t layerMask = kAllLayers,
                                        QueryTriggers triggers = QueryTriggers::Collide);
    // The nearest collider along the ray, if any.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance, uint32_t layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);

    // Bullet's own world, in line with the components, so benchmarks can set
    // Bullet's queries beside ours. Nothing may add to it or move its objects.
    btCollisionWorld& BulletWorld();

private:
    friend class Collider;
    friend class RigidBody;
    struct Bullet;
    struct Pair;
    struct Event;
    struct QueryScratch;
    class Filter;

    // Components call these from their hooks and setters.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void ColliderChanged(Collider& collider, bool triggerChanged);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    void BodyMotionChanged(RigidBody& body);
    void BodyPropertiesChanged(RigidBody& body);

    // Brings Bullet in line with the components before a step or a query;
    // only what changed since the last sync costs anything.
    void Sync();
    void Prune();
    void ResolveBelow(Transform& top);
    void ResolveOwner(ColliderEntry& entry);
    void SyncCollider(ColliderEntry& entry);
    void SyncBody(BodyEntry& entry);
    void BuildCollider(ColliderEntry& entry);
    void BuildBody(BodyEntry& entry);
    void AddToBullet(ColliderEntry& entry);
    void RemoveFromBullet(ColliderEntry& entry);
    void AddToBullet(BodyEntry& entry);
    void RemoveFromBullet(BodyEntry& entry);
    void ApplyMotionType(BodyEntry& entry);
    void WakeBodiesNear(const btCollisionObject& object);
    void ForgetPairs(uint64_t serial);
    void DetachAll();

    void WriteBack();
    void CollectContacts();
    void Dispatch();
    bool IsLive(const Collider* collider, uint64_t serial) const;
    template <class Fn>
    void Deliver(Collider& self, uint64_t selfSerial, Collider& other, Fn&& call);

    bool Accepts(const ColliderEntry& entry, uint32_t layerMask, QueryTriggers triggers) const;
    ColliderEntry* ColliderOf(const btCollisionObject& object, int childIndex) const;

    Scene& scene_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    uint32_t layerMasks_[32];
    std::unique_ptr<Bullet> bt_;
    std::unique_ptr<Filter> filter_;
    std::vector<std::unique_ptr<BodyEntry>> bodies_;         // in registration order
    std::vector<std::unique_ptr<ColliderEntry>> colliders_;  // in registration order
    uint64_t nextSerial_ = 1;
    std::unique_ptr<DirtyList> dirty_;
    std::vector<Pair> touching_;  // pairs in contact after the last step, sorted
    std::vector<Pair> current_;
    std::vector<Event> events_;
    std::unique_ptr<QueryScratch> scratch_;  // reused by every query
};

}  // namespace engine::physics
