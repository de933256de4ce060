// Screenshots of a styled window in a real window: they need a display
// (scripts/test runs them under Xvfb, where Mesa draws in software).
#include <gtest/gtest.h>

#include <cstdlib>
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

namespace {

using engine::ui::RectTransform;
using UI::Style::ButtonKind;
using UI::Style::UiStyle;
namespace Palette = UI::Style::Palette;

// A sample victory window over a light background, as the game's windows will be built.
struct SampleWindow {
    // Borrowed from objects the scene owns, and null until Build fills them in.
    RectTransform* panel = nullptr;
    RectTransform* title = nullptr;
    RectTransform* claim = nullptr;
    RectTransform* skip = nullptr;
    RectTransform* chip = nullptr;
};

// Makes the camera, the canvas and the widgets but lays nothing out: the rectangles mean nothing
// until the caller has set the screen size and run the layout.
SampleWindow Build(engine::Scene& scene, const UiStyle& style) {
    engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::render::Camera>();
    camera.clearFlags = engine::render::CameraClearFlags::SolidColor;
    // The test works out its expected dimmed colour from this same light grey, so the two must
    // change together.
    camera.backgroundColor = {0.9f, 0.9f, 0.9f, 1.0f};

    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(scene, "Canvas");
    RectTransform& root = style.WindowRoot(canvas.rectTransform(), "VictoryWindow", true);
    SampleWindow w;
    w.panel = &style.Panel(root, "Panel", {460, 560});
    w.title = style.Title(*w.panel, "Title", "Victory!").gameObject().GetComponent<RectTransform>();
    style.Number(*w.panel, "Reward", 125, {0, 110}, true);
    // The chip is found by its object name, which follows from the name "Reward" given to the
    // number above, so renaming one means renaming the other.
    w.chip = scene.FindObject("RewardChip")->GetComponent<RectTransform>();
    RectTransform& body = engine::ui::CreateUiObject(*w.panel, "Body");
    // The anchors span the panel's width at mid height, so a width delta of 0 makes the body as
    // wide as the panel, while 40 is its whole height.
    body.SetAnchors({0, 0.5f}, {1, 0.5f});
    body.SetSizeDelta({0, 40});
    body.SetAnchoredPosition({0, 20});
    style.Text(body, "Message", "Level 12 complete");
    w.claim =
        style
            .MakeButton(*w.panel, "ClaimButton", "Claim", ButtonKind::Primary, {300, 100}, {0, -80})
            .gameObject()
            .GetComponent<RectTransform>();
    w.skip = style
                 .MakeButton(*w.panel, "SkipButton", "No, thanks", ButtonKind::Secondary,
                             {300, 100}, {0, -190})
                 .gameObject()
                 .GetComponent<RectTransform>();
    return w;
}

// Compares channel by channel and drops the expected alpha, so one channel that is off is enough
// to fail. The default tolerance of 0.06 is about 15 of 255 levels.
bool Near(glm::vec3 seen, glm::vec4 expected, float tolerance = 0.06f) {
    return glm::all(glm::lessThan(glm::abs(seen - glm::vec3(expected)), glm::vec3(tolerance)));
}

TEST(StyleScreenshotTest, TheStyledWindowShowsItsPanelTitleNumberAndButtonsAtBothSizes) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "no display: scripts/test runs these under Xvfb";
    const UiStyle style;
    // Each size gets its own engine, because taking the shot unloads the scenes.
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)}) {
        SCOPED_TRACE(size.x);
        engine::Engine engine;
        engine.Get<app::UiPresenter>();  // hands the UI to the renderer, as the game does
        const SampleWindow w = Build(engine.scenes().CreateScene("Ui"), style);
        // Where the widgets are, read before the run, which ends by destroying them.
        auto& ui = engine.Get<engine::ui::UiSystem>();
        // The size has to be set before the layout, which turns it into the rectangles read below.
        ui.SetScreenSize(size);
        ui.Layout();
        // Turns fractions of a rectangle into a window pixel: 0.06 across a panel 460 pixels wide
        // is 27.6 pixels in from its left edge.
        auto inside = [](const RectTransform* r, glm::vec2 at) {
            const glm::vec4 b = r->ScreenRect();
            return glm::vec2(b.x + b.z * at.x, b.y + b.w * at.y);
        };
        const glm::vec4 title = w.title->ScreenRect(), panel = w.panel->ScreenRect();
        // A point on lettering would read the wrong colour, so each one sits close to a side of
        // its widget instead of in the middle.
        const glm::vec2 panelAt = inside(w.panel, {0.06f, 0.5f}),
                        ribbonAt = inside(w.title, {0.04f, 0.5f}),
                        chipAt = inside(w.chip, {0.92f, 0.5f}),
                        claimAt = inside(w.claim, {0.06f, 0.4f}),
                        skipAt = inside(w.skip, {0.06f, 0.4f});
        const uitest::WindowShot shot =
            uitest::TakeWindowShot(engine, size, "style-" + std::to_string(size.x));
        // A run that fails leaves the size at zero and no pixels to read, so the test has to stop
        // here.
        ASSERT_EQ(shot.size, size);

        const glm::vec3 background{0.9f, 0.9f, 0.9f};
        // Ordinary alpha blending of the backdrop over the clear colour: a black backdrop with
        // alpha 0.5 would turn 0.9 into 0.45.
        const glm::vec3 dimmed = background * (1.0f - Palette::Backdrop.a) +
                                 glm::vec3(Palette::Backdrop) * Palette::Backdrop.a;
        const struct {
            const char* what;
            glm::vec2 where;
            glm::vec4 colour;
        } checks[] = {
            {"dimmed background", {size.x * 0.05f, size.y * 0.05f}, glm::vec4(dimmed, 1)},
            {"cream panel", panelAt, Palette::Panel},
            {"blue ribbon", ribbonAt, Palette::Ribbon},
            {"dark number chip", chipAt, Palette::Chip},
            {"green button", claimAt, Palette::PrimaryButton},
            {"orange button", skipAt, Palette::SecondaryButton},
        };
        for (const auto& check : checks) {
            const glm::vec3 seen = shot.Pixel(check.where);
            EXPECT_TRUE(Near(seen, check.colour))
                << check.what << " at " << check.where.x << ", " << check.where.y << " is "
                << seen.r << ", " << seen.g << ", " << seen.b;
        }
        // The title's white fill shows inside the ribbon, ringed by its dark outline.
        bool white = false, outline = false;
        // Where the letters fall depends on the font, so the whole middle row is walked and one
        // matching pixel of each colour is enough.
        for (float x = title.x; x < title.x + title.z; x += 1.0f) {
            const glm::vec3 c = shot.Pixel({x, title.y + title.w * 0.5f});
            white = white || Near(c, Palette::LightText, 0.1f);
            outline = outline || Near(c, Palette::TitleOutline, 0.1f);
        }
        EXPECT_TRUE(white);
        EXPECT_TRUE(outline);
        // Below the panel's body: its drop shadow, darker than the dimmed background.
        const glm::vec3 shadow =
            shot.Pixel({panel.x + panel.z * 0.5f, panel.y + panel.w - size.y / 960.0f * 6.0f});
        // The sample lies 6 pixels above the lower edge of the panel's rectangle at height 960 and
        // 12 at 1920, so the rectangle takes in the shadow. The margin applies to the sum of the
        // three channels.
        EXPECT_LT(shadow.r + shadow.g + shadow.b, (dimmed.r + dimmed.g + dimmed.b) - 0.05f);
    }
}

}  // namespace
