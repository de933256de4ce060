/*
 * Draws one pooled achievement row and handles its claim button. Build creates the widgets,
 * Construct supplies the command, the logger and the saved data, and Draw picks one of three
 * looks: complete, claimable or in progress. OnClaim runs the command, then reads the progress
 * back and draws again, so the row shows what was saved. Draw must come before a claim, because it
 * sets the configuration that OnClaim reads.
 */
#include "common/quests/windows/AchievementItem.h"

#include <algorithm>

#include "common/quests/windows/QuestWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace QuillonCommon::Quests {

namespace W = QuestWidgets;
using engine::ui::RectTransform;

engine::GameObject& AchievementItem::Build(engine::Scene& scene,
                                           const ::UI::Style::UiStyle& style) {
    RectTransform& root = W::RowRoot(scene, kName);
    auto& item = root.gameObject().AddComponent<AchievementItem>();
    const W::RowParts row = W::BuildRow(root, style, kClaimPrefix, "ClaimAchievementLocked");
    item._description = row.description;
    item._rewardLabel = row.rewardLabel;
    item._maskableProgress = row.progress;
    item._disabledProgress = row.disabledProgress;
    item._claimButton = row.claimButton;
    item._disabledClaimButton = row.disabledClaimButton;
    item._completeAchievementRoot = row.checkMark;
    item._coinIcon = row.coinIcon;
    item._disabledCoinIcon = row.disabledCoinIcon;
    item._disabledBackground = row.disabledBackground;
    // Only the live button gets a handler; the disabled one is just a look for a stage that cannot
    // be claimed yet.
    item._claimButton->onClick.Subscribe(&item, &AchievementItem::OnClaim);
    W::DeferNewText(root.gameObject());
    return root.gameObject();
}

void AchievementItem::Construct(IClaimCommand& claimAchievementCommand, IEventsLogger& eventsLogger,
                                AchievementDataProvider& achievementDataProvider) {
    _claimAchievementCommand = &claimAchievementCommand;
    _eventsLogger = &eventsLogger;
    _achievementDataProvider = &achievementDataProvider;
}

void AchievementItem::Draw(const AchievementData& data, const TaskData& cfg) {
    // Only the address is kept, so the configuration must outlive the row's use of it: OnClaim and
    // Config read it later.
    _cfgData = &cfg;
    const int count = cfg.StageCount();
    // Once every stage is claimed, the last one supplies the target and the reward: with 3 stages,
    // Stage 3 is clamped to 2, while `complete` tests the unclamped 3. A task needs at least one
    // stage, or the clamp's upper bound falls below its lower one.
    const int s = std::clamp(data.Stage, 0, count - 1);
    const int target = cfg.TargetOf(s);
    const bool complete = data.Stage >= count;

    W::SetActive(*_disabledBackground, complete);
    W::SetActive(*_disabledProgress, complete);
    W::SetActive(*_disabledClaimButton, complete);
    W::SetActive(*_disabledCoinIcon, complete);
    W::SetActive(*_claimButton, !complete);
    W::SetActive(*_coinIcon, !complete);
    W::SetActive(*_maskableProgress, !complete);

    _description->text = complete ? W::kCompleted : cfg.DescriptionOf(data.Stage);
    W::DrawBars(*_maskableProgress, *_disabledProgress, data.Value, target);
    // A finished row shows a full bar whatever value is saved: with a target of 50 and a Value of
    // 0, this replaces 0 of 50 with 50 of 50.
    if (complete) W::DrawBars(*_maskableProgress, *_disabledProgress, target, target);
    _rewardLabel->text = W::Amount(cfg.RewardData[s].Amount);

    _claimButton->gameObject().SetName(kClaimPrefix + std::to_string(cfg.Id));
    // Has the final say over the two buttons and the check mark. The claim button was switched on
    // above for any unfinished row; with a target of 10, a Value of 9 turns it off again and 10
    // keeps it.
    if (complete) {
        _completeAchievementRoot->SetActive(true);
        W::SetActive(*_claimButton, false);
        W::SetActive(*_disabledClaimButton, false);
    } else if (data.Value >= target) {
        W::SetActive(*_claimButton, true);
        W::SetActive(*_disabledClaimButton, false);
        _completeAchievementRoot->SetActive(false);
    } else {
        W::SetActive(*_claimButton, false);
        _completeAchievementRoot->SetActive(false);
        W::SetActive(*_disabledClaimButton, true);
    }
}

void AchievementItem::OnClaim() {
    const TaskData& cfg = *_cfgData;
    const glm::vec2 coin(_coinIcon->transform().Position());
    _claimAchievementCommand->Execute(cfg, coin, coin);
    const AchievementData* saved = _achievementDataProvider->TryGetAchievement(cfg.Id);
    Draw(*saved, cfg);
    // Stage counts claimed stages, so with 3 stages only the claim that moves it from 2 to 3 logs
    // the event. The redraw has hidden the claim button by then.
    if (saved->Stage >= cfg.StageCount()) _eventsLogger->LogEvent(EventType::CompleteAchievement);
}

}  // namespace QuillonCommon::Quests
