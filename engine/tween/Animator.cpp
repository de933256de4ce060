/*
 * Plays one state of a controller at a time by writing curve values into objects. Play looks up
 * the state and its clip, binds the tracks to the objects that hold their values, applies the
 * first frame and registers with AnimatorSystem if there is time to run; Advance then moves the
 * time on and samples again. State, clip and curves are held as pointers into the controller, so
 * it must not change while they are in use.
 */
#include "engine/tween/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldSet.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/AnimatedProperty.h"
#include "engine/tween/AnimatorSystem.h"

namespace engine {
namespace {

// Frame times are sums of float deltas: an end missed by rounding alone counts as reached.
bool Reached(double t, double mark) {
    return t >= mark - 1e-6 * std::max(1.0, mark);
}

}  // namespace

void Animator::SetController(AnimatorController controller) {
    Unregister();
    running_ = false;
    state_ = nullptr;
    clip_ = nullptr;
    // The bindings hold addresses of the old controller's curves, so they must go before it is
    // overwritten. Values already written to objects stay.
    bindings_.clear();
    time_ = length_ = 0.0;
    controller_ = std::move(controller);
}

void Animator::Play(std::string_view stateName) {
    const AnimatorState* state = controller_.FindState(stateName);
    if (!state) {
        Log::Error("Animator on '{}': no state '{}'", gameObject().Name(), stateName);
        return;
    }
    state_ = state;
    clip_ = controller_.FindClip(state->ClipName());
    if (clip_) {
        Bind(*clip_);
        length_ = clip_->Length();
    } else {
        Log::Error("Animator on '{}': state '{}' has no clip '{}'", gameObject().Name(),
                   state->name, state->ClipName());
        bindings_.clear();
        length_ = 0.0;
    }
    time_ = 0.0;
    startFrame_ = engine().time().frameCount();
    Sample();
    // A clip whose last key is at 0 is finished by the Sample above and never runs, so Advance has
    // no zero length to wrap by.
    running_ = length_ > 0.0;
    if (running_)
        Register();
    else
        Unregister();
}

void Animator::Bind(const AnimationClip& clip) {
    bindings_.clear();
    for (const AnimationTrack& track : clip.tracks) {
        const AnimatedProperty* property = AnimatedProperties::Find(track.property);
        Transform* target = transform().Find(track.path);
        Object* holder = property && target ? property->find(target->gameObject()) : nullptr;
        if (!holder) {
            Log::Error("Animator on '{}', clip '{}': nothing at '{}' takes '{}'",
                       gameObject().Name(), clip.name, track.path, track.property);
            continue;
        }
        bindings_.push_back({holder->Id(), property->set, &track.curve});
    }
}

void Animator::Sample() const {
    const float t = static_cast<float>(time_);
    // Looked up by id on every sample, because a holder may have been destroyed since Bind.
    for (const Binding& b : bindings_)
        if (Object* holder = Object::Find(b.holder)) b.set(*holder, b.curve->Evaluate(t));
}

bool Animator::Advance(float seconds) {
    const double step = static_cast<double>(seconds) * std::max(speed, 0.0f);
    // A frozen animator still counts as running, so raising speed again carries it on.
    if (!(step > 0.0)) return true;
    time_ += step;
    if (clip_->loop) {
        // The overshoot carries into the next round: 0.35 + 0.1 in a clip of 0.4 goes on from
        // 0.05.
        time_ = std::fmod(time_, length_);
    } else if (Reached(time_, length_)) {
        time_ = length_;
        running_ = false;
    }
    Sample();
    return running_;
}

void Animator::Register() {
    if (slot_ < 0 && running_ && IsActiveAndEnabled()) engine().Get<AnimatorSystem>().Add(*this);
}

void Animator::Unregister() {
    if (slot_ < 0) return;
    if (auto* system = engine().Find<AnimatorSystem>())
        system->Remove(*this);
    else
        slot_ = -1;
}

void Animator::OnEnable() {
    const bool first = !enabledOnce_;
    enabledOnce_ = true;
    // A state played before the first enabling wins over the default one; later enablings only
    // resume.
    if (first && !state_ && !controller_.defaultState.empty())
        Play(controller_.defaultState);
    else
        Register();
}

void Animator::OnDisable() {
    Unregister();
}

void Animator::Fields(FieldSet<Animator>& f) {
    f.Add("speed", &Animator::speed, kNonNegative).Add("controller", &Animator::controller_);
}

}  // namespace engine
