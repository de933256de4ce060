/*
 * Each lifecycle method passes its own event to one shared helper, so the listener check stands in
 * a single place and no state is kept between calls.
 */
#include "common/EngineEventsBroadcaster.h"

namespace QuillonCommon::Utils {
namespace {

void RaiseIfHeard(const engine::Event<>& event) {
    if (event.Count() > 0) event();
}

}  // namespace

void EngineEventsBroadcaster::Tick() {
    RaiseIfHeard(OnTick);
}
void EngineEventsBroadcaster::LateTick() {
    RaiseIfHeard(OnLateTick);
}
void EngineEventsBroadcaster::FixedTick() {
    RaiseIfHeard(OnFixedTick);
}
void EngineEventsBroadcaster::Dispose() {
    RaiseIfHeard(OnDispose);
}

}  // namespace QuillonCommon::Utils
