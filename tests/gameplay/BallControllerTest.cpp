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
        bool taken;
    };
    const Case cases[] = {
        {"onto the rim, a little outside its middle", {6.49f, 1.5f, 0}, {0, 0, 0}, true},
        {"against the side wall", {5.0f, 0.5f, 0}, {4, 0, 0}, false},
    };
    AddCup({6, 0, 0});
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& o = MakeBall(scene);
        o.transform().SetPosition(c.from);
        o.GetComponent<phys::RigidBody>()->SetVelocity(c.velocity);
        Seconds(1.0f);
        EXPECT_EQ(!o.ActiveSelf(), c.taken);
        scene.manager().Destroy(o);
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
    for (ExplodePart* p : pieces) {
        EXPECT_FALSE(p->meshRenderer->Enabled());
        EXPECT_TRUE(p->mainRigidbody->isKinematic);
        EXPECT_FALSE(p->mainCollider->Enabled());
    }
    AimAt({12, 0, 0});
    for (int i = 0; i < 200 && ball.sphereCollider->Enabled(); ++i) engine.Step(0.02f);
    ASSERT_FALSE(ball.sphereCollider->Enabled());
    EXPECT_FALSE(ball.ballExplosion->fullBall->Enabled());
    for (ExplodePart* p : pieces) {
        EXPECT_TRUE(p->meshRenderer->Enabled());
        EXPECT_FALSE(p->mainRigidbody->isKinematic);
        EXPECT_TRUE(p->mainCollider->Enabled());
        EXPECT_TRUE(p->IsFlying());
    }
    const glm::vec3 start = pieces[0]->transform().Position();
    Seconds(1.98f);
    EXPECT_GT(glm::distance(pieces[0]->transform().Position(), start), 0.5f);
    for (ExplodePart* p : pieces) EXPECT_TRUE(p->gameObject().ActiveSelf());
    Seconds(1.04f);
    for (ExplodePart* p : pieces) EXPECT_FALSE(p->gameObject().ActiveSelf());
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
