#include <algorithm>

#include "StageFixture.h"
#include "engine/tween/TweenManager.h"

namespace gameplay_testing {
namespace {

using BallControllerTest = StageTest;

int TapsOf(const sdk::HapticsRecorder& haptics, sdk::HapticImpact impact) {
    const auto& taps = haptics.Taps();
    return static_cast<int>(std::count(taps.begin(), taps.end(), impact));
}

TEST_F(BallControllerTest, LoadingPoolsFiveBallsAndReadiesOneOnTheSpawnPoint) {
    Start();
    BallController& l = *launcherComponent;
    ASSERT_NE(l.BallsBasket(), nullptr);
    EXPECT_EQ(l.BallsBasket()->gameObject().Name(), "BallsBasket");
    EXPECT_EQ(l.BallsBasket()->Parent(), &l.transform());
    EXPECT_EQ(l.BallsBasket()->ChildCount(), 5u);  // four waiting and the active one
    EXPECT_EQ(l.BallsPool().size(), 4u);
    ASSERT_NE(l.ActiveBall(), nullptr);
    EXPECT_TRUE(l.ActiveBall()->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(l.ActiveBall()->ballRigidbody->isKinematic);
    EXPECT_EQ(l.ActiveBall()->transform().Position(), kSpawn);
    for (const auto& pooled : l.BallsPool()) EXPECT_FALSE(pooled->gameObject().ActiveSelf());
    EXPECT_EQ(marker->Position(),
              glm::vec3(kSpawn.x, kMarkerHeight, kSpawn.z));  // keeps its own height
    EXPECT_TRUE(l.InputEnabled());
}

TEST_F(BallControllerTest, AReleaseUnderThreeUnitsFromTheBallThrowsNothing) {
    struct Case {
        float distance;
        bool throws;
    };
    Start();
    for (const Case c : {Case{2.9f, false}, Case{3.1f, true}}) {
        SCOPED_TRACE(c.distance);
        // The marker rests below the ball, so the distance is taken in 3D.
        const float drop = kSpawn.y - kMarkerHeight;
        const float along = std::sqrt(c.distance * c.distance - drop * drop);
        Ball& ball = *launcherComponent->ActiveBall();
        AimAt({along, 0, 0}, false);
        EXPECT_NEAR(glm::distance(ball.transform().Position(), marker->Position()), c.distance,
                    1e-3f);
        Release();
        EXPECT_EQ(ball.ballRigidbody->isKinematic, !c.throws);
        EXPECT_EQ(launcherComponent->InputEnabled(), !c.throws);
        EXPECT_EQ(launcherComponent->ReloadPending(), c.throws);
    }
}

TEST_F(BallControllerTest, AimingAtACupSnapsTheMarkerOntoItsAimPointKeepingTheFingersZ) {
    AddCup({8, 0, 0});
    Start();
    AimAt({8, 0, 0.2f}, false);
    ASSERT_EQ(launcherComponent->HitPoints().size(), 1u);
    const glm::vec3 m = marker->Position();
    EXPECT_FLOAT_EQ(m.x, 8.0f);
    EXPECT_FLOAT_EQ(m.y, kCupAimHeight);
    EXPECT_NEAR(m.z, 0.2f, 1e-4f);
}

TEST_F(BallControllerTest, AimingAtTheTablePlansOneBounceAndTheBallIsRelaunchedOnIt) {
    Cup& cup = AddCup({12, 0, 0});
    int completed = 0;
    Stage::OnStageCompletedEvent.Subscribe([&](Stage&) { ++completed; });
    Start();
    AimAt({6, 0, 0}, false);
    const auto& points = launcherComponent->HitPoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].Get(), marker);
    EXPECT_NEAR(glm::distance(points[0]->Position(), glm::vec3(6, kMarkerHeight, 0)), 0.0f, 1e-3f);
    // Mirrored through the aimed point, then snapped onto the cup.
    EXPECT_NEAR(glm::distance(points[1]->Position(), glm::vec3(12, kCupAimHeight, 0)), 0.0f, 1e-3f);
    EXPECT_EQ(points[1]->gameObject().Layer(), Layers::AimSpheres);

    Ball& ball = *launcherComponent->ActiveBall();
    Release();
    ASSERT_EQ(ball.chainVelocities.size(), 1u);  // the second is kept for the table
    const glm::vec3 bounceVelocity = ball.chainVelocities[0];
    EXPECT_EQ(launcherComponent->HitPoints().size(), 1u);  // cleared after the throw

    float bounceX = 0;
    for (int i = 0; i < 200 && !ball.chainVelocities.empty(); ++i) {
        engine.Step(0.02f);
        bounceX = ball.transform().Position().x;
    }
    EXPECT_TRUE(ball.chainVelocities.empty());
    EXPECT_NEAR(bounceX, 6.0f, 0.5f);
    EXPECT_NEAR(ball.ballRigidbody->Velocity().x, bounceVelocity.x, 0.3f);
    Seconds(3);
    EXPECT_FALSE(ball.gameObject().ActiveSelf());  // taken by the cup's trigger
    EXPECT_FALSE(cup.gameObject().ActiveSelf());
    EXPECT_EQ(completed, 1);
}

TEST_F(BallControllerTest, TheBounceArcIsPreviewedFromTheAimedPointNotFromTheBall) {
    // A cup on a pillar between the aimed point and the bounce point: the low
    // arc from the aimed point runs into it, the high one from the ball would
    // pass over it.
    AddObstacle({9, 1.75f, 0}, {0.4f, 3.5f, 0.4f});
    Cup& raised = AddCup({9, 3.5f, 0});
    Start();
    AimAt({6, 0, 0}, false);
    const auto& points = launcherComponent->HitPoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(glm::distance(points[0]->Position(), glm::vec3(6, kMarkerHeight, 0)), 0.0f, 1e-3f);
    const glm::vec3 aim =
        raised.gameObject().GetComponent<CupHittable>()->targetAimPoint->Position();
    EXPECT_NEAR(glm::distance(points[1]->Position(), aim), 0.0f, 1e-3f);
}

TEST_F(BallControllerTest, ThePreviewTakesTheFirstThingItsSweepMeets) {
    struct Case {
        const char* name;
        float aimX;
        bool snapped;
    };
    // Just in front of the cup one sweep reaches both the table and the cup's
    // near wall; which comes first along it decides.
    const Case cases[] = {
        {"the table first: a bounce", 7.2f, false},
        {"the cup's wall first: onto the cup", 7.3f, true},
    };
    AddCup({8, 0, 0});
    Start();
    for (const Case& c : cases) {  // one drag moving on
        SCOPED_TRACE(c.name);
        AimAt({c.aimX, 0, 0}, false);
        const auto& points = launcherComponent->HitPoints();
        EXPECT_EQ(points.size(), c.snapped ? 1u : 2u);
        const glm::vec3 expected =
            c.snapped ? glm::vec3(8, kCupAimHeight, 0) : glm::vec3(c.aimX, kMarkerHeight, 0);
        EXPECT_NEAR(glm::distance(marker->Position(), expected), 0.0f, 1e-3f);
    }
}

TEST_F(BallControllerTest, ABounceArcThatRunsIntoTheTableAgainPlansNoSecondBounce) {
    Start();
    AimAt({6, 0, 0}, false);
    const auto& points = launcherComponent->HitPoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(glm::distance(points[1]->Position(), glm::vec3(12, kMarkerHeight, 0)), 0.0f, 1e-3f);
    engine.Step(0.02f);
    const size_t objects = scene.ObjectCount();
    // The next drag event replaces the bounce marker instead of adding one.
    AimAt({7, 0, 0}, false);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(glm::distance(points[1]->Position(), glm::vec3(14, kMarkerHeight, 0)), 0.0f, 1e-3f);
    engine.Step(0.02f);
    EXPECT_EQ(scene.ObjectCount(), objects);
}

TEST_F(BallControllerTest, ABallTouchingACupFromAboveIsPulledIntoIt) {
    struct Case {
        const char* name;
        glm::vec3 from, velocity;
        bool pulled, taken;
    };
    // Seen from the cup's origin (the middle of its bottom): the rim lies
    // within about 26 degrees of straight up, the wall 42 degrees off and more.
    const Case cases[] = {
        {"onto the rim, a little outside its middle", {6.49f, 1.5f, 0}, {0, 0, 0}, true, true},
        {"against the side wall", {5.0f, 0.5f, 0}, {4, 0, 0}, false, false},
        {"against the wall just below the rim", {5.0f, 0.8f, 0}, {4, 0, 0}, false, false},
    };
    // A cup for each case, so that one taking its ball leaves the others standing.
    std::vector<glm::vec3> cupOrigins;
    for (size_t i = 0; i < std::size(cases); ++i)
        cupOrigins.push_back(
            AddCup({6, 0, 4.0f * static_cast<float>(i) - 4.0f}).transform().Position());
    Start();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const glm::vec3 cupOrigin = cupOrigins[i];
        engine::GameObject& o = MakeBall(scene);
        o.transform().SetPosition(c.from + glm::vec3(0, 0, cupOrigin.z));
        auto& body = *o.GetComponent<phys::RigidBody>();
        body.SetVelocity(c.velocity);
        // The pull replaces the velocity by the way from the ball to the cup's origin.
        bool pulled = false;
        for (int frame = 0; frame < 50; ++frame) {
            engine.Step(0.02f);
            pulled = pulled ||
                     glm::distance(body.Velocity(), cupOrigin - o.transform().Position()) < 1e-4f;
        }
        EXPECT_EQ(pulled, c.pulled);
        EXPECT_EQ(!o.ActiveSelf(), c.taken);
        scene.manager().Destroy(o);
    }
}

TEST_F(BallControllerTest, ThePreviewArcTakesTheAngleCoefficientOfTheSettings) {
    struct Case {
        float angle, aimX;
        bool snapped;
    };
    // Aimed just behind a cup: a flatter arc runs into its far wall, a steeper
    // one drops past it onto the table.
    const Case cases[] = {
        {1.0f, 9.3f, true}, {1.2f, 9.3f, false}, {1.2f, 9.0f, true}, {1.5f, 9.0f, false}};
    AddCup({8, 0, 0});
    Start();
    for (const Case& c : cases) {  // one drag moving on
        SCOPED_TRACE(testing::Message() << c.angle << " at " << c.aimX);
        settings.ThrowAngleCoefficient = c.angle;
        AimAt({c.aimX, 0, 0}, false);
        EXPECT_EQ(launcherComponent->HitPoints().size(), c.snapped ? 1u : 2u);
        EXPECT_NEAR(marker->Position().y, c.snapped ? kCupAimHeight : kMarkerHeight, 1e-4f);
    }
}

TEST_F(BallControllerTest, TheThrowAndTheReloadFollowTheSettings) {
    struct Case {
        float reloadTime, angle;
    };
    Start();
    for (const Case c : {Case{0.3f, 1.0f}, Case{1.5f, 1.5f}}) {
        SCOPED_TRACE(testing::Message() << c.reloadTime << " s, " << c.angle);
        settings.BallReloadTime = c.reloadTime;
        settings.ThrowAngleCoefficient = c.angle;
        Ball& ball = *launcherComponent->ActiveBall();
        AimAt({6, 0, 3}, false);
        const auto& points = launcherComponent->HitPoints();
        ASSERT_EQ(points.size(), 2u);
        const glm::vec3 from = ball.transform().Position();
        const glm::vec3 aim = points[0]->Position();
        const glm::vec3 bounce = points[1]->Position();
        Release();
        EXPECT_NEAR(glm::distance(ball.ballRigidbody->Velocity(),
                                  Trajectory::CalculateVelocity(from, aim, c.angle)),
                    0.0f, 1e-3f);
        ASSERT_EQ(ball.chainVelocities.size(), 1u);
        EXPECT_NEAR(glm::distance(ball.chainVelocities[0],
                                  Trajectory::CalculateVelocity(aim, bounce, c.angle)),
                    0.0f, 1e-3f);
        Seconds(c.reloadTime - 0.06f);
        EXPECT_FALSE(launcherComponent->InputEnabled());
        EXPECT_EQ(launcherComponent->ActiveBall(), &ball);
        Seconds(0.1f);
        EXPECT_TRUE(launcherComponent->InputEnabled());
        EXPECT_NE(launcherComponent->ActiveBall(), &ball);
    }
}

TEST_F(BallControllerTest, TheSixthThrowUsesANewBallThatStillFailsTheStage) {
    AddObstacle({8, 5, 0}, {0.5f, 10, 2});
    int failed = 0;
    Stage::OnStageFailedEvent.Subscribe([&](Stage&) { ++failed; });
    Start();
    std::vector<Ball*> made(launcherComponent->BallsPool().size() + 1);
    made[0] = launcherComponent->ActiveBall();
    for (size_t i = 0; i < launcherComponent->BallsPool().size(); ++i)
        made[i + 1] = launcherComponent->BallsPool()[i].Get();
    for (int throwIndex = 0; throwIndex < 5; ++throwIndex) {
        Ball* ball = launcherComponent->ActiveBall();
        EXPECT_EQ(ball, made[throwIndex]);
        AimAt({5, 0, 4});  // wide of the wall; the ball rolls off the table
        ASSERT_FALSE(ball->ballRigidbody->isKinematic) << throwIndex;
        Seconds(settings.BallReloadTime + 0.02f);
    }
    EXPECT_EQ(failed, 0);
    Ball* sixth = launcherComponent->ActiveBall();
    ASSERT_NE(sixth, nullptr);
    EXPECT_EQ(std::find(made.begin(), made.end(), sixth), made.end());
    EXPECT_EQ(sixth->transform().Parent(), launcherComponent->BallsBasket());

    AimAt({12, 0, 0});  // through the wall
    Seconds(2);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(launcherComponent->StageFailed());
    EXPECT_EQ(TapsOf(haptics, sdk::HapticImpact::Medium), 1);
    EXPECT_FALSE(sixth->sphereCollider->Enabled());
    EXPECT_TRUE(sixth->ballRigidbody->isKinematic);
    EXPECT_TRUE(sixth->gameObject().ActiveSelf());  // burst, not removed

    // The reload brings a ball, but drags do nothing from now on.
    Ball* next = launcherComponent->ActiveBall();
    EXPECT_NE(next, sixth);
    EXPECT_EQ(next->transform().Position(), kSpawn);
    EXPECT_FALSE(launcherComponent->InputEnabled());
    AimAt({12, 0, 0});
    EXPECT_TRUE(next->ballRigidbody->isKinematic);
}

TEST_F(BallControllerTest, TheBurstHidesTheBallAndThrowsPiecesThatGoAfterTwoToThreeSeconds) {
    AddObstacle({8, 5, 0}, {0.5f, 10, 10});
    Start();
    Ball& ball = *launcherComponent->ActiveBall();
    const auto pieces = ball.gameObject().GetComponentsInChildren<ExplodePart>(true);
    ASSERT_EQ(pieces.size(), 6u);
    auto piecesInWorld = [&] {
        int n = 0;
        for (ExplodePart* p : pieces) n += p->mainRigidbody->InWorld();
        return n;
    };
    for (ExplodePart* p : pieces) {
        EXPECT_FALSE(p->meshRenderer->Enabled());
        EXPECT_TRUE(p->mainRigidbody->isKinematic);
        EXPECT_FALSE(p->mainCollider->Enabled());
    }
    AimAt({12, 0, 0});
    glm::vec3 burstAt{0.0f};
    for (int i = 0; i < 200 && ball.sphereCollider->Enabled(); ++i) {
        // Out of the physics world for the whole flight.
        EXPECT_EQ(piecesInWorld(), 0);
        burstAt = ball.transform().Position();
        engine.Step(0.02f);
    }
    ASSERT_FALSE(ball.sphereCollider->Enabled());
    EXPECT_FALSE(ball.ballExplosion->fullBall->Enabled());
    EXPECT_EQ(piecesInWorld(), 6);
    for (ExplodePart* p : pieces) {
        EXPECT_TRUE(p->meshRenderer->Enabled());
        EXPECT_FALSE(p->mainRigidbody->isKinematic);
        EXPECT_TRUE(p->mainCollider->Enabled());
        EXPECT_TRUE(p->IsFlying());
        // They start where the ball burst, not where it was made.
        EXPECT_LT(glm::distance(p->transform().Position(), burstAt), 1.0f);
    }
    const glm::vec3 start = pieces[0]->transform().Position();
    Seconds(1.98f);
    EXPECT_GT(glm::distance(pieces[0]->transform().Position(), start), 0.5f);
    for (ExplodePart* p : pieces) EXPECT_TRUE(p->gameObject().ActiveSelf());
    Seconds(1.04f);
    for (ExplodePart* p : pieces) EXPECT_FALSE(p->gameObject().ActiveSelf());
}

TEST_F(BallControllerTest, BurstPiecesFlyOnWithTheBallsVelocity) {
    Start();
    Ball& ball = *launcherComponent->ActiveBall();
    ball.ballExplosion->force = 0;  // no push: what the pieces move with is the ball's
    const glm::vec3 velocity{3, 1, -2};
    ball.ThrowBall(velocity);
    ball.DestroyBall();
    const auto pieces = ball.gameObject().GetComponentsInChildren<ExplodePart>(true);
    ASSERT_EQ(pieces.size(), 6u);
    for (ExplodePart* p : pieces)
        EXPECT_NEAR(glm::distance(p->mainRigidbody->Velocity(), velocity), 0.0f, 1e-4f);
}

TEST_F(BallControllerTest, ABallBurstAfterTheStageIsCompletedFailsNothing) {
    AddCup({8, 0, 0});
    int completed = 0;
    int failed = 0;
    Stage::OnStageCompletedEvent.Subscribe([&](Stage&) { ++completed; });
    Stage::OnStageFailedEvent.Subscribe([&](Stage&) { ++failed; });
    Start();
    AimAt({8, 0, 0});
    Seconds(3);
    ASSERT_EQ(completed, 1);
    launcherComponent->ActiveBall()->DestroyBall();  // the next ball meets an obstacle
    EXPECT_TRUE(launcherComponent->StageFailed());   // the launcher reports it...
    EXPECT_EQ(failed, 0);                            // ...to a stage no longer listening
}

TEST_F(BallControllerTest, AReloadDueAfterUnloadingNeitherTouchesBallsNorTurnsInputOn) {
    Start();
    AimAt({8, 0, 0});
    ASSERT_TRUE(launcherComponent->ReloadPending());
    Seconds(0.3f);
    root->SetActive(false);  // the stage is replaced within the reload time
    EXPECT_FALSE(launcherComponent->ReloadPending());
    EXPECT_EQ(launcherComponent->ActiveBall(), nullptr);
    EXPECT_EQ(launcherComponent->BallsBasket(), nullptr);  // every ball went with it
    Seconds(1.0f);
    EXPECT_FALSE(launcherComponent->InputEnabled());
    EXPECT_EQ(launcherComponent->ActiveBall(), nullptr);
    EXPECT_EQ(input->OnDragEvent.Count(), 0u);

    // Loaded again: one fresh set of balls, input attached once.
    root->SetActive(true);
    Ball* active = launcherComponent->ActiveBall();
    Seconds(1.0f);
    EXPECT_EQ(launcherComponent->ActiveBall(), active);
    EXPECT_EQ(launcherComponent->BallsPool().size(), 4u);
    EXPECT_EQ(input->OnDragEvent.Count(), 1u);
}

TEST_F(BallControllerTest, AReloadDueAfterTheLauncherIsDestroyedDoesNothing) {
    Start();
    AimAt({8, 0, 0});
    scene.manager().Destroy(*root);
    engine.Step(0.02f);
    Seconds(1.0f);
    EXPECT_EQ(input->OnDragEvent.Count(), 0u);
    EXPECT_EQ(engine.Get<engine::TweenManager>().ActiveCount(), 0u);
}

}  // namespace
}  // namespace gameplay_testing
