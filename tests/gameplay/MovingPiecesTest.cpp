/*
 * Moves pieces through simulated time and checks where they stand: the back-and-forth path, the
 * stop when a cup is hit, the slide out and the removal at its end. Each test builds its objects
 * in the fixture's scene, sets their fields by hand, and then advances the clock with Seconds or
 * engine.Step. Positions are mostly read in local space, because that is where the path is laid
 * out.
 */
#include "StageFixture.h"
#include "gameplay/moving/MoveableBehaviour.h"
#include "gameplay/moving/Platform.h"

namespace gameplay_testing {
namespace {

class MovingPiecesTest : public StageTest {
protected:
    MoveableBehaviour& Mover(glm::vec3 at, float amplitude, float frequency, float timeOffset = 0) {
        engine::GameObject& o = Make(scene, "Mover", nullptr, at);
        // Kept inactive while the fields are filled in. The test switches it on after setting
        // positionOffset as well, so the mover starts with its final values.
        o.SetActive(false);
        auto& m = o.AddComponent<MoveableBehaviour>();
        m.amplitude = amplitude;
        m.frequency = frequency;
        m.timeOffset = timeOffset;
        return m;
    }
    float X(const MoveableBehaviour& m) { return m.transform().LocalPosition().x; }
};

TEST_F(MovingPiecesTest, APlatformRunsItsPathBackAndForthAtConstantSpeed) {
    struct Case {
        float frequency, timeOffset;
        float at0, at1, at2, at4;
    };
    // Amplitude 2 spans x from -2 to 2. At frequency 1 the mover covers 2 units a second: 2 s one
    // way, 4 s for the round trip. Frequency 2 doubles the speed, so it is at 2 after 1 s and back
    // at -2 after 2 s.
    const Case cases[] = {
        {1, 0, -2, 0, 2, -2},
        {0, 0, -2, -2, -2, -2},   // frequency 0 holds it at the start of its path
        {1, 0.5f, -1, 1, 1, -1},  // half a second ahead of the first
        {2, 0, -2, 2, -2, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frequency << " " << c.timeOffset);
        MoveableBehaviour& m = Mover({0, 0, 0}, 2, c.frequency, c.timeOffset);
        m.positionOffset = {0, 0.5f, 0};
        m.gameObject().SetActive(true);
        engine.Step(0);
        EXPECT_NEAR(X(m), c.at0, 1e-4f);
        EXPECT_FLOAT_EQ(m.transform().LocalPosition().y, 0.5f);
        Seconds(1);
        EXPECT_NEAR(X(m), c.at1, 1e-4f);
        Seconds(1);
        EXPECT_NEAR(X(m), c.at2, 1e-4f);
        Seconds(2);
        EXPECT_NEAR(X(m), c.at4, 1e-4f);
        scene.manager().Destroy(m.gameObject());
    }
}

TEST_F(MovingPiecesTest, HittingTheCupStopsThePlatformAndItSlidesAwayOnceTheCupIsGone) {
    engine::GameObject& base = Make(scene, "Platform", &root->transform(), {6, 0, 0});
    auto& mover = base.AddComponent<MoveableBehaviour>();
    mover.moveDirection = {0, 0, 1};
    mover.amplitude = 2;
    auto& platform = base.AddComponent<Platform>();
    platform.moveable = &mover;
    Cup& cup = AddCup({6, 0, 0});
    // The test never sets targetCup; the platform has picked up the cup hanging below it by the
    // time Start returns.
    cup.transform().SetParent(&base.transform());
    Start();
    EXPECT_EQ(platform.targetCup.Get(), &cup);
    Seconds(0.5f);
    const glm::vec3 stoppedAt = base.transform().LocalPosition();
    cup.onCupTriggerEvent(cup);  // the ball lands in it
    EXPECT_FALSE(mover.isActivated);
    Seconds(0.5f);  // the cup's removal
    EXPECT_EQ(base.transform().LocalPosition(), stoppedAt);
    EXPECT_TRUE(mover.IsLeaving());
    Seconds(1.0f);  // half of the slide, twice the amplitude back along the direction
    EXPECT_NEAR(base.transform().LocalPosition().z, stoppedAt.z - 2.0f, 0.05f);
    // Taken while both objects are alive. The plain C++ references must not be used after the
    // destruction, but a Ref can still be tested and then reads false.
    const engine::Ref<engine::GameObject> carried = &base;
    const engine::Ref<Cup> carriedCup = &cup;
    Seconds(1.02f);
    EXPECT_FALSE(carried);  // destroyed with the cup on it
    EXPECT_FALSE(carriedCup);
}

TEST_F(MovingPiecesTest, SlidingOutRunsTwiceTheAmplitudeAlongItsOwnDirectionThenRemovesIt) {
    struct Case {
        int zeroPosition;
        float way;  // along moveDirection
    };
    // The path is in the parent's space: a turned, moved table turns the slide with it.
    engine::GameObject& table = Make(scene, "TurnedTable", nullptr, {5, 0, 3});
    table.transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    for (const Case c : {Case{-1, -1}, Case{0, -1}, Case{1, 1}}) {
        SCOPED_TRACE(c.zeroPosition);
        engine::GameObject& o = Make(scene, "Mover", &table.transform(), {0, 0, 0});
        o.transform().SetLocalPosition({1, 0, 0});
        auto& m = o.AddComponent<MoveableBehaviour>();
        m.amplitude = 2;
        // Halts the ordinary path, so that the slide alone moves the object from here on.
        m.Deactivate();
        const glm::vec3 local = o.transform().LocalPosition();
        const glm::vec3 world = o.transform().Position();
        m.SetPosition(c.zeroPosition);
        Seconds(1);  // half the slide
        // The whole slide is twice the amplitude, 4 units in 2 s, so 1 s covers 2 units: towards
        // +moveDirection for zeroPosition 1, towards -moveDirection for -1 and 0.
        const glm::vec3 half = local + m.moveDirection * (2 * c.way);
        EXPECT_NEAR(glm::distance(o.transform().LocalPosition(), half), 0.0f, 1e-3f);
        const glm::vec3 turned = table.transform().TransformDirection(m.moveDirection);
        EXPECT_NEAR(glm::distance(o.transform().Position(), world + turned * (2 * c.way)), 0.0f,
                    1e-3f);
        const engine::Ref<engine::GameObject> sliding = &o;
        Seconds(1.02f);
        EXPECT_FALSE(sliding);
    }
}

TEST_F(MovingPiecesTest, APlatformWithoutACupRemovesItself) {
    engine::GameObject& base = Make(scene, "Platform", nullptr, {6, 0, 0});
    base.AddComponent<Platform>();
    engine.Step(0.02f);
    // The component goes within one step, while the object that carried it stays in the scene.
    EXPECT_EQ(base.GetComponent<Platform>(), nullptr);
    EXPECT_NE(scene.FindObject("Platform"), nullptr);
}

}  // namespace
}  // namespace gameplay_testing
