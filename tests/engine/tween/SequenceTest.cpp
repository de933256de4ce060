/*
 * Builds sequences of tweens, pauses and callbacks, steps the engine by fixed frames and checks
 * what ran, when and in which order. Callbacks write to a shared log, usually with the frame
 * number, so one comparison covers both order and timing. Ending early is covered as well: killing
 * with or without completion, killing from inside a callback, and losing the object a member
 * moves.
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

class SequenceTest : public TweenTest {
protected:
    // Returns a callback that adds an entry such as "a@2", meaning frame 2. The text is captured
    // by value because the callback runs long after this call has returned.
    std::function<void()> Log(std::string what) {
        return [this, what] { log.push_back(what + "@" + std::to_string(Frame())); };
    }
    std::vector<std::string> log;
    float a = 0.0f, b = 0.0f, c = 0.0f;
};

TEST_F(SequenceTest, StepsFireOnceOnTheFramesOfTheirTimes) {
    const Tween first = FloatTo(a, 10.0f, 0.2f).OnComplete(Log("a"));
    // Join starts b together with a at 0, so the sequence reaches 0.4 s. The interval moves the
    // end to 0.5 s, where the callback fires, and c runs from there to 0.7 s. InsertCallback takes
    // an absolute time and does not move the end.
    const Sequence s = tweens.Sequence()
                           .Append(first)
                           .Join(FloatTo(b, 10.0f, 0.4f).OnComplete(Log("b")))
                           .AppendInterval(0.1f)
                           .AppendCallback(Log("callback"))
                           .Append(FloatTo(c, 10.0f, 0.2f).OnComplete(Log("c")))
                           .InsertCallback(0.3f, Log("inserted"))
                           .OnComplete(Log("sequence"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.7f);
    first.Kill();  // a member is run by its sequence, not on its own
    EXPECT_TRUE(first.IsActive());

    // Ten frames go three past the end, so a step firing twice would show up as an extra entry.
    engine.StepFrames(10, 0.1f);
    const std::vector<std::string> expected = {"a@2",        "inserted@3", "b@4",
                                               "callback@5", "c@7",        "sequence@7"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(c, 10.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(first.IsActive());
}

TEST_F(SequenceTest, TimePastTheEndOfAStepCarriesIntoTheNext) {
    // At 0.6 s the second step has had 0.1 of its 0.5 s, so b is 2. Starting it only on the next
    // frame would lose that 0.1 s and leave b behind.
    tweens.Sequence().Append(FloatTo(a, 10.0f, 0.5f)).Append(FloatTo(b, 10.0f, 0.5f));
    engine.Step(0.3f);
    EXPECT_NEAR(a, 6.0f, 1e-4f);
    engine.Step(0.3f);  // 0.1 s past the end of the first step
    EXPECT_EQ(a, 10.0f);
    EXPECT_NEAR(b, 2.0f, 1e-4f);
    engine.Step(0.3f);
    EXPECT_NEAR(b, 8.0f, 1e-4f);
    engine.Step(0.3f);
    EXPECT_EQ(b, 10.0f);
}

TEST_F(SequenceTest, MembersReadTheirStartWhenTheirTurnComes) {
    a = 1.0f;
    // At 0.3 s the second tween is halfway from 2 to 0, which is 1. Had it read its start while
    // being built, it would run from 1 and give 0.5.
    tweens.Sequence().Append(FloatTo(a, 2.0f, 0.2f)).Append(FloatTo(a, 0.0f, 0.2f));
    engine.StepFrames(3, 0.1f);
    EXPECT_NEAR(a, 1.0f, 1e-5f);  // halfway back from 2, not from 1
}

TEST_F(SequenceTest, OneFrameSpanningEveryStepRunsThemInOrder) {
    tweens.Sequence()
        .Append(FloatTo(a, 10.0f, 0.1f).OnComplete(Log("a")))
        .AppendCallback(Log("callback"))
        .Append(FloatTo(b, 10.0f, 0.1f).OnComplete(Log("b")))
        .OnComplete(Log("sequence"));
    // The steps last 0.2 s in all, so this single frame covers them and the end of the sequence.
    engine.Step(0.3f);
    EXPECT_EQ(log, (std::vector<std::string>{"a@1", "callback@1", "b@1", "sequence@1"}));
    EXPECT_EQ(b, 10.0f);
}

TEST_F(SequenceTest, KillWithCompletionRunsTheRemainingStepsInOrder) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "completing" : "not completing");
        log.clear();
        // The values are put back because the first pass leaves a at 5.
        a = b = 0.0f;
        tweens.Sequence()
            .SetId(this)
            .Append(FloatTo(a, 10.0f, 0.5f).OnComplete(Log("a")))
            .AppendCallback(Log("callback"))
            .Append(FloatTo(b, 10.0f, 0.5f).OnComplete(Log("b")))
            .OnComplete(Log("sequence"));
        engine.Step(0.25f);
        EXPECT_TRUE(tweens.IsTweening(this));
        // The count is 1: the sequence carries the id, and its members are not counted separately.
        EXPECT_EQ(tweens.Kill(this, complete), 1);
        engine.StepFrames(5, 0.25f);
        if (complete) {
            // The remaining steps run inside Kill itself, on the frame current at that moment.
            // Five more frames have passed since, so they are subtracted to get it back.
            const int64_t f = Frame() - 5;
            const std::vector<std::string> expected = {
                "a@" + std::to_string(f), "callback@" + std::to_string(f), "b@" + std::to_string(f),
                "sequence@" + std::to_string(f)};
            EXPECT_EQ(log, expected);
            EXPECT_EQ(a, 10.0f);
            EXPECT_EQ(b, 10.0f);
        } else {
            EXPECT_TRUE(log.empty());
            // Without completion a stays where the kill found it, at half of 10, and b never
            // starts.
            EXPECT_NEAR(a, 5.0f, 1e-5f);
            EXPECT_EQ(b, 0.0f);
        }
    }
}

TEST_F(SequenceTest, CompletingFromInsideACompletionRunsEachStepOnce) {
    for (bool killedFromOutside : {false, true}) {
        SCOPED_TRACE(killedFromOutside ? "killed from outside" : "on its own");
        log.clear();
        tweens.Sequence()
            .SetId(this)
            .Append(FloatTo(a, 10.0f, 0.5f).OnComplete([this] {
                log.push_back("a");
                // This asks the sequence to complete while it is already completing a step. The
                // inner call may run b and the end callback, but the outer pass must not run them
                // again when it resumes.
                tweens.Kill(this, true);
            }))
            .Append(FloatTo(b, 10.0f, 0.5f).OnComplete([this] { log.push_back("b"); }))
            .OnComplete([this] { log.push_back("sequence"); });
        engine.Step(0.25f);
        // Here the first completing call comes from outside, so the one in the callback is nested
        // inside another Kill.
        if (killedFromOutside) tweens.Kill(this, true);
        engine.StepFrames(4, 0.25f);
        EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "sequence"}));
        EXPECT_EQ(b, 10.0f);
    }
}

TEST_F(SequenceTest, CallbackMayKillItsOwnSequence) {
    tweens.Sequence()
        .SetId(this)
        .AppendCallback([this] { tweens.Kill(this); })
        .AppendInterval(0.1f)
        .AppendCallback(Log("after"))
        .OnComplete(Log("sequence"));
    engine.StepFrames(3, 0.1f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(tweens.IsTweening(this));
}

TEST_F(SequenceTest, DestroyedLinkOfAMemberStopsTheWholeSequence) {
    Scene& scene = engine.scenes().CreateScene("Test");
    GameObject& cup = scene.CreateObject("cup");
    const Sequence s = tweens.Sequence()
                           .Append(TweenLocalPosition(cup.transform(), {0, 1, 0}, 0.5f))
                           .AppendCallback(Log("removed"))
                           .OnComplete(Log("sequence"));
    engine.Step(0.1f);
    // The cup goes away at 0.1 s of 0.5 s. The sequence then ends without completing, so neither
    // the callback step nor the end callback may run.
    engine.scenes().Destroy(cup);
    engine.StepFrames(6, 0.1f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, NestedSequenceRunsAsOneStep) {
    const Sequence inner = tweens.Sequence().AppendInterval(0.2f).AppendCallback(Log("inner"));
    tweens.Sequence().Append(inner).AppendCallback(Log("outer")).Append(FloatTo(a, 1.0f, 0.1f));
    // The inner sequence lasts 0.2 s, so its last callback and the outer one both fall on frame 2,
    // inner first. The tween then fills the third frame.
    engine.StepFrames(3, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"inner@2", "outer@2"}));
    EXPECT_EQ(a, 1.0f);
}

TEST_F(SequenceTest, BuildingMistakesAreProgrammingErrors) {
    const Sequence started = tweens.Sequence().AppendInterval(1.0f);
    const Sequence holder = tweens.Sequence();
    const Tween member = FloatTo(a, 1.0f, 1.0f);
    holder.Append(member);
    const Sequence nested = tweens.Sequence().AppendInterval(1.0f);
    tweens.Sequence().Append(nested);
    const Tween running = FloatTo(b, 1.0f, 1.0f);
    // This frame starts the tweens and sequences made so far, after which they no longer accept
    // changes or a new owner.
    engine.Step(0.1f);

    EXPECT_THROW(started.Append(FloatTo(c, 1.0f, 1.0f)), std::logic_error);
    EXPECT_THROW(started.AppendCallback([] {}), std::logic_error);
    EXPECT_THROW(started.AppendInterval(1.0f), std::logic_error);
    // Made after the step, so it has not started. The refusals below come from what is passed to
    // it: a tween with an owner, the sequence itself, or a tween already running.
    const Sequence fresh = tweens.Sequence();
    EXPECT_THROW(fresh.Append(member), std::logic_error);
    EXPECT_THROW(fresh.Append(fresh), std::logic_error);
    EXPECT_THROW(fresh.Append(running), std::logic_error);
    // A nested sequence belongs to its outer one and can no longer be extended.
    EXPECT_THROW(nested.AppendInterval(1.0f), std::logic_error);
    // Negative times are reported as std::invalid_argument, which derives from std::logic_error,
    // so a handler for the latter catches both kinds.
    EXPECT_THROW(fresh.AppendInterval(-1.0f), std::invalid_argument);
    EXPECT_THROW(fresh.Insert(-1.0f, FloatTo(c, 1.0f, 1.0f)), std::invalid_argument);
    // The failed callback step was never made, so it cannot run on its own.
    EXPECT_EQ(tweens.ActiveCount(), 7u);
}

}  // namespace
