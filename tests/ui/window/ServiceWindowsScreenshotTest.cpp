// Screenshots of the app-update and no-ads windows over a light background
// at the phone sizes and one squarer tablet size: they need a display
// (scripts/test runs them under Xvfb, where Mesa draws in software).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "app/UiPresenter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "tests/ui/window/WindowShot.h"
#include "ui/style/Palette.h"
#include "ui/style/UiStyle.h"
#include "ui/windows/appupdate/AppUpdateWindowView.h"
#include "ui/windows/noads/NoAdsWindowView.h"
#include "ui/windows/rateus/RateUsPopupWidget.h"

namespace {

using engine::ui::RectTransform;
namespace Palette = UI::Style::Palette;

// Each channel must differ by less than the tolerance. With 8-bit channels 0.06 allows 15 steps
// (15 / 255 = 0.059) and rejects 16 (0.063).
bool Near(glm::vec3 seen, glm::vec3 expected, float tolerance = 0.06f) {
    return glm::all(glm::lessThan(glm::abs(seen - expected), glm::vec3(tolerance)));
}

// The lookup is dereferenced unchecked, so the name must belong to an object with a RectTransform
// in the scene.
RectTransform& Rect(engine::Scene& scene, const char* name) {
    return *scene.FindObject(name)->GetComponent<RectTransform>();
}

TEST(ServiceWindowsScreenshotTest, EachWindowShowsItsPanelInsideTheScreenAtEverySize) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "no display: scripts/test runs these under Xvfb";
    const UI::Style::UiStyle style;
    const glm::vec3 background{0.9f, 0.9f, 0.9f};
    // The backdrop blended over the background by its alpha: with a black backdrop at alpha 0.5,
    // for instance, 0.9 would become 0.45.
    const glm::vec3 dimmed = background * (1.0f - Palette::Backdrop.a) +
                             glm::vec3(Palette::Backdrop) * Palette::Backdrop.a;
    for (const bool update : {true, false})
        for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(720, 1280),
                                      glm::ivec2(1080, 1920), glm::ivec2(600, 800)}) {
            SCOPED_TRACE((update ? "update " : "no ads ") + std::to_string(size.x) + "x" +
                         std::to_string(size.y));
            // A new engine for each of the eight combinations, since taking a shot unloads the
            // scene.
            engine::Engine engine;
            engine.Get<app::UiPresenter>();
            engine::Scene& scene = engine.scenes().CreateScene("Ui");
            auto& camera = scene.CreateObject("Main Camera").AddComponent<engine::render::Camera>();
            camera.gameObject().SetTag("MainCamera");
            camera.clearFlags = engine::render::CameraClearFlags::SolidColor;
            camera.backgroundColor = {background, 1.0f};
            engine::ui::Canvas& canvas = engine::ui::CreateCanvas(scene, "Canvas");
            UI::Screens::Base::BaseWindowView& view =
                update ? static_cast<UI::Screens::Base::BaseWindowView&>(
                             UI::Windows::AppUpdateWindow::AppUpdateWindowView::Create(
                                 canvas.rectTransform(), style))
                       : UI::Windows::NoAdsWindow::NoAdsWindowView::Create(canvas.rectTransform(),
                                                                           style);
            view.Show();
            auto& ui = engine.Get<engine::ui::UiSystem>();
            // The layout uses the same size as the shot, so the rectangles read below can serve
            // directly as pixel positions.
            ui.SetScreenSize(size);
            ui.Layout();
            // x and y are a corner, z the width and w the height, so the far edges are x + z and y
            // + w.
            const glm::vec4 panel = Rect(scene, "Panel").ScreenRect();
            EXPECT_GE(panel.x, 0.0f);
            EXPECT_GE(panel.y, 0.0f);
            EXPECT_LE(panel.x + panel.z, static_cast<float>(size.x));
            EXPECT_LE(panel.y + panel.w, static_cast<float>(size.y));
            // A point 6% in from the left edge, halfway down, meant to hit the plain fill and not
            // the text. A panel at x 70 that is 400 wide gives 70 + 24 = 94.
            const glm::vec2 panelAt{panel.x + panel.z * 0.06f, panel.y + panel.w * 0.5f};
            glm::vec2 buttonAt{};
            if (update) {
                // Read before the shot for the same reason as the panel: afterwards the scene is
                // gone.
                const glm::vec4 b =
                    Rect(scene,
                         UI::Windows::AppUpdateWindow::AppUpdateWindowView::kUpdateButtonName)
                        .ScreenRect();
                buttonAt = {b.x + b.z * 0.06f, b.y + b.w * 0.4f};
            }
            const uitest::WindowShot shot = uitest::TakeWindowShot(
                engine, size,
                std::string("service-") + (update ? "u" : "n") + std::to_string(size.x));
            // Stops the test on a mismatch, because the sample points below would then fall in the
            // wrong places.
            ASSERT_EQ(shot.size, size);

            // Close to the corner, at (16, 29) on a 540 by 960 screen, where the dimmed background
            // must show beside the panel.
            EXPECT_TRUE(Near(shot.Pixel({size.x * 0.03f, size.y * 0.03f}), dimmed));
            EXPECT_TRUE(Near(shot.Pixel(panelAt), glm::vec3(Palette::Panel)));
            if (update) {
                EXPECT_TRUE(Near(shot.Pixel(buttonAt), glm::vec3(Palette::PrimaryButton)));
            }
            // The body text in the panel's text colour somewhere across the panel's middle rows.
            bool text = false;
            // Scans from 30% to 70% of the panel's height, every second row, and both loops stop
            // at the first match. The tolerance is twice that of the fills, as thin glyphs blend
            // into the panel at their edges.
            for (float y = panel.y + panel.w * 0.3f; y < panel.y + panel.w * 0.7f && !text; y += 2)
                for (float x = panel.x; x < panel.x + panel.z && !text; x += 1)
                    text = Near(shot.Pixel({x, y}), glm::vec3(Palette::PanelText), 0.12f);
            EXPECT_TRUE(text);
        }
}

// The stars are glyphs of the game's font: the chosen ones gold, the others grey.
TEST(RateUsPopupScreenshotTest, TheChosenStarsShowGoldAndTheOthersGrey) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "no display: scripts/test runs these under Xvfb";
    const UI::Style::UiStyle style;
    const glm::ivec2 size{540, 960};
    engine::Engine engine;
    engine.Get<app::UiPresenter>();
    engine::Scene& scene = engine.scenes().CreateScene("Ui");
    auto& camera = scene.CreateObject("Main Camera").AddComponent<engine::render::Camera>();
    camera.gameObject().SetTag("MainCamera");
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(scene, "Canvas");
    QuillonCommon::RateUs::RateUsPopupView popup;
    UI::Windows::RateUsPopup::RateUsPopupWidget::Create(canvas.rectTransform(), style, popup);
    // The index counts from zero, so 2 is the third star: RateStar1 to RateStar3 turn gold,
    // RateStar4 and RateStar5 stay grey. The gold is checked at both ends of that run.
    popup.ChooseStar(2);
    popup.Show();
    auto& ui = engine.Get<engine::ui::UiSystem>();
    ui.SetScreenSize(size);
    ui.Layout();
    std::map<std::string, glm::vec4> stars;  // read now: the run unloads the scene
    for (const char* star : {"RateStar1", "RateStar3", "RateStar4", "RateStar5"})
        stars[star] = Rect(scene, star).ScreenRect();
    const uitest::WindowShot shot = uitest::TakeWindowShot(engine, size, "rateus");
    ASSERT_EQ(shot.size, size);

    // Looks for one matching pixel anywhere in the star's rectangle, since a glyph leaves parts of
    // it uncovered and a single fixed point could miss.
    const auto shows = [&](const char* star, glm::vec4 colour) {
        const glm::vec4 r = stars.at(star);
        for (float y = r.y; y < r.y + r.w; y += 1)
            for (float x = r.x; x < r.x + r.z; x += 1)
                if (Near(shot.Pixel({x, y}), glm::vec3(colour), 0.08f)) return true;
        return false;
    };
    for (const char* star : {"RateStar1", "RateStar3"}) {
        SCOPED_TRACE(star);
        EXPECT_TRUE(shows(star, Palette::StarFull));
    }
    for (const char* star : {"RateStar4", "RateStar5"}) {
        SCOPED_TRACE(star);
        EXPECT_TRUE(shows(star, Palette::StarEmpty));
        // Finding grey is not enough, as one matching pixel would do; this also rules out gold
        // anywhere in the star's rectangle.
        EXPECT_FALSE(shows(star, Palette::StarFull));
    }
}

}  // namespace
