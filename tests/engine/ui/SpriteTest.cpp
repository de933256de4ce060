/*
 * Checks the path of a sprite from pixels to atlas: shapes are painted into RGBA images, packed
 * into shared texture pages under a name, or written to a PNG and read back. Painted images serve
 * as input for the atlas and file tests, so a fault in painting can show up there too. Most checks
 * sample single pixels at points worked out from the shape's size.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/ui/Paint.h"
#include "engine/ui/PngFile.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine::ui {
namespace {

// Coordinates are cut down to whole pixels, and channel 3 is alpha.
uint8_t AlphaAt(const render::Image& image, float x, float y) {
    return image.At(static_cast<int>(x), static_cast<int>(y))[3];
}

TEST(PaintTest, ShapesHaveSolidInsidesClearOutsidesAndSoftEdges) {
    render::Image image = paint::Blank(32, 32);
    paint::FillCircle(image, {16, 16}, 10, {1, 0, 0, 1});
    EXPECT_EQ(AlphaAt(image, 16, 16), 255);
    EXPECT_EQ(image.At(16, 16)[0], 255);
    EXPECT_EQ(image.At(16, 16)[1], 0);
    EXPECT_EQ(AlphaAt(image, 1, 1), 0);
    // The pixel the edge crosses (its centre 10.1 from the middle) is partly covered.
    const uint8_t edge = AlphaAt(image, 25, 19);
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);

    paint::StrokeCircle(image, {16, 16}, 10, 2, {0, 0, 1, 1});
    EXPECT_EQ(image.At(16, 16)[2], 0) << "a ring leaves its middle alone";
    // The disc is pure red, so blue can only come from the ring. This pixel's centre is about 8.5
    // from the middle, so full blue here means the stroke reaches inwards from radius 10.
    EXPECT_EQ(image.At(16, 7)[2], 255);
}

TEST(PaintTest, ReadyMadeSpritesAreInkedInTheMiddleAndClearInTheCorners) {
    const std::pair<const char*, std::function<render::Image()>> sprites[] = {
        {"coin", [] { return paint::Coin(48); }},
        {"star", [] { return paint::Star(48); }},
        {"circle", [] { return paint::Circle(48); }},
        {"rounded", [] { return paint::RoundedRect(48, 48, 12); }},
        {"vibration", [] { return paint::VibrationIcon(48); }},
        {"check", [] { return paint::Check(48); }},
        {"cross", [] { return paint::Cross(48); }},
        {"arrow", [] { return paint::Arrow(48, paint::Direction::Up); }},
    };
    for (const auto& [name, make] : sprites) {
        const render::Image image = make();
        int inked = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) inked += image.At(x, y)[3] > 128;
        // At least 116 of the 2304 pixels must be more than half opaque, which even a thin icon
        // has to reach.
        EXPECT_GT(inked, 48 * 48 / 20) << name;
        EXPECT_EQ(AlphaAt(image, 0, 0), 0) << name;
        EXPECT_EQ(AlphaAt(image, 47, 47), 0) << name;
    }
}

TEST(PaintTest, ArrowsPointTheWayAsked) {
    struct Case {
        paint::Direction direction;
        // Image y grows downwards, so the tip of an Up arrow is at y 8 and that of a Down arrow at
        // y 40.
        glm::vec2 tip, tail;  // a point near the head and one beside the shaft's end
    } cases[] = {
        {paint::Direction::Right, {40, 24}, {8, 12}},
        {paint::Direction::Left, {8, 24}, {40, 12}},
        {paint::Direction::Up, {24, 8}, {12, 40}},
        {paint::Direction::Down, {24, 40}, {12, 8}},
    };
    for (const Case& c : cases) {
        const render::Image arrow = paint::Arrow(48, c.direction);
        EXPECT_EQ(AlphaAt(arrow, c.tip.x, c.tip.y), 255) << int(c.direction);
        EXPECT_EQ(AlphaAt(arrow, c.tail.x, c.tail.y), 0) << int(c.direction);
    }
}

TEST(SpriteAtlasTest, PacksSpritesIntoSharedPagesAndFindsThemByName) {
    SpriteAtlas atlas("icons", 64);
    // These references are used after further Adds, and Find must still return the same address,
    // so adding a sprite may not move the earlier ones.
    const Sprite& a = atlas.Add("a", paint::Circle(20));
    const Sprite& b = atlas.Add("b", paint::Circle(20));
    const Sprite& big = atlas.Add("big", paint::Circle(100));
    EXPECT_EQ(atlas.Find("a"), &a);
    EXPECT_EQ(atlas.Find("missing"), nullptr);
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_NE(a.rect, b.rect);
    EXPECT_GE(b.rect.x, a.rect.x + a.rect.z) << "side by side, not overlapping";
    EXPECT_NE(big.texture, a.texture) << "too big to share a page";
    EXPECT_EQ(atlas.PageCount(), 2u);
    // The sprite's pixels are copied where its rectangle says.
    EXPECT_EQ(a.texture->At(int(a.rect.x) + 10, int(a.rect.y) + 10)[3], 255);
    // The column just left of the rectangle is clear, so a sprite does not start at the very edge
    // of its page.
    EXPECT_EQ(a.texture->At(int(a.rect.x) - 1, int(a.rect.y) + 10)[3], 0);

    EXPECT_THROW(atlas.Add("a", paint::Circle(4)), std::logic_error);
    EXPECT_THROW(atlas.Add("empty", render::Image()), std::invalid_argument);
    // Filling one page moves on to a new one.
    for (int i = 0; i < 8; ++i) atlas.Add("more" + std::to_string(i), paint::Circle(20));
    // A 64-pixel page holds at most three by three circles of 20. With a and b there are now ten,
    // so they cannot share one page.
    EXPECT_GT(atlas.PageCount(), 2u);
}

TEST(PngFileTest, ReadsFilesTheProjectWritesAndRejectsBadOnes) {
    render::Image image = paint::Coin(16);
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "coin.png").string();
    ASSERT_NE(stbi_write_png(path.c_str(), 16, 16, 4, image.pixels.data(), 16 * 4), 0);
    const std::optional<render::Image> loaded = LoadPng(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 16);
    EXPECT_EQ(loaded->pixels, image.pixels);

    SpriteAtlas atlas("files");
    EXPECT_TRUE(atlas.AddPng("coin", path));
    EXPECT_EQ(atlas.Find("coin")->Size(), glm::vec2(16, 16));

    LogCapture log;
    EXPECT_FALSE(LoadPng("/nonexistent/sprite.png"));
    EXPECT_FALSE(atlas.AddPng("missing", "/nonexistent/sprite.png"));
    // It begins like a PNG and then breaks off, so recognising the first letters is not enough to
    // accept it.
    const uint8_t garbage[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(LoadPngFromMemory(garbage));
    EXPECT_TRUE(log.Contains("/nonexistent/sprite.png"));
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine::ui
