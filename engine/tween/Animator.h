#pragma once
// Plays named states of its controller (AnimatorController.h) on the objects
// below its own, on scaled time, at `speed` times the clips' own pace:
//
//   animator.Play("filled");   // its clip's first frame now, then one step a frame
//
// Only an animator with a state running costs anything per frame
// (AnimatorSystem); one holding the last frame of its clip, disabled or
// inactive costs nothing. Disabling it pauses the running state; enabling it
// goes on from there. A track whose object or component is destroyed while
// it plays is skipped from then on.
//
// As content: {"type": "Animator", "fields": {"speed": 1, "controller": {...}}},
// speed 0 or more.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/AnimatorController.h"

namespace engine {

class AnimatorSystem;

class Animator final : public Component {
public:
    // 2 plays twice as fast, 0 freezes it; below 0 counts as 0.
    float speed = 1.0f;

    const AnimatorController& controller() const { return controller_; }
    // Replaces what it can play; a running state stops where it is.
    void SetController(AnimatorController controller);

    // Starts the state from its start, even the one running now: the first
    // frame of its clip is applied at once and the clip plays on from the next
    // frame. An unknown state is logged as an error and changes nothing.
    void Play(std::string_view stateName);
    // The state played last, or null before the first Play.
    const AnimatorState* CurrentState() const { return state_; }
    // Seconds into the current state's clip (within the clip when it loops).
    float StateTime() const { return static_cast<float>(time_); }
    // A state is running: not holding the last frame of its clip.
    bool IsPlaying() const { return running_; }

    void OnEnable() override;
    void OnDisable() override;

    static void Fields(FieldSet<Animator>& f);

private:
    friend class AnimatorSystem;
    struct Binding {
        ObjectId holder;
        void (*set)(Object& holder, float value);
        const AnimationCurve* curve;
    };

    void Bind(const AnimationClip& clip);
    void Sample() const;
    // Moves the running state on by `seconds` of scaled time; false once it holds.
    bool Advance(float seconds);
    void Register();
    void Unregister();

    AnimatorController controller_;
    // Into controller_, which changes only through SetController.
    const AnimatorState* state_ = nullptr;
    const AnimationClip* clip_ = nullptr;
    std::vector<Binding> bindings_;
    double time_ = 0.0;
    double length_ = 0.0;
    int64_t startFrame_ = -1;
    bool running_ = false;
    bool enabledOnce_ = false;
    int slot_ = -1;  // in AnimatorSystem's list while it runs there
};

}  // namespace engine
