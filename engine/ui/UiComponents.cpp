/*
 * Connects the UI components to the systems that work by name: loading from authored files and
 * animation. RegisterComponents is the entry point; it enters each component type under its file
 * name and then the properties animation clips can drive. The Fields functions pair authored names
 * with members, and the small functions at the top find a component on an object and write one
 * value to it. These strings are what files refer to, so changing one breaks the files that use
 * it.
 */
#include "engine/ui/UiComponents.h"

#include "engine/assets/FieldSet.h"
#include "engine/tween/AnimatedProperty.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Returns the base type so that finders for different components share one function signature. It
// is null when the object has no such component.
template <class T>
Object* ComponentOf(GameObject& object) {
    return object.GetComponent<T>();
}

// The cast is unchecked, here and in the setters below: each must be registered with the finder
// that yields its type.
void SetGroupAlpha(Object& group, float alpha) {
    static_cast<CanvasGroup&>(group).alpha = alpha;
}

// The channel is a template argument so that each instance is a plain function whose address can
// be registered; 0 to 3 pick r, g, b and a.
template <int Channel>
void SetColorChannel(Object& graphic, float value) {
    static_cast<Graphic&>(graphic).color[Channel] = value;
}

// Goes through the Image's own setter, where the others write the member directly.
void SetFillAmount(Object& image, float amount) {
    static_cast<Image&>(image).SetFillAmount(amount);
}

void RegisterAnimatedProperties() {
    AnimatedProperties::Register({"alpha", &ComponentOf<CanvasGroup>, &SetGroupAlpha});
    // Looking up the base class Graphic lets the same clip colour an Image or a Label.
    AnimatedProperties::Register({"color.r", &ComponentOf<Graphic>, &SetColorChannel<0>});
    AnimatedProperties::Register({"color.g", &ComponentOf<Graphic>, &SetColorChannel<1>});
    AnimatedProperties::Register({"color.b", &ComponentOf<Graphic>, &SetColorChannel<2>});
    AnimatedProperties::Register({"color.a", &ComponentOf<Graphic>, &SetColorChannel<3>});
    AnimatedProperties::Register({"fillAmount", &ComponentOf<Image>, &SetFillAmount});
}

// Adds the fields that Image and Label inherit. It returns the caller's own set, so the chain can
// go on with members of the derived type.
template <class T>
FieldSet<T>& GraphicFields(FieldSet<T>& f) {
    return f.Add("color", &Graphic::color).Add("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace

// Written before the rectangle is first laid out, which applies them.
void RectTransform::Fields(FieldSet<RectTransform>& f) {
    // The authored names drop the members' trailing underscore, so a member can be renamed without
    // touching any file.
    f.Add("anchorMin", &RectTransform::anchorMin_)
        .Add("anchorMax", &RectTransform::anchorMax_)
        .Add("pivot", &RectTransform::pivot_)
        .Add("anchoredPosition", &RectTransform::anchoredPosition_)
        .Add("sizeDelta", &RectTransform::sizeDelta_);
}

void Canvas::Fields(FieldSet<Canvas>& f) {
    // The value of scaleMode is written as one of the names listed in EnumNames, as are the other
    // enum fields below.
    f.Add("scaleMode", &Canvas::scaleMode)
        .Add("referenceResolution", &Canvas::referenceResolution)
        .Add("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Add("scaleFactor", &Canvas::scaleFactor)
        .Add("sortOrder", &Canvas::sortOrder);
}

void Image::Fields(FieldSet<Image>& f) {
    GraphicFields(f)
        .Add("type", &Image::type)
        .Add("fillMethod", &Image::fillMethod)
        .Add("fillOrigin", &Image::fillOrigin)
        .Add("fillClockwise", &Image::fillClockwise)
        .Add("preserveAspect", &Image::preserveAspect);
}

void Label::Fields(FieldSet<Label>& f) {
    GraphicFields(f)
        .Add("text", &Label::text)
        .Add("fontSize", &Label::fontSize)
        .Add("fontStyle", &Label::fontStyle)
        .Add("alignment", &Label::alignment)
        .Add("lineSpacing", &Label::lineSpacing)
        .Add("outlineWidth", &Label::outlineWidth)
        .Add("outlineColor", &Label::outlineColor)
        .Add("mayDeferNewText", &Label::mayDeferNewText);
}

void Button::Fields(FieldSet<Button>& f) {
    f.Add("interactable", &Button::interactable)
        .Add("targetGraphic", &Button::targetGraphic)
        .Add("normalColor", &Button::normalColor)
        .Add("pressedColor", &Button::pressedColor)
        .Add("disabledColor", &Button::disabledColor);
}

void CanvasGroup::Fields(FieldSet<CanvasGroup>& f) {
    // UiSystem combines these three down the tree, so a value set here also affects everything
    // beneath the group.
    f.Add("alpha", &CanvasGroup::alpha)
        .Add("interactable", &CanvasGroup::interactable)
        .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

// Graphic is not registered by itself; files name the concrete Image or Label.
void RegisterComponents(ComponentRegistry& registry) {
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<Image>("Image");
    registry.Register<Label>("Label");
    registry.Register<Button>("Button");
    registry.Register<CanvasGroup>("CanvasGroup");
    // The engine's animator comes with the UI, whose windows and marks it animates.
    registry.Register<Animator>("Animator");
    RegisterAnimatedProperties();
}

}  // namespace engine::ui
