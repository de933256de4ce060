/*
 * Steps an engine by hand with chosen frame lengths and checks what the tween manager writes into
 * plain floats. Values move and callbacks run inside Engine::Step or a completing Kill, so
 * creating a tween changes nothing yet. FloatTo captures its float by reference, so a tween has to
 * be finished or killed before that float goes out of scope. Loops inside one test share the
 * engine and manager, and a tween left running would carry over into the next case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using engine::testing::TweenTest;

namespace {

struct TimingCase {
    float duration;
    float step;
    int frames;  // the update on which the end value is reached
};

TEST_F(TweenTest, ReachesItsEndOnTheFirstUpdateAtOrAfterItsDuration) {
    // A duration of 1.0 at steps of 0.3 needs four updates: three reach only 0.9, and the fourth
    // overshoots to 1.2 yet must land on the end value. The rows that divide evenly make sure that
    // rounding in the summed time costs no extra frame. A zero duration still waits for one
    // update.
    const TimingCase cases[] = {
        {0.6f, 0.1f, 6}, {0.5f, 1.0f / 60.0f, 30}, {1.0f, 0.3f, 4},
        {0.2f, 0.2f, 1}, {0.0f, 0.1f, 1},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE("duration " + std::to_string(c.duration) + " step " + std::to_string(c.step));
        value = 0.0f;
        int completed = 0;
        const Tween t = FloatTo(value, 10.0f, c.duration).OnComplete([&] { ++completed; });
        EXPECT_EQ(value, 0.0f);
        for (int f = 1; f < c.frames; ++f) {
            engine.Step(c.step);
            ASSERT_LT(value, 10.0f) << "frame " << f;
            ASSERT_TRUE(t.IsActive());
        }
        engine.Step(c.step);
        // Compared exactly, because the last update has to write the end value itself and not an
        // interpolation close to it.
        EXPECT_EQ(value, 10.0f);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(t.IsActive());
        // One more step shows that completion is not repeated and that the manager has let go of
        // the finished tween.
        engine.Step(c.step);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(tweens.ActiveCount(), 0u);
    }
}

TEST_F(TweenTest, ValueFollowsTheEasedProgressAndReadsItsStartWhenItStarts) {
    value = 2.0f;
    FloatTo(value, 10.0f, 1.0f).SetEase(Ease::OutQuad);
    value = 6.0f;  // changed before the tween's first update: that is where it starts
    engine.Step(0.25f);
    engine.Step(0.25f);
    // Two steps give a progress of 0.5, which OutQuad turns into 1 - 0.5 * 0.5 = 0.75, so the
    // value is 6 + 4 * 0.75 = 9. A start read at creation would have given 2 + 8 * 0.75 = 8.
    EXPECT_NEAR(value, 6.0f + 4.0f * 0.75f, 1e-5f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheValueIsReadWhenTheDelayEnds) {
    value = 0.0f;
    int completed = 0;
    FloatTo(value, 10.0f, 0.2f).SetDelay(0.2f).OnComplete([&] { ++completed; });
    engine.Step(0.1f);
    EXPECT_EQ(value, 0.0f);
    value = 4.0f;  // moved by someone else during the delay
    // This step uses up exactly the 0.2 delay, so the start is read as 4 with no time left over to
    // move. The next one covers half the duration: 4 + 6 * 0.5 = 7.
    engine.Step(0.1f);
    EXPECT_NEAR(value, 4.0f, 1e-5f);
    engine.Step(0.1f);
    EXPECT_NEAR(value, 7.0f, 1e-5f);
    EXPECT_EQ(completed, 0);
    engine.Step(0.1f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, CurveShapesTheProgressAndMayEndAwayFromTheEndValue) {
    const AnimationCurve bump({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    value = 1.0f;
    bool completed = false;
    FloatTo(value, 5.0f, 1.0f).SetEase(bump).OnComplete([&] { completed = true; });
    engine.Step(0.25f);
    engine.Step(0.25f);
    EXPECT_NEAR(value, 5.0f, 1e-5f);
    engine.Step(0.25f);
    engine.Step(0.25f);
    // The curve is back at 0 when time runs out, so the tween rests on its start of 1 and not on
    // the end value of 5, and it still counts as completed.
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, TweensMadeDuringAFrameStartCountingOnTheNextOne) {
    struct Starter : Component {
        float* target = nullptr;
        void Update() override {
            // The lambdas copy the pointer because target is cleared right afterwards, and reading
            // it through the component would find null on the next frame. Clearing it also keeps
            // later updates from starting another tween.
            if (target)
                Tweens().To([t = target] { return *t; }, [t = target](float v) { *t = v; }, 1.0f,
                            0.1f);
            target = nullptr;
        }
    };
    Scene& scene = engine.scenes().CreateScene("Test");
    float fromComponent = 0.0f;
    scene.CreateObject("starter").AddComponent<Starter>().target = &fromComponent;
    float fromCallback = 0.0f;
    FloatTo(value, 1.0f, 0.1f).OnComplete([&] { FloatTo(fromCallback, 1.0f, 0.1f); });

    engine.Step(0.1f);
    EXPECT_EQ(value, 1.0f);
    // Both new tweens last exactly one step, so if either had counted the frame it was made in, it
    // would already be at 1.
    EXPECT_EQ(fromComponent, 0.0f);
    EXPECT_EQ(fromCallback, 0.0f);
    engine.Step(0.1f);
    EXPECT_EQ(fromComponent, 1.0f);
    EXPECT_EQ(fromCallback, 1.0f);
}

TEST_F(TweenTest, KillByIdStopsWhereItIsOrCompletes) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "completing" : "not completing");
        value = 0.0f;
        float other = 0.0f;
        int completed = 0;
        FloatTo(value, 10.0f, 1.0f).SetId(this).OnComplete([&] { ++completed; });
        const Tween unrelated = FloatTo(other, 10.0f, 1.0f).SetId(&other);
        engine.Step(0.25f);
        engine.Step(0.25f);

        // Kill returns how many tweens it stopped. Half the duration has passed, so a plain kill
        // leaves the value at 5, while a completing one moves it to 10 and runs the callback.
        EXPECT_EQ(tweens.Kill(this, complete), 1);
        EXPECT_EQ(value, complete ? 10.0f : 5.0f);
        EXPECT_EQ(completed, complete ? 1 : 0);
        EXPECT_FALSE(tweens.IsTweening(this));
        EXPECT_TRUE(tweens.IsTweening(&other));
        EXPECT_EQ(tweens.Kill(this, complete), 0);

        engine.Step(0.25f);
        EXPECT_EQ(value, complete ? 10.0f : 5.0f);
        EXPECT_EQ(completed, complete ? 1 : 0);
        EXPECT_NEAR(other, 7.5f, 1e-5f);
        // This tween writes to a local of the loop body, so it must end before the iteration does.
        unrelated.Kill();
    }
    EXPECT_EQ(tweens.Kill(nullptr), 0);
}

TEST_F(TweenTest, CompletingByIdLeavesTweensStartedByTheCompletionRunning) {
    value = 0.0f;
    FloatTo(value, 10.0f, 1.0f).SetId(this).OnComplete([&] {
        FloatTo(value, 0.0f, 1.0f).SetId(this);  // the way back of a bounce
    });
    engine.Step(0.25f);
    // The count stays at 1 although the callback adds a second tween under the same id while the
    // kill is under way. Completing that one as well would start yet another, and so on.
    EXPECT_EQ(tweens.Kill(this, true), 1);
    EXPECT_EQ(value, 10.0f);
    EXPECT_TRUE(tweens.IsTweening(this));
    engine.Step(0.25f);
    engine.Step(0.25f);
    EXPECT_NEAR(value, 5.0f, 1e-5f);
}

TEST_F(TweenTest, KillByIdFromAnotherTweensCallbackStopsTweensOnBothSidesOfIt) {
    float before = 0.0f, after = 0.0f;
    int victimsCompleted = 0;
    // The order of creation puts one victim before the killing tween and one after it, so the kill
    // happens in the middle of the manager's pass over them.
    FloatTo(before, 10.0f, 1.0f).SetId(&before).OnComplete([&] { ++victimsCompleted; });
    FloatTo(value, 1.0f, 0.1f).OnComplete([&] { tweens.Kill(&before); });
    FloatTo(after, 10.0f, 1.0f).SetId(&before).OnComplete([&] { ++victimsCompleted; });

    engine.Step(0.1f);
    EXPECT_NEAR(before, 1.0f, 1e-5f);  // updated earlier in the same pass
    EXPECT_EQ(after, 0.0f);            // killed before its turn
    EXPECT_FALSE(tweens.IsTweening(&before));
    engine.Step(0.1f);
    EXPECT_NEAR(before, 1.0f, 1e-5f);
    EXPECT_EQ(after, 0.0f);
    EXPECT_EQ(victimsCompleted, 0);
}

TEST_F(TweenTest, TweenMayKillItselfFromItsOwnUpdate) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "completing" : "not completing");
        value = 0.0f;
        int updates = 0, completed = 0;
        // Declared ahead of the assignment so that the callback can capture it by reference. It is
        // filled in before the first step runs that callback.
        Tween self;
        self = FloatTo(value, 10.0f, 1.0f)
                   .OnUpdate([&] {
                       ++updates;
                       self.Kill(complete);
                   })
                   .OnComplete([&] { ++completed; });
        engine.Step(0.1f);
        engine.Step(0.1f);
        EXPECT_EQ(updates, 1);
        EXPECT_EQ(completed, complete ? 1 : 0);
        // One update of 0.1 puts the value at 1, where a plain kill leaves it. The second step
        // must neither move it nor call back again.
        EXPECT_NEAR(value, complete ? 10.0f : 1.0f, 1e-5f);
        EXPECT_FALSE(self.IsActive());
    }
}

TEST_F(TweenTest, StaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
    const Tween old = FloatTo(value, 1.0f, 0.1f);
    engine.Step(0.1f);
    ASSERT_FALSE(old.IsActive());

    float other = 0.0f;
    bool completed = false;
    const Tween fresh = FloatTo(other, 10.0f, 1.0f);
    // Calls through the finished tween's handle still chain, but must change nothing, even though
    // a newer tween may now occupy the same slot.
    old.SetEase(Ease::InExpo).OnComplete([&] { completed = true; }).Kill();
    EXPECT_TRUE(fresh.IsActive());
    engine.Step(0.25f);
    engine.Step(0.25f);
    EXPECT_NEAR(other, 5.0f, 1e-5f);  // still linear
    engine.Step(0.25f);
    engine.Step(0.25f);
    // The fresh tween has run its full second by now, so a callback attached to it by mistake
    // would have fired.
    EXPECT_FALSE(completed);

    const Tween none;
    EXPECT_FALSE(none.IsActive());
    none.Kill(true);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    float scaled = 0.0f, unscaled = 0.0f;
    int scaledCalls = 0, unscaledCalls = 0;
    FloatTo(scaled, 10.0f, 1.0f);
    FloatTo(unscaled, 10.0f, 1.0f).SetUnscaled();
    tweens.Delay(0.25f, [&] { ++scaledCalls; });
    tweens.Delay(0.25f, [&] { ++unscaledCalls; }).SetUnscaled();

    engine.time().SetTimeScale(0.0f);
    engine.Step(0.25f);
    engine.Step(0.25f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 5.0f, 1e-5f);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(unscaledCalls, 1);

    engine.time().SetTimeScale(1.0f);
    engine.Step(0.25f);
    // The frozen time is not caught up: only the 0.25 after the scale returns to 1 counts, giving
    // 2.5 and bringing the scaled delay due.
    EXPECT_NEAR(scaled, 2.5f, 1e-5f);
    EXPECT_EQ(scaledCalls, 1);
}

TEST_F(TweenTest, DelayCallsOnceOnTheFrameItsTimeIsReached) {
    // A delay of 0.6 at steps of 0.25 is still waiting at 0.5 after two frames and fires on the
    // third, at 0.75.
    const std::pair<float, int64_t> cases[] = {{0.1f, 6}, {1.0f / 60.0f, 36}, {0.25f, 3}};
    for (const auto& [step, frame] : cases) {
        SCOPED_TRACE("step " + std::to_string(step));
        const int64_t begin = Frame();
        std::vector<int64_t> calls;
        tweens.Delay(0.6f, [&] { calls.push_back(Frame() - begin); });
        // Forty frames outlast the slowest case of 36, so comparing the whole list catches a
        // repeated call as well as a wrong frame.
        engine.StepFrames(40, step);
        EXPECT_EQ(calls, std::vector<int64_t>{frame});
    }
}

TEST_F(TweenTest, DestroyedLinkKillsTheTweenSilentlyBeforeItTouchesTheObject) {
    Scene& scene = engine.scenes().CreateScene("Test");
    GameObject& cup = scene.CreateObject("cup");
    int completed = 0;
    const Tween move =
        TweenLocalPosition(cup.transform(), {10, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    const Tween moveById = TweenScale(cup.transform(), 2.0f, 1.0f).SetId(this);
    engine.Step(0.25f);
    EXPECT_NEAR(cup.transform().LocalPosition().x, 2.5f, 1e-5f);

    engine.scenes().Destroy(cup);
    engine.Step(0.25f);                     // the cup is gone at the end of this frame
    // The kill still counts the tween, but asking for completion must not bring the final write.
    EXPECT_EQ(tweens.Kill(this, true), 1);  // completing would write to the freed transform
    engine.Step(0.25f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(moveById.IsActive());
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, MisuseIsReportedAsAProgrammingError) {
    const auto noGet = std::function<float()>();
    const auto set = [](float) {};
    EXPECT_THROW(FloatTo(value, 1.0f, -1.0f), std::invalid_argument);
    // NaN compares false with everything, so a plain test for a negative duration would let it
    // through.
    EXPECT_THROW(FloatTo(value, 1.0f, std::nanf("")), std::invalid_argument);
    EXPECT_THROW(tweens.To(noGet, set, 1.0f, 1.0f), std::invalid_argument);
    EXPECT_THROW(FloatTo(value, 1.0f, 1.0f).SetDelay(-0.1f), std::invalid_argument);
    EXPECT_THROW(tweens.Delay(-1.0f, [] {}), std::invalid_argument);

    const Tween running = FloatTo(value, 1.0f, 1.0f);
    engine.Step(0.1f);
    // A delay can be set only until the tween has begun to run. After its first update this is an
    // error of order, not of value.
    EXPECT_THROW(running.SetDelay(0.5f), std::logic_error);
}

}  // namespace
