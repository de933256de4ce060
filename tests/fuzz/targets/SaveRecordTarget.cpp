// One saved record's file read by the save container. The input's first byte
// picks the record, the rest is its file. An accepted file saves to a form
// that reads back and saves again unchanged; a damaged one is kept aside byte
// for byte and a fresh record's file, readable, takes its place.
#include <array>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "common/profile/UserData.h"
#include "common/profile/UserInventory.h"
#include "common/quests/progress/QuestRecords.h"
#include "common/rateus/RateUsData.h"
#include "common/save/DataContainer.h"
#include "engine/core/Log.h"
#include "services/analytics/AnalyticsData.h"
#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/ScratchFolder.h"

namespace fuzz {
namespace {

using QuillonCommon::SaveSystem::DataContainer;

struct SavedRecord {
    std::filesystem::path (*path)(const DataContainer&);
    void (*add)(DataContainer&);
};

template <class T>
constexpr SavedRecord Of() {
    return {[](const DataContainer& c) { return c.GetContainerPath<T>(); },
            [](DataContainer& c) { c.RegisterSaveable(std::make_unique<T>()); }};
}

constexpr std::array kRecords{
    Of<QuillonCommon::UserProfile::UserData>(),
    Of<QuillonCommon::UserProfile::UserInventory>(),
    Of<QuillonCommon::RateUs::RateUsData>(),
    Of<QuillonCommon::Quests::AchievementsData>(),
    Of<QuillonCommon::Quests::DailyQuestData>(),
    Of<Integration::Scripts::Analytics::AnalyticsData>(),
};

}  // namespace

std::optional<std::string> SaveRecordFile(std::string_view input) {
    if (input.empty()) return std::nullopt;
    const SavedRecord& record = kRecords[static_cast<unsigned char>(input[0]) % kRecords.size()];
    const std::string_view file = input.substr(1);
    const std::filesystem::path& folder = CleanScratchFolder();
    const engine::LogCapture quiet;
    const std::filesystem::path path = record.path(DataContainer(folder));
    std::filesystem::create_directories(path.parent_path());
    WriteFile(path, file);

    DataContainer container(folder);
    record.add(container);
    const std::filesystem::path aside = path.string() + ".corrupt";
    if (const auto kept = ReadFile(aside)) {
        if (*kept != file) return "the file kept aside differs from the damaged one";
        DataContainer fresh(folder);
        record.add(fresh);
        if (ReadFile(aside.string() + ".1")) return "the fresh record's file read as damaged";
        return std::nullopt;
    }
    if (!nlohmann::json::parse(file, nullptr, /*allow_exceptions=*/false).is_object())
        return "a file that is not a JSON object was read as a record";
    if (!container.Save()) return "an accepted record could not be saved";
    const std::optional<std::string> saved = ReadFile(path);
    if (!saved) return "an accepted record left no file";
    DataContainer reopened(folder);
    record.add(reopened);
    if (ReadFile(aside)) return "a saved record read back as damaged";
    if (!reopened.Save()) return "a reread record could not be saved";
    if (ReadFile(path) != saved)
        return fmt::format("the saved form {} changed when read and saved again", *saved);
    return std::nullopt;
}

}  // namespace fuzz
