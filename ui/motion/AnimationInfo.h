#pragma once
// How long a UI animation runs and how it eases, as set in a component's fields.
#include "engine/tween/AnimationCurve.h"

namespace UI::Motion {

struct AnimationInfo {
    float duration = 0.2f;         // seconds
    engine::AnimationCurve curve;  // normalised time to progress; a straight line by default
};

}  // namespace UI::Motion
