// The wooden frame a table builds round itself from its collider's size.
#include "gameplay/stage/TableFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/GameplayComponents.h"

namespace {

using engine::render::Bounds;
using engine::render::MeshRenderer;

// The table stays null until a test creates it, so Pieces may only be called after that.
class TableFrameTest : public ::testing::Test {
protected:
    TableFrameTest() { Gameplay::SetupGameScene(scene); }

    // The object's name is the only thing that tells rail sides, rail ends and legs apart here.
    std::vector<MeshRenderer*> Pieces(const std::string& name) const {
        std::vector<MeshRenderer*> out;
        for (MeshRenderer* r : table->GetComponentsInChildren<MeshRenderer>())
            if (r->gameObject().Name() == name) out.push_back(r);
        return out;
    }

    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Frame");
    engine::GameObject* table = nullptr;
};

TEST_F(TableFrameTest, TheRailRingsThePlayingSurfaceAndCoversTheSidesWithoutEnteringIt) {
    struct Case {
        glm::vec3 size;
        float railHeight, railWidth;
    };
    // The two cases differ in length, depth and both rail measures, so a frame with fixed
    // dimensions would fail one of them.
    const Case cases[] = {{{24, 0.5f, 8.4f}, 0.25f, 0.45f}, {{30, 0.5f, 6.4f}, 0.4f, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.x);
        table = &scene.CreateObject("Table");
        // The table is inactive while the collider's size and the rail's measures are set, because
        // the frame is built from them on activation.
        table->SetActive(false);
        // Half the thickness below zero puts the playing surface at y 0 in both cases, so the
        // rail's top is expected at railHeight itself.
        table->transform().SetPosition({10.0f, -c.size.y * 0.5f, 2.0f});
        table->AddComponent<engine::physics::BoxCollider>().size = c.size;
        auto& frame = table->AddComponent<Gameplay::TableFrame>();
        frame.railHeight = c.railHeight;
        frame.railWidth = c.railWidth;
        table->SetActive(true);

        // The second component of these vectors is world z. In the first case the surface spans x
        // -2 to 22 and z -2.2 to 6.2.
        const glm::vec2 surfaceMin(10.0f - c.size.x / 2, 2.0f - c.size.z / 2);
        const glm::vec2 surfaceMax(10.0f + c.size.x / 2, 2.0f + c.size.z / 2);
        std::vector<MeshRenderer*> rail = Pieces("RailSide");
        for (MeshRenderer* end : Pieces("RailEnd")) rail.push_back(end);
        // This has to stop the test on failure, as front() on an empty list would be undefined.
        ASSERT_EQ(rail.size(), 4u);
        Bounds all = rail.front()->WorldBounds();
        for (MeshRenderer* piece : rail) {
            const Bounds b = piece->WorldBounds();
            all.Encapsulate(b.min);
            all.Encapsulate(b.max);
            EXPECT_NEAR(b.max.y, c.railHeight, 1e-4f);
            // The rail hangs down to the table's underside: in the first case each piece runs from
            // y 0.25 to -0.5.
            EXPECT_NEAR(b.min.y, -c.size.y, 1e-4f);
            // Outside the surface: no overlap of any area with it.
            const glm::vec2 lo = glm::max(glm::vec2(b.min.x, b.min.z), surfaceMin);
            const glm::vec2 hi = glm::min(glm::vec2(b.max.x, b.max.z), surfaceMax);
            // One thin axis is enough. A piece from x 22 to 22.45 gives lo.x = hi.x = 22, no
            // width, though it may overlap fully in z.
            EXPECT_TRUE(hi.x - lo.x <= 1e-4f || hi.y - lo.y <= 1e-4f);
            // The rail is for show only and must not add anything to collide with.
            EXPECT_EQ(piece->gameObject().GetComponent<engine::physics::Collider>(), nullptr);
            EXPECT_EQ(piece->sharedMaterial(), frame.material);
        }
        // Closed all round, flush against the surface's edges.
        EXPECT_NEAR(all.min.x, surfaceMin.x - c.railWidth, 1e-4f);
        EXPECT_NEAR(all.max.x, surfaceMax.x + c.railWidth, 1e-4f);
        EXPECT_NEAR(all.min.z, surfaceMin.y - c.railWidth, 1e-4f);
        EXPECT_NEAR(all.max.z, surfaceMax.y + c.railWidth, 1e-4f);
        // The leg length was left at its default, which builds no legs.
        EXPECT_TRUE(Pieces("Leg").empty());
        // Destruction takes effect at the end of a frame, so one step clears this table before the
        // next case.
        engine.scenes().Destroy(*table);
        engine.Step(1.0f / 60.0f);
    }
}

TEST_F(TableFrameTest, LegsStandUnderTheCornersDownToTheirLength) {
    table = &scene.CreateObject("Table");
    table->SetActive(false);
    table->transform().SetPosition({10.0f, -0.25f, 2.0f});
    table->AddComponent<engine::physics::BoxCollider>().size = {24, 0.5f, 8};
    auto& frame = table->AddComponent<Gameplay::TableFrame>();
    frame.legLength = 3.25f;
    frame.legWidth = 0.5f;
    table->SetActive(true);
    const auto legs = Pieces("Leg");
    ASSERT_EQ(legs.size(), 4u);
    for (MeshRenderer* leg : legs) {
        const Bounds b = leg->WorldBounds();
        // Legs start at the underside, y -0.5, and end 3.25 lower at -3.75.
        EXPECT_NEAR(b.max.y, -0.5f, 1e-4f);
        EXPECT_NEAR(b.min.y, -3.75f, 1e-4f);
        EXPECT_GE(b.min.x, -2.0f);
        EXPECT_LE(b.max.x, 22.0f);
        EXPECT_GE(b.min.z, -2.0f);
        EXPECT_LE(b.max.z, 6.0f);
        // The table's half length is 12, so a leg 0.5 wide standing flush in a corner has its
        // centre 11.75 from the middle.
        EXPECT_GT(std::abs(b.Center().x - 10.0f), 10.0f) << "at a corner";
    }
}

}  // namespace
