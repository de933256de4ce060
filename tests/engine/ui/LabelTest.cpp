/*
 * Draws labels and examines both the picture their text is rendered into and the quad that shows
 * it. A label gets its picture from a draw, an engine step or PrepareText, so one of these comes
 * before RenderedImage is read, and null means there is none. Pictures are kept in the cache
 * behind ui.Text(), where pointers and the cache size tell a reused picture from a new one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"

namespace engine::ui::testing {
namespace {

class LabelTest : public UiFixture {
protected:
    // Every label gets the same 300 by 200 rectangle, so several in one test lie on top of each
    // other. The font size is in canvas units, and the pixel size follows the canvas scale.
    Label& AddLabel(std::string text, TextAnchor alignment = TextAnchor::MiddleCenter) {
        RectTransform& rt = Rect(root, "label", {100, 100}, {300, 200});
        auto& label = rt.gameObject().AddComponent<Label>();
        label.text = std::move(text);
        label.fontSize = 30;
        label.alignment = alignment;
        return label;
    }
};

// Which rows of a picture hold any ink.
std::vector<bool> InkedRows(const render::Image& image) {
    // Alpha above zero counts as ink, so the faint edges of smoothed glyphs are included.
    std::vector<bool> rows(image.height, false);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y)[3] > 0) rows[y] = true;
    return rows;
}

// Counts the runs of inked rows, one for each line of text: rows 0 1 1 0 1 hold two. A letter with
// a detached dot, alone on its line, would count twice. The check on the first index keeps the
// look back inside the list.
int Bands(const std::vector<bool>& rows) {
    int bands = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] && (i == 0 || !rows[i - 1])) ++bands;
    return bands;
}

TEST_F(LabelTest, RendersInkThatWidensWithTheText) {
    Label& label = AddLabel("A");
    Draw();
    ASSERT_NE(label.RenderedImage(), nullptr);
    const int narrow = label.RenderedImage()->width;
    EXPECT_EQ(Bands(InkedRows(*label.RenderedImage())), 1);

    label.text = "AAAA";
    const UiDrawList& list = Draw();
    const render::Image& image = *label.RenderedImage();
    // Four letters only have to beat three times the width of one, which leaves room for the space
    // around glyphs.
    EXPECT_GT(image.width, narrow * 3);
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].image, &image);
    // The quad is the picture's size at scale 1, on whole pixels.
    const glm::vec2 size = list.vertices[2].position - list.vertices[0].position;
    // Vertex 0 is the bottom-left corner and vertex 2 the top-right, so with y down the height
    // comes out negative.
    EXPECT_EQ(size, glm::vec2(image.width, -image.height));
    EXPECT_EQ(list.vertices[0].position, glm::round(list.vertices[0].position));
}

TEST_F(LabelTest, BreaksLinesAtNewlines) {
    Label& single = AddLabel("40% ");
    Draw();
    const int lineHeight = single.RenderedImage()->height;
    single.text = "40% \nCOMPLETED";
    Draw();
    const render::Image& image = *single.RenderedImage();
    EXPECT_EQ(Bands(InkedRows(image)), 2);
    EXPECT_GT(image.height, lineHeight * 3 / 2);
}

TEST_F(LabelTest, RendersAtTheWindowPixelSize) {
    Label& label = AddLabel("LEVEL 1");
    Draw();
    const int small = label.RenderedImage()->height;
    ui.SetScreenSize({1080, 1920});
    Draw();
    // Twice the window size doubles the canvas scale. The tolerance covers rounding to whole
    // pixels.
    EXPECT_NEAR(label.RenderedImage()->height, small * 2, 2);
}

TEST_F(LabelTest, AlignmentPlacesTheTextInItsRectangle) {
    struct Case {
        TextAnchor alignment;
        bool left, top;  // which edges of the rectangle the text touches
    } cases[] = {{TextAnchor::UpperLeft, true, true}, {TextAnchor::LowerRight, false, false}};
    Label& label = AddLabel("Hi");
    for (const Case& c : cases) {
        label.alignment = c.alignment;
        const UiDrawList& list = Draw();
        const glm::vec4 frame = label.rectTransform()->ScreenRect();  // 100, 660, 300, 200
        const glm::vec2 bottomLeft = list.vertices[0].position,
                        topRight = list.vertices[2].position;
        // Upper left must touch x 100 and y 660, and lower right x 400 and y 860, because y grows
        // downwards.
        if (c.left)
            EXPECT_EQ(bottomLeft.x, frame.x);
        else
            EXPECT_EQ(topRight.x, frame.x + frame.z);
        if (c.top)
            EXPECT_EQ(topRight.y, frame.y);
        else
            EXPECT_EQ(bottomLeft.y, frame.y + frame.w);
    }
}

TEST_F(LabelTest, AScaledObjectDrawsItsPictureScaledAboutItsPivotWithoutANewOne) {
    Label& label = AddLabel("+1");
    const UiDrawList& list = Draw();
    const render::Image* picture = label.RenderedImage();
    ASSERT_NE(picture, nullptr);
    // Size, centre and cache counts are taken as values before the scaled draws, so that later
    // frames cannot change what they are compared with.
    const glm::vec2 size = list.vertices[2].position - list.vertices[0].position;
    const glm::vec2 pivot(100, 960 - 100);  // the rectangle's bottom-left, window pixels
    const glm::vec2 centre = (list.vertices[0].position + list.vertices[2].position) * 0.5f;
    const size_t pictures = ui.Text().CacheSize(), fonts = ui.Text().OpenFontCount();
    for (float scale : {0.5f, 1.5f}) {
        label.transform().SetLocalScale({scale, scale, 1.0f});
        const UiDrawList& scaled = Draw();
        EXPECT_EQ(label.RenderedImage(), picture) << scale;
        const glm::vec2 drawn = scaled.vertices[2].position - scaled.vertices[0].position;
        EXPECT_NEAR(drawn.x, size.x * scale, 1e-3f) << scale;
        EXPECT_NEAR(drawn.y, size.y * scale, 1e-3f) << scale;
        const glm::vec2 at = (scaled.vertices[0].position + scaled.vertices[2].position) * 0.5f;
        // The text's centre moves towards or away from the pivot with the scale. Centred near
        // (250, 760), it lands near (175, 810) at 0.5.
        const glm::vec2 expected = pivot + (centre - pivot) * scale;
        EXPECT_NEAR(at.x, expected.x, 1.0f) << scale;  // within the snap to whole pixels
        EXPECT_NEAR(at.y, expected.y, 1.0f) << scale;
    }
    EXPECT_EQ(ui.Text().CacheSize(), pictures);
    EXPECT_EQ(ui.Text().OpenFontCount(), fonts);
}

TEST_F(LabelTest, PicturesNoLabelShowsAreDroppedFromTheCacheAfterAWhile) {
    Label& countdown = AddLabel("5");
    for (const char* text : {"4", "3", "2", "1"}) {
        // Each text is drawn once before it is replaced, and the step after the loop draws the
        // last one, which makes five pictures.
        engine.Step(1.0f / 60.0f);
        countdown.text = text;
    }
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(ui.Text().CacheSize(), 5u);
    // Runs past the age at which unused pictures are dropped. The shown text is used in every
    // frame and so never reaches it.
    engine.StepFrames(static_cast<int>(UiSystem::kTextCacheFrames) + 2, 1.0f / 60.0f);
    EXPECT_EQ(ui.Text().CacheSize(), 1u) << "only the shown text stays";
    ASSERT_NE(countdown.RenderedImage(), nullptr);
}

TEST_F(LabelTest, NewTextThatMayWaitComesAPictureAFrameOnceTheFramesTimeIsSpent) {
    // With no time to spend, one waiting text a frame must still be rendered, or these labels
    // would never appear.
    ui.Text().SetNewTextSecondsPerFrame(0.0);
    std::vector<Label*> rows;
    for (const char* text : {"Hit 30 cups", "Earn 100 coins", "Complete 3 levels"}) {
        Label& label = AddLabel(text);
        label.mayDeferNewText = true;
        rows.push_back(&label);
    }
    // Added after the waiting labels, so it also shows that they cannot hold up text that may not
    // wait.
    Label& plain = AddLabel("Back");
    const auto drawn = [&] {
        int n = 0;
        for (const Label* label : rows) n += label->RenderedImage() != nullptr;
        return n;
    };
    for (int frame = 1; frame <= 3; ++frame) {
        engine.Step(1.0f / 60.0f);
        EXPECT_EQ(drawn(), frame) << "one new picture a frame, and every one comes";
        EXPECT_NE(plain.RenderedImage(), nullptr) << "text that may not wait is drawn at once";
    }
}

TEST_F(LabelTest, PreparedTextIsReadyBeforeItsHiddenLabelFirstShows) {
    Label& title = AddLabel("Daily Quests");
    // The outline is part of the picture, so preparing has to take it into account for the result
    // to be reused.
    title.outlineWidth = 3.0f;
    title.gameObject().SetActive(false);
    ui.PrepareText(root.gameObject());
    ASSERT_NE(title.RenderedImage(), nullptr);
    const render::Image* prepared = title.RenderedImage();
    const size_t pictures = ui.Text().CacheSize();
    title.gameObject().SetActive(true);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(title.RenderedImage(), prepared) << "the prepared picture, at the scale it shows at";
    EXPECT_EQ(ui.Text().CacheSize(), pictures);
}

TEST_F(LabelTest, AMissingFontIsLoggedAndDrawsNothing) {
    ui.Text().SetFontFiles("/nonexistent/font.ttf", "/nonexistent/bold.ttf");
    Label& label = AddLabel("COINS");
    // The capture has to exist before the draw, which is when the font is first needed and the
    // message logged.
    LogCapture log;
    EXPECT_TRUE(Draw().vertices.empty());
    EXPECT_EQ(label.RenderedImage(), nullptr);
    EXPECT_TRUE(log.Contains("/nonexistent/font.ttf"));
}

TEST_F(LabelTest, AnOutlineRingsTheFillColourInTheOutlineColour) {
    Label& plain = AddLabel("8");
    Label& outlined = AddLabel("8");
    for (Label* label : {&plain, &outlined}) {
        label->fontStyle = FontStyle::Bold;
        label->color = {1.0f, 0.0f, 0.0f, 0.5f};
    }
    outlined.outlineWidth = 3;
    outlined.outlineColor = {0.0f, 0.0f, 1.0f, 1.0f};
    const UiDrawList& list = Draw();
    const render::Image& a = *plain.RenderedImage();
    const render::Image& b = *outlined.RenderedImage();
    // An outline of 3 on both sides adds 6 pixels each way.
    EXPECT_EQ(b.width, a.width + 6);
    EXPECT_EQ(b.height, a.height + 6);

    // Along the middle row: transparent, outline blue, fill red, outline blue again.
    std::string runs;
    const int y = b.height / 2;
    for (int x = 0; x < b.width; ++x) {
        const uint8_t* p = b.At(x, y);
        // Pixels less than half opaque count as empty, and clear reds and blues as fill and
        // outline. Blends between them become '?' and are dropped, so smoothing cannot add false
        // runs.
        const char kind = p[3] < 128                ? '.'
                          : p[0] > 200 && p[2] < 60 ? 'R'
                          : p[2] > 200 && p[0] < 60 ? 'B'
                                                    : '?';
        if (kind != '?' && (runs.empty() || runs.back() != kind)) runs += kind;
    }
    // Only the first four runs are compared, since the row may cross more than one stroke of the
    // digit.
    EXPECT_EQ(runs.substr(0, 4), ".BRB") << runs;
    // The picture carries the colours; the vertex colour only fades it.
    ASSERT_EQ(list.batches.size(), 2u);
    // Vertices 0 to 3 belong to the plain label and 4 to 7 to the outlined one, whose vertex
    // colour is white with the label's alpha of 0.5 so that its colours are not tinted twice.
    EXPECT_EQ(list.vertices[0].color, plain.color);
    EXPECT_EQ(list.vertices[4].color, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
    // Plain glyphs stay white, tinted by the vertex colour.
    for (int x = 0; x < a.width; ++x) {
        if (a.At(x, a.height / 2)[3] > 0) {
            EXPECT_EQ(a.At(x, a.height / 2)[0], 255);
        }
    }

    // A new outline colour is a new picture.
    outlined.outlineColor = {0.0f, 1.0f, 0.0f, 1.0f};
    Draw();
    EXPECT_NE(outlined.RenderedImage(), &b);
}

}  // namespace
}  // namespace engine::ui::testing
