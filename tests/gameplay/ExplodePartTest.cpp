/*
 * Drops and throws small physics pieces on a stage with one cup to see which are switched off at
 * once and which lie on the table until their lifetime ends. Each case spawns a fresh piece, runs
 * the stage for a second and then checks its active and flying state.
 */
#include "StageFixture.h"
#include "gameplay/throwing/ExplodePart.h"

namespace gameplay_testing {
namespace {

class ExplodePartTest : public StageTest {
protected:
    // Collider, body and renderer are added before the piece component, and the launch comes last,
    // when everything it may need is on the object.
    ExplodePart& ThrowPiece(glm::vec3 from, glm::vec3 velocity) {
        engine::GameObject& o = Make(scene, "Piece", nullptr, from, Layers::BallPieces);
        o.AddComponent<phys::SphereCollider>().radius = 0.05f;
        o.AddComponent<phys::RigidBody>().mass = 0.1f;
        o.AddComponent<engine::render::MeshRenderer>();
        auto& part = o.AddComponent<ExplodePart>();
        part.AddForce(velocity, ExplosionSettings{});
        return part;
    }
};

TEST_F(ExplodePartTest, APieceThatFallsIntoACupIsSwitchedOffOneOutsideItLies) {
    const glm::vec3 cup(6, 0, 0);
    AddCup(cup);
    Start();
    struct Case {
        const char* name;
        glm::vec3 from;
        glm::vec3 velocity;
        bool landsInTheCup;
    };
    // The third piece starts 1.4 units short of the cup's centre and flies towards it at low
    // height, so it meets the wall from outside: touching the cup must not count as falling in.
    for (const Case& c :
         {Case{"into the cup", cup + glm::vec3(0, 2, 0), {}, true},
          Case{"onto the table", {3, 2, 1}, {}, false},
          Case{"against the cup's outer wall", {4.6f, 0.3f, 0}, {6, 0, 0}, false}}) {
        SCOPED_TRACE(c.name);
        ExplodePart& part = ThrowPiece(c.from, c.velocity);
        Seconds(1.0f);
        EXPECT_EQ(part.gameObject().ActiveSelf(), !c.landsInTheCup);
        EXPECT_EQ(part.IsFlying(), !c.landsInTheCup);
        if (!c.landsInTheCup) {
            // The centre of a resting piece lies one radius, 0.05, above the table.
            EXPECT_NEAR(part.transform().Position().y, 0.05f, 0.05f) << "it rests on the table";
            // The second already spent counts too, so the piece is past its lifetime by now.
            Seconds(ExplodePart::MAX_LIFETIME);
            EXPECT_FALSE(part.gameObject().ActiveSelf()) << "until its time is up";
        }
    }
}

}  // namespace
}  // namespace gameplay_testing
