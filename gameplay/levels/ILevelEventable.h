#pragma once
// The event face of the level flow: screens subscribe to and unsubscribe
// from these five events (the Event subscribe rule applies).
#include "engine/events/Event.h"
#include "gameplay/levels/ILevelInformator.h"

namespace Gameplay {

class ILevelEventable : public virtual ILevelInformator {
public:
    virtual engine::Event<>& OnLevelCreatedEvent() = 0;
    virtual engine::Event<>& OnLevelCompletedEvent() = 0;
    virtual engine::Event<>& OnStageDoneEvent() = 0;
    virtual engine::Event<>& OnStageReadyEvent() = 0;
    virtual engine::Event<>& OnStageFailedEvent() = 0;
};

}  // namespace Gameplay
