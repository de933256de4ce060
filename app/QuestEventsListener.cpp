/*
 * Counts the throws and hits of the stage in play and turns play's events into quest log entries.
 * A stage start clears both counters, throws and cup hits raise them, and the end of the stage
 * compares them. Completed levels and earned coins go straight to the logger.
 */
#include "app/QuestEventsListener.h"

#include "app/ProgressCoinsAccount.h"
#include "common/quests/progress/EventsLogger.h"
#include "gameplay/levels/ILevelEventable.h"
#include "gameplay/stage/HitCupTrigger.h"
#include "gameplay/throwing/Ball.h"

namespace app {

using QuillonCommon::Quests::EventType;

void QuestEventsListener::Initialize() {
    // Level creation and stage readiness share one handler; if both come in a row, clearing twice
    // does no harm.
    level_.OnLevelCreatedEvent().Subscribe(this, &QuestEventsListener::OnStageStarted);
    level_.OnStageReadyEvent().Subscribe(this, &QuestEventsListener::OnStageStarted);
    level_.OnStageDoneEvent().Subscribe(this, &QuestEventsListener::OnStageDone);
    level_.OnLevelCompletedEvent().Subscribe(this, &QuestEventsListener::OnLevelCompleted);
    // This event and the cup one below are static and can outlive the listener, so Dispose must
    // remove both or they would call a freed object.
    Gameplay::Ball::OnBallThrownEvent.Subscribe(this, &QuestEventsListener::OnBallThrown);
    Gameplay::HitCupTrigger::OnAnyCupHitEvent.Subscribe(this, &QuestEventsListener::OnCupHit);
    coins_.OnCoinsEarnedByPlay.Subscribe(this, &QuestEventsListener::OnCoinsEarned);
}

void QuestEventsListener::Dispose() {
    level_.OnLevelCreatedEvent().Unsubscribe(this, &QuestEventsListener::OnStageStarted);
    level_.OnStageReadyEvent().Unsubscribe(this, &QuestEventsListener::OnStageStarted);
    level_.OnStageDoneEvent().Unsubscribe(this, &QuestEventsListener::OnStageDone);
    level_.OnLevelCompletedEvent().Unsubscribe(this, &QuestEventsListener::OnLevelCompleted);
    Gameplay::Ball::OnBallThrownEvent.Unsubscribe(this, &QuestEventsListener::OnBallThrown);
    Gameplay::HitCupTrigger::OnAnyCupHitEvent.Unsubscribe(this, &QuestEventsListener::OnCupHit);
    coins_.OnCoinsEarnedByPlay.Unsubscribe(this, &QuestEventsListener::OnCoinsEarned);
}

// A new level, a restarted one or the next stage.
void QuestEventsListener::OnStageStarted() {
    throws_ = 0;
    hits_ = 0;
}

void QuestEventsListener::OnBallThrown(Gameplay::Ball&) {
    ++throws_;
}

void QuestEventsListener::OnCupHit(Gameplay::HitCupTrigger&) {
    ++hits_;
    logger_.LogEvent(EventType::CupHit);
}

void QuestEventsListener::OnStageDone() {
    // Three throws and three hits log the event; three throws and two hits do not. The last hit
    // has to be counted before the stage-done event comes, or a clean stage would look like a
    // miss.
    if (hits_ >= throws_) logger_.LogEvent(EventType::StageClearedWithoutMiss);
}

void QuestEventsListener::OnLevelCompleted() {
    logger_.LogEvent(EventType::LevelCompleted);
}

void QuestEventsListener::OnCoinsEarned(int coins) {
    logger_.LogEventWithValue(EventType::CoinsEarned, coins);
}

}  // namespace app
