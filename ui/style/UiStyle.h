#pragma once
// The one look of every window: rounded panels and buttons sliced from
// procedural sprites with a soft drop shadow, bold outlined titles and
// numbers in DejaVu Sans Bold, a coin icon and a press animation on every
// button. Windows build their widgets here rather than colouring their own.
//
//   UiStyle style;
//   RectTransform& root = style.WindowRoot(canvas.rectTransform(), "VictoryWindow", true);
//   RectTransform& panel = style.Panel(root, "Panel", {440, 520});
//   style.Title(panel, "Title", "Victory!");
//   style.MakeButton(panel, "ClaimButton", "Claim", ButtonKind::Primary, {260, 96});
//
// Sprites are drawn at twice the reference size, so they stay sharp on
// 1080 x 1920 screens. A panel's and a button's rectangles include their
// shadow margin (kShadowMargin below the body, less around it).
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"

namespace UI::Style {

enum class ButtonKind { Primary, Secondary };

class UiStyle {
public:
    static constexpr const char* kPanelSprite = "Panel";
    static constexpr const char* kButtonSprite = "Button";
    static constexpr const char* kChipSprite = "Chip";
    static constexpr const char* kCoinSprite = "Coin";
    static constexpr float kTitleSize = 44.0f;
    static constexpr float kNumberSize = 40.0f;
    static constexpr float kButtonTextSize = 34.0f;
    static constexpr float kBodyTextSize = 26.0f;

    UiStyle();

    const engine::ui::SpriteAtlas& Atlas() const { return atlas_; }

    // A window's root: stretched over `parent`. A modal root dims what is
    // behind it with the backdrop colour and takes every tap meant for it;
    // other roots let pointers through wherever they have no widget.
    engine::ui::RectTransform& WindowRoot(engine::ui::RectTransform& parent, std::string name,
                                          bool modal) const;
    // A cream panel centred in `parent`, with a title ribbon at its top edge.
    engine::ui::RectTransform& Panel(engine::ui::RectTransform& parent, std::string name,
                                     glm::vec2 size) const;
    // A title on the panel's ribbon.
    engine::ui::Label& Title(engine::ui::RectTransform& panel, std::string name,
                             std::string text) const;
    // A number on a dark chip, centred at `position` from the parent's centre,
    // with a coin icon at its left when `coin` is set. The label is named `name`.
    engine::ui::Label& Number(engine::ui::RectTransform& parent, std::string name, int value,
                              glm::vec2 position, bool coin) const;
    // Plain body text in the panel's text colour.
    engine::ui::Label& Text(engine::ui::RectTransform& parent, std::string name,
                            std::string text) const;
    // A button centred at `position` from the parent's centre, with its
    // label, haptic tick and press animation.
    engine::ui::Button& MakeButton(engine::ui::RectTransform& parent, std::string name,
                                   std::string text, ButtonKind kind, glm::vec2 size,
                                   glm::vec2 position = glm::vec2(0.0f)) const;
    engine::ui::Image& CoinIcon(engine::ui::RectTransform& parent, std::string name,
                                float size) const;
    // A new object of `size` centred at `position` from the parent's centre.
    static engine::ui::RectTransform& Centred(engine::ui::RectTransform& parent, std::string name,
                                              glm::vec2 size, glm::vec2 position);

private:
    engine::ui::Image& SlicedImage(engine::ui::RectTransform& rect, const char* sprite,
                                   glm::vec4 color) const;
    static engine::ui::Label& OutlinedLabel(engine::ui::RectTransform& rect, std::string text,
                                            float fontSize, glm::vec4 fill, glm::vec4 outline);

    engine::ui::SpriteAtlas atlas_;
};

}  // namespace UI::Style
