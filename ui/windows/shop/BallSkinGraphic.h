#pragma once
// A ball wearing a skin, drawn as UI: the ball's sphere, textured and lit
// the way the skin's material shades it in play (its colour and picture,
// light from the upper left, the "_SpecColor" glint), seen slightly from
// above and turning about its upright axis at `turnSpeed` degrees a second
// (0 holds it still). The UI has no render target of its own, so the sphere
// is tessellated into the graphic's mesh: only the half that faces the eye,
// which never overlaps itself, so no depth test is needed.
#include <memory>

#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

namespace UI::Windows::Shop {

class BallSkinGraphic final : public engine::ui::Graphic {
public:
    std::shared_ptr<const engine::render::Material> material;
    float turnSpeed = 40.0f;

    float Angle() const { return angle_; }
    void Update() override;
    void Populate(const engine::ui::UiMeshContext& context, engine::ui::UiMesh& mesh) override;

private:
    float angle_ = 0.0f;  // degrees about the upright axis
};

}  // namespace UI::Windows::Shop
