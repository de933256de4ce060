/*
 * Turns authored JSON into animation tracks and reports those that could not play. A track is
 * first read into a plain authored form, then its property, path and key times are checked, and
 * only then are the keys made into a curve with missing tangents filled in. The order matters,
 * because the slopes divide by the gaps between key times.
 */
#include "engine/tween/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/assets/FieldSet.h"
#include "engine/assets/ObjectTree.h"
#include "engine/tween/AnimatedProperty.h"

namespace engine {
namespace {

constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();  // JSON cannot write NaN

// Kept apart from Keyframe, whose tangents default to 0: here a tangent left out must stay
// distinct from one authored as 0, which means flat.
struct AuthoredKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = kUnset;
    float outTangent = kUnset;

    static void Fields(FieldSet<AuthoredKey>& f) {
        f.Add("time", &AuthoredKey::time, kNonNegative)
            .Add("value", &AuthoredKey::value)
            .Add("inTangent", &AuthoredKey::inTangent)
            .Add("outTangent", &AuthoredKey::outTangent);
    }
};

struct AuthoredTrack {
    std::string path;
    std::string property;
    std::vector<AuthoredKey> keys;

    static void Fields(FieldSet<AuthoredTrack>& f) {
        f.Add("path", &AuthoredTrack::path)
            .Add("property", &AuthoredTrack::property)
            .Add("keys", &AuthoredTrack::keys);
    }
};

void CheckProperty(const std::string& name, FieldReader& reader) {
    if (AnimatedProperties::Find(name)) return;
    auto at = reader.Field("property");
    reader.Fail("unknown property '" + name + "' (known: " + AnimatedProperties::Names() + ")");
}

void CheckPath(const std::string& path, FieldReader& reader) {
    auto at = reader.Field("path");
    // The path has to lead to exactly one object; none and several are reported apart.
    const int node = reader.FindBelowObject(path);
    if (node == ObjectTree::kNone) reader.Fail("no object at '" + path + "' below the animator");
    if (node == ObjectTree::kAmbiguous)
        reader.Fail("several objects at '" + path + "' below the animator");
}

void CheckKeyTimes(const std::vector<AuthoredKey>& keys, FieldReader& reader) {
    auto at = reader.Field("keys");
    if (keys.empty()) reader.Fail("a track needs at least one key");
    // Equal times fail too: 0, 0.25, 0.25 is reported at element 2. A single key passes.
    for (size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].time > keys[i - 1].time) continue;
        auto element = reader.Element(i);
        auto time = reader.Field("time");
        reader.Fail(
            fmt::format("{} does not come after the key before it ({}); key times must "
                        "increase",
                        keys[i].time, keys[i - 1].time));
    }
}

// Unset tangents follow the straight line to the neighbouring key.
AnimationCurve ToCurve(const std::vector<AuthoredKey>& keys) {
    // Keys (0, 0), (0.25, 1.2) with outTangent 0, and (0.4, 1) give 1.2 / 0.25 = 4.8 leaving the
    // first and arriving at the second, the authored 0 leaving the second, and -0.2 / 0.15 = -1.33
    // arriving at the third.
    std::vector<Keyframe> out(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const AuthoredKey& k = keys[i];
        const float in =
            i == 0 ? 0.0f : (k.value - keys[i - 1].value) / (k.time - keys[i - 1].time);
        const float outSlope = i + 1 == keys.size()
                                   ? 0.0f
                                   : (keys[i + 1].value - k.value) / (keys[i + 1].time - k.time);
        // NaN needs isnan, as it compares unequal even to itself.
        out[i] = {k.time, k.value, std::isnan(k.inTangent) ? in : k.inTangent,
                  std::isnan(k.outTangent) ? outSlope : k.outTangent};
    }
    return AnimationCurve(std::move(out));
}

}  // namespace

float AnimationClip::Length() const {
    // Tracks may end at different times; a shorter one holds its last value while the longest
    // plays out. Without tracks the length is 0.
    float length = 0.0f;
    for (const AnimationTrack& track : tracks) length = std::max(length, track.Length());
    return length;
}

void AnimationClip::Fields(FieldSet<AnimationClip>& f) {
    f.Add("name", &AnimationClip::name)
        .Add("loop", &AnimationClip::loop)
        .Add("tracks", &AnimationClip::tracks);
}

AnimationTrack FieldCodec<AnimationTrack>::Read(const Json& value, FieldReader& reader) {
    AuthoredTrack authored;
    ReadFields<AuthoredTrack>(value, reader).ApplyTo(authored);
    CheckProperty(authored.property, reader);
    CheckPath(authored.path, reader);
    CheckKeyTimes(authored.keys, reader);
    return {std::move(authored.path), std::move(authored.property), ToCurve(authored.keys)};
}

}  // namespace engine
