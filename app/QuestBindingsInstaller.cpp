/*
 * Fills a container with the quest module: settings first, then the saved records, then the
 * services built on them. The data providers, counters and claim commands are single instances, so
 * everyone who asks this container shares the same ones.
 */
#include "app/QuestBindingsInstaller.h"

#include "app/DailyQuestsRefresher.h"
#include "common/quests/notifications/QuestNotificationView.h"
#include "common/quests/notifications/ShowNotificationCommand.h"
#include "common/quests/progress/DailyQuestRefresh.h"
#include "common/quests/progress/DailyTaskDataProvider.h"
#include "common/quests/progress/DataProviders.h"
#include "common/quests/progress/EventsLogger.h"
#include "common/quests/progress/ProgressCounters.h"
#include "common/quests/progress/QuestClock.h"
#include "common/quests/progress/QuestRecords.h"
#include "common/quests/rewards/ClaimCommands.h"
#include "common/quests/rewards/CurrencyMappers.h"
#include "common/save/DataContainer.h"
#include "engine/di/Container.h"

namespace app {

void QuestBindingsInstaller::InstallBindings(engine::di::Container& container) {
    using namespace QuillonCommon::Quests;
    settings_.InstallBindings(container);
    // Runs during installation, not when something is first asked for, so DataContainer must
    // already be resolvable from this container.
    RegisterQuestRecords(container.Resolve<QuillonCommon::SaveSystem::DataContainer>());
    container.Bind<QuestClock>().AsSingle();
    container.Bind<AchievementDataProvider>().AsSingle();
    container.Bind<DailyQuestsDataProvider>().AsSingle();
    container.Bind<DailyTaskDataProvider>().AsSingle();
    container.Bind<DailyQuestRefresh>().AsSingle();
    // Built without waiting for a request, and also bound by its interfaces so the container can
    // find it through them.
    container.BindInterfacesAndSelfTo<DailyQuestsRefresher>().AsSingle().NonLazy();
    // Looked up among the scene's objects instead of being created, and available under both
    // types.
    container.Bind<QuestNotificationView, IQuestNotificationView>().FromComponentInHierarchy();
    container.Bind<ShowNotificationCommand>().AsSingle();
    container.Bind<AchievementProgressCounter>().AsSingle();
    container.Bind<DailyQuestProgressCounter>().AsSingle();
    // One instance under both types, so users of the interface and of the class log to the same
    // object.
    container.Bind<EventsLogger, IEventsLogger>().AsSingle();
    container.Bind<CurrencyMappersContainer>().AsSingle();
    container.Bind<CurrencyContentMapper>().AsSingle();
    container.Bind<ClaimAchievementRewardCommand>().AsSingle();
    container.Bind<ClaimDailyQuestRewardCommand>().AsSingle();
    container.Bind<ClaimExtraRewardCommand>().AsSingle();
}

}  // namespace app
