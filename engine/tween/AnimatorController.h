#pragma once
// What an Animator can play: named states, each playing one of the clips.
//
// As content (the "controller" field of an Animator):
//   {"defaultState": "reset",
//    "states": [{"name": "reset"}, {"name": "filled", "clip": "fill"}],
//    "clips": [ ...AnimationClip.h... ]}
// A state plays the clip named by "clip", by default the clip of its own
// name. State and clip names are unique and not empty; "defaultState" ("",
// none, by default) is played when the animator is first enabled.
#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/AnimationClip.h"

namespace engine {

struct AnimatorState {
    std::string name;
    std::string clip;  // empty: the clip named like the state

    const std::string& ClipName() const { return clip.empty() ? name : clip; }

    static void Fields(FieldSet<AnimatorState>& f);
};

struct AnimatorController {
    std::vector<AnimatorState> states;
    std::vector<AnimationClip> clips;
    std::string defaultState;

    // The first of that exact name, or null.
    const AnimatorState* FindState(std::string_view name) const;
    const AnimationClip* FindClip(std::string_view name) const;

    static void Fields(FieldSet<AnimatorController>& f);
};

// Checks that the names fit together as the controller is read.
template <>
struct FieldCodec<AnimatorController> {
    static AnimatorController Read(const Json& value, FieldReader& reader);
};

}  // namespace engine
