#pragma once
// One row of the daily-quest window: the task's description, progress and
// reward, its claim button ("ClaimQuest_<id>") once done, and a check mark
// once claimed. Claiming pays the task and marks the row at once.
//
//   engine::GameObject& row = DailyQuestItem::Build(scene, style);
//   row.GetComponent<DailyQuestItem>()->Draw(item);
#include "common/quests/config/DailyQuestsConfig.h"
#include "common/quests/progress/DailyQuestWindowData.h"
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

class DailyQuestItem final : public engine::Component,
                             public engine::di::Injectable<DailyQuestItem> {
public:
    static constexpr const char* kName = "DailyItem";
    static constexpr const char* kClaimPrefix = "ClaimQuest_";

    // A new row, not yet drawn, at the scene's root.
    static engine::GameObject& Build(engine::Scene& scene, const ::UI::Style::UiStyle& style);

    void Construct(IClaimCommand& claimDailyQuestReward, DailyQuestsConfig& config);
    void Draw(const QuestItemData& itemData);

    const QuestItemData& Data() const { return _questItemData; }
    const engine::ui::Label& Description() const { return *_description; }
    const engine::ui::Label& RewardLabel() const { return *_rewardLabel; }
    const UI::MaskableProgress& Progress() const { return *_maskableProgress; }
    engine::ui::Button& ClaimButton() const { return *_claimButton; }
    const engine::ui::Button& DisabledClaimButton() const { return *_disableClaimButton; }
    const engine::GameObject& CheckMark() const { return *_checkRoot; }

private:
    void DrawLook(bool disabled);
    void DrawButtons(bool claimed);
    void OnClaim();

    engine::ui::Label* _description = nullptr;
    engine::ui::Label* _rewardLabel = nullptr;
    UI::MaskableProgress* _maskableProgress = nullptr;
    UI::MaskableProgress* _disableProgress = nullptr;
    engine::ui::Button* _claimButton = nullptr;
    engine::ui::Button* _disableClaimButton = nullptr;
    engine::GameObject* _checkRoot = nullptr;
    engine::ui::Image* _enableCoinIcon = nullptr;
    engine::ui::Image* _disableCoinIcon = nullptr;
    engine::ui::Image* _disableBackground = nullptr;

    IClaimCommand* _claimDailyQuestReward = nullptr;
    const DailyQuestsConfig* _config = nullptr;
    QuestItemData _questItemData;
};

// Spawning draws the row with the task's snapshot.
class DailyQuestItemMemoryPool final
    : public engine::di::MemoryPool<DailyQuestItem, const QuestItemData&> {
protected:
    void Reinitialize(DailyQuestItem& item, const QuestItemData& data) override { item.Draw(data); }
};

}  // namespace QuillonCommon::Quests
