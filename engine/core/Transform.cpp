/*
 * Keeps a tree of local poses and works out world poses on demand. Setters write local fields and
 * call MarkDirty, which flags the transform and its whole subtree; the next world read goes
 * through Refresh, which brings ancestors up to date before combining parent and local values.
 * World setters convert into the parent's space and end in the local ones. The parent pointer and
 * the parent's child list must change together, and the order of that list is the sibling order.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

// Holds the game object's id instead of the pointer, so Get looks the object up afresh on each
// call; a null target leaves a default id.
Ref<Transform>::Ref(Transform* target) : id_(target ? target->gameObject().Id() : ObjectId{}) {}

Transform* Ref<Transform>::Get() const {
    auto* owner = static_cast<GameObject*>(Object::Find(id_));
    return owner ? &owner->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Tested before anything changes, so a throw leaves the tree as it was. With a cycle, the
    // walks in Root and MarkDirty would not end.
    if (parent == this || (parent && parent->IsChildOf(*this)))
        throw std::logic_error("Transform::SetParent would make a cycle");
    // The world pose must be read while the old parent is still linked, because Refresh goes
    // through parent_.
    const glm::vec3 p = Position();
    const glm::quat q = Rotation();
    const glm::vec3 s = LossyScale();
    const bool wasActive = owner_.ActiveInHierarchy();
    owner_.OnParentChanging(parent ? &parent->owner_ : nullptr);
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            const glm::quat pq = parent_->Rotation();
            const glm::vec3 ps = parent_->LossyScale();
            localPosition_ = parent_->InverseTransformPoint(p);
            localRotation_ = glm::inverse(pq) * q;
            // World scale is a per-axis product, so division undoes it: world 2 under a parent of
            // 4 gives local 0.5.
            localScale_ = s / ps;
        } else {
            localPosition_ = p;
            localRotation_ = q;
            localScale_ = s;
        }
    }
    // The fields above were written directly, so one call covers all three. It is also needed when
    // the local pose is kept, since the new parent changes the world pose.
    MarkDirty();
    owner_.OnHierarchyActivityChanged(wasActive);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Relies on this transform being in its parent's list; erasing end() would be undefined.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

int Transform::SiblingIndex() const {
    if (!parent_) return owner_.RootIndex();
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        owner_.SetRootIndex(index);
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal, so the upper bound means append: moving A to 2 in A, B, C leaves
    // B, C and inserts at the end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        // Among children of the same name the first in sibling order wins, and later ones are not
        // tried if the rest of the path fails.
        for (Transform* child : current->children_)
            if (child->owner_.Name() == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(FromEuler(degrees));
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorld()[3]);
}

glm::quat Transform::Rotation() const {
    Refresh();
    return rotation_;
}

glm::vec3 Transform::LossyScale() const {
    Refresh();
    return lossyScale_;
}

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const glm::quat& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

glm::vec3 Transform::EulerAngles() const {
    return ToEuler(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(FromEuler(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    // The order is free: both values are converted through the parent alone, so neither depends on
    // the other.
    SetRotation(q);
    SetPosition(p);
}

const glm::mat4& Transform::LocalToWorld() const {
    Refresh();
    return localToWorld_;
}

void Transform::Refresh() const {
    if (!dirty_) return;
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                            glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
    if (parent_) {
        // Stops climbing at the first clean ancestor, which works because MarkDirty flags all
        // descendants of a changed transform.
        parent_->Refresh();
        localToWorld_ = parent_->localToWorld_ * local;
        rotation_ = parent_->rotation_ * localRotation_;
        lossyScale_ = parent_->lossyScale_ * localScale_;
    } else {
        localToWorld_ = local;
        rotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    dirty_ = false;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(LocalToWorld() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocal() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& d) const {
    return Rotation() * d;
}

void Transform::Watch(TransformWatcher& watcher) {
    if (std::find(watchers_.begin(), watchers_.end(), &watcher) == watchers_.end())
        watchers_.push_back(&watcher);
}

void Transform::Unwatch(TransformWatcher& watcher) {
    std::erase(watchers_, &watcher);
}

void Transform::NotifyWatchers(bool subtree) {
    for (TransformWatcher* w : watchers_) w->OnTransformChanged();
    if (subtree)
        for (Transform* child : children_) child->NotifyWatchers(true);
}

void Transform::MarkDirty() {
    ++version_;
    for (TransformWatcher* w : watchers_) w->OnTransformChanged();
    // Only a leaf may stop early. Descendants of a dirty transform still need their version raised
    // and their watchers told.
    if (dirty_ && children_.empty()) return;
    dirty_ = true;
    for (Transform* child : children_) child->MarkDirty();
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // Inverse of FromEuler (R = Ry * Rx * Rz), each angle in [0, 360).
    const glm::mat3 m = glm::mat3_cast(q);
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    // asin keeps x within -90 to 90 degrees, so an equivalent set can come back: (100, 0, 0) reads
    // as (80, 180, 180).
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 or -90, y and z turn about the same axis, so z is set to 0 and y takes the
        // combined turn: (90, 30, 10) reads as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float radians) {
        float d = glm::degrees(radians);
        d = std::fmod(d, 360.0f);
        return d < 0.0f ? d + 360.0f : d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

}  // namespace engine
