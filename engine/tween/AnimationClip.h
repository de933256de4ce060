#pragma once
// A clip of keyframed tracks that an Animator plays: each track drives one
// animated property (AnimatedProperty.h) of an object found by its child path
// under the animator's object. A clip lasts until its last key; then it
// holds its last frame or, with `loop`, starts over.
//
// As content (inside an AnimatorController, Animator.h):
//   {"name": "filled", "loop": false, "tracks": [
//     {"path": "Fill", "property": "localScale.x",
//      "keys": [{"time": 0, "value": 0}, {"time": 0.25, "value": 1.2, "outTangent": 0},
//               {"time": 0.4, "value": 1}]}]}
// "path" "" (the default) is the animator's own object. Key times are 0 or
// more and strictly increasing; a key's tangents default to the straight
// line to its neighbour (flat past the first and last key), so keys without
// tangents play as straight segments.
#include <string>
#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {

template <class T>
class FieldSet;

struct AnimationTrack {
    std::string path;      // child names joined by '/', below the animator's object
    std::string property;  // a name AnimatedProperties knows
    AnimationCurve curve;  // keyframed value over seconds of the clip

    // Time of the last key; 0 without keys.
    float Length() const { return curve.keys.empty() ? 0.0f : curve.keys.back().time; }
};

struct AnimationClip {
    std::string name;
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    // Seconds to the last key of any track.
    float Length() const;

    static void Fields(FieldSet<AnimationClip>& f);
};

// A track is checked as it is read: its property known, its path leading to
// an object of the template, its key times increasing.
template <>
struct FieldCodec<AnimationTrack> {
    static AnimationTrack Read(const Json& value, FieldReader& reader);
};

}  // namespace engine
