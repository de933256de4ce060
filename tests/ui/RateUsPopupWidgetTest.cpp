// The rate-us popup drawn in the game's style over the popup controller and
// a recording URL opener: star taps fill the stars, rate and later close it,
// and a rating of four opens the store page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/rateus/RateUsConfig.h"
#include "common/rateus/RateUsPopupController.h"
#include "common/rateus/RateUsPopupView.h"
#include "engine/core/GameObject.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Label.h"
#include "tests/ui/WindowFixture.h"
#include "ui/windows/rateus/RateUsPopupWidget.h"

using QuillonCommon::RateUs::RateUsConfig;
using QuillonCommon::RateUs::RateUsPopupController;
using QuillonCommon::RateUs::RateUsPopupModel;
using QuillonCommon::RateUs::RateUsPopupView;
using UI::Windows::RateUsPopup::RateUsPopupWidget;

namespace {

// Shares one popup object between the controller, which opens and closes it, and the widget, which
// draws it. Members are built in the order they are declared, so the controller and the widget
// come after everything they take.
class RateUsPopupWidgetTest : public uitest::WindowFixture {
protected:
    RateUsPopupWidgetTest() {
        ui.SetScreenSize({540, 960});
        config.RateUrl = "https://play.example.com/store/apps/details?id=game";
        controller.Initialize();
        controller.OnRateApp.Subscribe([this] { ++rated; });
    }
    ~RateUsPopupWidgetTest() override { controller.Dispose(); }

    // Reads the stars off the scene instead of asking the popup, so it tests what was drawn. The
    // names must match the ones the widget gives its stars. With three of five filled it returns
    // "***..".
    std::string Stars() {
        std::string out;
        for (int i = 1; i <= RateUsPopupView::kStars; ++i) {
            engine::GameObject* star = scene.FindObject("RateStar" + std::to_string(i));
            out += star->GetComponentInChildren<engine::ui::Label>()->text ==
                           RateUsPopupWidget::kFullStar
                       ? '*'
                       : '.';
        }
        return out;
    }
    bool Shown() { return widget.gameObject().ActiveSelf(); }

    RateUsConfig config;
    RateUsPopupModel model{config};
    RateUsPopupView popup;
    engine::UrlOpener opener{engine::UrlOpener::Mode::Record};
    RateUsPopupController controller{model, popup, opener};
    RateUsPopupWidget& widget = RateUsPopupWidget::Create(canvas.rectTransform(), style, popup);
    int rated = 0;
};

}  // namespace

TEST_F(RateUsPopupWidgetTest, StarTapsFillTheStarsAndThreeStarsOnlyClose) {
    EXPECT_FALSE(Shown());
    controller.ShowWindow();
    ui.Layout();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Stars(), ".....");
    ASSERT_TRUE(ui.Tap("RateStar3"));
    EXPECT_EQ(Stars(), "***..");
    ASSERT_TRUE(ui.Tap(RateUsPopupWidget::kRateButtonName));
    EXPECT_FALSE(Shown());
    // Three stars close the popup like four do, but OnRateApp must stay silent and the opener must
    // have recorded nothing.
    EXPECT_EQ(rated, 0);
    EXPECT_EQ(opener.LastOpenedUrl(), "");
}

TEST_F(RateUsPopupWidgetTest, FourStarsOpenTheStorePageAndLaterOnlyCloses) {
    controller.ShowWindow();
    ui.Layout();
    ASSERT_TRUE(ui.Tap(RateUsPopupWidget::kLaterButtonName));
    EXPECT_FALSE(Shown());
    // The same popup is shown a second time, which also covers reopening after Later.
    controller.ShowWindow();
    ui.Layout();
    ASSERT_TRUE(ui.Tap("RateStar4"));
    EXPECT_EQ(Stars(), "****.");
    ASSERT_TRUE(ui.Tap(RateUsPopupWidget::kRateButtonName));
    EXPECT_FALSE(Shown());
    // The count runs over both openings, so exactly one also proves that Later did not raise
    // OnRateApp.
    EXPECT_EQ(rated, 1);
    EXPECT_EQ(opener.LastOpenedUrl(), config.RateUrl);
}
