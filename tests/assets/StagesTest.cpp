/*
 * Checks that the stages can be played, first by measuring their layout and then by throwing balls
 * in them. The measuring tests start one stage to get a running scene, take the stage factory from
 * its container, and then create, inspect and destroy each template in turn. The throwing tests
 * use the fixture's aiming helpers and judge the result by the cups that remain and by the stage
 * events. Templates are listed from the assets folder, so a new stage file is measured and played
 * without a change here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "engine/di/SceneContext.h"
#include "engine/physics/CupCollider.h"
#include "tests/app/GameFixture.h"

using namespace game_testing;

namespace {

// Every stage template in the repository, by resource path, in name order.
std::vector<std::string> StagePaths() {
    std::vector<std::string> out;
    for (const auto& e :
         std::filesystem::directory_iterator(app::GameAssets::DefaultRoot() / "Stages"))
        if (e.path().extension() == ".json") out.push_back("Stages/" + e.path().stem().string());
    // A directory is listed in no fixed order. Sorting keeps the test order stable and makes the
    // first path, which the measuring tests start from, the same on every run.
    std::sort(out.begin(), out.end());
    return out;
}

// Looks for the very same cup by address in the controller's remaining list, so it turns false
// once the cup has been taken from there.
bool InPlay(const Gameplay::Stage& stage, const Gameplay::Cup& cup) {
    for (const auto& c : stage.GetCupController()->RemainCups())
        if (c.Get() == &cup) return true;
    return false;
}

// The collider's height is added to the cup's own position, so a cup at 1 with a height of 0.5 has
// its rim at 1.5. Without a cup collider the position itself is used.
float RimHeight(const Gameplay::Cup& cup) {
    const auto* body = cup.gameObject().GetComponent<engine::physics::CupCollider>();
    return cup.transform().Position().y + (body ? body->height : 0.0f);
}

class StageContentTest : public GameFixture {};

TEST_F(StageContentTest, TheStagesHoldOneToSixReachableCupsAndSomeMovingPlatforms) {
    const std::vector<std::string> paths = StagePaths();
    // Comes before the first path is used, so an empty folder fails here.
    ASSERT_GE(paths.size(), 12u);
    // A stage has to be playing before the factory can be had, as it comes from the running
    // scene's container.
    Play(paths.front());
    auto& stages = engine.scenes()
                       .FindObjectOfType<engine::di::SceneContext>()
                       ->GetContainer()
                       ->Resolve<Gameplay::Stage::Factory>();
    int withPlatforms = 0, outOfStep = 0;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        Gameplay::Stage* stage = &stages.Create(path);
        // Both pointers are followed on the next line, so a stage without them ends the test.
        ASSERT_TRUE(stage->ballController && stage->ballController->aimBounds);
        const Gameplay::PointBounds& bounds = *stage->ballController->aimBounds;
        EXPECT_GE(stage->stageCups.size(), 1u);
        EXPECT_LE(stage->stageCups.size(), 6u);
        EXPECT_FALSE(stage->stageObstacles.empty());
        // Counts how many different offsets the stage's movers have. Two cups carried by one mover
        // raise platforms to 2 but add a single offset, so such a stage does not count as out of
        // step.
        std::set<float> offsets;
        int platforms = 0;
        for (const auto& cup : stage->stageCups) {
            ASSERT_TRUE(cup);
            const glm::vec3 p = cup->transform().Position();
            // Measured on the ground plane, leaving height out, since the limits of 6 and 25 are
            // about how far a throw must carry.
            const float distance = glm::length(
                glm::vec2(p.x, p.z) - glm::vec2(bounds.SpawnPoint().x, bounds.SpawnPoint().z));
            EXPECT_GE(distance, 6.0f) << cup->gameObject().Name();
            EXPECT_LE(distance, 25.0f) << cup->gameObject().Name();
            // The whole path of a moving cup lies inside the aim bounds.
            glm::vec3 lo = p, hi = p;
            if (const auto* mover =
                    cup->gameObject().GetComponentInParent<Gameplay::MoveableBehaviour>()) {
                ++platforms;
                offsets.insert(mover->timeOffset);
                const glm::vec3 reach = mover->moveDirection * mover->amplitude;
                // The direction may be negative on an axis, so both ends are compared. A cup at x
                // = 1 with a reach of -2 runs between 3 and -1, giving lo = -1 and hi = 3.
                lo = glm::min(p - reach, p + reach);
                hi = glm::max(p - reach, p + reach);
            }
            EXPECT_GE(lo.x, bounds.MinBoundsX());
            EXPECT_LE(hi.x, bounds.MaxBoundsX());
            EXPECT_GE(lo.z, bounds.MinBoundsZ());
            EXPECT_LE(hi.z, bounds.MaxBoundsZ());
        }
        if (platforms > 0) ++withPlatforms;
        if (platforms > 1 && offsets.size() > 1) ++outOfStep;
        engine.scenes().Destroy(stage->gameObject());
        // A step between stages lets the destroyed one go before the next is created.
        engine.Step(kFrame);
    }
    EXPECT_GE(withPlatforms, 3);
    EXPECT_GE(outOfStep, 1);
}

// A platform leaves along the opposite of its direction once its cup is
// gone; it must not slide back toward the player past the cups still in play.
TEST_F(StageContentTest, NoPlatformSlidesOutTowardThePlayer) {
    Play(StagePaths().front());
    auto& stages = engine.scenes()
                       .FindObjectOfType<engine::di::SceneContext>()
                       ->GetContainer()
                       ->Resolve<Gameplay::Stage::Factory>();
    int platforms = 0;
    for (const std::string& path : StagePaths()) {
        Gameplay::Stage& stage = stages.Create(path);
        const glm::vec3 spawn = stage.ballController->aimBounds->SpawnPoint();
        for (auto* mover :
             stage.gameObject().GetComponentsInChildren<Gameplay::MoveableBehaviour>()) {
            SCOPED_TRACE(path + " " + mover->gameObject().Name());
            ++platforms;
            const engine::Transform& parent = *mover->transform().Parent();
            // The move direction is given in the parent's space, so it is turned into the world
            // before it is compared with the player's position.
            const glm::vec3 away = parent.TransformDirection(-mover->moveDirection);
            // The middle of the platform's path stands for where it leaves from, as the cup can be
            // hit at any point along it.
            const glm::vec3 centre =
                parent.TransformPoint((mover->minPosition + mover->maxPosition) * 0.5f);
            const glm::vec3 fromPlayer = centre - spawn;
            // A negative product means the exit points back at the player. For a platform 10 units
            // ahead, leaving sideways gives 0 and passes, while leaving straight back gives -10
            // and fails.
            EXPECT_GE(glm::dot(glm::vec2(away.x, away.z), glm::vec2(fromPlayer.x, fromPlayer.z)),
                      0.0f);
        }
        engine.scenes().Destroy(stage.gameObject());
        engine.Step(kFrame);
    }
    // Without this the test would pass if no platforms were found at all.
    EXPECT_GE(platforms, 3);
}

class StageBounceTest : public GameFixture {};

// The marker rests high enough above the felt that the bounce arc leaving it
// can find a cup: aimed halfway to the front cup of the pyramid, the throw
// bounces once and drops into that cup.
TEST_F(StageBounceTest, AThrowAimedHalfwayToACupBouncesIntoIt) {
    Play("Stages/Stage08");
    const Gameplay::Cup& front = *CurrentStage().stageCups.front();
    const glm::vec3 cup = AimPointOf(front);
    ASSERT_TRUE(StepUntil([&] { return Launcher().InputEnabled(); }, 2.0f));
    const glm::vec3 spawn = Launcher().aimBounds->SpawnPoint();
    const glm::vec2 halfway = DragEnd(glm::mix(spawn, cup, 0.5f));
    // The drag is held and not yet released, so the predicted hit points can be read before the
    // ball flies.
    Hold(halfway);
    ASSERT_EQ(Launcher().HitPoints().size(), 2u);
    const glm::vec3 bounce = Launcher().HitPoints()[1]->Position();
    EXPECT_NEAR(bounce.x, cup.x, 1e-3f);  // snapped onto the cup
    EXPECT_NEAR(bounce.y, cup.y, 1e-3f);

    Release(halfway);
    EXPECT_TRUE(StepUntil([&] { return !InPlay(CurrentStage(), front); }, 6.0f));
    // No stage has more than six cups, so five left means the front cup is the only one taken.
    EXPECT_EQ(CurrentStage().GetCupController()->RemainCups().size(), 5u);
}

class StageClearTest : public GameFixture, public ::testing::WithParamInterface<std::string> {};

// A player who aims straight at each cup in turn, leading a moving one by
// the ball's flight, clears the stage without touching an obstacle: a fixed
// cup takes the first ball, a moving one one of the first three.
TEST_P(StageClearTest, APlayerAimingAtEachCupInTurnClearsIt) {
    Play(GetParam());
    int completed = 0, failed = 0;
    const auto onCompleted =
        Gameplay::Stage::OnStageCompletedEvent.Subscribe([&](Gameplay::Stage&) { ++completed; });
    const auto onFailed =
        Gameplay::Stage::OnStageFailedEvent.Subscribe([&](Gameplay::Stage&) { ++failed; });

    Gameplay::Stage& stage = CurrentStage();
    // Walks the stage's full list of cups, since the remaining list shrinks with each hit.
    for (const auto& ref : stage.stageCups) {
        const Gameplay::Cup& cup = *ref;
        const bool moving = cup.gameObject().GetComponentInParent<Gameplay::MoveableBehaviour>();
        int throws = 0;
        // Ends when the cup is gone, its throws are used up or the stage has failed. The checks
        // after the loop tell these apart.
        while (InPlay(stage, cup) && throws < (moving ? 3 : 1) && failed == 0) {
            ASSERT_TRUE(StepUntil([&] { return Launcher().InputEnabled(); }, 2.0f));
            // The target is worked out anew for each throw, because a moving cup has gone on since
            // the last one.
            ThrowAt(LeadTarget(cup, RimHeight(cup)));
            ++throws;
            // The result is not checked, as a moving cup may be missed. After five seconds without
            // a hit the loop decides whether another throw is left.
            StepUntil([&] { return !InPlay(stage, cup) || failed > 0; }, 5.0f);
        }
        EXPECT_FALSE(InPlay(stage, cup)) << cup.gameObject().Name() << " after " << throws;
        ASSERT_EQ(failed, 0) << "a throw at " << cup.gameObject().Name() << " hit an obstacle";
    }
    // Leaves time for the completion to be announced, and for a second announcement to show up if
    // there were one.
    Seconds(1.0f);
    EXPECT_EQ(completed, 1);
    Gameplay::Stage::OnStageCompletedEvent.Unsubscribe(onCompleted);
    Gameplay::Stage::OnStageFailedEvent.Unsubscribe(onFailed);
}

// The folder is read before any test runs, giving one test for each stage. GoogleTest does not
// accept a slash in these names, so Stages/Stage08 becomes Stage08.
INSTANTIATE_TEST_SUITE_P(Stages, StageClearTest, ::testing::ValuesIn(StagePaths()),
                         [](const auto& info) {
                             return info.param.substr(info.param.find('/') + 1);
                         });

}  // namespace
