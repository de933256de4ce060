/*
 * Links the update button's event to the system's URL opener. Initialize subscribes the handler to
 * the view's event and Dispose removes that same subscription, so taps have an effect only between
 * the two calls. The handler asks the settings for the store address on each tap and keeps no copy
 * of its own.
 */
#pragma once
// Opens the application's store page each time the app-update window's
// button is tapped; the window stays open.
#include "engine/di/Inject.h"
#include "engine/di/Lifecycle.h"
#include "engine/platform/UrlOpener.h"
#include "services/appversion/AppVersionComparerSettings.h"
#include "ui/screens/base/BaseWindowController.h"
#include "ui/windows/appupdate/AppUpdateWindowView.h"

namespace UI::Windows::AppUpdateWindow {

class AppUpdateWindowController final : public UI::Screens::Base::BaseWindowController,
                                        public engine::di::IInitializable,
                                        public engine::di::IDisposable {
public:
    using AppVersionComparerSettings = AppVersionComparer::AppVersionComparerSettings;
    using Inject =
        engine::di::Inject<AppUpdateWindowView&, AppVersionComparerSettings&, engine::UrlOpener&>;

    AppUpdateWindowController(AppUpdateWindowView& windowView,
                              AppVersionComparerSettings& versionComparerSettings,
                              engine::UrlOpener& urlOpener)
        : BaseWindowController(windowView),
          windowView(windowView),
          versionComparerSettings(versionComparerSettings),
          urlOpener(urlOpener) {}

    void Initialize() override;
    void Dispose() override;

private:
    void OnUpdateApplication();

    // Checked through Get() before each use, so Initialize and Dispose do nothing when it yields
    // no view.
    engine::Ref<AppUpdateWindowView> windowView;
    // Held by reference, as is the opener, so both must outlive this controller.
    AppVersionComparerSettings& versionComparerSettings;
    engine::UrlOpener& urlOpener;
};

}  // namespace UI::Windows::AppUpdateWindow
