#pragma once
// Frame, late-frame, fixed-step and disposal ticks as events, for plain
// classes the container makes: bind it with its interfaces and the container
// calls Tick, LateTick, FixedTick and Dispose, each of which raises its event
// only when someone listens.
//
//   container.BindInterfacesAndSelfTo<EngineEventsBroadcaster>().AsSingle();
//   broadcaster.OnTick.Subscribe(this, &DailyQuestService::OnTick);
#include "engine/di/Lifecycle.h"
#include "engine/events/Event.h"

namespace QuillonCommon::Utils {

class EngineEventsBroadcaster final : public engine::di::ITickable,
                                      public engine::di::ILateTickable,
                                      public engine::di::IFixedTickable,
                                      public engine::di::IDisposable {
public:
    engine::Event<> OnTick;
    engine::Event<> OnLateTick;
    engine::Event<> OnFixedTick;
    engine::Event<> OnDispose;

    void Tick() override;
    void LateTick() override;
    void FixedTick() override;
    void Dispose() override;
};

}  // namespace QuillonCommon::Utils
