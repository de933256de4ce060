#pragma once
// Every loader the fuzzers drive, each through the entry point the game uses.
// A target answers what broke the loader's contract for one input, or nothing;
// libFuzzer aborts on an answer, the replay test of the suite reports it.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fuzz {

using Target = std::optional<std::string> (*)(std::string_view input);

struct NamedTarget {
    std::string_view name;  // also the folder of its seed corpus: tests/fuzz/corpus/<name>/
    Target check;
};

std::optional<std::string> CrossPromoConfig(std::string_view input);
std::optional<std::string> PreferencesFile(std::string_view input);
std::optional<std::string> StoredProgress(std::string_view input);
std::optional<std::string> DottedVersionText(std::string_view input);
std::optional<std::string> CommandLineArgs(std::string_view input);
std::optional<std::string> ScriptFile(std::string_view input);
std::optional<std::string> GeoAnswer(std::string_view input);
std::optional<std::string> SaveRecordFile(std::string_view input);
std::optional<std::string> StageTemplate(std::string_view input);
std::optional<std::string> RemoteSettingsAnswer(std::string_view input);
std::optional<std::string> SettingsFile(std::string_view input);
std::optional<std::string> RemoteAnswer(std::string_view input);
std::optional<std::string> LevelFile(std::string_view input);
std::optional<std::string> LevelListFile(std::string_view input);
std::optional<std::string> SceneFile(std::string_view input);

std::span<const NamedTarget> AllTargets();

}  // namespace fuzz
