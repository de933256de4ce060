#pragma once
// A plain label over the play scene showing the level and the stage, kept up
// to date from the level flow's events, until the game's screens exist. Until
// then it also stands in for the end-of-play windows: a completed level offers
// a button that pays the reward and starts the next level, a failed stage one
// that restarts the level, so a person is never left stuck.
#include <string>

#include "engine/core/Component.h"
#include "engine/di/Injectable.h"
#include "engine/ui/Label.h"
#include "engine/ui/Button.h"
#include "gameplay/levels/ILevelControllable.h"
#include "gameplay/levels/ILevelEventable.h"
#include "gameplay/progress/PlayerProgressContainer.h"

namespace app {

class LevelOverlay final : public engine::Component, public engine::di::Injectable<LevelOverlay> {
public:
    engine::Ref<engine::ui::Label> label;
    engine::Ref<engine::ui::Button> nextLevelButton;
    engine::Ref<engine::ui::Button> restartButton;
    // Off while a bot drives the level flow itself.
    bool offerButtons = true;

    void Construct(Gameplay::ILevelEventable& level, Gameplay::ILevelControllable& control,
                   Gameplay::PlayerProgressContainer& progress);

    // "Level 3 - Stage 2/4"; screens count from one.
    static std::string Text(int level, int activeStage, int stagesCount);

    void Start() override;
    void OnDestroy() override;

private:
    void Show(const std::string& suffix);
    void OnChanged();
    void OnLevelCompleted();
    void OnStageFailed();
    void OnNextLevelClicked();
    void OnRestartClicked();
    void ShowButtons(bool next, bool restart);

    Gameplay::ILevelEventable* level_ = nullptr;
    Gameplay::ILevelControllable* control_ = nullptr;
    Gameplay::PlayerProgressContainer* progress_ = nullptr;
    engine::Ref<engine::Component> levelOwner_;  // the component behind level_, if one
};

}  // namespace app
