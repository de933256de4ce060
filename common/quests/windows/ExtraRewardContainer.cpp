/*
 * Builds and draws the panel that offers one more reward for finishing all the tasks. Build lays a
 * normal and a greyed version of the header, bar, coins and amount over each other, and drawing
 * switches between the two sets. DrawContainer stores the reward and the counts before calling the
 * draw helpers, since DrawButtons and a later claim read them from the fields. A claim is raised
 * as an event, and the panel then shows itself as claimed.
 */
#include "common/quests/windows/ExtraRewardContainer.h"

#include "common/quests/windows/QuestWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/style/Palette.h"

namespace QuillonCommon::Quests {

namespace W = QuestWidgets;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

namespace {

constexpr const char* kHeader = "Complete all quests";

// Called twice with the same text and place, so the two headers cover each other exactly and
// differ only in object name and colour.
engine::ui::Label& Header(RectTransform& parent, std::string name,
                          const ::UI::Style::UiStyle& style, glm::vec4 color) {
    RectTransform& rect =
        W::Place(parent, std::move(name), {0.0f, 1.0f}, {300.0f, 44.0f}, {16.0f, -12.0f});
    engine::ui::Label& label = W::RowText(rect, "Text", style, 26.0f, TextAnchor::MiddleLeft);
    label.text = kHeader;
    label.fontStyle = engine::ui::FontStyle::Bold;
    label.color = color;
    return label;
}

}  // namespace

ExtraRewardContainer& ExtraRewardContainer::Build(RectTransform& parent,
                                                  const ::UI::Style::UiStyle& style) {
    RectTransform& root = W::Place(parent, kName, {0.5f, 1.0f}, {456.0f, kHeight}, {0.0f, 0.0f});
    auto& panel = root.gameObject().AddComponent<ExtraRewardContainer>();
    // No pointer is kept, as this background stays active in both looks while the grey one is
    // switched on over it.
    W::Background(root, "Background", style, ::UI::Style::Hex(0xFFD978));
    panel._disableBackground =
        &W::Background(root, "DisabledBackground", style, ::UI::Style::Hex(0xD3D7DF));
    panel._enableHeader = &Header(root, "Header", style, ::UI::Style::Palette::PanelText);
    panel._disableHeader = &Header(root, "DisabledHeader", style, ::UI::Style::Hex(0x6B7280));
    panel._maskableProgress = &W::ProgressBar(root, "Progress", ::UI::Style::Palette::PrimaryButton,
                                              {300.0f, 34.0f}, {16.0f, 24.0f});
    panel._disableProgress = &W::ProgressBar(root, "DisabledProgress", ::UI::Style::Hex(0x8C93A1),
                                             {300.0f, 34.0f}, {16.0f, 24.0f});
    panel._enableCoins = &W::Coin(root, "Coins", style, false, {-96.0f, -18.0f});
    panel._disableCoins = &W::Coin(root, "DisabledCoins", style, true, {-96.0f, -18.0f});
    RectTransform& value =
        W::Place(root, "RewardValue", {1.0f, 1.0f}, {80.0f, 36.0f}, {-12.0f, -18.0f});
    panel._rewardValue = &W::RowText(value, "Text", style, 26.0f, TextAnchor::MiddleLeft);
    panel._rewardValue->fontStyle = engine::ui::FontStyle::Bold;
    RectTransform& disabledValue =
        W::Place(root, "DisabledRewardValue", {1.0f, 1.0f}, {80.0f, 36.0f}, {-12.0f, -18.0f});
    panel._rewardDisableValue =
        &W::RowText(disabledValue, "Text", style, 26.0f, TextAnchor::MiddleLeft);
    panel._rewardDisableValue->color = ::UI::Style::Hex(0x6B7280);

    // Shared by both buttons, so the locked one stands where the claim button appears later.
    const glm::vec2 buttonAt{156.0f, -30.0f};
    panel._claimExtraButton = &W::ClaimButton(root, kClaimButton, style, buttonAt);
    panel._claimExtraDisableButton =
        &W::DisabledButton(root, "ClaimExtraRewardLocked", style, buttonAt);
    panel._checkMark = &W::CheckMark(root, style, {110.0f, 48.0f}, {-12.0f, -34.0f}).gameObject();
    panel._claimExtraButton->onClick.Subscribe(&panel, &ExtraRewardContainer::OnClaim);
    return panel;
}

void ExtraRewardContainer::DrawContainer(const RewardData& rewardData, int progress, int target,
                                         bool gettingReward) {
    _extraReward = rewardData;
    _progress = progress;
    _target = target;
    _rewardValue->text = W::Amount(rewardData.Amount);
    _rewardDisableValue->text = W::Amount(rewardData.Amount);
    // Both bars get the numbers now, so a claim can switch to the grey one without drawing its
    // progress again.
    W::DrawBars(*_maskableProgress, *_disableProgress, progress, target);
    DrawLook(gettingReward);
    DrawButtons(gettingReward);
}

// Leaves the claim buttons alone: an unclaimed panel is either locked or claimable, and only
// DrawButtons looks at the counts to tell which.
void ExtraRewardContainer::DrawLook(bool gettingReward) {
    W::SetActive(*_disableBackground, gettingReward);
    _checkMark->SetActive(gettingReward);
    W::SetActive(*_disableCoins, gettingReward);
    W::SetActive(*_disableHeader, gettingReward);
    W::SetActive(*_disableProgress, gettingReward);
    W::SetActive(*_rewardDisableValue, gettingReward);
    W::SetActive(*_enableCoins, !gettingReward);
    W::SetActive(*_enableHeader, !gettingReward);
    W::SetActive(*_maskableProgress, !gettingReward);
    W::SetActive(*_rewardValue, !gettingReward);
}

void ExtraRewardContainer::DrawButtons(bool claimed) {
    // A claimed reward hides both buttons whatever the counts say.
    if (claimed) {
        _checkMark->SetActive(true);
        W::SetActive(*_claimExtraButton, false);
        W::SetActive(*_claimExtraDisableButton, false);
        return;
    }
    _checkMark->SetActive(false);
    // The two tests are opposites, so exactly one button is active: 2 of 3 shows the locked one, 3
    // of 3 the claim button.
    W::SetActive(*_claimExtraButton, _progress >= _target);
    W::SetActive(*_claimExtraDisableButton, _progress < _target);
}

void ExtraRewardContainer::OnClaim() {
    // Carries the reward saved by the last DrawContainer, so a listener needs no lookup of its
    // own.
    if (ClaimExtraReward.Count() > 0) ClaimExtraReward(_extraReward);
    // Changes the look straight away, without waiting for the window to send new data.
    DrawLook(true);
    DrawButtons(true);
}

}  // namespace QuillonCommon::Quests
