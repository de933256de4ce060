/*
 * Checks the built-in grey textures that materials look up by name. One test measures every listed
 * picture for opacity, brightness and a seamless wrap; the other checks that Find hands out one
 * shared image per name while Draw makes the pixels directly.
 */
#include "engine/render/ProceduralTextures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

using engine::render::Image;
using engine::render::ProceduralTextures;

namespace {

// Mean difference in grey between columns (or rows) a and b.
double Step(const Image& image, int a, int b, bool columns) {
    double sum = 0.0;
    // Width serves as the length of both rows and columns, so the image must be square; the test
    // asserts that before calling.
    for (int i = 0; i < image.width; ++i) {
        const uint8_t* p = columns ? image.At(a, i) : image.At(i, a);
        const uint8_t* q = columns ? image.At(b, i) : image.At(i, b);
        // One channel is enough, as the test has already found red, green and blue equal.
        sum += std::abs(int(p[0]) - int(q[0]));
    }
    return sum / image.width;
}

TEST(ProceduralTexturesTest, EachPictureIsAnOpaqueGreyThatTilesWithoutASeam) {
    ASSERT_EQ(ProceduralTextures::Names().size(), 8u);
    for (std::string_view name : ProceduralTextures::Names()) {
        SCOPED_TRACE(std::string(name));
        const auto image = ProceduralTextures::Find(name);
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->width, image->height);
        double mean = 0.0;
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x) {
                const uint8_t* p = image->At(x, y);
                ASSERT_EQ(p[0], p[1]);
                ASSERT_EQ(p[0], p[2]);
                ASSERT_EQ(p[3], 255);
                mean += p[0];
            }
        mean /= image->width * image->height * 255.0;
        // Bright enough that a material's colour, which it multiplies, stays that colour.
        EXPECT_GT(mean, 0.6);
        // The upper bound rejects a picture that is almost blank white.
        EXPECT_LT(mean, 0.97);
        const int last = image->width - 1;
        for (bool columns : {true, false}) {
            // Across the wrap the picture changes no more than between its own neighbours.
            double inside = 0.0;
            for (int i = 0; i < last; ++i) inside += Step(*image, i, i + 1, columns);
            inside /= last;
            EXPECT_GT(inside, 0.0);
            // With a mean inner step of 1.5 the wrap may differ by up to 4.0; the added 1 gives
            // very smooth pictures room for rounding.
            EXPECT_LE(Step(*image, last, 0, columns), 2.0 * inside + 1.0) << columns;
        }
    }
}

TEST(ProceduralTexturesTest,
     APictureIsDrawnOnceAndSharedTheSameEveryTimeAndAnUnknownNameFindsNone) {
    // Compares the pointers, not the pixels: both calls must return the same image.
    EXPECT_EQ(ProceduralTextures::Find("Wood"), ProceduralTextures::Find("Wood"));
    EXPECT_NE(ProceduralTextures::Find("Wood"), ProceduralTextures::Find("Felt"));
    EXPECT_EQ(ProceduralTextures::Draw("Wood").pixels, ProceduralTextures::Find("Wood")->pixels);
    EXPECT_NE(ProceduralTextures::Find("Wood")->pixels, ProceduralTextures::Find("Planks")->pixels);
    // Names are matched with their case.
    EXPECT_EQ(ProceduralTextures::Find("wood"), nullptr);
    EXPECT_EQ(ProceduralTextures::Find(""), nullptr);
    // For an unknown name Draw returns an image of width 0, where Find returns null.
    EXPECT_EQ(ProceduralTextures::Draw("Marble").width, 0);
}

}  // namespace
