/*
 * Checks the contrast calculation against known colour pairs, then applies it to every text and
 * background pair the palette lists.
 */
#include <gtest/gtest.h>

#include "ui/style/Palette.h"

namespace UI::Style {
namespace {

TEST(PaletteTest, ContrastRatioFollowsTheWcagFormula) {
    const struct {
        glm::vec4 a, b;
        float ratio;
    } cases[] = {
        {Hex(0xFFFFFF), Hex(0x000000), 21.0f},
        {Hex(0x000000), Hex(0xFFFFFF), 21.0f},  // either order
        {Hex(0x777777), Hex(0x777777), 1.0f},
        {Hex(0xFFFFFF), Hex(0x777777), 4.48f},  // the well-known grey just short of 4.5
        {Hex(0xFFFFFF), Hex(0x0000FF), 8.59f},
    };
    for (const auto& c : cases) EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01f);
}

TEST(PaletteTest, EveryTextColourIsReadableOnWhatItSitsOn) {
    // An empty list would let the loop pass without checking anything.
    ASSERT_FALSE(TextPairs().empty());
    for (const TextPair& pair : TextPairs()) {
        SCOPED_TRACE(std::string(pair.name));
        EXPECT_GE(ContrastRatio(pair.text, pair.background), 4.5f);
        // The outline is optional; where there is one, the text touches it as well and needs the
        // same 4.5.
        if (pair.outline) {
            EXPECT_GE(ContrastRatio(pair.text, *pair.outline), 4.5f);
        }
    }
}

}  // namespace
}  // namespace UI::Style
