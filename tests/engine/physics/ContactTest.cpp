/*
 * Checks what contacts and triggers report to the components on both sides, and that handlers may
 * change the scene while being told: deactivate or destroy the other object, unload the scene, or
 * burst a ball into pieces. Objects carry an EventLog whose entries are compared as exact lists,
 * so a missing or repeated event fails the test. Handlers that act are separate components placed
 * beside such a log. Further tests cover the layer matrix, disabled colliders, sleeping bodies and
 * colliders on child objects.
 */
#include <functional>

#include "PhysicsFixture.h"

namespace engine::physics::testing {
namespace {

using ContactTest = PhysicsTest;

// Runs a callback from the trigger side of its events.
struct OnEnter : Component, ITriggerHandler {
    // Has to be set before the first event arrives, because calling an empty std::function throws.
    std::function<void(Collider&)> action;
    void OnTriggerEnter(Collider& other) override { action(other); }
    void OnTriggerExit(Collider&) override {}
};

TEST_F(ContactTest, TriggerEnterAndExitComeOnceEachToBothSides) {
    BoxCollider& trigger = Box("trigger", {0, 2, 0}, {2, 1, 2});
    trigger.isTrigger = true;
    auto& triggerLog = trigger.gameObject().AddComponent<EventLog>();
    RigidBody& ball = Ball("ball", {0, 4, 0});
    auto& ballLog = ball.gameObject().AddComponent<EventLog>();
    Seconds(2);
    EXPECT_EQ(triggerLog.Kinds(), (std::vector<std::string>{"enter:ball", "exit:ball"}));
    EXPECT_EQ(ballLog.Kinds(), (std::vector<std::string>{"enter:trigger", "exit:trigger"}));
    EXPECT_LT(ball.transform().Position().y, 0.0f);  // triggers do not stop anything
}

TEST_F(ContactTest, SolidContactIsReportedOnceWithPointNormalAndSpeed) {
    BoxCollider& table = Box("table", {0, 0, 0}, {4, 1, 4});
    auto& tableLog = table.gameObject().AddComponent<EventLog>();
    RigidBody& ball = Ball("ball", {0.5f, 2.5f, 0}, 0.25f);
    auto& ballLog = ball.gameObject().AddComponent<EventLog>();
    Seconds(3);  // falls, lands, rests: one contact
    ASSERT_EQ(ballLog.Kinds(), (std::vector<std::string>{"collision:table"}));
    ASSERT_EQ(tableLog.Kinds(), (std::vector<std::string>{"collision:ball"}));

    const Collision& onBall = ballLog.entries[0].collision;
    // Each side is told about the other: the table has no body, so the ball's report holds null,
    // while the table's report below names the ball.
    EXPECT_EQ(onBall.rigidBody, nullptr);
    EXPECT_NEAR(onBall.point.x, 0.5f, 1e-3f);
    // The ball may sink in by up to one step's fall before the contact is found.
    EXPECT_NEAR(onBall.point.y, 0.5f, 0.06f);
    // The normal points towards the side being told, up for the ball and down for the table. The
    // relative velocity is mirrored in the same way.
    EXPECT_NEAR(onBall.normal.y, 1.0f, 1e-3f);
    // The centre falls from 2.5 to 0.75, the table's top plus the radius. That is 1.75 m, which
    // gives about 5.86 m/s downwards.
    const float impact = -std::sqrt(2 * 9.81f * 1.75f);  // free fall onto the top
    EXPECT_NEAR(onBall.relativeVelocity.y, impact, 0.3f);

    const Collision& onTable = tableLog.entries[0].collision;
    EXPECT_EQ(onTable.rigidBody, &ball);
    EXPECT_NEAR(onTable.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(onTable.relativeVelocity.y, -impact, 0.3f);
}

TEST_F(ContactTest, TriggerMovedOntoASleepingBallStillSeesIt) {
    Box("table", {0, 0, 0}, {4, 1, 4});
    RigidBody& ball = Ball("ball", {0, 1, 0});
    BoxCollider& trigger = Box("trigger", {10, 1, 0}, {1, 1, 1});
    trigger.isTrigger = true;
    auto& log = trigger.gameObject().AddComponent<EventLog>();
    Seconds(4);
    // The test means nothing unless the ball sleeps first: a body still awake would be checked
    // against the trigger anyway.
    ASSERT_TRUE(ball.IsSleeping());
    trigger.transform().SetPosition({0, 1, 0});  // a moving platform carrying a cup's trigger
    // The ball does not move, so the trigger's own move has to bring about the overlap check.
    Steps(2);
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"enter:ball"}));
}

TEST_F(ContactTest, LayerMatrixDecidesWhichPairsCollide) {
    struct Case {
        int ballLayer;
        bool rests;
    };
    Box("table", {0, 0, 0}, {20, 1, 4}, 3);
    world.SetLayersCollide(3, 5, false);
    // The rule was set for (3, 5) and is read as (5, 3): the order of the layers does not matter.
    EXPECT_FALSE(world.LayersCollide(5, 3));
    EXPECT_TRUE(world.LayersCollide(3, 3));
    const Case cases[] = {{0, true}, {3, true}, {5, false}};
    std::vector<RigidBody*> balls;
    for (const Case& c : cases) {
        // The layer also sets the place: layers 0, 3 and 5 land at x = -6, 0 and 4, all above the
        // table and clear of one another.
        balls.push_back(&Ball("ball", {c.ballLayer * 2.0f - 6, 2, 0}, 0.25f, c.ballLayer));
        balls.back()->gameObject().AddComponent<EventLog>();
    }
    Seconds(2);
    for (size_t i = 0; i < balls.size(); ++i) {
        // The table's top is at 0.5 and a resting centre at 0.75, so anything at or below the top
        // has fallen through.
        const bool rests = balls[i]->transform().Position().y > 0.5f;
        EXPECT_EQ(rests, cases[i].rests) << "layer " << cases[i].ballLayer;
        // A pair the matrix rules out must not be reported either, so the ball that falls through
        // has no entries.
        EXPECT_EQ(balls[i]->gameObject().GetComponent<EventLog>()->entries.size(),
                  cases[i].rests ? 1u : 0u);
    }
    // Changed at run time, the matrix applies at once.
    balls[2]->transform().SetPosition({4, 2, 0});
    // Clears the speed gained while falling past the table, so the ball drops from rest again.
    balls[2]->SetVelocity({0, 0, 0});
    world.SetLayersCollide(3, 5, true);
    Seconds(2);
    EXPECT_GT(balls[2]->transform().Position().y, 0.5f);
}

TEST_F(ContactTest, HandlerThatDeactivatesTheOtherSideEndsItsEvents) {
    BoxCollider& trigger = Box("cupTrigger", {0, 1, 0}, {1, 0.5f, 1});
    trigger.isTrigger = true;
    auto& triggerLog = trigger.gameObject().AddComponent<EventLog>();
    trigger.gameObject().AddComponent<OnEnter>().action = [](Collider& other) {
        // Takes the ball out of the world in the middle of event delivery, before its own log has
        // been told.
        other.gameObject().SetActive(false);
    };
    // Lies right below the trigger, so a ball that was still being simulated would land here and
    // leave an entry.
    Box("floor", {0, 0.5f, 0}, {2, 0.2f, 2}).gameObject().AddComponent<EventLog>();
    RigidBody& ball = Ball("ball", {0, 3, 0});
    auto& ballLog = ball.gameObject().AddComponent<EventLog>();
    Seconds(2);
    EXPECT_EQ(triggerLog.Kinds(), (std::vector<std::string>{"enter:ball"}));
    EXPECT_TRUE(ballLog.entries.empty());  // gone before its turn, and never exits
    EXPECT_TRUE(scene.FindObject("floor")->GetComponent<EventLog>()->entries.empty());
    EXPECT_FALSE(ball.InWorld());

    // Back in the world inside the trigger: a new entry.
    ball.gameObject().SetActive(true);
    Steps(1);
    EXPECT_EQ(triggerLog.Kinds(), (std::vector<std::string>{"enter:ball", "enter:ball"}));
}

TEST_F(ContactTest, DestroyedObjectLeavesAtOnceWithinTheFrame) {
    // The trigger's log, called after the handler that destroys the ball, still hears the entry.
    BoxCollider& trigger = Box("trigger", {0, 1, 0}, {2, 0.2f, 2});
    trigger.isTrigger = true;
    trigger.gameObject().AddComponent<OnEnter>().action = [&](Collider& other) {
        engine.scenes().Destroy(other.gameObject());
    };
    auto& triggerLog = trigger.gameObject().AddComponent<EventLog>();
    auto& floorLog = Box("floor", {0, 0.7f, 0}, {2, 0.2f, 2}).gameObject().AddComponent<EventLog>();
    // The Ref turns false when the object is destroyed, so it can still be tested after the frame,
    // where a plain reference would dangle.
    const Ref<GameObject> ball(Ball("ball", {0, 1.5f, 0}, 0.1f).gameObject());
    engine.Step(0.3f);  // one frame of 15 fixed steps: enters, then would leave and land
    EXPECT_FALSE(ball);
    EXPECT_EQ(triggerLog.Kinds(), (std::vector<std::string>{"enter:ball"}));
    EXPECT_TRUE(floorLog.entries.empty());
}

TEST_F(ContactTest, DisabledColliderLetsABallFallAndEnabledOneCatchesIt) {
    BoxCollider& shelf = Box("shelf", {0, 1, 0}, {2, 0.2f, 2});
    Box("floor", {0, 0, 0}, {2, 0.2f, 2});
    RigidBody& ball = Ball("ball", {0, 2, 0});
    Seconds(3);
    // Shelf centre 1, half its thickness 0.1 and the ball's radius 0.2 add up to 1.3. On the floor
    // the same sum gives 0.3.
    EXPECT_NEAR(ball.transform().Position().y, 1.3f, 0.01f);
    // The ball lies still by now, so losing its support has to set it moving again.
    shelf.SetEnabled(false);
    Seconds(2);
    EXPECT_NEAR(ball.transform().Position().y, 0.3f, 0.01f);
    // Lifted above the shelf before the shelf is enabled, so the ball lands on it from above.
    ball.transform().SetPosition({0, 2, 0});
    shelf.SetEnabled(true);
    Seconds(2);
    EXPECT_NEAR(ball.transform().Position().y, 1.3f, 0.01f);
}

TEST_F(ContactTest, CollidersBelowABodyMoveWithItAndReportThroughIt) {
    Box("table", {0, 0, 0}, {6, 1, 6});
    GameObject& root = Object("dumbbell", {0, 2, 0});
    auto& body = root.AddComponent<RigidBody>();
    auto& rootLog = root.AddComponent<EventLog>();
    for (float x : {-1.0f, 1.0f}) {
        // The ends are children without bodies of their own, so their colliders belong to the body
        // on the root.
        GameObject& end = scene.CreateObject(x < 0 ? "left" : "right", &root.transform());
        end.transform().SetLocalPosition({x, 0, 0});
        end.AddComponent<SphereCollider>().radius = 0.25f;
    }
    Seconds(3);
    EXPECT_NEAR(root.transform().Position().y, 0.75f, 0.01f);
    Collider* right = scene.FindObject("right")->GetComponent<Collider>();
    EXPECT_EQ(right->AttachedRigidBody(), &body);
    // The child's world position follows from the root's, so it also shows that the dumbbell has
    // not turned or slid.
    EXPECT_NEAR(right->transform().Position().x, 1.0f, 0.01f);
    // Both ends touch the table; the body's object hears of each.
    EXPECT_EQ(rootLog.Kinds().size(), 2u);
    for (const auto& e : rootLog.entries) EXPECT_EQ(e.other, "table");
}

TEST_F(ContactTest, UnloadingASceneDropsItsWorldEvenFromAHandler) {
    Scene& other = engine.scenes().CreateScene("Other");
    // Differs from the default gravity, so a world left over from this scene would be recognised
    // at the end of the test.
    PhysicsSystem::WorldOf(other).SetGravity({0, -1, 0});
    GameObject& t = other.CreateObject("trigger");
    t.AddComponent<BoxCollider>().isTrigger = true;
    // The handler unloads the very scene whose world is calling it, so the step under way has to
    // cope with that world being dropped.
    t.AddComponent<OnEnter>().action = [&](Collider&) { engine.scenes().UnloadScene(other); };
    GameObject& ballObject = other.CreateObject("ball");
    ballObject.transform().SetPosition({0, 1, 0});
    ballObject.AddComponent<SphereCollider>().radius = 0.2f;
    ballObject.AddComponent<RigidBody>();
    RigidBody& stays = Ball("stays", {0, 10, 0});
    Seconds(2);
    EXPECT_EQ(engine.scenes().GetSceneByName("Other"), nullptr);
    EXPECT_LT(stays.transform().Position().y, 0.0f);  // the other world still runs
    // A scene made later starts with a world of its own, not the old one.
    Scene& again = engine.scenes().CreateScene("Other");
    // This check must come before WorldOf: FindWorld only looks, whereas WorldOf gives a scene its
    // world when it has none yet.
    EXPECT_EQ(engine.Get<PhysicsSystem>().FindWorld(again), nullptr);
    EXPECT_EQ(PhysicsSystem::WorldOf(again).Gravity(), glm::vec3(0, -9.81f, 0));
}

// A ball that bursts on touching an obstacle: its pieces ride inside it,
// kinematic and without colliders, until the contact handler lets them fly.
struct Burst : Component, ICollisionHandler {
    std::vector<RigidBody*> pieces;
    bool done = false;
    void OnCollisionEnter(const Collision& c) override {
        // Contacts with anything else must not set off the burst.
        if (c.gameObject().Name() != "obstacle") return;
        done = true;
        auto& body = *gameObject().GetComponent<RigidBody>();
        // Read before the switch to kinematic, which sets the velocity to zero.
        const glm::vec3 velocity = body.Velocity();
        body.SetKinematic(true);
        // The pieces sit inside this collider, so it is turned off before theirs are turned on;
        // otherwise they would start out overlapping it.
        gameObject().GetComponent<Collider>()->SetEnabled(false);
        for (RigidBody* piece : pieces) {
            piece->gameObject().GetComponent<Collider>()->SetEnabled(true);
            // Must come before the velocity and the force, because a kinematic body ignores
            // forces.
            piece->SetKinematic(false);
            piece->SetUseGravity(true);
            piece->SetVelocity(velocity);
            // Uses the default mode, a force, so the push shows in the velocity only after the
            // next step.
            piece->AddExplosionForce(400, transform().Position(), 10, 10);
        }
    }
};

TEST_F(ContactTest, BurstInAContactHandlerThrowsThePiecesAwayAndUp) {
    Box("obstacle", {2, 1, 0}, {0.5f, 2, 2});
    RigidBody& ball = Ball("ball", {0, 1, 0}, 0.2f);
    auto& burst = ball.gameObject().AddComponent<Burst>();
    // All pieces fit inside the ball of radius 0.2: the farthest centre is about 0.11 out, and its
    // own radius adds 0.05.
    const glm::vec3 offsets[] = {{0.1f, 0, 0}, {-0.1f, 0, 0.05f}, {0, 0, -0.1f}};
    for (const glm::vec3& offset : offsets) {
        GameObject& p = scene.CreateObject("piece", &ball.transform());
        p.transform().SetLocalPosition(offset);
        auto& collider = p.AddComponent<SphereCollider>();
        collider.radius = 0.05f;
        // Disabled while riding along, so that only the ball itself can touch the obstacle.
        collider.SetEnabled(false);
        auto& body = p.AddComponent<RigidBody>();
        // Kinematic pieces are carried by the ball's transform as its children and do not fall on
        // their own.
        body.isKinematic = true;
        body.useGravity = false;
        burst.pieces.push_back(&body);
    }
    ball.SetUseGravity(false);
    ball.SetVelocity({6, 0, 0});
    // Stops right after the step with the burst, so the state can be read before the pieces fly.
    // The ball covers 1.55 m at 0.12 m per step, about 13 steps; the limit of 50 only ends a run
    // in which no contact comes.
    for (int i = 0; i < 50 && !burst.done; ++i) Steps(1);
    ASSERT_TRUE(burst.done);

    const glm::vec3 hitAt = ball.transform().Position();
    // The obstacle's centre less half its width and the ball's radius: 1.55.
    EXPECT_NEAR(hitAt.x, 2 - 0.25f - 0.2f, 0.05f);  // stopped where it met the obstacle
    EXPECT_EQ(ball.Velocity(), glm::vec3(0));
    // Lets the pending force act. For a piece 0.1 from the centre it adds 400 * 0.99 * 0.02 = 7.92
    // m/s, and gravity takes off 0.196, leaving about 7.72 upwards.
    Steps(1);
    for (RigidBody* piece : burst.pieces) {
        EXPECT_FALSE(piece->isKinematic);
        // 400 N for one step on 1 kg, nearly straight up, less one step of gravity.
        EXPECT_NEAR(piece->Velocity().y, 400 * 0.99f * kStep - 9.81f * kStep, 0.1f);
        const glm::vec3 p = piece->transform().Position();
        EXPECT_GT(p.y, hitAt.y);
        EXPECT_LT(glm::length(glm::vec2(p.x - hitAt.x, p.z - hitAt.z)),
                  0.2f);  // burst from the ball
    }
    // Away from the centre sideways: the piece on -x moves back from the obstacle.
    EXPECT_LT(burst.pieces[1]->Velocity().x, burst.pieces[0]->Velocity().x);
}

}  // namespace
}  // namespace engine::physics::testing
