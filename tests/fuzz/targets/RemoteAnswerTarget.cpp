// The remote settings' answer as a fetch brings it: the input is the body of a
// 200 answer, applied the way a returning fetch applies it. An object's text,
// number and boolean members are served as they were, and the next start
// serves the same from the kept file; anything else, or an answer too large to
// keep, is refused with a log line saying why, serving and keeping what was
// there before.

#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/RemoteSettingsSource.h"
#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/ScratchFolder.h"

namespace fuzz {
namespace {

constexpr std::string_view kUrl = "http://127.0.0.1:1/settings";
// What the last good answer left, so a refusal can be seen to keep it.
constexpr std::string_view kEarlierKey = "earlier answer";
constexpr std::string_view kEarlierKept =
    R"({"url": "http://127.0.0.1:1/settings", "values": {"earlier answer": "kept"}})";

// Everything a getter can say about one key, to compare two sources.
std::string Served(const engine::RemoteSettingsSource& source, const std::string& key) {
    return fmt::format("has {} text '{}' int {} float {} bool {}/{}", source.HasKey(key),
                       source.GetString(key, "<none>"), source.GetInt(key, -7),
                       source.GetFloat(key, -7.5f), source.GetBool(key, false),
                       source.GetBool(key, true));
}

// Whether the source serves `value` as the answer gave it.
bool ServedAsGiven(const engine::RemoteSettingsSource& source, const std::string& key,
                   const nlohmann::json& value) {
    if (!source.HasKey(key)) return false;
    if (value.is_string()) return source.GetString(key) == value.get<std::string>();
    if (value.is_boolean()) return source.GetBool(key, !value.get<bool>()) == value.get<bool>();
    const double number = value.get<double>();
    if (value.is_number_integer() && number >= -2147483648.0 && number <= 2147483647.0 &&
        source.GetInt(key, 1) != value.get<int64_t>())
        return false;
    // Beyond a float the getter gives its default, as it says.
    if (!(std::abs(number) <= std::numeric_limits<float>::max()))
        return source.GetFloat(key, 3.0f) == 3.0f;
    const float expected = static_cast<float>(number);
    return source.GetFloat(key, expected == 0.0f ? 1.0f : 0.0f) == expected;
}

// Whether the source refused the answer saying `why`; a line of its own, since
// a member's name can hold any text and is logged when the member is dropped.
bool Refused(const engine::LogCapture& log, std::string_view why) {
    const std::string line = fmt::format("Remote settings answer from {} ignored: {}", kUrl, why);
    for (const auto& [level, text] : log.Lines())
        if (text.starts_with(line)) return true;
    return false;
}

}  // namespace

std::optional<std::string> RemoteAnswer(std::string_view input) {
    const std::filesystem::path& folder = CleanScratchFolder();
    const std::filesystem::path kept = folder / engine::RemoteSettingsSource::kCacheFileName;
    WriteFile(kept, kEarlierKept);
    const engine::LogCapture log;
    engine::RemoteSettingsSource source(folder, std::string(kUrl));
    source.Accept({.status = 200, .reason = "OK", .body = std::string(input), .error = {}});

    const nlohmann::json answer = nlohmann::json::parse(input, nullptr, false);
    const std::string earlier(kEarlierKey);
    const bool tooLarge = Refused(log, "too large to keep");
    if (!answer.is_object() || tooLarge) {
        if (!tooLarge && !Refused(log, "not a JSON object"))
            return "a refused answer was not logged as such";
        if (ReadFile(kept) != kEarlierKept) return "a refused answer changed the kept file";
        if (source.GetString(earlier) != "kept")
            return "a refused answer dropped the served values";
        return std::nullopt;
    }
    if (source.HasKey(earlier) && !answer.contains(earlier))
        return "an accepted answer still serves a value it does not give";
    const engine::RemoteSettingsSource next(folder, std::string(kUrl));
    for (const auto& [key, value] : answer.items()) {
        const bool scalar = value.is_string() || value.is_number() || value.is_boolean();
        if (scalar && !ServedAsGiven(source, key, value))
            return fmt::format("the member '{}' is not served as the answer gave it", key);
        if (!scalar && source.HasKey(key))
            return fmt::format("the member '{}', neither text, number nor boolean, is served", key);
        if (const std::string now = Served(source, key), then = Served(next, key); now != then)
            return fmt::format("the member '{}' served '{}' and at the next start '{}'", key, now,
                               then);
    }
    if (Served(source, earlier) != Served(next, earlier))
        return "the next start serves another answer than the one accepted";
    return std::nullopt;
}

}  // namespace fuzz
