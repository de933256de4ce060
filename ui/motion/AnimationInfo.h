#pragma once
// How long a UI animation runs and how it eases, as set in a component's fields.
#include "engine/assets/FieldSet.h"
#include "engine/tween/AnimationCurve.h"
#include "gameplay/throwing/CurveField.h"

namespace UI::Motion {

struct AnimationInfo {
    float duration = 0.2f;         // seconds
    engine::AnimationCurve curve;  // normalised time to progress; a straight line by default

    static void Fields(engine::FieldSet<AnimationInfo>& f) {
        f.Add("duration", &AnimationInfo::duration, engine::kNonNegative)
            .Add("curve", &AnimationInfo::curve);
    }
};

}  // namespace UI::Motion
