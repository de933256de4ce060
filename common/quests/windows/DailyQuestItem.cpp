/*
 * Builds a daily-quest row from the shared row widgets and redraws it from a task snapshot. Draw
 * stores the snapshot first, because DrawButtons and OnClaim read it back from the field. The
 * normal and greyed widgets both exist from the start, and drawing only switches which of them are
 * active. Construct has to run before a claim, which needs the command and the config.
 */
#include "common/quests/windows/DailyQuestItem.h"

#include "common/quests/windows/QuestWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace QuillonCommon::Quests {

namespace W = QuestWidgets;
using engine::ui::RectTransform;

engine::GameObject& DailyQuestItem::Build(engine::Scene& scene, const ::UI::Style::UiStyle& style) {
    RectTransform& root = W::RowRoot(scene, kName);
    auto& item = root.gameObject().AddComponent<DailyQuestItem>();
    const W::RowParts row = W::BuildRow(root, style, kClaimPrefix, "ClaimQuestLocked");
    item._description = row.description;
    item._rewardLabel = row.rewardLabel;
    item._maskableProgress = row.progress;
    item._disableProgress = row.disabledProgress;
    item._claimButton = row.claimButton;
    item._disableClaimButton = row.disabledClaimButton;
    item._checkRoot = row.checkMark;
    item._enableCoinIcon = row.coinIcon;
    item._disableCoinIcon = row.disabledCoinIcon;
    item._disableBackground = row.disabledBackground;
    item._claimButton->onClick.Subscribe(&item, &DailyQuestItem::OnClaim);
    // Comes after BuildRow, since it reaches only labels that already exist.
    W::DeferNewText(root.gameObject());
    return root.gameObject();
}

void DailyQuestItem::Construct(IClaimCommand& claimDailyQuestReward, DailyQuestsConfig& config) {
    _claimDailyQuestReward = &claimDailyQuestReward;
    _config = &config;
}

void DailyQuestItem::Draw(const QuestItemData& itemData) {
    _questItemData = itemData;
    _description->text = itemData.Description;
    _rewardLabel->text = W::Amount(itemData.Reward.Amount);
    W::DrawBars(*_maskableProgress, *_disableProgress, itemData.Progress, itemData.Target);
    // Renamed at each draw, as a pooled row can be given another task: quest 7 makes it
    // "ClaimQuest_7".
    _claimButton->gameObject().SetName(kClaimPrefix + std::to_string(itemData.QuestId));
    DrawLook(itemData.IsGettingReward);
    // Must follow DrawLook, which turns on both claim buttons for an unclaimed row; this call
    // leaves just one.
    DrawButtons(itemData.IsGettingReward);
}

void DailyQuestItem::DrawLook(bool disabled) {
    W::SetActive(*_disableBackground, disabled);
    _checkRoot->SetActive(disabled);
    W::SetActive(*_disableCoinIcon, disabled);
    W::SetActive(*_disableProgress, disabled);
    W::SetActive(*_claimButton, !disabled);
    W::SetActive(*_disableClaimButton, !disabled);
    W::SetActive(*_enableCoinIcon, !disabled);
    W::SetActive(*_maskableProgress, !disabled);
}

void DailyQuestItem::DrawButtons(bool claimed) {
    if (claimed) {
        _checkRoot->SetActive(true);
        W::SetActive(*_claimButton, false);
        W::SetActive(*_disableClaimButton, false);
        return;
    }
    _checkRoot->SetActive(false);
    // Passing the target counts as done: 5 of 3 offers the claim like 3 of 3, while 2 of 3 shows
    // the locked button.
    const bool done = _questItemData.Progress >= _questItemData.Target;
    W::SetActive(*_claimButton, done);
    W::SetActive(*_disableClaimButton, !done);
}

void DailyQuestItem::OnClaim() {
    const TaskData& task = _config->GetTaskById(_questItemData.QuestId);
    const glm::vec2 coin(_enableCoinIcon->transform().Position());
    _claimDailyQuestReward->Execute(task, coin, coin);
    // Kept in the snapshot too, so Data() agrees with the check mark.
    _questItemData.IsGettingReward = true;
    DrawLook(true);
    DrawButtons(true);
}

}  // namespace QuillonCommon::Quests
