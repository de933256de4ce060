#pragma once
// Opens the shop window over the main screen when its "ShopButton" is tapped,
// with the game's shop and the player's profile, and closes it from its close
// button, bringing back the window below. Closing dresses the balls already
// made in the skin the player left the shop with.
#include "common/profile/BaseUserProfileModel.h"
#include "common/shop/IShop.h"
#include "engine/core/Object.h"
#include "engine/di/Inject.h"
#include "engine/di/Lifecycle.h"
#include "engine/ui/Button.h"
#include "gameplay/throwing/BallWardrobe.h"
#include "ui/screens/base/BaseWindowController.h"
#include "ui/windows/commands/HideWindowCommandProvider.h"
#include "ui/windows/commands/ShowModalWindowCommandProvider.h"
#include "ui/windows/shop/ShopWindowView.h"

namespace UI::Windows::Shop {

class ShopWindowController final : public UI::Screens::Base::BaseWindowController,
                                   public engine::di::IInitializable,
                                   public engine::di::IDisposable {
public:
    using HideProvider = WindowsController::Commands::HideWindowCommandProvider;
    using ShowModalProvider = WindowsController::Commands::ShowModalWindowCommandProvider;
    using Inject = engine::di::Inject<ShopWindowView&, QuillonCommon::Shop::IShop&,
                                      QuillonCommon::UserProfile::BaseUserProfileModel&,
                                      HideProvider&, ShowModalProvider&, Gameplay::BallWardrobe&>;

    ShopWindowController(ShopWindowView& view, QuillonCommon::Shop::IShop& shop,
                         QuillonCommon::UserProfile::BaseUserProfileModel& profile,
                         HideProvider& hide, ShowModalProvider& showModal,
                         Gameplay::BallWardrobe& wardrobe)
        : BaseWindowController(view),
          view_(view),
          shop_(shop),
          profile_(profile),
          hide_(hide),
          showModal_(showModal),
          wardrobe_(wardrobe) {}

    void Initialize() override;
    void Dispose() override;
    void ShowWindow() override;
    void HideWindow() override;
    bool IsShown() const { return shown_; }

private:
    void OnOpenClicked();
    void OnClose();

    engine::Ref<ShopWindowView> view_;
    QuillonCommon::Shop::IShop& shop_;
    QuillonCommon::UserProfile::BaseUserProfileModel& profile_;
    HideProvider& hide_;
    ShowModalProvider& showModal_;
    Gameplay::BallWardrobe& wardrobe_;
    bool shown_ = false;
};

}  // namespace UI::Windows::Shop
