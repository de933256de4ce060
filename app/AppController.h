#pragma once
// Follows the application's lifecycle for analytics and saving: at start it
// starts analytics and the first session; on focus loss it ends the session
// and saves every record; on focus gain it starts a session (a new one only
// when the session rule says so); at the end it saves once more. A run that
// ends while it has focus (a window closed, a headless run) ends the session
// then too, so the next session's report of it carries that time rather than
// an older focus loss's.
#include "app/MonoEventsBroadcaster.h"
#include "common/save/DataContainer.h"
#include "engine/di/Inject.h"
#include "engine/di/Lifecycle.h"
#include "services/analytics/GameAnalytics.h"

namespace Core::Controllers {

class AppController final : public engine::di::IInitializable, public engine::di::IDisposable {
public:
    using Inject =
        engine::di::Inject<MonoEventsBroadcaster&, QuillonCommon::SaveSystem::DataContainer&,
                           Integration::Scripts::Analytics::GameAnalytics&>;
    AppController(MonoEventsBroadcaster& monoEventsBroadcaster,
                  QuillonCommon::SaveSystem::DataContainer& dataContainer,
                  Integration::Scripts::Analytics::GameAnalytics& gameAnalytics)
        : monoEventsBroadcaster_(monoEventsBroadcaster),
          dataContainer_(dataContainer),
          gameAnalytics_(gameAnalytics) {}

    void Initialize() override;
    void Dispose() override;

private:
    void OnApplicationFocus(bool hasFocus);

    MonoEventsBroadcaster& monoEventsBroadcaster_;
    QuillonCommon::SaveSystem::DataContainer& dataContainer_;
    Integration::Scripts::Analytics::GameAnalytics& gameAnalytics_;
    bool hasFocus_ = true;
};

}  // namespace Core::Controllers
