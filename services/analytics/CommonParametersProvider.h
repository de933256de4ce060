#pragma once
// The parameters every event carries, read from the session record at each
// call: the event's time (for "session_end" the stored focus-loss time
// instead), the session number and the seconds since the session began.
#include <string_view>

#include "common/save/DataContainer.h"
#include "engine/di/Inject.h"
#include "services/analytics/EventParameters.h"

namespace Integration::Scripts::Analytics {

class CommonParametersProvider {
public:
    using Inject = engine::di::Inject<QuillonCommon::SaveSystem::DataContainer&>;
    explicit CommonParametersProvider(QuillonCommon::SaveSystem::DataContainer& dataContainer)
        : dataContainer_(dataContainer) {}

    // "event_timestamp" (64-bit), "session_id" and "secs_in_game" (32-bit), in this order.
    EventParameters GetCommonParameters(std::string_view eventName) const;

private:
    QuillonCommon::SaveSystem::DataContainer& dataContainer_;
};

}  // namespace Integration::Scripts::Analytics
