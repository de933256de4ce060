#pragma once
// A rectangle of solid colour or a sprite. Filled images show a part of
// themselves: horizontal and vertical fills for bars, radial fills for
// countdown rings. Sliced images keep the sprite's border at its own size
// and stretch the middle (rounded panels of any size).
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {
template <class T>
class FieldSet;
}

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts. Horizontal fills use Left or Right (anything else means
// Left), vertical fills Bottom or Top (anything else means Bottom), radial
// fills start at the middle of the given edge.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image final : public Graphic {
public:
    Sprite sprite;  // empty: plain colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = FillOrigin::Bottom;
    bool fillClockwise = true;
    bool preserveAspect = false;  // fit the sprite's shape inside the rectangle

    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1; not a number counts as 0.
    void SetFillAmount(float amount);

    void Populate(const UiMeshContext& context, UiMesh& mesh) override;

    // The sprite is set by code, from an atlas.
    static void Fields(FieldSet<Image>& f);

private:
    void AddSimple(const Rect& r, UiMesh& mesh) const;
    void AddSliced(const Rect& r, UiMesh& mesh) const;
    void AddLinearFill(const Rect& r, UiMesh& mesh) const;
    void AddRadialFill(const Rect& r, UiMesh& mesh) const;
    Rect Fitted(const Rect& r) const;

    float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
