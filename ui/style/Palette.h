#pragma once
// The colours of every window, and which text colour sits on which surface.
// Each pair keeps a WCAG contrast of at least 4.5:1, so text stays readable
// in sunlight on a phone; outlined text is also checked against its outline.
#include <optional>
#include <span>
#include <string_view>

#include <glm/glm.hpp>

namespace UI::Style {

// "#RRGGBB" as an opaque colour.
constexpr glm::vec4 Hex(unsigned rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
            alpha};
}

namespace Palette {
inline constexpr glm::vec4 Backdrop = Hex(0x0B1222, 0.6f);  // behind a modal window
inline constexpr glm::vec4 Panel = Hex(0xFFF6E0);
inline constexpr glm::vec4 PanelText = Hex(0x1F2A44);
inline constexpr glm::vec4 Ribbon = Hex(0x2F4AA8);  // the title band of a panel
inline constexpr glm::vec4 Chip = Hex(0x1F2A44);    // the pill behind a number
inline constexpr glm::vec4 PrimaryButton = Hex(0x1E6B34);
inline constexpr glm::vec4 SecondaryButton = Hex(0xB8430F);
inline constexpr glm::vec4 LightText = Hex(0xFFFFFF);
inline constexpr glm::vec4 TitleOutline = Hex(0x14204A);
inline constexpr glm::vec4 NumberOutline = Hex(0x0B1222);
inline constexpr glm::vec4 PrimaryOutline = Hex(0x0E3A1A);
inline constexpr glm::vec4 SecondaryOutline = Hex(0x5C1F05);
// The rating stars, drawn on a chip: chosen and not chosen.
inline constexpr glm::vec4 StarFull = Hex(0xFFC93C);
inline constexpr glm::vec4 StarEmpty = Hex(0xB8C0D0);
// A shop price on its chip: gold when the wallet can pay it, grey when not.
inline constexpr glm::vec4 PriceAffordable = Hex(0xFFD54A);
inline constexpr glm::vec4 PriceTooDear = Hex(0xB8C0D0);
}  // namespace Palette

// A text colour on the surface it is drawn over, with its outline if any.
struct TextPair {
    std::string_view name;
    glm::vec4 text;
    glm::vec4 background;
    std::optional<glm::vec4> outline;
};

// Every text/surface pair the style draws.
std::span<const TextPair> TextPairs();

// WCAG 2 contrast ratio of two opaque colours, 1 to 21.
float ContrastRatio(glm::vec4 a, glm::vec4 b);

}  // namespace UI::Style
