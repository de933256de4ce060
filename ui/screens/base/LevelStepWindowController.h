#pragma once
// A window of one button that moves the level flow on (the next level, a
// restart). The button closes the window first; a window still up when the
// flow moves on without it (a bot, a debug action) closes itself.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/Lifecycle.h"
#include "engine/ui/Button.h"
#include "gameplay/levels/ILevelEventable.h"
#include "ui/screens/base/BaseWindowController.h"
#include "ui/windows/commands/HideWindowCommandProvider.h"

namespace UI::Screens::Base {

class LevelStepWindowController : public BaseWindowController,
                                  public engine::di::IInitializable,
                                  public engine::di::IDisposable {
public:
    LevelStepWindowController(
        BaseWindowView& view, engine::Ref<engine::ui::Button> button,
        Gameplay::ILevelEventable& levelEvents,
        Windows::WindowsController::Commands::HideWindowCommandProvider& hide);

    void Initialize() override;
    void Dispose() override;
    void ShowWindow() override;
    void HideWindow() override;
    bool IsShown() const { return shown_; }

protected:
    // What the button does once the window is closed.
    virtual void Step() = 0;

private:
    void OnButtonClicked();
    void OnFlowMovedOn();
    void Close();

    engine::Ref<engine::ui::Button> button_;
    Gameplay::ILevelEventable& levelEvents_;
    engine::Ref<engine::Component> levelOwner_;
    Windows::WindowsController::Commands::HideWindowCommandProvider& hide_;
    bool shown_ = false;
};

}  // namespace UI::Screens::Base
