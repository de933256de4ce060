/*
 * Runs the installed quest module on a real scene without the game around it. `Start` fills the
 * configs, builds the windows, binds save data and configs in a container, and then resolves and
 * initializes the two services. After that a test writes saved records directly, opens windows
 * through the services and moves time by hand through the clock and the ticks. The destructor
 * disposes of the services while the container still exists.
 */
#pragma once
// The quest module as the game installs it, on a Ui scene of its own: both
// windows and the notification banner built on a canvas, the module's
// installer over a save container and a wallet, the daily service started.
#include <memory>
#include <vector>

#include "common/EngineEventsBroadcaster.h"
#include "common/profile/BaseUserProfileModel.h"
#include "common/profile/UserProfileInstaller.h"
#include "common/quests/notifications/QuestNotificationView.h"
#include "common/quests/progress/QuestClock.h"
#include "common/quests/services/IService.h"
#include "common/quests/services/QuestModuleInstaller.h"
#include "common/quests/windows/AchievementsWindow.h"
#include "common/quests/windows/DailyQuestWindow.h"
#include "engine/di/Container.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponents.h"
#include "tests/common/quests/QuestFixture.h"

namespace quest_tests {

// `Start` has to run before anything else is used: until then the container and the raw pointers
// are null. The pointers own nothing. The container is declared after the engine, the folder and
// the save data, so it is destroyed before them.
struct QuestWindowsFixture {
    engine::Engine app;
    testing_support::TempFolder folder;
    QuillonCommon::SaveSystem::DataContainer data{folder.path()};
    std::shared_ptr<AchievementsConfig> achievements = std::make_shared<AchievementsConfig>();
    std::shared_ptr<DailyQuestsConfig> daily = std::make_shared<DailyQuestsConfig>();
    engine::Scene* scene = nullptr;
    AchievementsWindow* achievementsWindow = nullptr;
    DailyQuestWindow* dailyWindow = nullptr;
    std::unique_ptr<engine::di::Container> container;
    IDailyQuestService* dailyService = nullptr;
    IAchievementsService* achievementsService = nullptr;

    // Achievements in display order; daily tasks in one category that draws all of them.
    void Start(const std::vector<TaskShape>& achievementShapes,
               const std::vector<TaskShape>& dailyShapes, int refreshInterval = 86400) {
        engine::ComponentRegistry registry;
        engine::ui::RegisterComponents(registry);  // the windows fade: the UI's animated properties
        for (const TaskShape& shape : achievementShapes)
            achievements->TasksData.push_back(MakeTask(shape));
        CategoryData category;
        // The size equals the number of items and each weight is 1, so the draw must take every
        // task. Tests then know the period's tasks whatever the random numbers are.
        category.Size = static_cast<int>(dailyShapes.size());
        for (const TaskShape& shape : dailyShapes) category.Items.push_back({1, MakeTask(shape)});
        // The category is assigned while achievements are appended, so a second `Start` on the
        // same fixture would add to the old achievements.
        daily->Categories = {category};
        daily->ExtraReward = {{"coins", 50}, {"coins", 70}};
        daily->RefreshInterval = refreshInterval;

        scene = &app.scenes().CreateScene("Ui");
        engine::ui::Canvas& canvas = engine::ui::CreateCanvas(*scene, "QuestWindows");
        const ::UI::Style::UiStyle style;
        achievementsWindow = &AchievementsWindow::Build(canvas.rectTransform(), style);
        dailyWindow = &DailyQuestWindow::Build(canvas.rectTransform(), style);
        QuestNotificationView::Build(canvas.rectTransform(), style);

        container = std::make_unique<engine::di::Container>(nullptr, scene);
        // The save data lives in the fixture, outside the container. What a test writes through
        // `AchievementRecord` or `DailyRecord` is what the windows then draw.
        container->Bind<QuillonCommon::SaveSystem::DataContainer>().FromInstance(data);
        container->Install<QuillonCommon::UserProfile::UserProfileInstaller>();
        container->Bind<AchievementsConfig>().FromInstance(achievements);
        container->Bind<DailyQuestsConfig>().FromInstance(daily);
        container->Install<QuestModuleInstaller>();
        container->Build();
        // The clock is set before the services are initialized. With an empty record the refresh
        // time is 0, so at 1000 a refresh is already due on the first tick.
        Clock().Set(1000);
        achievementsService = &container->Resolve<IAchievementsService>();
        dailyService = &container->Resolve<IDailyQuestService>();
        dailyService->Initialize();
        achievementsService->Initialize();
    }
    ~QuestWindowsFixture() {
        // A test that never got through `Start` has nothing to dispose of. `dailyService` is
        // assigned after `achievementsService`, so if it is set, both are.
        if (!dailyService) return;
        dailyService->Dispose();
        achievementsService->Dispose();
    }

    QuestClock& Clock() { return container->Resolve<QuestClock>(); }
    QuillonCommon::Utils::EngineEventsBroadcaster& Ticks() {
        return container->Resolve<QuillonCommon::Utils::EngineEventsBroadcaster>();
    }
    DailyQuestData& DailyRecord() { return data.GetData<DailyQuestData>(); }
    AchievementsData& AchievementRecord() { return data.GetData<AchievementsData>(); }
    int Coins() {
        return container->Resolve<QuillonCommon::UserProfile::BaseUserProfileModel>()
            .GetCurrencyCount("coins");
    }
    // Lets the windows' animations play out.
    void Settle() {
        // Thirty frames of 1/60 second make half a second of engine time. A longer animation would
        // still be running when the test looks at the result.
        for (int i = 0; i < 30; ++i) app.Step(1.0f / 60.0f);
    }
    // A tap: only a button on show answers.
    static void Press(engine::ui::Button& button) {
        // A failed `ASSERT_TRUE` returns from this helper only. The click is then not sent and the
        // test is marked as failed, but the calling test goes on with its next line.
        ASSERT_TRUE(button.gameObject().ActiveInHierarchy()) << button.gameObject().Name();
        button.onClick();
    }
    static bool Shown(const engine::Component& c) { return c.gameObject().ActiveInHierarchy(); }
    static bool Shown(const engine::GameObject& o) { return o.ActiveInHierarchy(); }
};

}  // namespace quest_tests
