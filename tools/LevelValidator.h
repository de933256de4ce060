#pragma once
// Checks that every stage can be cleared, by throwing for real: a headless
// play scene, a fresh copy of the stage for each try, the throw made through
// the input controller's drag events as a player's drag would be, and the
// physics run until the ball lands, bursts or comes to rest. For each cup, in
// the order the search clears them (the nearest cup that some aim lands in,
// with the cups before it already gone), it counts how many of the tried
// aims land in it. A stage with a cup no aim lands in cannot be cleared.
// Every throw is also watched through the Game scene's camera on a portrait
// screen, from release until the ball lands, bursts or drops below the
// table's top: a ball that leaves the view is reported.
// The authored levels are then rated by their hardest stage, and the
// difficulty curve they make is checked.
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace tools {

struct CupReport {
    std::string name;  // the cup's object path in the stage
    bool lands = false;
    int hits = 0;
    int tried = 0;
};

// A throw whose ball left the camera's view.
struct ThrowOutOfView {
    std::string cup;  // the cup aimed at
    float along = 0.0f, across = 0.0f;
    int attempt = 0;      // the cup's try, from 0
    glm::vec2 screen{0};  // where the ball was farthest outside, in screen pixels
    float time = 0.0f;    // seconds after release
};

struct StageReport {
    std::string path;
    std::vector<CupReport> cups;  // in the order they were cleared, then those never cleared
    std::string error;            // the stage could not be loaded or played
    bool moving = false;          // a cup rides a moving piece
    std::vector<ThrowOutOfView> outOfView;
    bool Clearable() const;
    // Landed aims over tried aims, over every cup: lower is harder.
    double HitRate() const;
};

struct LevelReport {
    std::string path;  // the level's resource path
    std::vector<std::string> stages;
    // 1 over the share of tried aims that land for its hardest stage;
    // infinite when a stage cannot be cleared.
    double hardness = 0.0;
    bool moving = false;  // one of its stages has a moving cup
};

// The rules a gentle difficulty curve keeps over the authored levels in play
// order: each level at most kMaxStep times as hard as the one before it, and
// at least kStillLevelsFirst levels without a moving cup before the first one.
struct DifficultyCurve {
    static constexpr double kMaxStep = 2.0;
    static constexpr int kStillLevelsFirst = 4;
    // One message per broken rule, naming the levels; empty when none is broken.
    static std::vector<std::string> Check(const std::vector<LevelReport>& levels);
};

class LevelValidator {
public:
    // Aims tried around each cup's aim point: along the throw, then across it
    // (for a cup on a moving platform, each at another moment of its travel).
    static constexpr float kAlong[] = {-0.3f, 0.0f, 0.3f, 0.6f};
    static constexpr float kAcross[] = {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f};
    // The screen the camera's view is checked on: a portrait phone's.
    static constexpr int kScreenWidth = 540, kScreenHeight = 960;

    // Plays stages from the content under `assetsRoot`.
    explicit LevelValidator(const std::filesystem::path& assetsRoot);
    ~LevelValidator();
    LevelValidator(const LevelValidator&) = delete;
    LevelValidator& operator=(const LevelValidator&) = delete;

    StageReport Validate(const std::string& stagePath);
    // The authored levels in play order, each rated from the reports of its
    // stages; a stage not among `stages` yet is validated and added to them.
    // Throws engine::ContentError when the levels cannot be read.
    std::vector<LevelReport> RateLevels(std::vector<StageReport>& stages);

    // Every stage template under the root's Stages folder, by resource path, sorted.
    static std::vector<std::string> StagePaths(const std::filesystem::path& assetsRoot);
    // The difficulty table: one line per cup, then a summary line per stage.
    static void Print(std::ostream& out, const std::vector<StageReport>& reports);
    // One line per throw that left the view; nothing when none did.
    static void PrintOutOfView(std::ostream& out, const std::vector<StageReport>& reports);
    // One line per level: its stages and its hardness.
    static void PrintLevels(std::ostream& out, const std::vector<LevelReport>& levels);

private:
    struct Run;
    std::unique_ptr<Run> run_;
};

}  // namespace tools
