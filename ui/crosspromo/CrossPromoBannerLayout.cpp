/*
 * Assembles the banner's object tree in code and hands its parts to a CrossPromoBannerView. The
 * view is added first, then its container, labels, video image and button are created and stored
 * in its fields. Both buttons lead to the view's click handler, and the tree is woken only once
 * all of this is wired.
 */
#include "ui/crosspromo/CrossPromoBannerLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/style/Palette.h"

namespace UI::CrossPromo {
namespace {

using engine::ui::RectTransform;
namespace Palette = Style::Palette;

// At the left under the quests button (itself under the HUD's coin counter), clear of
// the settings row at the right.
constexpr glm::vec2 kCorner{14.0f, -298.0f};
// The rows fill the 268-high root from the top: header 6 to 32, video 34 to 182, footer 184 to
// 206. The button, 58 high and 4 above the bottom, starts at 206, so changing one height means
// moving the rest.
constexpr float kWidth = 168.0f;
constexpr float kVideoSide = 148.0f;

// Places a row at the parent's top centre, `top` units down; y grows upward, hence the minus sign.
RectTransform& Box(RectTransform& parent, std::string name, float top, float height) {
    return engine::ui::CreateUiObject(parent, std::move(name), {0.5f, 1.0f},
                                      {kWidth - 12.0f, height}, {0.0f, -top});
}

engine::ui::Label& Caption(RectTransform& rect, float size, bool bold) {
    auto& label = rect.gameObject().AddComponent<engine::ui::Label>();
    label.fontSize = size;
    label.fontStyle = bold ? engine::ui::FontStyle::Bold : engine::ui::FontStyle::Normal;
    label.color = Palette::LightText;
    label.outlineWidth = 2.0f;
    label.outlineColor = Palette::NumberOutline;
    return label;
}

}  // namespace

CrossPromoBannerView& CrossPromoBannerLayout::Build(RectTransform& parent,
                                                    const Style::UiStyle& style,
                                                    std::string placement) {
    // Holds back waking while the tree is built, because the view's Awake reads fields that are
    // filled in further down.
    engine::Scene::BuildScope hold(parent.gameObject().scene());
    RectTransform& root = engine::ui::CreateUiObject(parent, kRoot);
    root.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    root.SetPivot({0.0f, 1.0f});
    root.SetAnchoredPosition(kCorner);
    root.SetSizeDelta({kWidth, 268.0f});
    auto& view = root.gameObject().AddComponent<CrossPromoBannerView>();
    view._placement = std::move(placement);

    RectTransform& container = engine::ui::CreateUiObject(root, "Container");
    container.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    container.SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    auto& chip = container.gameObject().AddComponent<engine::ui::Image>();
    // The result of Find is dereferenced unchecked, so the style's atlas must contain the chip
    // sprite.
    chip.sprite = *style.Atlas().Find(Style::UiStyle::kChipSprite);
    chip.type = engine::ui::ImageType::Sliced;
    chip.color = Palette::Chip;
    // The background takes no taps; only the video and the button react.
    chip.raycastTarget = false;
    view._container = container.gameObject();

    view._headerCopy = Caption(Box(container, "Header", 6.0f, 26.0f), 20.0f, true);

    RectTransform& video = Box(container, kVideo, 34.0f, kVideoSide);
    // Box made the row 156 wide; this makes it a 148 square, matching the square video texture.
    video.SetSizeDelta({kVideoSide, kVideoSide});
    view._videoOutput = video.gameObject().AddComponent<engine::ui::Image>();
    auto& tapVideo = video.gameObject().AddComponent<engine::ui::Button>();

    view._footerCopy = Caption(Box(container, "Footer", 184.0f, 22.0f), 16.0f, false);

    engine::ui::Button& cta = style.MakeButton(container, kButton, "", Style::ButtonKind::Primary,
                                               {kWidth - 20.0f, 58.0f});
    auto* ctaRect = cta.gameObject().GetComponent<RectTransform>();
    ctaRect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    ctaRect->SetPivot({0.5f, 0.0f});
    ctaRect->SetAnchoredPosition({0.0f, 4.0f});
    // If there is no "Text" child the handle stays empty, and LoadBanner then skips the button's
    // caption.
    if (engine::Transform* text = ctaRect->transform().Find("Text"))
        view._ctaButtonCopy = text->gameObject().GetComponent<engine::ui::Label>();

    // The callbacks hold a handle rather than a plain reference, so a tap after the view is
    // destroyed does nothing.
    engine::Ref<CrossPromoBannerView> ref = view;
    auto open = [ref] {
        if (ref) ref->OnBannerClicked();
    };
    tapVideo.onClick.Subscribe(open);
    cta.onClick.Subscribe(open);
    // Awake can now find the image to attach the texture to and the container to hide.
    hold.Wake();
    return view;
}

}  // namespace UI::CrossPromo
