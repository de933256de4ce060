#pragma once
// A text label: one or more lines ('\n' breaks a line) in DejaVu Sans,
// placed in its rectangle by `alignment`. The text is rendered at the window
// pixel size (font size times the canvas scale), so it stays sharp on any
// window; lines do not wrap. Labels do not take pointers unless
// raycastTarget is set. An outline is drawn in outlineColor with the fill in
// the label's colour; both fade with the colour's alpha.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextRenderer.h"

namespace engine {
template <class T>
class FieldSet;
}

namespace engine::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Label final : public Graphic {
public:
    Label() { raycastTarget = false; }

    std::string text;
    float fontSize = 24.0f;  // reference pixels
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1.0f;
    // Reference pixels of outline around the glyphs (0: none), in outlineColor.
    float outlineWidth = 0.0f;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    // A label that may show its new text a few frames late (rows of a list that
    // opens with an animation), so a window full of new text never holds a frame.
    bool mayDeferNewText = false;

    void Populate(const UiMeshContext& context, UiMesh& mesh) override;
    // Draws the text's picture now, at `pixelScale`, so the label's first frame on
    // screen finds it ready (UiSystem::PrepareText).
    void Prepare(TextRenderer& text, float pixelScale);
    // The picture of the text as last drawn, or nullptr.
    const render::Image* RenderedImage() const { return image_.get(); }

    static void Fields(FieldSet<Label>& f);

private:
    struct Key {
        std::string text;
        int pixelSize = 0;
        FontStyle style = FontStyle::Normal;
        float lineSpacing = 0.0f;
        HorizontalAlign align = HorizontalAlign::Left;
        int outline = 0;
        glm::vec3 fill{1.0f};
        glm::vec3 edge{0.0f};
        bool operator==(const Key&) const = default;
    };
    Key KeyFor(float pixelScale) const;
    // False when the picture was put off to a later frame.
    bool UpdatePicture(TextRenderer* text, float pixelScale, bool mayDefer);

    Key key_;
    std::shared_ptr<const render::Image> image_;
};

}  // namespace engine::ui
