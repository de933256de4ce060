#include "gameplay/progress/PlayerProgressContainer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "gameplay/haptics/TapticBroker.h"

namespace Gameplay {

PlayerProgressContainer::PlayerProgressContainer(engine::Preferences& preferences)
    : preferences_(preferences) {}

PlayerProgressContainer::~PlayerProgressContainer() {
    if (_progress) _progress->OnProgressChanged.Unsubscribe(this, &PlayerProgressContainer::Save);
}

PlayerProgress& PlayerProgressContainer::Progress() {
    if (!_progress) LoadPlayerProgress();
    return *_progress;
}

void PlayerProgressContainer::Save() { SavePlayerProgress(); }

void PlayerProgressContainer::ClearProgress() {
    if (_progress) {
        _progress->OnProgressChanged.Unsubscribe(this, &PlayerProgressContainer::Save);
        retired_.push_back(std::move(_progress));
    }
    MakeLive(std::make_shared<PlayerProgress>());
    TapticBroker::TaptickDisabled = _progress->VibroDisabled();
    SavePlayerProgress();
}

void PlayerProgressContainer::LoadPlayerProgress() {
    const std::string fresh = PlayerProgress().ToJson();
    const std::string text = preferences_.GetString(kKey, fresh);
    std::string error;
    std::optional<PlayerProgress> loaded = PlayerProgress::FromJson(text, &error);
    if (!loaded) {
        engine::Log::Error("Stored progress is unreadable ({}); starting from a fresh record", error);
        KeepAside(text);
        loaded.emplace();
    }
    MakeLive(std::make_shared<PlayerProgress>(std::move(*loaded)));
    TapticBroker::TaptickDisabled = _progress->VibroDisabled();
}

void PlayerProgressContainer::MakeLive(std::shared_ptr<PlayerProgress> progress) {
    _progress = std::move(progress);
    _progress->OnProgressChanged.Subscribe(this, &PlayerProgressContainer::Save);
}

void PlayerProgressContainer::SavePlayerProgress() {
    preferences_.SetString(kKey, _progress->ToJson());
    preferences_.Save();
}

void PlayerProgressContainer::KeepAside(const std::string& text) {
    // The unreadable text is the player's only copy: park it under a key of its
    // own (never over an earlier one) before the next write replaces "Progress".
    std::string key = std::string(kKey) + ".corrupt";
    for (int n = 1; preferences_.HasKey(key); ++n) key = std::string(kKey) + ".corrupt." + std::to_string(n);
    preferences_.SetString(key, text);
    preferences_.Save();
}

}  // namespace Gameplay
