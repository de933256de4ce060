#pragma once
// The UI components as templates and scene files name them, with the names
// of their authored fields:
//   "RectTransform": anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
//   "Canvas": scaleMode ("ConstantPixelSize", "ScaleWithScreenSize"),
//     referenceResolution, matchWidthOrHeight, scaleFactor, sortOrder;
//   "Image": color, raycastTarget, type ("Simple", "Sliced", "Filled"),
//     fillMethod ("Horizontal", "Vertical", "Radial360"), fillOrigin ("Left",
//     "Right", "Bottom", "Top"), fillClockwise, preserveAspect;
//   "Label": color, raycastTarget, text, fontSize, fontStyle ("Normal",
//     "Bold"), alignment ("UpperLeft" ... "LowerRight"), lineSpacing;
//   "Button": interactable, targetGraphic, normalColor, pressedColor, disabledColor;
//   "CanvasGroup": alpha, interactable, blocksRaycasts.
// Registering them also registers "Animator" (engine/tween/Animator.h) and
// gives its clips the properties "alpha" (a CanvasGroup's), "color.r", "color.g", "color.b",
// "color.a" (the first Graphic's colour) and "fillAmount" (an Image's).
#include <string_view>
#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace engine {

template <>
struct EnumNames<ui::ImageType> {
    static constexpr std::pair<ui::ImageType, std::string_view> kNames[] = {
        {ui::ImageType::Simple, "Simple"},
        {ui::ImageType::Sliced, "Sliced"},
        {ui::ImageType::Filled, "Filled"},
    };
};

template <>
struct EnumNames<ui::FillMethod> {
    static constexpr std::pair<ui::FillMethod, std::string_view> kNames[] = {
        {ui::FillMethod::Horizontal, "Horizontal"},
        {ui::FillMethod::Vertical, "Vertical"},
        {ui::FillMethod::Radial360, "Radial360"},
    };
};

template <>
struct EnumNames<ui::FillOrigin> {
    static constexpr std::pair<ui::FillOrigin, std::string_view> kNames[] = {
        {ui::FillOrigin::Left, "Left"},
        {ui::FillOrigin::Right, "Right"},
        {ui::FillOrigin::Bottom, "Bottom"},
        {ui::FillOrigin::Top, "Top"},
    };
};

template <>
struct EnumNames<ui::TextAnchor> {
    static constexpr std::pair<ui::TextAnchor, std::string_view> kNames[] = {
        {ui::TextAnchor::UpperLeft, "UpperLeft"},
        {ui::TextAnchor::UpperCenter, "UpperCenter"},
        {ui::TextAnchor::UpperRight, "UpperRight"},
        {ui::TextAnchor::MiddleLeft, "MiddleLeft"},
        {ui::TextAnchor::MiddleCenter, "MiddleCenter"},
        {ui::TextAnchor::MiddleRight, "MiddleRight"},
        {ui::TextAnchor::LowerLeft, "LowerLeft"},
        {ui::TextAnchor::LowerCenter, "LowerCenter"},
        {ui::TextAnchor::LowerRight, "LowerRight"},
    };
};

template <>
struct EnumNames<ui::FontStyle> {
    static constexpr std::pair<ui::FontStyle, std::string_view> kNames[] = {
        {ui::FontStyle::Normal, "Normal"},
        {ui::FontStyle::Bold, "Bold"},
    };
};

template <>
struct EnumNames<ui::CanvasScaleMode> {
    static constexpr std::pair<ui::CanvasScaleMode, std::string_view> kNames[] = {
        {ui::CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
        {ui::CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"},
    };
};

}  // namespace engine

namespace engine::ui {

void RegisterComponents(ComponentRegistry& registry);

}  // namespace engine::ui
