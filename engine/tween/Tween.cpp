/*
 * Implements the handles as thin calls into the TweenManager that made them. A call first resolves
 * the slot and generation to a live node, and a default or outdated handle makes it a no-op.
 * Settings write straight into the node, while the Sequence methods lay out a timeline through
 * Place and Open, which reject changes once the sequence has started or been nested.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <stdexcept>

#include "engine/tween/TweenManager.h"

namespace engine {

bool TweenHandle::IsActive() const {
    return manager_ && manager_->Resolve(*this);
}

// A tween inside a sequence is left alone, since its sequence still counts on seeking it.
void TweenHandle::Kill(bool complete) const {
    if (!manager_) return;
    const TweenManager::Node* node = manager_->Resolve(*this);
    if (!node || node->parent != TweenManager::kNone) return;
    manager_->Stop(index_, complete);
}

void TweenHandle::ApplyId(const void* id) const {
    if (auto* node = manager_ ? manager_->Resolve(*this) : nullptr) node->id = id;
}

// The negated test also rejects NaN. A delay is fixed once the tween joins a sequence because
// Place has already used it to compute the timeline's length, and time spent waiting in the delay
// counts as having started.
void TweenHandle::ApplyDelay(float seconds) const {
    if (!(seconds >= 0.0f)) throw std::invalid_argument("Tween delay must be 0 or more");
    auto* node = manager_ ? manager_->Resolve(*this) : nullptr;
    if (!node) return;
    if (node->parent != TweenManager::kNone)
        throw std::logic_error("Cannot change the delay of a tween inside a sequence");
    if (node->started || node->position > 0.0)
        throw std::logic_error("Cannot change the delay of a tween that has started");
    node->delay = seconds;
}

// Inside a sequence the flag has no effect, because Update picks the clock from the root node.
void TweenHandle::ApplyUnscaled(bool unscaled) const {
    if (auto* node = manager_ ? manager_->Resolve(*this) : nullptr) node->unscaled = unscaled;
}

void TweenHandle::ApplyLink(const Object& target) const {
    if (!manager_ || !manager_->Resolve(*this)) return;
    // The root is what runs, so the root is what stops.
    manager_->nodes_[manager_->RootOf(index_)].links.push_back(target.Id());
}

void TweenHandle::ApplyOnComplete(std::function<void()> fn) const {
    if (auto* node = manager_ ? manager_->Resolve(*this) : nullptr)
        node->onComplete = std::move(fn);
}

void TweenHandle::ApplyOnUpdate(std::function<void()> fn) const {
    if (auto* node = manager_ ? manager_->Resolve(*this) : nullptr) node->onUpdate = std::move(fn);
}

Tween Tween::SetEase(Ease ease) const {
    if (auto* node = manager_ ? manager_->Resolve(*this) : nullptr) {
        node->ease = ease;
        node->curve.reset();
    }
    return *this;
}

// The curve is copied, so the caller's may go away. It takes precedence over the ease until
// SetEase(Ease) clears it.
Tween Tween::SetEase(const AnimationCurve& curve) const {
    if (auto* node = manager_ ? manager_->Resolve(*this) : nullptr)
        node->curve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

Sequence Sequence::Append(const TweenHandle& tween) const {
    if (manager_) manager_->Place(*this, tween, TweenManager::Placement::Append, 0.0f);
    return *this;
}

Sequence Sequence::Join(const TweenHandle& tween) const {
    if (manager_) manager_->Place(*this, tween, TweenManager::Placement::Join, 0.0f);
    return *this;
}

Sequence Sequence::Insert(float seconds, const TweenHandle& tween) const {
    if (!(seconds >= 0.0f)) throw std::invalid_argument("Sequence time must be 0 or more");
    if (manager_) manager_->Place(*this, tween, TweenManager::Placement::Insert, seconds);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (!(seconds >= 0.0f)) throw std::invalid_argument("Interval must be 0 or more");
    auto* node = manager_ ? manager_->Open(*this) : nullptr;
    if (!node) return *this;
    // Recording the interval's start lets a following Join run alongside it. With a duration of
    // 0.5, an interval of 0.2 sets lastStart to 0.5 and the duration to 0.7.
    node->lastStart = node->duration;
    node->duration += seconds;
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> fn) const {
    // Checked before Delay creates its tween; otherwise an inactive or closed sequence would leave
    // that tween running on its own and firing the callback.
    if (!manager_ || !manager_->Open(*this)) return *this;
    return Append(manager_->Delay(0.0f, std::move(fn)));
}

Sequence Sequence::InsertCallback(float seconds, std::function<void()> fn) const {
    if (!(seconds >= 0.0f)) throw std::invalid_argument("Sequence time must be 0 or more");
    if (!manager_ || !manager_->Open(*this)) return *this;
    return Insert(seconds, manager_->Delay(0.0f, std::move(fn)));
}

float Sequence::Duration() const {
    const auto* node = manager_ ? manager_->Resolve(*this) : nullptr;
    return node ? static_cast<float>(node->duration) : 0.0f;
}

}  // namespace engine
