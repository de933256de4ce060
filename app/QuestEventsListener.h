#pragma once
// Reports the moments of play to the quests: a level completed, a cup hit, a
// stage cleared without a miss (every ball thrown at it landed in a cup) and
// the coins that play earned. The level flow knows nothing of quests; this
// listens to it and logs through IEventsLogger.
#include "app/ProgressCoinsAccount.h"
#include "common/quests/progress/EventsLogger.h"
#include "engine/di/Inject.h"
#include "engine/di/Lifecycle.h"
#include "gameplay/levels/ILevelEventable.h"

namespace Gameplay {
class Ball;
class HitCupTrigger;
}  // namespace Gameplay

namespace app {

class QuestEventsListener final : public engine::di::IInitializable,
                                  public engine::di::IDisposable {
public:
    using Inject = engine::di::Inject<Gameplay::ILevelEventable&, ProgressCoinsAccount&,
                                      QuillonCommon::Quests::IEventsLogger&>;
    QuestEventsListener(Gameplay::ILevelEventable& level, ProgressCoinsAccount& coins,
                        QuillonCommon::Quests::IEventsLogger& logger)
        : level_(level), coins_(coins), logger_(logger) {}

    void Initialize() override;
    void Dispose() override;

private:
    void OnStageStarted();
    void OnBallThrown(Gameplay::Ball&);
    void OnCupHit(Gameplay::HitCupTrigger&);
    void OnStageDone();
    void OnLevelCompleted();
    void OnCoinsEarned(int coins);

    Gameplay::ILevelEventable& level_;
    ProgressCoinsAccount& coins_;
    QuillonCommon::Quests::IEventsLogger& logger_;
    // Of the stage in play; a continued stage keeps the throw that failed it.
    int throws_ = 0;
    int hits_ = 0;
};

}  // namespace app
