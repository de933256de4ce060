/*
 * Lists the text and surface colours used together and computes the contrast between two colours.
 * ContrastRatio turns each colour into a luminance through Channel, then compares the two.
 */
#include "ui/style/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace UI::Style {
namespace {

// Undoes the sRGB curve, linear near black and a power above, since luminance weights apply to
// linear light.
float Channel(float c) {
    return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Luminance(glm::vec4 c) {
    return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b);
}

constexpr std::array kPairs{
    TextPair{"body", Palette::PanelText, Palette::Panel, std::nullopt},
    TextPair{"title", Palette::LightText, Palette::Ribbon, Palette::TitleOutline},
    TextPair{"number", Palette::LightText, Palette::Chip, Palette::NumberOutline},
    TextPair{"primary button", Palette::LightText, Palette::PrimaryButton, Palette::PrimaryOutline},
    TextPair{"secondary button", Palette::LightText, Palette::SecondaryButton,
             Palette::SecondaryOutline},
    TextPair{"full star", Palette::StarFull, Palette::Chip, std::nullopt},
    TextPair{"empty star", Palette::StarEmpty, Palette::Chip, std::nullopt},
    TextPair{"affordable price", Palette::PriceAffordable, Palette::Chip, Palette::NumberOutline},
    TextPair{"too dear price", Palette::PriceTooDear, Palette::Chip, Palette::NumberOutline},
};

}  // namespace

// The span views a static array, so it stays valid after the call.
std::span<const TextPair> TextPairs() {
    return kPairs;
}

// Argument order does not matter, and alpha is ignored. White on black gives 1.05 / 0.05 = 21.
float ContrastRatio(glm::vec4 a, glm::vec4 b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace UI::Style
