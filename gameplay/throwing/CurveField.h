#pragma once
// Reads an authored AnimationCurve: a list of keys, each
// {"time": t, "value": v} with optional "inTangent" and "outTangent"
// (slopes, 0 when absent), in increasing time.
#include "engine/assets/FieldCodec.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {

template <>
struct FieldCodec<AnimationCurve> {
    static AnimationCurve Read(const Json& value, FieldReader& reader);
};

}  // namespace engine
