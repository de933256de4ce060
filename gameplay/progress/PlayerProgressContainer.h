#pragma once
// Owns the live player progress: loads it lazily from the preferences store
// (key "Progress") and writes it back, with a flush, on every change it
// reports. A stored value it cannot read whole (not a text, not a JSON object,
// fields it had to replace) is kept under "Progress.corrupt" (".corrupt.1",
// ... when taken; never twice the same) and the mended record written at once.
#include <memory>
#include <string>
#include <vector>

#include "engine/di/Inject.h"

#include "gameplay/progress/PlayerProgress.h"

namespace engine {
class Preferences;
}

namespace Gameplay {

class PlayerProgressContainer {
public:
    static constexpr const char* kKey = "Progress";
    using Inject = engine::di::Inject<engine::Preferences&>;

    explicit PlayerProgressContainer(engine::Preferences& preferences);
    ~PlayerProgressContainer();
    PlayerProgressContainer(const PlayerProgressContainer&) = delete;
    PlayerProgressContainer& operator=(const PlayerProgressContainer&) = delete;

    // The live record; the first reader loads it.
    PlayerProgress& Progress();
    void Save();
    // Replaces the live record by a fresh one and writes it at once. Old
    // subscribers stay on the old record, which is kept alive for them.
    void ClearProgress();

private:
    void LoadPlayerProgress();
    void SavePlayerProgress();
    void MakeLive(std::shared_ptr<PlayerProgress> progress);
    void KeepAside(const std::string& text);

    engine::Preferences& preferences_;
    std::shared_ptr<PlayerProgress> _progress;
    std::vector<std::shared_ptr<PlayerProgress>> retired_;
};

}  // namespace Gameplay
