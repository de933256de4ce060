/*
 * Sets anchors, pivots, sizes and offsets, lays the canvas out and compares the result with
 * numbers worked out by hand. Changes are made first, then Layout runs, then rectangles are read.
 * Three measures meet here: canvas units with y up for placement, window pixels with y down for
 * ScreenRect, and window pixels with y up for transform positions. The expected scales follow from
 * a reference resolution of 540 by 960.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"

namespace engine::ui::testing {
namespace {

using LayoutTest = UiFixture;

void ExpectRect(glm::vec4 actual, glm::vec4 expected, const std::string& what) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-3f) << what << " [" << i << "]";
}

struct Placement {
    const char* name;
    // The position is the pivot's offset from the anchors, and the size is added to the span
    // between them, so a negative size on stretched anchors leaves margins.
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    glm::vec4 at540x960;    // window pixels, y down: x, y, width, height
    glm::vec4 at1080x1440;  // scale 2 by width; the canvas is 540 x 720 units
};

TEST_F(LayoutTest, AnchorsPivotAndSizePlaceRectanglesOnTwoWindowSizes) {
    // For the bottom right case the right edge is 540 - 10 = 530, so x is 430, and y is 960 - 10 -
    // 50 = 900. In the larger window x doubles to 860, but y is 1440 - 2 * 60 = 1320, since the
    // canvas is then only 720 units high.
    const Placement cases[] = {
        {"centred",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         {220, 455, 100, 50},
         {440, 670, 200, 100}},
        {"pivot at its corner",
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {0, 0},
         {100, 50},
         {270, 430, 100, 50},
         {540, 620, 200, 100}},
        {"top left, y up",
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -20},
         {100, 50},
         {10, 20, 100, 50},
         {20, 40, 200, 100}},
        {"bottom right",
         {1, 0},
         {1, 0},
         {1, 0},
         {-10, 10},
         {100, 50},
         {430, 900, 100, 50},
         {860, 1320, 200, 100}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -40},
         {10, 20, 520, 920},
         {20, 40, 1040, 1360}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 80}, {0, 0, 540, 80}, {0, 0, 1080, 160}},
    };
    // Kept so that the same rectangles can be checked after the window changes. Index 4 is the
    // stretched panel.
    std::vector<RectTransform*> rects;
    for (const Placement& c : cases) {
        RectTransform& rt = CreateUiObject(root, c.name);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.position);
        rects.push_back(&rt);
    }
    // Corner of the stretched panel: follows the panel, not the canvas.
    RectTransform& badge = CreateUiObject(*rects[4], "badge");
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetPivot({1, 1});
    badge.SetSizeDelta({30, 30});
    badge.SetAnchoredPosition({-5, -5});

    ui.SetScreenSize({540, 960});
    ui.Layout();
    for (size_t i = 0; i < std::size(cases); ++i)
        ExpectRect(rects[i]->ScreenRect(), cases[i].at540x960, cases[i].name);
    // The panel's top-right corner is at 530, 20. Going in by 5 and back by the width of 30 gives
    // 495, 25.
    ExpectRect(badge.ScreenRect(), {495, 25, 30, 30}, "badge");

    ui.SetScreenSize({1080, 1440});
    ui.Layout();
    for (size_t i = 0; i < std::size(cases); ++i) {
        ExpectRect(rects[i]->ScreenRect(), cases[i].at1080x1440, cases[i].name);
        EXPECT_EQ(rects[i]->AnchoredPosition(), cases[i].position) << "kept across sizes";
    }
    ExpectRect(badge.ScreenRect(), {990, 50, 60, 60}, "badge");

    // Offsets from the anchor corners give the same stretched panel.
    RectTransform& inset = CreateUiObject(root, "inset");
    inset.SetAnchors({0, 0}, {1, 1});
    inset.SetOffsets({10, 20}, {-10, -20});
    ui.Layout();
    ExpectRect(inset.ScreenRect(), cases[4].at1080x1440, "offsets");
}

struct Scaling {
    CanvasScaleMode mode;
    float match;
    glm::vec2 screen;
    float scale;
};

TEST_F(LayoutTest, CanvasScalesFromTheReferenceResolution) {
    // A window of 1080 by 960 is 2 times the reference in width and 1 times in height. Match 0
    // takes the width, 1 the height, and 0.5 their geometric mean, the square root of 2. An empty
    // window gives 1, not a scale of zero.
    const Scaling cases[] = {
        {CanvasScaleMode::ScaleWithScreenSize, 0.0f, {1080, 1920}, 2.0f},
        {CanvasScaleMode::ScaleWithScreenSize, 1.0f, {1080, 1920}, 2.0f},
        {CanvasScaleMode::ScaleWithScreenSize, 0.0f, {1080, 960}, 2.0f},
        {CanvasScaleMode::ScaleWithScreenSize, 1.0f, {1080, 960}, 1.0f},
        {CanvasScaleMode::ScaleWithScreenSize, 0.5f, {1080, 960}, std::sqrt(2.0f)},
        {CanvasScaleMode::ScaleWithScreenSize, 0.0f, {0, 0}, 1.0f},  // minimised window
        {CanvasScaleMode::ConstantPixelSize, 0.0f, {1080, 1920}, 1.5f},
    };
    for (const Scaling& c : cases) {
        canvas.scaleMode = c.mode;
        canvas.matchWidthOrHeight = c.match;
        // Set in every case, so the ScaleWithScreenSize rows also show that this factor does not
        // affect them.
        canvas.scaleFactor = 1.5f;
        EXPECT_NEAR(canvas.ScaleFor(c.screen), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    canvas.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas.matchWidthOrHeight = 0.0f;
    ui.SetScreenSize({1080, 1920});
    ui.Layout();
    EXPECT_EQ(root.Size(), glm::vec2(540, 960));
    EXPECT_EQ(canvas.Scale(), 2.0f);
}

TEST_F(LayoutTest, WorldPositionsAreWindowPixelsAndMovingTheTransformMovesTheRectangle) {
    RectTransform& rt = Rect(root, "coin", {100, 200}, {20, 20});
    ui.SetScreenSize({1080, 1920});  // scale 2
    ui.Layout();
    // The pivot (bottom-left corner) in window pixels with y up.
    EXPECT_EQ(glm::vec2(rt.transform().Position()), glm::vec2(200, 400));

    rt.transform().SetPosition({300, 500, 0});
    // The new position reaches the rectangle before any layout: 300 and 500 pixels at scale 2 are
    // 150 and 250 units. The layout that follows must keep it and not restore the old place.
    EXPECT_EQ(rt.AnchoredPosition(), glm::vec2(150, 250));
    ui.Layout();
    EXPECT_EQ(rt.AnchoredPosition(), glm::vec2(150, 250));
    EXPECT_EQ(glm::vec2(rt.transform().Position()), glm::vec2(300, 500));
}

TEST_F(LayoutTest, TransformScaleAppliesToTheRectangle) {
    RectTransform& rt = CreateUiObject(root, "bouncer");
    rt.SetSizeDelta({100, 100});
    rt.transform().SetLocalScale({1.2f, 1.2f, 1.0f});
    ui.Layout();
    // With its anchors and pivot left at the centre, the rectangle grows to 120 around (270, 480),
    // so it starts at 270 - 60 = 210 and 480 - 60 = 420.
    ExpectRect(rt.ScreenRect(), {210, 420, 120, 120}, "scaled about its pivot");
}

}  // namespace
}  // namespace engine::ui::testing
