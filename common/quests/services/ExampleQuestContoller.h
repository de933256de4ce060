#pragma once
// A component to try the quest module with: buttons that open the two
// windows and log the two test events, and the coin count, which follows
// the wallet. It starts the two services and ends them when it goes.
//
//   scene.CreateObject("ExampleQuests").AddComponent<ExampleQuestContoller>();
#include "common/profile/BaseUserProfileModel.h"
#include "common/quests/progress/EventsLogger.h"
#include "common/quests/services/IService.h"
#include "engine/core/Component.h"
#include "engine/di/Injectable.h"
#include "engine/ui/Label.h"

namespace QuillonCommon::Quests {

class ExampleQuestContoller final : public engine::Component,
                                    public engine::di::Injectable<ExampleQuestContoller> {
public:
    static constexpr const char* kCoinsPrefix = "Coins : ";

    void Construct(IAchievementsService& achievementsService, IDailyQuestService& dailyQuestService,
                   IEventsLogger& eventsLogger, UserProfile::BaseUserProfileModel& profile);
    void Start() override;
    void OnDestroy() override;

    const engine::ui::Label* CoinsLabel() const { return _coinsLabel; }

private:
    void Build();
    void OnWalletUpdated();
    void OpenAchievements() { _achievementsService->ShowWindow(); }
    void OpenDailyQuests();
    void LogTestType() { Log(EventType::TestType); }
    void LogTestType1() { Log(EventType::TestType1); }
    void Log(EventType type);

    IAchievementsService* _achievementsService = nullptr;
    IDailyQuestService* _dailyQuestService = nullptr;
    IEventsLogger* _eventsLogger = nullptr;
    UserProfile::BaseUserProfileModel* _profile = nullptr;
    engine::ui::Label* _coinsLabel = nullptr;
    int _coins = 0;
    bool _started = false;
};

}  // namespace QuillonCommon::Quests
