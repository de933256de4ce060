/*
 * Fills the daily window with pooled rows and keeps its countdown current. ShowWithData and
 * UpdateWindowData both return the old rows and draw the new data, but only the first opens the
 * window. Draw joins the tick event, and closing leaves it after the disappear animation, so the
 * timer still runs while the window fades. A claim of the extra reward arrives as an event from
 * its panel and goes on to a command.
 */
#include "common/quests/windows/DailyQuestWindow.h"

#include <algorithm>
#include <utility>

#include "common/DateTimeExtensions.h"
#include "common/EngineExtensions.h"
#include "common/quests/windows/QuestWidgets.h"
#include "engine/core/GameObject.h"

namespace QuillonCommon::Quests {

namespace Ext = Common::EngineExtensions;
namespace W = QuestWidgets;
using engine::ui::RectTransform;

DailyQuestWindow& DailyQuestWindow::Build(RectTransform& parent,
                                          const ::UI::Style::UiStyle& style) {
    const W::WindowParts parts = W::BuildWindow(parent, style, kName, "Daily Quests");
    auto& window = parts.root->gameObject().AddComponent<DailyQuestWindow>();
    window.Root = &parts.root->gameObject();
    window.Animator = parts.animator;
    RectTransform& panel = *parts.panel;

    RectTransform& timer = W::Place(panel, "Timer", {0.5f, 1.0f}, {456.0f, 40.0f}, {0.0f, -110.0f});
    engine::ui::Label& caption =
        W::RowText(timer, "Caption", style, 24.0f, engine::ui::TextAnchor::MiddleLeft);
    caption.text = "New quests in";
    window._timerLabel =
        &W::RowText(timer, "TimerLabel", style, 28.0f, engine::ui::TextAnchor::MiddleRight);
    window._timerLabel->fontStyle = engine::ui::FontStyle::Bold;

    RectTransform& extraSlot =
        W::Place(panel, "ExtraRewardSlot", {0.5f, 1.0f}, {456.0f, 150.0f}, {0.0f, -156.0f});
    window._extraRewardContainer = &ExtraRewardContainer::Build(extraSlot, style);
    // Borrowed from the panel, because OnClaimExtraReward passes this icon's position to the
    // command.
    window._currentMoneyIcon = &window._extraRewardContainer->EnabledCoins();
    // The list keeps 316 free above it for the title, timer and extra-reward slot, and 112 below
    // it for the buttons.
    window._tasksRect = &W::ScrollList(panel, 316.0f, 112.0f);

    window._backButton = &W::BottomButton(panel, style, kBackButton, "Back",
                                          ::UI::Style::ButtonKind::Secondary, 170.0f, -150.0f);
    window._achievementsButton = &W::BottomButton(panel, style, kAchievementsButton, "Achievements",
                                                  ::UI::Style::ButtonKind::Primary, 280.0f, 90.0f);
    // Offered once resetting the tasks does something; until then it stays out of sight.
    window._missionsResetButton =
        &W::BottomButton(panel, style, "MissionsResetButton", "Reset",
                         ::UI::Style::ButtonKind::Secondary, 180.0f, 0.0f);
    window._missionsResetButton->gameObject().SetActive(false);

    window._backButton->onClick.Subscribe(&window, &DailyQuestWindow::OnBack);
    window._achievementsButton->onClick.Subscribe(&window, &DailyQuestWindow::OnAchievements);
    window._missionsResetButton->onClick.Subscribe(&window, &DailyQuestWindow::OnMissionsReset);
    window._extraRewardContainer->ClaimExtraReward.Subscribe(&window,
                                                             &DailyQuestWindow::OnClaimExtraReward);
    W::DeferNewText(parts.root->gameObject());
    // The root is also the window's Root, so Show is what turns it on again.
    parts.root->gameObject().SetActive(false);
    return window;
}

void DailyQuestWindow::Construct(Utils::EngineEventsBroadcaster& broadcaster,
                                 DailyQuestItemMemoryPool& dailyQuestItemMemoryPool,
                                 IClaimExtraRewardCommand& claimExtraRewardCommand,
                                 QuestClock& clock) {
    _broadcaster = &broadcaster;
    _dailyQuestItemMemoryPool = &dailyQuestItemMemoryPool;
    _claimExtraRewardCommand = &claimExtraRewardCommand;
    _clock = &clock;
}

void DailyQuestWindow::ShowWithData(const DailyQuestWindowData& windowData) {
    // Opened again while open: the rows drawn before go back to the pool first.
    DespawnItems();
    Draw(windowData);
    _isOpened = true;
    Show();
}

void DailyQuestWindow::UpdateWindowData(const DailyQuestWindowData& windowData) {
    // Draw only appends to _listItems, so the old rows have to leave first.
    DespawnItems();
    Draw(windowData);
}

void DailyQuestWindow::Draw(const DailyQuestWindowData& windowData) {
    _refreshTime = windowData.RefreshTime;
    // Draw runs again on each update while the subscription lasts; the check keeps one tick from
    // calling the handler twice.
    if (!_broadcaster->OnTick.IsSubscribed(this, &DailyQuestWindow::OnTimerTick))
        _broadcaster->OnTick.Subscribe(this, &DailyQuestWindow::OnTimerTick);
    // The target is the number of tasks in the data: 2 completed out of 3 items draws as 2/3.
    _extraRewardContainer->DrawContainer(windowData.ExtraReward, windowData.CompletedQuests,
                                         static_cast<int>(windowData.QuestItems.size()),
                                         windowData.GettingExtraReward);
    engine::Transform& content = _tasksRect->content.Get()->transform();
    std::vector<engine::Component*> rows;
    for (const QuestItemData& itemData : windowData.QuestItems) {
        DailyQuestItem& item = _dailyQuestItemMemoryPool->Spawn(itemData);
        Ext::SetParentWithResetPosition(item.transform(), &content);
        _listItems.push_back(&item);
        rows.push_back(&item);
    }
    // Needs the full list, as the height of the scrolled content follows from the number of rows.
    W::StackRows(*_tasksRect, rows);
    // Fills in the timer at once instead of leaving the old text until the next tick.
    OnTimerTick();
}

void DailyQuestWindow::DespawnItems() {
    // The exchange empties _listItems before the first row goes back, so the window holds no row
    // that the pool has taken over.
    for (DailyQuestItem* item : std::exchange(_listItems, {}))
        _dailyQuestItemMemoryPool->Despawn(*item);
}

// With a refresh time of 1000, a clock at 940 leaves 60, and a clock at 1005 gives -5, which is
// raised to 0.
void DailyQuestWindow::OnTimerTick() {
    // A tick between the refresh time and the refresh itself shows zero, not a count back up.
    const int left = std::max(0, _refreshTime - _clock->Now());
    _timerLabel->text = Common::Extensions::DateTimeExtensions::ToHhMmSs(left);
}

void DailyQuestWindow::OnBack() {
    // Not awaited, so the click handler returns while the window is still fading.
    CloseAsync().BindTo(*this).Forget();
}

engine::Task<> DailyQuestWindow::CloseAsync() {
    // Cleared before the wait, so IsOpened is already false during the disappear animation.
    _isOpened = false;
    co_await HideAwaitable();
    // This and the despawn wait for the animation, so the rows and the countdown stay in view
    // until Root is off.
    _broadcaster->OnTick.Unsubscribe(this, &DailyQuestWindow::OnTimerTick);
    DespawnItems();
}

void DailyQuestWindow::OnClaimExtraReward(RewardData reward) {
    const glm::vec2 icon(_currentMoneyIcon->transform().Position());
    _claimExtraRewardCommand->Execute(reward, icon, icon);
}

}  // namespace QuillonCommon::Quests
