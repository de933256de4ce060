#pragma once
// The wooden frame of a table, built from the size of the table's box
// collider so every table gets one in the same way: a rail round the playing
// surface, standing `railHeight` above it and reaching down over the table's
// sides, and, when `legLength` is above 0, four legs under the corners. The
// frame has no colliders: it sits outside the playing surface, and a throw
// plays exactly as it would without it.
#include <memory>

#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponents.h"

namespace Gameplay {

class TableFrame : public engine::Component {
public:
    float railHeight = 0.25f;  // above the playing surface
    float railWidth = 0.35f;
    float legLength = 0.0f;  // below the table's underside; 0 for no legs
    float legWidth = 0.5f;
    float uvPerUnit = 0.5f;  // texture repeats per world unit on the wood
    std::shared_ptr<engine::render::Material> material;

    static void Fields(engine::FieldSet<TableFrame>& f) {
        const engine::ValueRange size{0.01, 10};
        f.Add("railHeight", &TableFrame::railHeight, size)
            .Add("railWidth", &TableFrame::railWidth, size)
            .Add("legLength", &TableFrame::legLength, engine::ValueRange{0, 50})
            .Add("legWidth", &TableFrame::legWidth, size)
            .Add("uvPerUnit", &TableFrame::uvPerUnit, engine::kNonNegative)
            .Add("material", &TableFrame::material);
    }

    void Awake() override;

private:
    void AddPiece(const char* name, const glm::vec3& center, const glm::vec3& size);
};

}  // namespace Gameplay
