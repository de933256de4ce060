/*
 * Builds the rails and legs once, on waking, as box-shaped children of the table. Sizes and
 * positions are worked out in the table's local space, so the pieces follow its transform. Later
 * changes to the collider or the width fields do not reach pieces already made.
 */
#include "gameplay/stage/TableFrame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Gameplay {

void TableFrame::Awake() {
    const auto* box = gameObject().GetComponent<engine::physics::BoxCollider>();
    if (!box) {
        engine::Log::Error("TableFrame on '{}' finds no BoxCollider to build round",
                           gameObject().Name());
        return;
    }
    // One default material is made here and shared by all the pieces.
    if (!material) material = std::make_shared<engine::render::Material>();
    const glm::vec3 c = box->center, half = box->size * 0.5f;
    const float top = c.y + half.y, bottom = c.y - half.y;
    const float w = railWidth;
    // Down to the underside, so the rail is also the table's sides.
    const float railY = (top + railHeight + bottom) * 0.5f;
    // With top 0.5, bottom -0.5 and railHeight 0.25, railH is 1.25 and railY 0.125, so the rail
    // spans -0.5 to 0.75.
    const float railH = top + railHeight - bottom;
    for (float side : {-1.0f, 1.0f}) {
        // The side rails run one width past both ends and fill the corners, so the end rails fit
        // between them without overlapping.
        AddPiece("RailSide", {c.x, railY, c.z + side * (half.z + w * 0.5f)},
                 {box->size.x + 2.0f * w, railH, w});
        AddPiece("RailEnd", {c.x + side * (half.x + w * 0.5f), railY, c.z},
                 {w, railH, box->size.z});
    }
    if (legLength <= 0.0f) return;
    // Leg centres sit a full legWidth in from the edges: at 0.5 wide, a leg's outer face is 0.25
    // inside.
    const glm::vec2 inset = glm::vec2(half.x, half.z) - glm::vec2(legWidth);
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            AddPiece("Leg", {c.x + sx * inset.x, bottom - legLength * 0.5f, c.z + sz * inset.y},
                     {legWidth, legLength, legWidth});
}

void TableFrame::AddPiece(const char* name, const glm::vec3& center, const glm::vec3& size) {
    engine::GameObject& piece = scene().CreateObject(name, &transform());
    piece.SetLayer(gameObject().Layer());
    piece.transform().SetLocalPosition(center);
    piece.AddComponent<engine::render::MeshRenderer>(
        engine::render::Mesh::Share(engine::render::Mesh::Box(size, uvPerUnit)), material);
}

}  // namespace Gameplay
