#pragma once
// The Bullet objects behind the physics components and the conversions
// between GLM and Bullet values. Included only by this folder's sources, so
// the public headers stay free of Bullet.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/SweepGeometry.h"

namespace engine::physics {

class Collider;
class RigidBody;

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// Convex pieces that together make one collider's shape (a cup is a floor
// and a ring of walls; the other kinds are one piece each): Bullet's shape for
// the simulation and the same piece described for the sweeps.
class ShapeSet {
public:
    struct Piece {
        std::unique_ptr<btCollisionShape> shape;
        btTransform local;  // in the collider's or body's frame
        PieceShape geometry;
        float inscribedRadius;  // of a sphere that fits inside, for continuous detection
        // Bounds in the Bullet object's frame, set when the object is built.
        glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
    };
    void Add(std::unique_ptr<btCollisionShape> shape, const btTransform& local,
             const PieceShape& geometry) {
        float inscribed = geometry.size.x;
        if (geometry.kind == PieceShape::kBox)
            inscribed = std::min({geometry.size.x, geometry.size.y, geometry.size.z});
        else if (geometry.kind == PieceShape::kCylinder)
            inscribed = std::min(geometry.size.x, geometry.size.y);
        pieces_.push_back({std::move(shape), local, geometry, inscribed});
    }
    std::vector<Piece>& Pieces() { return pieces_; }
    const std::vector<Piece>& Pieces() const { return pieces_; }
    void Clear() {
        pieces_.clear();
        direct = false;
    }
    // Once the pieces are placed: their bounds in the object's frame.
    void UpdateBounds() {
        for (Piece& p : pieces_) {
            btVector3 lo, hi;
            p.shape->getAabb(direct ? btTransform::getIdentity() : p.local, lo, hi);
            p.boundsMin = {lo.x(), lo.y(), lo.z()};
            p.boundsMax = {hi.x(), hi.y(), hi.z()};
        }
    }
    // True when the single piece is the Bullet object's whole shape, placed by
    // the object's transform; otherwise pieces sit at `local` in a compound.
    bool direct = false;

private:
    std::vector<Piece> pieces_;
};

struct BodyEntry;
struct ColliderEntry;

// Entries whose objects changed since the last sync; the world drains them.
struct DirtyList {
    std::vector<ColliderEntry*> colliders;
    std::vector<BodyEntry*> bodies;
    std::vector<ColliderEntry*> drainingColliders;  // reused while a sync drains them
    std::vector<BodyEntry*> drainingBodies;
};

// An entry follows its transform: a change puts it on the world's dirty list once.
template <class Entry>
struct Watched : TransformWatcher {
    DirtyList* dirty = nullptr;
    bool queued = false;

    void OnTransformChanged() final { Queue(); }
    void Queue() {
        if (queued) return;
        queued = true;
        List().push_back(static_cast<Entry*>(this));
    }
    void Unqueue() {
        if (!queued) return;
        queued = false;
        std::erase(List(), static_cast<Entry*>(this));
    }

protected:
    ~Watched() = default;

private:
    std::vector<Entry*>& List() {
        if constexpr (std::is_same_v<Entry, ColliderEntry>)
            return dirty->colliders;
        else
            return dirty->bodies;
    }
};

// What a Bullet collision object stands for; kept in its user index so the
// broadphase filter can decide pairs without looking further.
enum EntryFlags : int {
    kHasBody = 1,  // a body, or a trigger riding on one
    kDynamic = 2,  // a body that the solver moves
    kTrigger = 4,
    kIsBody = 8,  // the user pointer is a BodyEntry, else a ColliderEntry
};

// One registered collider. Static solids and every trigger have their own
// Bullet object; a solid collider under a body is a piece of the body's shape.
struct ColliderEntry final : Watched<ColliderEntry> {
    Collider* collider = nullptr;
    uint64_t serial = 0;  // registration number: stable order and event identity
    BodyEntry* owner = nullptr;
    bool trigger = false;
    int layer = 0;
    uint64_t version = 0;     // transform version at the last sync of the own object
    uint64_t relVersion = 0;  // for body pieces: own version minus the body's
    glm::vec3 scale{1.0f};
    bool joined = false;       // its fields have been read, at the first sync
    bool needsResolve = true;  // look again for the body it belongs to
    bool needsBuild = true;    // rebuild the own object's shape
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCollisionShape> compound;  // when the shape has several pieces
    ShapeSet shapes;
    btTransform frame = btTransform::getIdentity();  // of the object against the transform
};

struct BodyEntry final : Watched<BodyEntry> {
    RigidBody* body = nullptr;
    uint64_t serial = 0;
    int layer = 0;
    uint64_t version = 0;
    glm::vec3 scale{1.0f};
    bool needsBuild = true;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;  // empty or several pieces
    ShapeSet shapes;
    std::vector<ColliderEntry*> members;        // solid colliders of this body, by serial
    std::vector<ColliderEntry*> pieceCollider;  // compound child index -> collider
    btVector3 velocityBefore{0, 0, 0};          // at the start of the step, for contacts
    btVector3 angularBefore{0, 0, 0};
};

}  // namespace engine::physics
