/*
 * Reads an animation curve from a JSON list of key objects, checking each key's field names and
 * its time against the key before. An empty list gives a curve without keys.
 */
#include "gameplay/throwing/CurveField.h"

#include <string>
#include <vector>

namespace engine {
namespace {

float KeyNumber(const Json& key, const char* name, bool required, FieldReader& reader) {
    const auto it = key.find(name);
    if (it == key.end()) {
        if (required) reader.Fail(std::string("a key needs \"") + name + "\"");
        // A missing optional number, here a tangent, counts as 0.
        return 0.0f;
    }
    auto at = reader.Field(name);
    return FieldCodec<float>::Read(*it, reader);
}

}  // namespace

AnimationCurve FieldCodec<AnimationCurve>::Read(const Json& value, FieldReader& reader) {
    if (!value.is_array()) reader.Expected("a list of keys", value);
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < value.size(); ++i) {
        auto at = reader.Element(i);
        const Json& key = value[i];
        if (!key.is_object()) reader.Expected("a key object", key);
        // Unknown names are reported, so a misspelt tangent does not silently become 0.
        for (const auto& [name, unused] : key.items())
            if (name != "time" && name != "value" && name != "inTangent" && name != "outTangent")
                reader.Fail("unknown key field '" + name + "'");
        Keyframe k;
        k.time = KeyNumber(key, "time", true, reader);
        k.value = KeyNumber(key, "value", true, reader);
        k.inTangent = KeyNumber(key, "inTangent", false, reader);
        k.outTangent = KeyNumber(key, "outTangent", false, reader);
        // Times must rise strictly: 0, 0.5, 0.5 fails at the third key. The negated comparison
        // also rejects NaN.
        if (!keys.empty() && !(k.time > keys.back().time)) reader.Fail("key times must increase");
        keys.push_back(k);
    }
    return AnimationCurve(std::move(keys));
}

}  // namespace engine
