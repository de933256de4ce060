/*
 * Keeps paired normal and greyed widgets together with the reward and counts last drawn. Build has
 * to come first, as it fills the widget pointers; DrawContainer can then be called for each new
 * state, and ClaimExtraReward reports the tap.
 */
#pragma once
// The daily window's extra-reward panel: how many of the period's tasks are
// done, the reward for doing all of them and its claim button
// ("ClaimExtraRewardButton"), then a check mark once claimed.
#include "common/quests/config/TaskData.h"
#include "common/ui/MaskableProgress.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/style/UiStyle.h"

namespace QuillonCommon::Quests {

class ExtraRewardContainer final : public engine::Component {
public:
    static constexpr const char* kName = "ExtraReward";
    static constexpr const char* kClaimButton = "ClaimExtraRewardButton";
    // The daily window gives the panel a slot of this same height, so the two have to change
    // together.
    static constexpr float kHeight = 150.0f;

    // The panel at the top of `parent`.
    static ExtraRewardContainer& Build(engine::ui::RectTransform& parent,
                                       const ::UI::Style::UiStyle& style);

    // Raised on a claim with the reward last drawn. The panel pays nothing itself.
    engine::Event<RewardData> ClaimExtraReward;

    // A true `gettingReward` means already claimed, and then the counts no longer decide which
    // button shows.
    void DrawContainer(const RewardData& rewardData, int progress, int target, bool gettingReward);

    // These accessors dereference pointers that are null until Build has set them.
    const engine::ui::Label& RewardValue() const { return *_rewardValue; }
    const UI::MaskableProgress& Progress() const { return *_maskableProgress; }
    engine::ui::Button& ClaimButton() const { return *_claimExtraButton; }
    const engine::ui::Button& DisabledClaimButton() const { return *_claimExtraDisableButton; }
    const engine::GameObject& CheckMark() const { return *_checkMark; }
    engine::ui::Image& EnabledCoins() const { return *_enableCoins; }

private:
    void DrawLook(bool gettingReward);
    void DrawButtons(bool claimed);
    void OnClaim();

    engine::ui::Button* _claimExtraButton = nullptr;
    engine::ui::Button* _claimExtraDisableButton = nullptr;
    engine::ui::Label* _rewardValue = nullptr;
    engine::ui::Label* _rewardDisableValue = nullptr;
    UI::MaskableProgress* _maskableProgress = nullptr;
    UI::MaskableProgress* _disableProgress = nullptr;
    engine::GameObject* _checkMark = nullptr;
    engine::ui::Image* _enableCoins = nullptr;
    engine::ui::Image* _disableCoins = nullptr;
    engine::ui::Label* _enableHeader = nullptr;
    engine::ui::Label* _disableHeader = nullptr;
    engine::ui::Image* _disableBackground = nullptr;

    // Copied by DrawContainer, because DrawButtons and OnClaim are not passed the reward or the
    // counts.
    RewardData _extraReward;
    int _progress = 0;
    int _target = 0;
};

}  // namespace QuillonCommon::Quests
