/*
 * Writes small JSON templates into a temporary folder, loads them through AssetLibrary, and checks
 * that authored fields reach the physics components or that a bad field is refused with its exact
 * place. Write and Load share a bare name, and Instantiate then puts the loaded template into the
 * fixture's scene. The component types have to be registered with the library before a load, which
 * the fixture's constructor sees to. After one engine step, a sweep through the scene's world
 * shows that an authored shape is used there as well.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CupCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using namespace engine::physics;

namespace {

class PhysicsComponentsTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so assets is ready to take the component types
    // that the JSON refers to by name.
    PhysicsComponentsTest() { RegisterComponents(assets.Components()); }
    // The name comes without its extension: "Bad" is written as Bad.json and loaded again as
    // "Bad".
    void Write(const std::string& name, const std::string& json) {
        testing_support::WriteText(folder / (name + ".json"), json);
    }
    GameObject& Instantiate(const std::string& name) {
        return assets.Load<Template>(name)->Instantiate(scene);
    }

    // Declaration order matters: assets reads folder.path() while it is built, and scene is made
    // from engine. Destruction runs in reverse, so the library goes before its folder.
    testing_support::TempFolder folder;
    AssetLibrary assets{folder.path()};
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Physics");
};

TEST_F(PhysicsComponentsTest, EveryKindLoadsWithItsAuthoredValuesAndJoinsTheWorld) {
    Write("Kinds", R"({"name": "Ball", "layer": 6, "components": [
        {"type": "RigidBody", "fields": {"mass": 2.5, "isKinematic": true, "useGravity": false,
                                         "linearDamping": 0.1, "angularDamping": 0.2}},
        {"type": "SphereCollider", "fields": {"radius": 0.25, "center": [0, 0.1, 0],
                                              "friction": 0.3, "bounciness": 0.4}}],
      "children": [
        {"name": "Box", "components": [{"type": "BoxCollider", "fields": {"size": [4, 0.5, 2]}}]},
        {"name": "Capsule", "components": [{"type": "CapsuleCollider",
            "fields": {"isTrigger": true, "radius": 0.2, "height": 0.9, "direction": "X"}}]},
        {"name": "Cylinder", "components": [{"type": "CylinderCollider",
            "fields": {"radius": 0.7, "height": 1.5}}]},
        {"name": "Cup", "components": [{"type": "CupCollider",
            "fields": {"radius": 0.3, "height": 0.55, "wallThickness": 0.03, "wallPieces": 12}}]}
      ]})");
    GameObject& ball = Instantiate("Kinds");

    auto* body = ball.GetComponent<RigidBody>();
    // Fatal, because the lines below read through the pointer.
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass, 2.5f);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    EXPECT_FLOAT_EQ(body->linearDamping, 0.1f);
    EXPECT_FLOAT_EQ(body->angularDamping, 0.2f);
    auto* sphere = ball.GetComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_FLOAT_EQ(sphere->radius, 0.25f);
    EXPECT_EQ(sphere->center, glm::vec3(0, 0.1f, 0));
    EXPECT_FLOAT_EQ(sphere->friction, 0.3f);
    EXPECT_FLOAT_EQ(sphere->bounciness, 0.4f);
    EXPECT_EQ(ball.transform().Find("Box")->gameObject().GetComponent<BoxCollider>()->size,
              glm::vec3(4, 0.5f, 2));
    auto* capsule = ball.transform().Find("Capsule")->gameObject().GetComponent<CapsuleCollider>();
    EXPECT_TRUE(capsule->isTrigger);
    EXPECT_FLOAT_EQ(capsule->radius, 0.2f);
    EXPECT_FLOAT_EQ(capsule->height, 0.9f);
    // The file gives the direction as the text "X", which has to arrive as the enumerator.
    EXPECT_EQ(capsule->direction, CapsuleCollider::kX);
    auto* cylinder =
        ball.transform().Find("Cylinder")->gameObject().GetComponent<CylinderCollider>();
    EXPECT_FLOAT_EQ(cylinder->radius, 0.7f);
    EXPECT_FLOAT_EQ(cylinder->height, 1.5f);
    auto* cup = ball.transform().Find("Cup")->gameObject().GetComponent<CupCollider>();
    EXPECT_FLOAT_EQ(cup->radius, 0.3f);
    EXPECT_FLOAT_EQ(cup->height, 0.55f);
    EXPECT_FLOAT_EQ(cup->wallThickness, 0.03f);
    EXPECT_EQ(cup->wallPieces, 12);

    // The authored shapes are what the world sees: a sweep straight down onto
    // the box's top (half height 0.25) stops at the sphere's radius above it.
    engine.Step(0.02f);
    // The body is kinematic, so the step neither drops it nor lets it drift, and the box's top is
    // still at y = 0.25 for the sweep.
    EXPECT_TRUE(body->InWorld());
    EXPECT_EQ(sphere->AttachedRigidBody(), body);
    // The children give no layer and are found on layer 0, while the ball's own sphere is on layer
    // 6 and masked out. The children all sit at the origin, so x = 1.5 is chosen to lie within the
    // box's half width of 2 but outside the cylinder's radius of 0.7, the widest of the others.
    const auto hits = PhysicsSystem::WorldOf(scene).SphereCastAll({1.5f, 5, 0}, 0.1f, {0, -1, 0},
                                                                  10.0f, LayerBit(0));
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().collider.Get(),
              ball.transform().Find("Box")->gameObject().GetComponent<BoxCollider>());
    EXPECT_NEAR(hits.front().distance, 5.0f - 0.25f - 0.1f, 1e-3f);
}

// The bad field sits on a child rather than the root, so the error has to give a path through the
// hierarchy. Load itself must throw, before anything is instantiated.
TEST_F(PhysicsComponentsTest, AValueThatDoesNotFitRejectsTheFileNamingTheField) {
    struct Case {
        const char* component;
        const char* fields;
        const char* field;
    };
    const Case cases[] = {
        {"CapsuleCollider", R"({"direction": "W"})", "direction"},
        {"CupCollider", R"({"wallPieces": 1.5})", "wallPieces"},
        {"BoxCollider", R"({"size": [1, 2]})", "size"},
        {"RigidBody", R"({"mass": "heavy"})", "mass"},
        {"SphereCollider", R"({"diameter": 1})", "diameter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // The pasted fields bring their own braces, and the tail closes the component, its list,
        // Piece, the children and Root. The first case ends in "fields": {"direction": "W"}}]}]}.
        Write("Bad", std::string(R"({"name": "Root", "children": [{"name": "Piece",
            "components": [{"type": ")") +
                         c.component + R"(", "fields": )" + c.fields + "}]}]}");
        assets.SetRoot(folder.path());  // forgets the last file
        try {
            assets.Load<Template>("Bad");
            // Not fatal, so the remaining cases still run after one file loads by mistake.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            // The file is named relative to the library's root and with its extension, though Load
            // was given neither.
            EXPECT_EQ(e.File(), "Bad.json");
            EXPECT_EQ(e.ObjectPath(), "Root/Piece");
            EXPECT_EQ(e.ComponentName(), c.component);
            EXPECT_EQ(e.FieldName(), c.field);
        }
    }
}

}  // namespace
