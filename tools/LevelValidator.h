#pragma once
// Checks that every stage can be cleared, by throwing for real: a headless
// play scene, a fresh copy of the stage for each try, the throw made through
// the input controller's drag events as a player's drag would be, and the
// physics run until the ball lands, bursts or comes to rest. For each cup, in
// the order the search clears them (the nearest cup that some aim lands in,
// with the cups before it already gone), it counts how many of the tried
// aims land in it. A stage with a cup no aim lands in cannot be cleared.
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace tools {

struct CupReport {
    std::string name;  // the cup's object path in the stage
    bool lands = false;
    int hits = 0;
    int tried = 0;
};

struct StageReport {
    std::string path;
    std::vector<CupReport> cups;  // in the order they were cleared, then those never cleared
    std::string error;            // the stage could not be loaded or played
    bool Clearable() const;
    // Landed aims over tried aims, over every cup: lower is harder.
    double HitRate() const;
};

class LevelValidator {
public:
    // Aims tried around each cup's aim point: along the throw, then across it
    // (for a cup on a moving platform, each at another moment of its travel).
    static constexpr float kAlong[] = {-0.3f, 0.0f, 0.3f, 0.6f};
    static constexpr float kAcross[] = {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f};

    // Plays stages from the content under `assetsRoot`.
    explicit LevelValidator(const std::filesystem::path& assetsRoot);
    ~LevelValidator();
    LevelValidator(const LevelValidator&) = delete;
    LevelValidator& operator=(const LevelValidator&) = delete;

    StageReport Validate(const std::string& stagePath);

    // Every stage template under the root's Stages folder, by resource path, sorted.
    static std::vector<std::string> StagePaths(const std::filesystem::path& assetsRoot);
    // The difficulty table: one line per cup, then a summary line per stage.
    static void Print(std::ostream& out, const std::vector<StageReport>& reports);

private:
    struct Run;
    std::unique_ptr<Run> run_;
};

}  // namespace tools
