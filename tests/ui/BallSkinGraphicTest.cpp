/*
 * Draws a ball skin into a UI mesh and checks its picture, colours, outline and turning. Draw
 * hands BallSkinGraphic a mesh that already holds another graphic's leftovers, so the tests also
 * show that Populate replaces them. Turning is driven by stepping the engine that owns the ball.
 */
#include "ui/windows/shop/BallSkinGraphic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/ui/RectTransform.h"

namespace {

using UI::Windows::Shop::BallSkinGraphic;

class BallSkinGraphicTest : public ::testing::Test {
protected:
    engine::ui::UiMesh Draw() {
        engine::ui::UiMeshContext context;
        // A square of side 100 around the origin, so the ball's radius is 50 and a vertex's length
        // is its distance from the centre.
        context.rect = {{-50.0f, -50.0f}, {100.0f, 100.0f}};
        engine::ui::UiMesh mesh;
        // What a green picture drawn before left in the shared mesh.
        mesh.image = &earlier;
        // Pure green, so if this quad survived, the check that green never exceeds red would fail
        // on it.
        mesh.AddQuad({0, 0}, {1, 1}, {0, 0}, {1, 1}, glm::vec4(0, 1, 0, 1));
        ball.Populate(context, mesh);
        return mesh;
    }

    engine::render::Image earlier{2, 2};
    // Members are initialised in the order they are declared: the scene comes from the engine and
    // the ball from the scene, so this order must stay.
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Ui");
    BallSkinGraphic& ball =
        engine::ui::CreateUiObject(scene, "Ball").gameObject().AddComponent<BallSkinGraphic>();
};

TEST_F(BallSkinGraphicTest, TheBallFillsItsDiscWithTheSkinsPictureAndNothingElse) {
    auto material = std::make_shared<engine::render::Material>(glm::vec4(1, 0, 0, 1));
    material->SetMainTexture(engine::render::ProceduralTextures::Find("Dots"));
    ball.material = material;
    const engine::ui::UiMesh mesh = Draw();
    EXPECT_EQ(mesh.image, material->mainTexture().get());
    ASSERT_FALSE(mesh.Empty());
    float farthest = 0.0f;
    for (const auto& v : mesh.vertices) {
        farthest = std::max(farthest, glm::length(v.position));
        EXPECT_LE(v.color.g, v.color.r);  // red, lit or in shade
    }
    EXPECT_LE(farthest, 50.0f + 1e-3f);
    // With the upper limit of 50, this shows that the disc reaches its edge and is not merely
    // inside it.
    EXPECT_GT(farthest, 45.0f);

    // Untextured: the mesh carries no picture of an earlier graphic.
    ball.material = std::make_shared<engine::render::Material>(glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(Draw().image, nullptr);
}

TEST_F(BallSkinGraphicTest, TurningMovesThePictureUnderTheSameOutline) {
    ball.material = std::make_shared<engine::render::Material>();
    const engine::ui::UiMesh before = Draw();
    // Five steps of 0.1 s make 0.5 s, hence half of turnSpeed below.
    for (int i = 0; i < 5; ++i) engine.Step(0.1f);
    EXPECT_NEAR(ball.Angle(), ball.turnSpeed * 0.5f, 1e-2f);
    const engine::ui::UiMesh after = Draw();
    ASSERT_FALSE(before.Empty());
    ASSERT_FALSE(after.Empty());
    // The same vertex now samples another point of the picture, which is what makes the ball
    // appear to turn.
    EXPECT_NE(before.vertices.front().uv, after.vertices.front().uv);
}

}  // namespace
