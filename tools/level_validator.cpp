// Plays every stage template (or the ones named) with real throws and
// prints the difficulty table; fails when a stage cannot be cleared. Over
// every stage it also rates the authored levels and fails when their
// difficulty curve is too steep or a moving cup comes too early; and it
// fails when a throw's ball leaves the Game scene camera's view.
//
//   level_validator [--assets DIR] [Stages/Stage01 ...]
#include <algorithm>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameAssets.h"
#include "engine/core/Log.h"
#include "tools/LevelValidator.h"

int main(int argc, char** argv) {
    std::filesystem::path root = app::GameAssets::DefaultRoot();
    std::vector<std::string> stages;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--assets" && i + 1 < argc) {
            root = argv[++i];
        } else if (arg.starts_with("--")) {
            std::cerr << "level_validator: unknown option '" << arg
                      << "'\nUsage: level_validator [--assets DIR] [STAGE_PATH...]\n";
            return 2;
        } else {
            stages.emplace_back(arg);
        }
    }
    const bool everyStage = stages.empty();
    if (everyStage) stages = tools::LevelValidator::StagePaths(root);
    if (stages.empty()) {
        std::cerr << "level_validator: no stage templates under " << (root / "Stages") << "\n";
        return 1;
    }
    engine::Log::SetEnabled(false);
    try {
        tools::LevelValidator validator(root);
        std::vector<tools::StageReport> reports;
        for (const std::string& stage : stages) reports.push_back(validator.Validate(stage));
        std::vector<std::string> curve;
        if (everyStage) {
            const auto levels = validator.RateLevels(reports);
            tools::LevelValidator::Print(std::cout, reports);
            tools::LevelValidator::PrintLevels(std::cout, levels);
            curve = tools::DifficultyCurve::Check(levels);
        } else {
            tools::LevelValidator::Print(std::cout, reports);
        }
        tools::LevelValidator::PrintOutOfView(std::cout, reports);
        const bool allClear = std::all_of(reports.begin(), reports.end(),
                                          [](const auto& r) { return r.Clearable(); });
        const bool framed = std::all_of(reports.begin(), reports.end(),
                                        [](const auto& r) { return r.outOfView.empty(); });
        if (!allClear) std::cerr << "level_validator: some stages cannot be cleared\n";
        if (!framed)
            std::cerr << "level_validator: some throws leave the Game scene camera's view\n";
        for (const std::string& problem : curve)
            std::cerr << "level_validator: difficulty curve: " << problem << "\n";
        return allClear && framed && curve.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "level_validator: " << e.what() << "\n";
        return 1;
    }
}
