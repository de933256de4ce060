/*
 * Keeps one live record and writes it to the preferences whenever its change event fires. The
 * first call of Progress loads it, and ClearProgress swaps it for a fresh one; both go through
 * MakeLive, which ties the event to Save, and both then copy the vibration setting to
 * TapticBroker. A load that had to mend something parks the old text before it overwrites the key.
 */
#include "gameplay/progress/PlayerProgressContainer.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "gameplay/haptics/TapticBroker.h"

namespace Gameplay {

PlayerProgressContainer::PlayerProgressContainer(engine::Preferences& preferences)
    : preferences_(preferences) {}

PlayerProgressContainer::~PlayerProgressContainer() {
    // Only the live record can still hold this subscription; retired ones lost theirs in
    // ClearProgress.
    if (_progress) _progress->OnProgressChanged.Unsubscribe(this, &PlayerProgressContainer::Save);
}

PlayerProgress& PlayerProgressContainer::Progress() {
    if (!_progress) LoadPlayerProgress();
    return *_progress;
}

void PlayerProgressContainer::Save() {
    SavePlayerProgress();
}

void PlayerProgressContainer::ClearProgress() {
    if (_progress) {
        // A late change to the old record must no longer cause a write of the new one.
        _progress->OnProgressChanged.Unsubscribe(this, &PlayerProgressContainer::Save);
        retired_.push_back(std::move(_progress));
    }
    MakeLive(std::make_shared<PlayerProgress>());
    TapticBroker::TaptickDisabled = _progress->VibroDisabled();
    SavePlayerProgress();
}

void PlayerProgressContainer::LoadPlayerProgress() {
    const nlohmann::json* stored = preferences_.Find(kKey);
    // Ends in one of three states: a whole record, a record with repairs, or no record and an
    // error. The last two lead to a rewrite below.
    PlayerProgress::Reading reading;
    std::string text;
    if (!stored) {
        reading.record.emplace();  // a first start: nothing is written until the first change
    } else if (stored->is_string()) {
        text = stored->get<std::string>();
        reading = PlayerProgress::FromJson(text);
    } else {
        // Turned into text so that it can be kept aside too: a stored number 5 gives "5" and the
        // error "a JSON number instead of a text".
        text = stored->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        reading.error = std::string("a JSON ") + stored->type_name() + " instead of a text";
    }
    if (!reading.record) {
        engine::Log::Error("Stored progress is unreadable ({}); starting from a fresh record",
                           reading.error);
        reading.record.emplace();
    } else if (!reading.repairs.empty()) {
        std::string list;
        for (const std::string& repair : reading.repairs)
            list += (list.empty() ? "" : "; ") + repair;
        engine::Log::Error(
            "Stored progress has unreadable fields ({}); they take their fresh values", list);
    }
    MakeLive(std::make_shared<PlayerProgress>(std::move(*reading.record)));
    TapticBroker::TaptickDisabled = _progress->VibroDisabled();
    // A first start and a clean read both end here without touching the store.
    if (reading.error.empty() && reading.repairs.empty()) return;
    // Write the mended record at once, so the next start reads it cleanly.
    KeepAside(text);
    // KeepAside does not flush, so the flush in this call covers both keys.
    SavePlayerProgress();
}

void PlayerProgressContainer::MakeLive(std::shared_ptr<PlayerProgress> progress) {
    _progress = std::move(progress);
    _progress->OnProgressChanged.Subscribe(this, &PlayerProgressContainer::Save);
}

void PlayerProgressContainer::SavePlayerProgress() {
    // Uses the record unchecked, so one must be live before Save is called.
    preferences_.SetString(kKey, _progress->ToJson());
    preferences_.Save();
}

void PlayerProgressContainer::KeepAside(const std::string& text) {
    // The stored text is the player's only copy: park it under a key of its
    // own (never over an earlier one, and only once) before the repaired record
    // replaces "Progress".
    std::string key = std::string(kKey) + ".corrupt";
    // Ends at the first free key: if "Progress.corrupt" holds another text, ".corrupt.1" is tried,
    // then ".corrupt.2". Finding the same text on the way means it is already kept, and nothing is
    // added.
    for (int n = 1; const nlohmann::json* kept = preferences_.Find(key); ++n) {
        if (kept->is_string() && kept->get_ref<const std::string&>() == text) return;
        key = std::string(kKey) + ".corrupt." + std::to_string(n);
    }
    preferences_.SetString(key, text);
}

}  // namespace Gameplay
