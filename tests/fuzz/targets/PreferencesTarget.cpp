// The preferences store opening its file: an accepted file keeps every value
// through a save and a reopen, a damaged one is moved aside byte for byte and
// the store starts empty.

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/ScratchFolder.h"

namespace fuzz {
std::optional<std::string> PreferencesFile(std::string_view input) {
    const std::filesystem::path& folder = CleanScratchFolder();
    const std::filesystem::path file = folder / engine::Preferences::kFileName;
    WriteFile(file, input);
    const engine::LogCapture quiet;

    engine::Preferences store(folder);
    if (const auto kept = ReadFile(file.string() + ".corrupt")) {
        if (*kept != input) return "the file kept aside differs from the damaged one";
        if (std::filesystem::exists(file)) return "a damaged file was left in place";
        if (!store.Save()) return "a fresh store after a damaged file could not be saved";
        const engine::Preferences reopened(folder);
        if (ReadFile(file.string() + ".corrupt.1")) return "a fresh store's file read as damaged";
        return std::nullopt;
    }
    // The store took the file: it is a JSON object, each of whose values it holds.
    const nlohmann::json values = nlohmann::json::parse(input, nullptr, /*allow_exceptions=*/false);
    if (!values.is_object()) return "a file that is not a JSON object was accepted";
    const auto sameValues = [&values](const engine::Preferences& p) -> std::optional<std::string> {
        for (const auto& [key, value] : values.items()) {
            const nlohmann::json* held = p.Find(key);
            if (!held) return fmt::format("the key '{}' was lost", key);
            if (*held != value) return fmt::format("the value of '{}' changed", key);
        }
        return std::nullopt;
    };
    if (auto broken = sameValues(store)) return fmt::format("on opening, {}", *broken);
    if (!store.Save()) return "an accepted store could not be saved";
    const engine::Preferences reopened(folder);
    if (ReadFile(file.string() + ".corrupt")) return "a saved store read back as damaged";
    if (auto broken = sameValues(reopened)) return fmt::format("after a save, {}", *broken);
    return std::nullopt;
}

}  // namespace fuzz
