/*
 * Reads an animator's states and clips from JSON and looks them up by name. Reading first fills
 * the fields, then checks that names are present and unique, that each state leads to a clip and
 * that a given default state exists. Unique names matter because lookups stop at the first match.
 */
#include "engine/tween/AnimatorController.h"

#include <algorithm>

#include "engine/assets/FieldSet.h"

namespace engine {
namespace {

// The pointer is into the list itself, so it lasts only until the list changes; Animator keeps
// such pointers while it plays.
template <class T>
const T* FindNamed(const std::vector<T>& list, std::string_view name) {
    auto it = std::find_if(list.begin(), list.end(), [&](const T& t) { return t.name == name; });
    return it == list.end() ? nullptr : &*it;
}

// Rejects an empty name or one that an earlier element has.
template <class T>
void CheckNames(const std::vector<T>& list, const char* field, FieldReader& reader) {
    auto at = reader.Field(field);
    for (size_t i = 0; i < list.size(); ++i) {
        auto element = reader.Element(i);
        auto name = reader.Field("name");
        if (list[i].name.empty()) reader.Fail("every entry needs a name");
        // Compares with earlier entries only, so the later of two is the one reported: idle, run,
        // idle in states fails at entry 2 as taken by states[0].
        for (size_t j = 0; j < i; ++j)
            if (list[j].name == list[i].name)
                reader.Fail("the name '" + list[i].name + "' is taken by " + field + "[" +
                            std::to_string(j) + "]");
    }
}

std::string NamesOf(const std::vector<AnimationClip>& clips) {
    std::string names;
    for (const AnimationClip& c : clips) names += (names.empty() ? "" : ", ") + c.name;
    return names.empty() ? "none" : names;
}

}  // namespace

void AnimatorState::Fields(FieldSet<AnimatorState>& f) {
    f.Add("name", &AnimatorState::name).Add("clip", &AnimatorState::clip);
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    return FindNamed(states, name);
}

const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
    return FindNamed(clips, name);
}

void AnimatorController::Fields(FieldSet<AnimatorController>& f) {
    f.Add("states", &AnimatorController::states)
        .Add("clips", &AnimatorController::clips)
        .Add("defaultState", &AnimatorController::defaultState);
}

AnimatorController FieldCodec<AnimatorController>::Read(const Json& value, FieldReader& reader) {
    AnimatorController controller;
    ReadFields<AnimatorController>(value, reader).ApplyTo(controller);
    CheckNames(controller.clips, "clips", reader);
    CheckNames(controller.states, "states", reader);
    for (size_t i = 0; i < controller.states.size(); ++i) {
        const AnimatorState& state = controller.states[i];
        if (controller.FindClip(state.ClipName())) continue;
        auto at = reader.Field("states");
        auto element = reader.Element(i);
        // With no clip written there is no such field to point at, so the error goes on the
        // state's name.
        auto clip = reader.Field(state.clip.empty() ? "name" : "clip");
        reader.Fail("no clip named '" + state.ClipName() +
                    "' (clips: " + NamesOf(controller.clips) + ")");
    }
    // An empty default is allowed: the animator then starts nothing by itself when enabled.
    if (!controller.defaultState.empty() && !controller.FindState(controller.defaultState)) {
        auto at = reader.Field("defaultState");
        reader.Fail("no state named '" + controller.defaultState + "'");
    }
    return controller;
}

}  // namespace engine
