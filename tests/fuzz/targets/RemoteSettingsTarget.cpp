// The remote settings' answer as kept from the last fetch and served at the
// next start: the input is the answer inside the kept file. Each text, number
// or boolean member is served as it was; any other member, or an answer that is
// not an object, serves nothing.

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/RemoteSettingsSource.h"
#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/ScratchFolder.h"

namespace fuzz {

std::optional<std::string> RemoteSettingsAnswer(std::string_view input) {
    constexpr std::string_view kUrl = "http://127.0.0.1:1/settings";
    const std::filesystem::path& folder = CleanScratchFolder();
    const std::string kept = fmt::format(R"({{"url": "{}", "values": {}}})", kUrl, input);
    WriteFile(folder / engine::RemoteSettingsSource::kCacheFileName, kept);
    const engine::LogCapture quiet;
    const engine::RemoteSettingsSource source(folder, std::string(kUrl));

    const nlohmann::json whole = nlohmann::json::parse(kept, nullptr, false);
    const nlohmann::json* values = nullptr;
    if (whole.is_object() && whole.contains("values") && whole["values"].is_object())
        values = &whole["values"];
    if (!values) return std::nullopt;
    for (const auto& [key, value] : values->items()) {
        const bool scalar = value.is_string() || value.is_number() || value.is_boolean();
        if (source.HasKey(key) != scalar)
            return fmt::format("the member '{}' is {}served", key, scalar ? "not " : "");
        if (value.is_string() && source.GetString(key) != value.get<std::string>())
            return fmt::format("the text of '{}' changed", key);
        if (value.is_boolean() && source.GetBool(key, !value.get<bool>()) != value.get<bool>())
            return fmt::format("the boolean '{}' changed", key);
    }
    return std::nullopt;
}

}  // namespace fuzz
