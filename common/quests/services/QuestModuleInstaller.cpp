/*
 * Binds the quest module's objects into one container, in four groups. Services, counters and
 * commands are single instances, the windows and the notification view are taken from the scene,
 * and the item rows come from pools whose factories build them in code. The last step is more than
 * a binding: it resolves the save container, so DataContainer must be resolvable by the time this
 * installer runs.
 */
#include "common/quests/services/QuestModuleInstaller.h"

#include <memory>

#include "common/EngineEventsBroadcaster.h"
#include "common/quests/notifications/QuestNotificationView.h"
#include "common/quests/notifications/ShowNotificationCommand.h"
#include "common/quests/progress/DailyQuestRefresh.h"
#include "common/quests/progress/DailyTaskDataProvider.h"
#include "common/quests/progress/EventsLogger.h"
#include "common/quests/progress/QuestClock.h"
#include "common/quests/rewards/ClaimCommands.h"
#include "common/quests/rewards/CurrencyMappers.h"
#include "common/quests/services/AchievementsService.h"
#include "common/quests/services/DailyQuestService.h"
#include "common/quests/services/ExampleQuestContoller.h"
#include "common/save/DataContainer.h"
#include "engine/di/Container.h"
#include "ui/style/UiStyle.h"

namespace QuillonCommon::Quests {

namespace {

// The rows are built like the rest of the game's UI; one style serves every row.
std::shared_ptr<const ::UI::Style::UiStyle> RowStyle() {
    // Created on the first call and shared after that. Each pool factory captures its own
    // shared_ptr, so the style stays alive as long as a factory can still build rows.
    static const auto style = std::make_shared<const ::UI::Style::UiStyle>();
    return style;
}

}  // namespace

void QuestModuleInstaller::InstallBindings(engine::di::Container& container) {
    InstallAchievements(container);
    InstallDailyQuests(container);
    InstallCurrency(container);
    InstallCommon(container);
}

void QuestModuleInstaller::InstallAchievements(engine::di::Container& container) {
    container.Bind<AchievementDataProvider>().AsSingle();
    container.Bind<IAchievementsService>().To<AchievementsService>().AsSingle();
    // Each has one consumer, which holds it by reference, so one per container is one per consumer.
    container.Bind<AchievementProgressCounter>().AsSingle();
    // Supplies the rows that AchievementsWindow spawns. The factory returns the row's root object,
    // to which Build has already added the AchievementItem component.
    container.BindMemoryPool<AchievementItemMemoryPool>()
        .WithInitialSize(kAchievementItems)
        .UnderTransformGroup(kPoolGroup)
        .FromComponentInNewObject(
            [style = RowStyle()](engine::Scene& scene) -> engine::GameObject& {
                return AchievementItem::Build(scene, *style);
            });
    // Found in the scene rather than created here, so AchievementsWindow::Build must have added
    // the component before the window is resolved.
    container.Bind<AchievementsWindow>().FromComponentInHierarchy().AsSingle();
    // IClaimCommand is bound twice in this installer, and the condition tells the bindings apart:
    // AchievementItem gets this command, DailyQuestItem the one bound in InstallDailyQuests.
    // Dropping a condition would make the two compete.
    container.Bind<IClaimCommand>()
        .To<ClaimAchievementRewardCommand>()
        .AsSingle()
        .WhenInjectedInto<AchievementItem>();
}

void QuestModuleInstaller::InstallDailyQuests(engine::di::Container& container) {
    container.Bind<DailyQuestsDataProvider>().AsSingle();
    container.Bind<IDailyQuestService>().To<DailyQuestService>().AsSingle();
    container.Bind<DailyQuestProgressCounter>().AsSingle();
    container.Bind<DailyTaskDataProvider>().AsSingle();
    // The one clock and refresh that the service, the window's timer and tests share.
    container.Bind<QuestClock>().AsSingle();
    container.Bind<DailyQuestRefresh>().AsSingle();
    // Set up like the achievement pool and under the same group, but starting with 10 rows instead
    // of 15.
    container.BindMemoryPool<DailyQuestItemMemoryPool>()
        .WithInitialSize(kDailyItems)
        .UnderTransformGroup(kPoolGroup)
        .FromComponentInNewObject(
            [style = RowStyle()](engine::Scene& scene) -> engine::GameObject& {
                return DailyQuestItem::Build(scene, *style);
            });
    container.Bind<IClaimCommand>()
        .To<ClaimDailyQuestRewardCommand>()
        .AsSingle()
        .WhenInjectedInto<DailyQuestItem>();
    // Limited to DailyQuestWindow; another class that wants this command needs its own binding or
    // a wider condition.
    container.Bind<IClaimExtraRewardCommand>()
        .To<ClaimExtraRewardCommand>()
        .AsSingle()
        .WhenInjectedInto<DailyQuestWindow>();
    container.Bind<DailyQuestWindow>().FromComponentInHierarchy().AsSingle();
}

void QuestModuleInstaller::InstallCurrency(engine::di::Container& container) {
    // Depends on the CurrencyMappersContainer bound just below, which in turn takes the profile,
    // so a profile must be bound as well before rewards can be paid.
    container.Bind<CurrencyContentMapper>().AsSingle();
    container.Bind<CurrencyMappersContainer>().AsSingle();
}

void QuestModuleInstaller::InstallCommon(engine::di::Container& container) {
    container.Bind<IEventsLogger>().To<EventsLogger>().AsSingle();
    // Bound under its own type as well as its interfaces, because DailyQuestService asks for the
    // concrete class.
    container.BindInterfacesAndSelfTo<Utils::EngineEventsBroadcaster>().AsSingle();
    container.Bind<ShowNotificationCommand>().AsSingle();
    // Naming both types in one binding makes the interface and the class lead to the same scene
    // component.
    container.Bind<IQuestNotificationView, QuestNotificationView>()
        .To<QuestNotificationView>()
        .FromComponentInHierarchy()
        .AsSingle();
    container.Bind<ExampleQuestContoller>().FromComponentInHierarchy().AsSingle();
    // The check on AchievementsData stands for both quest records, since RegisterQuestRecords
    // registers them together.
    auto& data = container.Resolve<SaveSystem::DataContainer>();
    // The records are the project's; a Ui scene loaded again finds them registered.
    if (!data.IsRegistered<AchievementsData>()) RegisterQuestRecords(data);
}

}  // namespace QuillonCommon::Quests
