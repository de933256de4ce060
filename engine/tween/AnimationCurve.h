#pragma once
// A keyframed curve, as authored for easing and other shaped responses:
// cubic Hermite between keys, held flat outside them. Fields are public so
// content readers can fill the keys directly.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving it
};

class AnimationCurve {
public:
    // A straight line from (0, 0) to (1, 1): easing that changes nothing.
    AnimationCurve();
    explicit AnimationCurve(std::vector<Keyframe> keys) : keys(std::move(keys)) {}

    // A straight line between two points.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends: starts and stops smoothly.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // Keys are expected in increasing time; no keys evaluates to 0.
    float Evaluate(float t) const;

    std::vector<Keyframe> keys;
};

}  // namespace engine
