/*
 * Builds small canvases of images, opacity groups and scroll views and inspects the vertices,
 * indices and batches drawn for them. Settings are changed first and the list is fetched
 * afterwards, through Draw or a full engine step. Rectangles are placed in canvas units with y up,
 * while the list holds window pixels with y down, so many expected numbers include that flip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Paint.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine::ui::testing {
namespace {

using DrawListTest = UiFixture;

// Vertex bounds of everything drawn, as 0..1 across `frame` with y up.
glm::vec4 NormalizedBounds(const UiDrawList& list, glm::vec4 frame) {
    // The bounds start inside out so that the first vertex sets both corners. An empty list would
    // return them that way, so callers must skip it.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const UiVertex& v : list.vertices) {
        // With y down, frame.y is the top edge, so the distance is measured from the bottom edge
        // at frame.y + frame.w.
        const glm::vec2 n((v.position.x - frame.x) / frame.z,
                          (frame.y + frame.w - v.position.y) / frame.w);
        lo = glm::min(lo, n);
        hi = glm::max(hi, n);
    }
    return {lo, hi};
}

TEST_F(DrawListTest, GroupOpacityMultipliesDownTheTree) {
    RectTransform& outer = CreateUiObject(root, "outer");
    outer.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    RectTransform& inner = CreateUiObject(outer, "inner");
    inner.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    AddImage(inner, "dot", {0, 0}, {10, 10}, {1.0f, 0.5f, 0.0f, 0.8f});

    engine.Step(1.0f / 60.0f);  // the frame lays out and builds the list
    const UiDrawList& list = ui.DrawList();
    // One quad: four corners shared by two triangles.
    ASSERT_EQ(list.vertices.size(), 4u);
    for (const UiVertex& v : list.vertices)
        EXPECT_EQ(v.color, glm::vec4(1.0f, 0.5f, 0.0f, 0.8f * 0.25f));

    outer.gameObject().GetComponent<CanvasGroup>()->alpha = 0.0f;
    EXPECT_TRUE(Draw().vertices.empty()) << "fully transparent groups draw nothing";
}

struct Fill {
    FillMethod method;
    FillOrigin origin;
    float amount;
    size_t triangles;
    glm::vec4 bounds;  // min x, min y, max x, max y across the image, y up
};

TEST_F(DrawListTest, FillAmountsCutBarsAndRings) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A radial fill is a fan around the centre that needs one triangle more than the corners it
    // sweeps past. From the top, a quarter passes one corner and takes 2, a half passes two and
    // takes 3, and the full turn passes four and takes 5. An amount that is not a number draws
    // nothing.
    const Fill cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, 0.0f, 0, {}},
        {FillMethod::Horizontal, FillOrigin::Left, 0.25f, 2, {0, 0, 0.25f, 1}},
        {FillMethod::Horizontal, FillOrigin::Right, 0.25f, 2, {0.75f, 0, 1, 1}},
        {FillMethod::Horizontal, FillOrigin::Left, 0.5f, 2, {0, 0, 0.5f, 1}},
        {FillMethod::Horizontal, FillOrigin::Left, 1.0f, 2, {0, 0, 1, 1}},
        {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, 2, {0, 0, 1, 0.5f}},
        {FillMethod::Vertical, FillOrigin::Top, 0.5f, 2, {0, 0.5f, 1, 1}},
        {FillMethod::Radial360, FillOrigin::Top, 0.0f, 0, {}},
        {FillMethod::Radial360, FillOrigin::Top, 0.25f, 2, {0.5f, 0.5f, 1, 1}},
        {FillMethod::Radial360, FillOrigin::Top, 0.5f, 3, {0.5f, 0, 1, 1}},
        {FillMethod::Radial360, FillOrigin::Top, 1.0f, 5, {0, 0, 1, 1}},
        {FillMethod::Radial360, FillOrigin::Top, 2.0f, 5, {0, 0, 1, 1}},  // clamped
        {FillMethod::Radial360, FillOrigin::Top, nan, 0, {}},
    };
    Image& ring = AddImage(root, "ring", {100, 100}, {200, 100});
    ring.type = ImageType::Filled;
    // The screen rectangle is known only after a layout. It can then serve all cases, since
    // filling cuts the drawing and does not move the rectangle.
    ui.Layout();
    const glm::vec4 frame = ring.rectTransform()->ScreenRect();
    for (const Fill& c : cases) {
        ring.fillMethod = c.method;
        ring.fillOrigin = c.origin;
        ring.SetFillAmount(c.amount);
        const UiDrawList& list = Draw();
        EXPECT_EQ(list.indices.size(), c.triangles * 3) << int(c.method) << " at " << c.amount;
        if (c.triangles == 0) continue;
        const glm::vec4 b = NormalizedBounds(list, frame);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(b[i], c.bounds[i], 1e-4f) << int(c.method) << " at " << c.amount;
    }
    // Counter-clockwise from the top sweeps the left side first.
    ring.fillClockwise = false;
    // Method and origin are still Radial360 and Top from the last case, so a quarter turn covers
    // the upper left, x from 0 to 0.5.
    ring.SetFillAmount(0.25f);
    const glm::vec4 b = NormalizedBounds(Draw(), frame);
    EXPECT_NEAR(b.x, 0.0f, 1e-4f);
    EXPECT_NEAR(b.z, 0.5f, 1e-4f);
}

TEST_F(DrawListTest, SpritesMapTheirAtlasAreaAndSlicedBordersKeepTheirSize) {
    SpriteAtlas atlas("ui", 256);
    atlas.Add("dot", paint::Circle(16));
    const Sprite& panel =
        atlas.Add("panel", paint::RoundedRect(32, 32, 8), glm::vec2(0.5f), glm::vec4(8.0f));
    Image& image = AddImage(root, "panel", {0, 0}, {200, 100});
    image.sprite = panel;

    const UiDrawList& simple = Draw();
    ASSERT_EQ(simple.batches.size(), 1u);
    EXPECT_EQ(simple.batches[0].image, panel.texture.get());
    const glm::vec2 texel = glm::vec2(panel.rect.x, panel.rect.y) / 256.0f;
    const glm::vec2 far = glm::vec2(panel.rect.x + 32, panel.rect.y + 32) / 256.0f;
    glm::vec2 lo(1.0f), hi(0.0f);
    for (const UiVertex& v : simple.vertices) {
        lo = glm::min(lo, v.uv);
        hi = glm::max(hi, v.uv);
    }
    // The exact comparison works because dividing whole pixels by 256 loses nothing in a float.
    EXPECT_EQ(lo, texel);
    EXPECT_EQ(hi, far);

    image.type = ImageType::Sliced;
    const UiDrawList& sliced = Draw();
    // Nine pieces of two triangles each.
    EXPECT_EQ(sliced.indices.size(), 9u * 6u);
    // The bottom-left corner piece stays 8 units wide however large the image is.
    const glm::vec2 corner = sliced.vertices[2].position - sliced.vertices[0].position;
    // Vertices 0 and 2 are a piece's bottom-left and top-right corners. Going up is negative in
    // window pixels, hence the -8.
    EXPECT_EQ(corner, glm::vec2(8.0f, -8.0f));
}

TEST_F(DrawListTest, ScrollContentIsClippedToItsViewportInDrawingAndHitTests) {
    RectTransform& view = Rect(root, "view", {100, 100}, {200, 200});
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    RectTransform& content = CreateUiObject(view, "content");
    // Hangs from the view's top edge at its full width. At 600 high in a 200 high view, 400 units
    // are left to scroll.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 600});
    scroll.content = &content;
    AddImage(root, "before", {0, 0}, {10, 10});
    AddImage(content, "top", {0, 500}, {200, 100});
    Image& hidden = AddImage(content, "hidden", {0, 100}, {200, 100});  // below the view
    AddImage(root, "after", {400, 0}, {10, 10});
    // The view was created first. Moving it between the two plain images gives the order that
    // forces the clipped batch to split them.
    view.transform().SetSiblingIndex(1);

    const UiDrawList& list = Draw();
    ASSERT_EQ(list.batches.size(), 3u) << "plain, clipped, plain";
    EXPECT_FALSE(list.batches[0].clipped);
    EXPECT_TRUE(list.batches[1].clipped);
    // The view's top edge in window pixels is 960 - 100 - 200 = 660.
    EXPECT_EQ(list.batches[1].clipRect, glm::vec4(100, 660, 200, 200));
    // Twelve indices are two images, so the one below the view is still in the batch and only the
    // clip rectangle hides it.
    EXPECT_EQ(list.batches[1].indexCount, 12u);
    EXPECT_FALSE(list.batches[2].clipped);

    const glm::vec2 hiddenCentre = hidden.rectTransform()->ScreenCenter();
    EXPECT_EQ(ui.HitTest(hiddenCentre), nullptr);
    // A position of 1 is the top of the content and 0 the bottom.
    EXPECT_EQ(scroll.NormalizedPosition().y, 1.0f);

    scroll.SetNormalizedPosition({0, 0});
    EXPECT_NEAR(scroll.ContentPosition().y, 400.0f, 1e-3f);
    // The scrolled rectangles have to be laid out again before their centres are read. The hidden
    // image began 400 below the top, so scrolling by 400 brings it to the view's upper edge.
    ui.Layout();
    EXPECT_EQ(ui.HitTest(hidden.rectTransform()->ScreenCenter()), &hidden.gameObject());
    scroll.SetContentPosition({0, 1000});
    EXPECT_NEAR(scroll.ContentPosition().y, 400.0f, 1e-3f) << "kept within the range";
    scroll.SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(scroll.ContentPosition().y, 200.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::ui::testing
