#pragma once
// One row of the achievements window: the stage's description and progress,
// its reward and the claim button ("ClaimAchievement_<id>"), or "Completed"
// once every stage is claimed. Claiming pays the stage, redraws the row from
// the saved progress and, after the last stage, logs CompleteAchievement.
//
//   engine::GameObject& row = AchievementItem::Build(scene, style);
//   row.GetComponent<AchievementItem>()->Draw(data, cfg);
#include <string>

#include "common/quests/config/TaskData.h"
#include "common/quests/progress/DataProviders.h"
#include "common/quests/progress/EventsLogger.h"
#include "common/quests/rewards/ClaimCommands.h"
#include "common/ui/MaskableProgress.h"
#include "engine/core/Component.h"
#include "engine/di/Injectable.h"
#include "engine/di/MemoryPool.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/style/UiStyle.h"

namespace QuillonCommon::Quests {

class AchievementItem final : public engine::Component,
                              public engine::di::Injectable<AchievementItem> {
public:
    static constexpr const char* kName = "AchievementItem";
    static constexpr const char* kClaimPrefix = "ClaimAchievement_";

    // A new row, not yet drawn, at the scene's root.
    static engine::GameObject& Build(engine::Scene& scene, const ::UI::Style::UiStyle& style);

    void Construct(IClaimCommand& claimAchievementCommand, IEventsLogger& eventsLogger,
                   AchievementDataProvider& achievementDataProvider);
    void Draw(const AchievementData& data, const TaskData& cfg);

    const engine::ui::Label& Description() const { return *_description; }
    const engine::ui::Label& RewardLabel() const { return *_rewardLabel; }
    const UI::MaskableProgress& Progress() const { return *_maskableProgress; }
    const UI::MaskableProgress& DisabledProgress() const { return *_disabledProgress; }
    engine::ui::Button& ClaimButton() const { return *_claimButton; }
    const engine::ui::Button& DisabledClaimButton() const { return *_disabledClaimButton; }
    const engine::GameObject& CompleteMark() const { return *_completeAchievementRoot; }
    const TaskData* Config() const { return _cfgData; }

private:
    void OnClaim();

    engine::ui::Label* _description = nullptr;
    engine::ui::Label* _rewardLabel = nullptr;
    UI::MaskableProgress* _maskableProgress = nullptr;
    UI::MaskableProgress* _disabledProgress = nullptr;
    engine::ui::Button* _claimButton = nullptr;
    engine::ui::Button* _disabledClaimButton = nullptr;
    engine::GameObject* _completeAchievementRoot = nullptr;
    engine::ui::Image* _coinIcon = nullptr;
    engine::ui::Image* _disabledCoinIcon = nullptr;
    engine::ui::Image* _disabledBackground = nullptr;

    IClaimCommand* _claimAchievementCommand = nullptr;
    IEventsLogger* _eventsLogger = nullptr;
    AchievementDataProvider* _achievementDataProvider = nullptr;
    const TaskData* _cfgData = nullptr;
};

// Spawning draws the row with the achievement's progress and configuration.
class AchievementItemMemoryPool final
    : public engine::di::MemoryPool<AchievementItem, const AchievementData&, const TaskData&> {
protected:
    void Reinitialize(AchievementItem& item, const AchievementData& data,
                      const TaskData& cfg) override {
        item.Draw(data, cfg);
    }
};

}  // namespace QuillonCommon::Quests
