// The stored progress read by its container from the preferences store: a
// text it reads whole stays where it is and reads back the same after a save;
// any other is kept aside as it was stored and a readable record replaces it.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "gameplay/progress/PlayerProgressContainer.h"
#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/ScratchFolder.h"

namespace fuzz {
namespace {

using Gameplay::PlayerProgress;
using Gameplay::PlayerProgressContainer;

bool ReadsWhole(const std::string& text) {
    const PlayerProgress::Reading reading = PlayerProgress::FromJson(text);
    return reading.record && reading.repairs.empty();
}

}  // namespace

std::optional<std::string> StoredProgress(std::string_view input) {
    const std::filesystem::path& folder = CleanScratchFolder();
    const engine::LogCapture quiet;
    {
        engine::Preferences writer(folder);
        writer.SetString(PlayerProgressContainer::kKey, input);
        if (!writer.Save()) return "the preferences store could not be written";
    }
    engine::Preferences store(folder);
    // What the store holds, after its writer replaced any invalid UTF-8.
    const std::string stored = store.GetString(PlayerProgressContainer::kKey);
    const std::string corruptKey = std::string(PlayerProgressContainer::kKey) + ".corrupt";

    PlayerProgressContainer container(store);
    const std::string live = container.Progress().ToJson();
    if (!ReadsWhole(live)) return "the live record's own form does not read back whole";
    if (ReadsWhole(stored)) {
        if (store.HasKey(corruptKey)) return "a readable record was kept aside";
        if (PlayerProgress::FromJson(live).record->ToJson() != live)
            return "the live record reads back differently";
    } else {
        if (store.GetString(corruptKey) != stored)
            return "the unreadable record was not kept aside as it was stored";
        if (store.GetString(PlayerProgressContainer::kKey) != live)
            return "the mended record was not written in place of the unreadable one";
    }
    container.Save();
    engine::Preferences reopened(folder);
    PlayerProgressContainer again(reopened);
    if (again.Progress().ToJson() != live)
        return fmt::format("the saved record {} read back as {}", live, again.Progress().ToJson());
    if (reopened.HasKey(corruptKey) != store.HasKey(corruptKey))
        return "reading a saved record changed what is kept aside";
    return std::nullopt;
}

}  // namespace fuzz
