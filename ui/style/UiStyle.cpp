/*
 * Draws a small set of sprites once and builds the widgets of the windows from them. The
 * constructor paints panel, button, chip and coin into the atlas; the const builder methods then
 * create objects under a given parent, look sprites up by name and tint them from the palette.
 * Slicing borders are in sprite pixels while layout is in units, two pixels to a unit, so a change
 * to a drawn margin also affects the offsets chosen in Panel and MakeButton.
 */
#include "ui/style/UiStyle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Paint.h"
#include "ui/motion/ButtonVibro.h"
#include "ui/style/ButtonPress.h"
#include "ui/style/Palette.h"

namespace UI::Style {
namespace {

namespace paint = engine::ui::paint;
using engine::ui::RectTransform;

// At this density the 128-pixel coin covers 64 units at its natural size.
constexpr float kPixelsPerUnit = 2.0f;
constexpr int kCoinPixels = 128;

// A soft shadow: stacked rounded rectangles, each a little larger and fainter.
void DrawShadow(engine::render::Image& image, glm::vec4 body, float radius, float offset) {
    // Each layer is equally faint; the depth comes from overlap. Next to the body all six layers
    // add up to about 0.31 opacity (1 - 0.94^6), while the outer rim has a single layer of 0.06.
    // The widest one grows by 6 * 1.5 = 9 pixels.
    constexpr int kSteps = 6;
    for (int i = kSteps; i >= 1; --i) {
        const float grow = static_cast<float>(i) * 1.5f;
        const glm::vec4 rect{body.x - grow, body.y + offset - grow, body.z + 2 * grow,
                             body.w + 2 * grow};
        paint::FillRoundedRect(image, rect, radius + grow, {0.0f, 0.0f, 0.0f, 0.06f});
    }
}

// A white body (the image tints it) on its shadow; `lip` pixels of a darker
// band along the bottom make a button look raised. Returns the sliced border.
glm::vec4 DrawSlab(engine::render::Image& image, float radius, float lip) {
    // These margins must hold the shadow, which grows 9 pixels and is shifted 8 down: it reaches 9
    // at the sides, 1 above and 17 below, inside 12, 6 and 22. A larger shadow needs larger
    // margins or it is cut off at the image edge.
    const float side = 12.0f, top = 6.0f, bottom = 22.0f;
    const glm::vec4 body{side, top, image.width - 2 * side, image.height - top - bottom};
    DrawShadow(image, body, radius, 8.0f);
    if (lip > 0.0f) {
        // The grey body goes first at full height; the white one, shorter by the lip, covers all
        // but the bottom band.
        paint::FillRoundedRect(image, body, radius, {0.72f, 0.72f, 0.72f, 1.0f});
        paint::FillRoundedRect(image, {body.x, body.y, body.z, body.w - lip}, radius,
                               glm::vec4(1.0f));
    } else {
        paint::FillRoundedRect(image, body, radius, glm::vec4(1.0f));
    }
    // left, bottom, right, top: the corners and the shadow stay unstretched.
    return {side + radius, bottom + radius + lip, side + radius, top + radius};
}

// Follows the parent's size from then on. Callers that need an inset set the offsets again
// afterwards.
void Stretch(RectTransform& rect) {
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
}

}  // namespace

UiStyle::UiStyle() : atlas_("UiStyle") {
    {
        engine::render::Image panel = paint::Blank(200, 200);
        const glm::vec4 border = DrawSlab(panel, 44.0f, 0.0f);
        atlas_.Add(kPanelSprite, panel, glm::vec2(0.5f), border, kPixelsPerUnit);
    }
    {
        engine::render::Image button = paint::Blank(160, 160);
        // The border comes to 48 left and right, 68 at the bottom and 42 on top, leaving 64 by 50
        // of the 160 pixels to stretch. Opposite borders have to add up to less than the image.
        const glm::vec4 border = DrawSlab(button, 36.0f, 10.0f);
        atlas_.Add(kButtonSprite, button, glm::vec2(0.5f), border, kPixelsPerUnit);
    }
    // A border of 44 clears the corner radius of 40 and leaves 8 pixels in the middle to stretch.
    atlas_.Add(kChipSprite, paint::RoundedRect(96, 96, 40.0f), glm::vec2(0.5f), glm::vec4(44.0f),
               kPixelsPerUnit);
    // No border, because the coin is drawn whole and not sliced.
    atlas_.Add(kCoinSprite, paint::Coin(kCoinPixels), glm::vec2(0.5f), glm::vec4(0.0f),
               kPixelsPerUnit);
}

RectTransform& UiStyle::Centred(RectTransform& parent, std::string name, glm::vec2 size,
                                glm::vec2 position) {
    return engine::ui::CreateUiObject(parent, std::move(name), {0.5f, 0.5f}, size, position);
}

// The sprite name must be one the constructor added, as the lookup result is dereferenced
// unchecked.
engine::ui::Image& UiStyle::SlicedImage(RectTransform& rect, const char* sprite,
                                        glm::vec4 color) const {
    auto& image = rect.gameObject().AddComponent<engine::ui::Image>();
    image.sprite = *atlas_.Find(sprite);
    image.type = engine::ui::ImageType::Sliced;
    image.color = color;
    return image;
}

engine::ui::Label& UiStyle::OutlinedLabel(RectTransform& rect, std::string text, float fontSize,
                                          glm::vec4 fill, glm::vec4 outline) {
    auto& label = rect.gameObject().AddComponent<engine::ui::Label>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.fontStyle = engine::ui::FontStyle::Bold;
    label.color = fill;
    // The outline grows with the text: a title of 44 gets about 3.7 units, a button caption of 34
    // about 2.8.
    label.outlineWidth = fontSize / 12.0f;
    label.outlineColor = outline;
    return label;
}

RectTransform& UiStyle::WindowRoot(RectTransform& parent, std::string name, bool modal) const {
    RectTransform& root = engine::ui::CreateUiObject(parent, std::move(name));
    Stretch(root);
    // Only a modal window stops the taps meant for what is behind it; a
    // screen's empty areas let drags through to the table.
    if (modal) root.gameObject().AddComponent<engine::ui::Image>().color = Palette::Backdrop;
    return root;
}

RectTransform& UiStyle::Panel(RectTransform& parent, std::string name, glm::vec2 size) const {
    RectTransform& panel = Centred(parent, std::move(name), size, glm::vec2(0.0f));
    SlicedImage(panel, kPanelSprite, Palette::Panel);
    RectTransform& ribbon = engine::ui::CreateUiObject(panel, "Ribbon");
    // Pinned to the top edge and 12 units short of the panel on each side, so a 460-wide panel
    // gets a 436-wide ribbon. The drawn body starts 6 units in, which leaves the ribbon inside it.
    ribbon.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    ribbon.SetPivot({0.5f, 1.0f});
    ribbon.SetSizeDelta({-24.0f, 96.0f});
    ribbon.SetAnchoredPosition({0.0f, -10.0f});
    SlicedImage(ribbon, kChipSprite, Palette::Ribbon).raycastTarget = false;
    return panel;
}

// Finds the ribbon by the name Panel gives it, so the two strings must match. Without a ribbon the
// title stretches over the whole panel.
engine::ui::Label& UiStyle::Title(RectTransform& panel, std::string name, std::string text) const {
    RectTransform* ribbon = &panel;
    if (engine::Transform* found = panel.transform().Find("Ribbon"))
        ribbon = found->gameObject().GetComponent<RectTransform>();
    RectTransform& rect = engine::ui::CreateUiObject(*ribbon, std::move(name));
    Stretch(rect);
    return OutlinedLabel(rect, std::move(text), kTitleSize, Palette::LightText,
                         Palette::TitleOutline);
}

engine::ui::Label& UiStyle::Number(RectTransform& parent, std::string name, int value,
                                   glm::vec2 position, bool coin) const {
    const float height = 72.0f, width = coin ? 220.0f : 160.0f;
    // The chip's name is built while name is still intact; the label takes it by move just below.
    RectTransform& chip = Centred(parent, name + "Chip", {width, height}, position);
    SlicedImage(chip, kChipSprite, Palette::Chip).raycastTarget = false;
    RectTransform& rect = engine::ui::CreateUiObject(chip, std::move(name));
    Stretch(rect);
    if (coin) {
        // The label gives up the left 72 units to the coin and 12 on the right, keeping 220 - 72 -
        // 12 = 136. The 60-unit icon, centred 38 from the left edge, spans 8 to 68 and so stays
        // clear of the digits.
        rect.SetOffsets({height, 0.0f}, {-12.0f, 0.0f});
        engine::ui::Image& icon = CoinIcon(chip, "Coin", height - 12.0f);
        auto& iconRect = *icon.gameObject().GetComponent<RectTransform>();
        iconRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        iconRect.SetAnchoredPosition({height * 0.5f + 2.0f, 0.0f});
    }
    return OutlinedLabel(rect, std::to_string(value), kNumberSize, Palette::LightText,
                         Palette::NumberOutline);
}

// The label fills its parent, so the parent decides where the text sits. Size and colour are
// defaults a caller may override on the returned label.
engine::ui::Label& UiStyle::Text(RectTransform& parent, std::string name, std::string text) const {
    RectTransform& rect = engine::ui::CreateUiObject(parent, std::move(name));
    Stretch(rect);
    auto& label = rect.gameObject().AddComponent<engine::ui::Label>();
    label.text = std::move(text);
    label.fontSize = kBodyTextSize;
    label.color = Palette::PanelText;
    return label;
}

engine::ui::Button& UiStyle::MakeButton(RectTransform& parent, std::string name, std::string text,
                                        ButtonKind kind, glm::vec2 size, glm::vec2 position) const {
    const bool primary = kind == ButtonKind::Primary;
    RectTransform& rect = Centred(parent, std::move(name), size, position);
    SlicedImage(rect, kButtonSprite, primary ? Palette::PrimaryButton : Palette::SecondaryButton);
    // Ahead of the button: a click that closes the button's own window leaves
    // it inactive, and the tick would be skipped after it.
    rect.gameObject().AddComponent<UI::Motion::ButtonVibro>();
    auto& button = rect.gameObject().AddComponent<engine::ui::Button>();
    // Finds its Button through the shared object on each press, so it belongs on the same object.
    rect.gameObject().AddComponent<ButtonPress>();
    // The raised face runs from 16 units above the rectangle's bottom (11 of margin, 5 of lip) to
    // 3 below its top, so its centre lies 6.5 units high. Lifting the caption's lower edge by 14
    // moves its centre up 7, close to that.
    RectTransform& caption = engine::ui::CreateUiObject(rect, "Text");
    Stretch(caption);
    // Centred on the raised face, above the lip and the shadow margin.
    caption.SetOffsets({0.0f, 14.0f}, {0.0f, 0.0f});
    OutlinedLabel(caption, std::move(text), kButtonTextSize, Palette::LightText,
                  primary ? Palette::PrimaryOutline : Palette::SecondaryOutline);
    return button;
}

engine::ui::Image& UiStyle::CoinIcon(RectTransform& parent, std::string name, float size) const {
    RectTransform& rect = Centred(parent, std::move(name), {size, size}, glm::vec2(0.0f));
    auto& icon = rect.gameObject().AddComponent<engine::ui::Image>();
    icon.sprite = *atlas_.Find(kCoinSprite);
    icon.preserveAspect = true;
    // A coin lying over another widget must not take the pointer from it.
    icon.raycastTarget = false;
    return icon;
}

}  // namespace UI::Style
