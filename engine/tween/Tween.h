#pragma once
// Handles to tweens and sequences run by the TweenManager. A handle is a
// checked reference (slot and generation): once its tween has finished or
// been killed it reads as inactive, and settings or Kill through it do
// nothing, so a handle kept in a field never reaches a later tween. Handles
// belong to one engine and are not used after it is gone.
//
// Settings return the handle, so they chain:
//   Tweens().To(get, set, 1.0f, 0.3f).SetEase(Ease::OutBack).SetId(this);
#include <cstdint>
#include <functional>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class TweenManager;

class TweenHandle {
public:
    TweenHandle() = default;

    // Waiting, delayed or playing; false once finished or killed.
    bool IsActive() const;
    // Stops it where it is; with `complete`, it first jumps to its end values
    // and runs its completion callbacks. A tween inside a sequence is run by
    // its sequence and is not killed on its own.
    void Kill(bool complete = false) const;

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

protected:
    friend class TweenManager;
    TweenHandle(TweenManager* manager, uint32_t index, uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}

    void ApplyId(const void* id) const;
    void ApplyDelay(float seconds) const;
    void ApplyUnscaled(bool unscaled) const;
    void ApplyLink(const Object& target) const;
    void ApplyOnComplete(std::function<void()> fn) const;
    void ApplyOnUpdate(std::function<void()> fn) const;

    TweenManager* manager_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// Settings shared by tweens and sequences, returning the caller's own type.
template <class Self>
class TweenSettings : public TweenHandle {
public:
    // Any pointer-sized identity, usually the owning component, for
    // TweenManager::Kill(id) and IsTweening(id). Null means none.
    Self SetId(const void* id) const {
        ApplyId(id);
        return Me();
    }
    // Seconds before it starts; its start values are read when the delay ends.
    // Only before its first update, and not for a tween already in a sequence.
    Self SetDelay(float seconds) const {
        ApplyDelay(seconds);
        return Me();
    }
    // Runs on real time, so a time scale of 0 does not freeze it. Inside a
    // sequence the sequence's clock rules.
    Self SetUnscaled(bool unscaled = true) const {
        ApplyUnscaled(unscaled);
        return Me();
    }
    // Once `target` is destroyed the tween (or the sequence it is in) is
    // killed silently before it touches anything again.
    Self SetLink(const Object& target) const {
        ApplyLink(target);
        return Me();
    }
    // Runs once when it reaches its end, or when killed with completion.
    Self OnComplete(std::function<void()> fn) const {
        ApplyOnComplete(std::move(fn));
        return Me();
    }
    // Runs after every update that moved it.
    Self OnUpdate(std::function<void()> fn) const {
        ApplyOnUpdate(std::move(fn));
        return Me();
    }

protected:
    TweenSettings() = default;
    TweenSettings(TweenManager* m, uint32_t index, uint32_t generation)
        : TweenHandle(m, index, generation) {}

private:
    Self Me() const { return static_cast<const Self&>(*this); }
};

// A value moving from where it is to an end value, or a delayed call.
class Tween : public TweenSettings<Tween> {
public:
    Tween() = default;
    Tween SetEase(Ease ease) const;
    // Progress follows the curve over normalised time 0..1 instead; a curve
    // that does not end at 1 leaves the value short of (or past) the end value.
    Tween SetEase(const AnimationCurve& curve) const;

private:
    friend class TweenManager;
    Tween(TweenManager* m, uint32_t index, uint32_t generation)
        : TweenSettings(m, index, generation) {}
};

// Tweens, intervals and callbacks on one timeline. Steps are added before
// the sequence's first update; a tween added to it stops running on its own.
class Sequence : public TweenSettings<Sequence> {
public:
    Sequence() = default;
    // After everything added so far.
    Sequence Append(const TweenHandle& tween) const;
    // At the same time as the step added last (an interval counts as a step).
    Sequence Join(const TweenHandle& tween) const;
    // At `seconds` from the sequence's start.
    Sequence Insert(float seconds, const TweenHandle& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> fn) const;
    Sequence InsertCallback(float seconds, std::function<void()> fn) const;
    // Length of the timeline without the sequence's own delay; 0 when inactive.
    float Duration() const;

private:
    friend class TweenManager;
    Sequence(TweenManager* m, uint32_t index, uint32_t generation)
        : TweenSettings(m, index, generation) {}
};

}  // namespace engine
