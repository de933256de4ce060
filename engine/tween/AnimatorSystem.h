#pragma once
// Steps the animators that have a state running, once per frame after the
// components' Update and the tweens, on scaled time: a time scale of 0
// freezes them. An animator started in a frame takes its first step in the
// next one. Animators join and leave the list themselves (Animator.h).
#include <cstddef>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class Animator;
class Engine;

class AnimatorSystem final : public System {
public:
    static constexpr int kOrder = 210;  // after the tweens, so an animator has the last word

    explicit AnimatorSystem(Engine& engine) : engine_(engine) {}

    // Animators stepped each frame.
    size_t RunningCount() const { return animators_.size() - holes_; }

    void Update() override;

private:
    friend class Animator;
    void Add(Animator& animator);
    // Leaves a hole, closed before the next pass, so the list may change while it is walked.
    void Remove(Animator& animator);
    void Compact();

    Engine& engine_;
    std::vector<Animator*> animators_;
    size_t holes_ = 0;
};

}  // namespace engine
