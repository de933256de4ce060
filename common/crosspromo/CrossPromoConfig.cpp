/*
 * Turns the JSON text of a cross-promotion configuration into plain records. Parse is the way in:
 * it checks the depth, parses, then walks down from the features object to the banners and their
 * content through small typed readers. Those readers throw on a member of the wrong kind and Parse
 * catches, so one bad member rejects the whole text instead of giving a partial model.
 */
#include "common/crosspromo/CrossPromoConfig.h"

#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/platform/DataFile.h"

namespace QuillonCommon::CrossPromo {
namespace {

using Json = nlohmann::json;

// Folds ASCII letters alone, so the match does not depend on the locale; bytes of other characters
// must be equal.
bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The member under `key` in any letter case; null when missing or null.
const Json* Member(const Json& object, std::string_view key) {
    // The first match in iteration order decides, even when its value is null. nlohmann::json
    // sorts names by default, so "Segment" is met before "segment".
    for (const auto& [name, value] : object.items())
        if (SameKey(name, key)) return value.is_null() ? nullptr : &value;
    return nullptr;
}

// Throwing leaves the nested readers from any depth; the message ends up in the error text that
// Parse gives.
[[noreturn]] void WrongKind(std::string_view key, std::string_view kind) {
    throw std::runtime_error(fmt::format("\"{}\" is not {}", key, kind));
}

std::string Text(const Json& object, std::string_view key) {
    const Json* value = Member(object, key);
    if (!value) return {};
    if (!value->is_string()) WrongKind(key, "a text");
    return value->get<std::string>();
}

const Json* Object(const Json& object, std::string_view key) {
    const Json* value = Member(object, key);
    if (value && !value->is_object()) WrongKind(key, "an object");
    return value;
}

// An absent list stays nullopt while [] gives an empty vector, so callers can tell the two apart.
template <class Record, class Read>
std::optional<std::vector<Record>> List(const Json& object, std::string_view key, Read read) {
    const Json* value = Member(object, key);
    if (!value) return std::nullopt;
    if (!value->is_array()) WrongKind(key, "a list");
    std::vector<Record> records;
    for (const Json& item : *value) {
        if (!item.is_object()) WrongKind(key, "a list of objects");
        records.push_back(read(item));
    }
    return records;
}

Content ReadContent(const Json& json) {
    return {.SegmentId = Text(json, "segment"),
            .Header = Text(json, "header"),
            .Footer = Text(json, "footer"),
            .PlayButton = Text(json, "playButton"),
            .BannerUrl = Text(json, "bannerUrl")};
}

Entry ReadEntry(const Json& json) {
    Entry entry{.PackageName = Text(json, "package"),
                .AppStoreUrl = Text(json, "appStoreUrl"),
                .PlayStoreUrl = Text(json, "playStoreUrl"),
                .SegmentedContent = List<Content>(json, "content", ReadContent)};
    if (const Json* weight = Member(json, "weight")) {
        if (!weight->is_number()) WrongKind("weight", "a number");
        entry.Weight = weight->get<float>();
    }
    return entry;
}

}  // namespace

std::optional<RemoteConfigModel> RemoteConfigModel::Parse(std::string_view text,
                                                          std::string& error) {
    if (engine::DataFile::NestedDeeperThan(text, kMaxNesting)) {
        error = "the configuration nests too deeply";
        return std::nullopt;
    }
    // With exceptions turned off, bad syntax comes back as a discarded value, which the next test
    // turns into an error.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "the configuration is not a JSON object";
        return std::nullopt;
    }
    try {
        const Json* features = Object(root, "features");
        if (!features) throw std::runtime_error("\"features\" is missing");
        RemoteConfigModel model;
        // This part is optional: {"features": {}} succeeds with CrossPromo unset, while {} has
        // already failed above.
        if (const Json* crossPromo = Object(*features, "crosspromo"))
            model.Features.CrossPromo =
                CrossPromoFeature{.Banners = List<Entry>(*crossPromo, "banners", ReadEntry)};
        return model;
    } catch (const std::exception& e) {
        error = fmt::format("the configuration does not fit: {}", e.what());
        return std::nullopt;
    }
}

}  // namespace QuillonCommon::CrossPromo
