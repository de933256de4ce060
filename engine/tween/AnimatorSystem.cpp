/*
 * Advances the registered animators by the scaled frame time and drops those whose Advance returns
 * false. An animator's slot_ is its index in animators_, so Remove can null the entry without
 * searching. Update closes such holes before it walks the list.
 */
#include "engine/tween/AnimatorSystem.h"

#include "engine/core/Engine.h"
#include "engine/tween/Animator.h"

namespace engine {

void AnimatorSystem::Add(Animator& animator) {
    animator.slot_ = static_cast<int>(animators_.size());
    animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    animators_[static_cast<size_t>(animator.slot_)] = nullptr;
    animator.slot_ = -1;
    ++holes_;
}

void AnimatorSystem::Compact() {
    size_t kept = 0;
    for (Animator* a : animators_) {
        if (!a) continue;
        a->slot_ = static_cast<int>(kept);
        animators_[kept++] = a;
    }
    animators_.resize(kept);
    holes_ = 0;
}

void AnimatorSystem::Update() {
    const Time& time = engine_.time();
    const float delta = time.deltaTime();
    if (!(delta > 0.0f)) return;
    if (holes_ > 0) Compact();
    const int64_t frame = time.frameCount();
    // Animators added while stepping land past this count, and indexing stays valid if the vector
    // reallocates.
    const size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i];
        if (!a || a->startFrame_ >= frame) continue;
        if (!a->Advance(delta)) Remove(*a);
    }
}

}  // namespace engine
