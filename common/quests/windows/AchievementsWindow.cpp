/*
 * Fills the achievements window with one pooled row per configured task and scrolls to the first
 * reward ready to claim. Build leaves the window inactive, Construct supplies the pool and the
 * saved data, and ShowWithData spawns and stacks the rows before showing them. _listItems holds
 * the rows on loan from the pool; they go back once hiding has finished, or when the next showing
 * begins.
 */
#include "common/quests/windows/AchievementsWindow.h"

#include <utility>

#include "common/EngineExtensions.h"
#include "common/quests/windows/QuestWidgets.h"
#include "engine/core/GameObject.h"

namespace QuillonCommon::Quests {

namespace Ext = Common::EngineExtensions;
namespace W = QuestWidgets;

AchievementsWindow& AchievementsWindow::Build(engine::ui::RectTransform& parent,
                                              const ::UI::Style::UiStyle& style) {
    const W::WindowParts parts = W::BuildWindow(parent, style, kName, "Achievements");
    auto& window = parts.root->gameObject().AddComponent<AchievementsWindow>();
    window.Root = &parts.root->gameObject();
    window.Animator = parts.animator;
    window._achievementsRect = &W::ScrollList(*parts.panel, 116.0f, 112.0f);
    window._backButton = &W::BottomButton(*parts.panel, style, kBackButton, "Back",
                                          ::UI::Style::ButtonKind::Secondary, 220.0f, 0.0f);
    window._backButton->onClick.Subscribe(&window, &AchievementsWindow::OnBack);
    W::DeferNewText(parts.root->gameObject());
    parts.root->gameObject().SetActive(false);
    return window;
}

void AchievementsWindow::Construct(AchievementItemMemoryPool& itemMemoryPool,
                                   AchievementDataProvider& achievementDataProvider) {
    _itemMemoryPool = &itemMemoryPool;
    _achievementDataProvider = &achievementDataProvider;
}

void AchievementsWindow::ShowWithData(const std::vector<engine::AssetPtr<TaskData>>& configs) {
    // Rows of an earlier showing go back to the pool rather than being lost to it.
    DespawnItems();
    _readyToGetRewardItems.clear();
    engine::Transform& content = _achievementsRect->content.Get()->transform();
    std::vector<engine::Component*> rows;
    for (const engine::AssetPtr<TaskData>& cfg : configs) {
        const AchievementData* saved = _achievementDataProvider->TryGetAchievement(cfg->Id);
        // A task without a saved record is drawn from a default AchievementData. This is a local
        // copy, so showing the window saves nothing.
        const AchievementData data = saved ? *saved : AchievementData{};
        AchievementItem& item = _itemMemoryPool->Spawn(data, *cfg);
        Ext::SetParentWithResetPosition(item.transform(), &content);
        _listItems.push_back(&item);
        rows.push_back(&item);
        // The stage is tested first so that TargetOf is not asked for one past the end: with 3
        // stages, Stage 2 is compared with its target and Stage 3 stops at the first test. The
        // index stored is that of the row just added.
        if (data.Stage <= cfg->StageCount() - 1 && data.Value >= cfg->TargetOf(data.Stage))
            _readyToGetRewardItems.push_back(_listItems.size() - 1);
    }
    W::StackRows(*_achievementsRect, rows);
    Show();
    // With nothing to claim, the list starts from its resting position instead of keeping the
    // scroll of an earlier showing.
    if (_readyToGetRewardItems.empty()) {
        _achievementsRect->SetContentPosition({0.0f, 0.0f});
        return;
    }
    // Indices were added in configuration order, so the front is the earliest claimable row. If
    // rows 2 and 5 are ready, the view moves to row 2 and only 5 stays in the list.
    const size_t first = _readyToGetRewardItems.front();
    _achievementsRect->SetContentPosition(
        Ext::FitIntoView(*_achievementsRect, _listItems[first]->transform()));
    _readyToGetRewardItems.erase(_readyToGetRewardItems.begin());
}

void AchievementsWindow::OnBack() {
    // The click handler returns nothing and cannot await, so the closing task is started and let
    // go.
    CloseAsync().BindTo(*this).Forget();
}

engine::Task<> AchievementsWindow::CloseAsync() {
    // The rows are kept until hiding ends; returned sooner, they would vanish from a window still
    // in view.
    co_await HideAwaitable();
    DespawnItems();
}

void AchievementsWindow::DespawnItems() {
    // The exchange empties _listItems before the first Despawn, so a second call finds no rows and
    // none is returned to the pool twice, as when the window is shown again after a close.
    for (AchievementItem* item : std::exchange(_listItems, {})) _itemMemoryPool->Despawn(*item);
}

}  // namespace QuillonCommon::Quests
