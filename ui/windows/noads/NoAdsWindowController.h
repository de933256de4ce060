/*
 * Ties the no-ads view's Close event to the window stack without knowing the window manager
 * itself. Initialize starts listening and Dispose stops; in between, each Close makes one hide
 * command through the provider and runs it.
 */
#pragma once
// Closes the no-ads window, bringing back the window below it, when the
// window is tapped.
#include "engine/core/Object.h"
#include "engine/di/Inject.h"
#include "engine/di/Lifecycle.h"
#include "ui/screens/base/BaseWindowController.h"
#include "ui/windows/commands/HideWindowCommandProvider.h"
#include "ui/windows/noads/NoAdsWindowView.h"

namespace UI::Windows::NoAdsWindow {

class NoAdsWindowController final : public UI::Screens::Base::BaseWindowController,
                                    public engine::di::IInitializable,
                                    public engine::di::IDisposable {
public:
    using HideWindowCommandProvider = WindowsController::Commands::HideWindowCommandProvider;
    using Inject = engine::di::Inject<NoAdsWindowView&, HideWindowCommandProvider&>;

    NoAdsWindowController(NoAdsWindowView& windowView,
                          HideWindowCommandProvider& hideWindowCommandProvider)
        : BaseWindowController(windowView),
          windowView(windowView),
          hideWindowCommandProvider(hideWindowCommandProvider) {}

    void Initialize() override;
    void Dispose() override;

private:
    void WindowViewOnClose();

    // Looked up again at each use, and a view that is gone is skipped.
    engine::Ref<NoAdsWindowView> windowView;
    // Not owned: the provider must live as long as Close can still reach this controller.
    HideWindowCommandProvider& hideWindowCommandProvider;
};

}  // namespace UI::Windows::NoAdsWindow
