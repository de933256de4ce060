#pragma once
// Every achievement in display order, each row drawn from its saved progress
// (a zeroed one for an achievement not yet begun), opened scrolled to the
// first one whose reward can be claimed. "AchievementsBackButton" closes it
// and gives the rows back to their pool.
//
//   AchievementsWindow& window = AchievementsWindow::Build(canvasRect, style);
#include <vector>

#include "common/quests/config/AchievementsConfig.h"
#include "common/quests/progress/DataProviders.h"
#include "common/quests/windows/AchievementItem.h"
#include "common/quests/windows/BaseWindow.h"
#include "engine/di/Injectable.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "ui/style/UiStyle.h"

namespace QuillonCommon::Quests {

class AchievementsWindow final : public BaseWindow,
                                 public engine::di::Injectable<AchievementsWindow> {
public:
    static constexpr const char* kName = "AchievementsWindow";
    static constexpr const char* kBackButton = "AchievementsBackButton";

    // The window under `parent` (a canvas), hidden until shown.
    static AchievementsWindow& Build(engine::ui::RectTransform& parent,
                                     const ::UI::Style::UiStyle& style);

    void Construct(AchievementItemMemoryPool& itemMemoryPool,
                   AchievementDataProvider& achievementDataProvider);
    // Shown again while open, the rows are drawn anew.
    void ShowWithData(const std::vector<engine::AssetPtr<TaskData>>& configs);

    const std::vector<AchievementItem*>& Items() const { return _listItems; }
    engine::ui::ScrollRect& List() const { return *_achievementsRect; }
    engine::ui::Button& BackButton() const { return *_backButton; }

private:
    void OnBack();
    engine::Task<> CloseAsync();
    void DespawnItems();

    engine::ui::ScrollRect* _achievementsRect = nullptr;
    engine::ui::Button* _backButton = nullptr;
    AchievementItemMemoryPool* _itemMemoryPool = nullptr;
    AchievementDataProvider* _achievementDataProvider = nullptr;
    std::vector<AchievementItem*> _listItems;
    std::vector<size_t> _readyToGetRewardItems;
};

}  // namespace QuillonCommon::Quests
