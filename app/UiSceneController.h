#pragma once
// Opens the first windows when the Ui scene starts: the main screen, as the
// bottom of the window stack, and over it, modally, the app-update window
// when the installed version is older than the remotely required one.
#include "engine/core/Component.h"
#include "engine/di/Injectable.h"
#include "services/appversion/AppVersionComparerService.h"
#include "ui/windows/commands/ShowModalWindowCommandProvider.h"
#include "ui/windows/commands/factories/ShowWindowCommandFactory.h"

namespace Core::Scenes {

class UiSceneController final : public engine::Component,
                                public engine::di::Injectable<UiSceneController> {
public:
    using ShowWindowCommandFactory =
        UI::Windows::WindowsController::Commands::Factories::ShowWindowCommandFactory;
    using ShowModalWindowCommandProvider =
        UI::Windows::WindowsController::Commands::ShowModalWindowCommandProvider;

    void Construct(ShowWindowCommandFactory& showWindowCommandFactory,
                   AppVersionComparer::AppVersionComparerService& versionComparerService,
                   ShowModalWindowCommandProvider& showModalWindowCommandProvider);
    void Start() override;

private:
    ShowWindowCommandFactory* showWindowCommandFactory = nullptr;
    AppVersionComparer::AppVersionComparerService* versionComparerService = nullptr;
    ShowModalWindowCommandProvider* showModalWindowCommandProvider = nullptr;
};

}  // namespace Core::Scenes
