#pragma once
// A plain label over the play scene showing the level and the stage, kept up
// to date from the level flow's events, until the game's screens exist.
#include <string>

#include "engine/core/Component.h"
#include "engine/di/Injectable.h"
#include "engine/ui/Label.h"
#include "gameplay/levels/ILevelEventable.h"

namespace app {

class LevelOverlay final : public engine::Component, public engine::di::Injectable<LevelOverlay> {
public:
    engine::Ref<engine::ui::Label> label;

    void Construct(Gameplay::ILevelEventable& level);

    // "Level 3 - Stage 2/4"; screens count from one.
    static std::string Text(int level, int activeStage, int stagesCount);

    void Start() override;
    void OnDestroy() override;

private:
    void Show(const std::string& suffix);
    void OnChanged() { Show(""); }
    void OnLevelCompleted() { Show(" - cleared"); }
    void OnStageFailed() { Show(" - missed"); }

    Gameplay::ILevelEventable* level_ = nullptr;
    engine::Ref<engine::Component> levelOwner_;  // the component behind level_, if one
};

}  // namespace app
