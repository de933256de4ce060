/*
 * Declares the link between the view's two click events and the commands that hide and show
 * windows. The collaborators come in through the constructor, which subscribes to nothing; clicks
 * are handled only from Initialize until Dispose. The view is kept as a Ref and checked before
 * use, while the other collaborators are plain references.
 */
#pragma once
// Opens the victory window or the restart window, in place of the game
// screen, from the game screen's two buttons.
#include "engine/core/Object.h"
#include "engine/di/Inject.h"
#include "engine/di/Lifecycle.h"
#include "gameplay/levels/ILevelControllable.h"
#include "services/ads/AdsService.h"
#include "ui/screens/base/BaseWindowController.h"
#include "ui/screens/game/GameScreenWindowModel.h"
#include "ui/screens/game/GameScreenWindowView.h"
#include "ui/windows/commands/HideWindowCommandProvider.h"
#include "ui/windows/commands/ShowWindowCommandProvider.h"

namespace UI::GameScreen {

// The base class receives the view, and the two lifecycle interfaces mark the start and end of the
// time in which clicks are handled.
class GameScreenWindowController final : public UI::Screens::Base::BaseWindowController,
                                         public engine::di::IInitializable,
                                         public engine::di::IDisposable {
public:
    using HideProvider = UI::Windows::WindowsController::Commands::HideWindowCommandProvider;
    using ShowProvider = UI::Windows::WindowsController::Commands::ShowWindowCommandProvider;
    using AdsService = Integration::Scripts::Ads::AdsService;
    using Inject = engine::di::Inject<GameScreenWindowView&, GameScreenWindowModel&, AdsService&,
                                      Gameplay::ILevelControllable&, HideProvider&, ShowProvider&>;

    // The parameters match the types in the Inject list above, in the same order, so a change to
    // one needs the same change in the other.
    GameScreenWindowController(GameScreenWindowView& view, GameScreenWindowModel& model,
                               AdsService& adsService,
                               Gameplay::ILevelControllable& levelController,
                               HideProvider& hideWindowCommandProvider,
                               ShowProvider& showWindowCommandProvider)
        : BaseWindowController(view),
          _gameScreenWindowView(view),
          _gameScreenWindowModel(model),
          _adsService(adsService),
          _levelController(levelController),
          _hideWindowCommandProvider(hideWindowCommandProvider),
          _showWindowCommandProvider(showWindowCommandProvider) {}

    void Initialize() override;
    // Must undo exactly what Initialize subscribed, since the events belong to the view and not to
    // this controller.
    void Dispose() override;

private:
    void OnVictoryButtonClick();
    void OnLooseButtonClick();

    engine::Ref<GameScreenWindowView> _gameScreenWindowView;
    // Held like the other game windows' collaborators; these buttons call on none of them.
    [[maybe_unused]] GameScreenWindowModel& _gameScreenWindowModel;
    [[maybe_unused]] AdsService& _adsService;
    [[maybe_unused]] Gameplay::ILevelControllable& _levelController;
    // Both providers must outlive this controller. The handlers ask them for a command at the time
    // of the click and keep none between clicks.
    HideProvider& _hideWindowCommandProvider;
    ShowProvider& _showWindowCommandProvider;
};

}  // namespace UI::GameScreen
